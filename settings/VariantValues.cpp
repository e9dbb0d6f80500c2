#include "settings/VariantValues.h"

#include <strings.h>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Exception.h"

namespace settings {

namespace {

std::int32_t IntOfText(const std::string& text) {
    std::int32_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ') ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || first == last)
        throw platform::EConvertError("'" + text + "' is not a valid integer value");
    return number;
}

std::int32_t IntOfReal(double real) {
    if (!std::isfinite(real) || real > 2147483647.0 || real < -2147483648.0)
        throw platform::EConvertError("Invalid variant type conversion");
    return static_cast<std::int32_t>(std::nearbyint(real));
}

std::string TextOfReal(double real) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", real);
    return buffer;
}

}  // namespace

std::int32_t VarToInt(const TVariant& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
    if (const auto* text = std::get_if<std::string>(&value)) return IntOfText(*text);
    if (const auto* real = std::get_if<double>(&value)) return IntOfReal(*real);
    if (const auto* single = std::get_if<float>(&value)) return IntOfReal(*single);
    if (const auto* date = std::get_if<TVarDate>(&value)) return IntOfReal(date->Value);
    if (const auto* money = std::get_if<TCurrency>(&value))
        return IntOfReal(static_cast<double>(money->Scaled) / 10000.0);
    if (std::holds_alternative<TVarEmpty>(value)) return 0;
    throw platform::EConvertError("Invalid variant type conversion");
}

bool VarToBool(const TVariant& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (strcasecmp(text->c_str(), "True") == 0) return true;
        if (strcasecmp(text->c_str(), "False") == 0) return false;
    }
    if (const auto* real = std::get_if<double>(&value)) return *real != 0;
    if (const auto* single = std::get_if<float>(&value)) return *single != 0;
    return VarToInt(value) != 0;
}

std::string VarToText(const TVariant& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* real = std::get_if<double>(&value)) return TextOfReal(*real);
    if (const auto* single = std::get_if<float>(&value)) return TextOfReal(*single);
    if (const auto* date = std::get_if<TVarDate>(&value)) return TextOfReal(date->Value);
    if (const auto* money = std::get_if<TCurrency>(&value))
        return TextOfReal(static_cast<double>(money->Scaled) / 10000.0);
    if (std::holds_alternative<TVarEmpty>(value)) return {};
    throw platform::EConvertError("Invalid variant type conversion");
}

}  // namespace settings
