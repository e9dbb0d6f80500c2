#include "settings/RegFiles.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Registry.h"

namespace settings {

namespace {

// The kind codes of the 16-byte variant record that single, double, currency and date values
// are stored in.
constexpr std::uint16_t kVarSingle = 4;
constexpr std::uint16_t kVarDouble = 5;
constexpr std::uint16_t kVarCurrency = 6;
constexpr std::uint16_t kVarDate = 7;
constexpr std::size_t kVariantRecordSize = 16;

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint64_t n, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
}

std::uint64_t GetLittleEndian(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint64_t n = 0;
    for (std::size_t i = width; i-- > 0;) n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

platform::RegValue Dword(std::uint32_t n) {
    platform::RegValue value{platform::kRegDword, std::string(4, '\0')};
    PutLittleEndian(value.data, 0, n, 4);
    return value;
}

platform::RegValue VariantRecord(std::uint16_t kind, std::uint64_t bits, std::size_t width) {
    platform::RegValue value{platform::kRegBinary, std::string(kVariantRecordSize, '\0')};
    PutLittleEndian(value.data, 0, kind, 2);
    PutLittleEndian(value.data, 8, bits, width);
    return value;
}

// The stored form of a variant; false for the kinds that cannot be stored (null, empty).
bool ToRegistry(const TVariant& variant, platform::RegValue& value) {
    if (const auto* text = std::get_if<std::string>(&variant)) {
        value = {platform::kRegSz, *text + '\0'};
    } else if (const auto* n = std::get_if<std::int32_t>(&variant)) {
        value = Dword(static_cast<std::uint32_t>(*n));
    } else if (const auto* flag = std::get_if<bool>(&variant)) {
        value = Dword(*flag ? 0xFFFFFFFFu : 0u);
    } else if (const auto* single = std::get_if<float>(&variant)) {
        value = VariantRecord(kVarSingle, std::bit_cast<std::uint32_t>(*single), 4);
    } else if (const auto* real = std::get_if<double>(&variant)) {
        value = VariantRecord(kVarDouble, std::bit_cast<std::uint64_t>(*real), 8);
    } else if (const auto* money = std::get_if<TCurrency>(&variant)) {
        value = VariantRecord(kVarCurrency, static_cast<std::uint64_t>(money->Scaled), 8);
    } else if (const auto* date = std::get_if<TVarDate>(&variant)) {
        value = VariantRecord(kVarDate, std::bit_cast<std::uint64_t>(date->Value), 8);
    } else {
        return false;
    }
    return true;
}

// What a stored value reads as; a type or record the component does not write reads as empty.
// A REG_DWORD of another length than four bytes is malformed and reads as empty too, rather than
// reading beyond its bytes.
TVariant FromRegistry(std::uint32_t type, const std::string& bytes) {
    if (type == platform::kRegSz) return bytes.substr(0, bytes.find('\0'));
    if (type == platform::kRegDword && bytes.size() == 4)
        return static_cast<std::int32_t>(GetLittleEndian(bytes, 0, 4));
    if (type != platform::kRegBinary || bytes.size() != kVariantRecordSize) return TVarEmpty{};
    switch (GetLittleEndian(bytes, 0, 2)) {
        case kVarSingle:
            return std::bit_cast<float>(static_cast<std::uint32_t>(GetLittleEndian(bytes, 8, 4)));
        case kVarDouble:
            return std::bit_cast<double>(GetLittleEndian(bytes, 8, 8));
        case kVarCurrency:
            return TCurrency{static_cast<std::int64_t>(GetLittleEndian(bytes, 8, 8))};
        case kVarDate:
            return TVarDate{std::bit_cast<double>(GetLittleEndian(bytes, 8, 8))};
        default:
            return TVarEmpty{};
    }
}

// The value name is what follows the last backslash that is not one of a doubled pair; what
// precedes it is the sub-path below Key, given its leading backslash.
void SplitValuePath(const std::string& path, std::string& subPath, std::string& name) {
    std::size_t separator = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '\\') continue;
        if (i + 1 < path.size() && path[i + 1] == '\\') {
            ++i;
        } else {
            separator = i;
        }
    }
    if (separator == std::string::npos) {
        subPath.clear();
        name = path;
        return;
    }
    name = path.substr(separator + 1);
    subPath = path.substr(0, separator);
    if (!subPath.empty() && subPath.front() != '\\') subPath.insert(subPath.begin(), '\\');
}

// Runs body with the key open and closes it afterwards, also when body raises; an error while
// closing after another error gives way to the first.
template <class Body>
void WithKeyOpen(TRegFile& reg, const std::string& path, Body body) {
    reg.OpenKey(path, false);
    try {
        body();
    } catch (...) {
        try {
            reg.CloseKey();
        } catch (...) {
        }
        throw;
    }
    reg.CloseKey();
}

}  // namespace

TRegFile::TRegFile() : TRegFile(platform::userRegistry()) {}

TRegFile::TRegFile(platform::Registry& registry) : registry_(registry) {}

TRegFile::~TRegFile() {
    CloseQuietly();
}

void TRegFile::CheckResult(std::int32_t code) const {
    if (code == platform::kRegSuccess) return;
    char text[32];
    std::snprintf(text, sizeof text, "Reg Error: %8.8X", static_cast<unsigned>(code));
    std::string message = text;
    // An unreadable registry file is left as it is; the message says where to look.
    if (code == registry_.LoadResult() && !registry_.LoadError().empty())
        message += "\n" + registry_.LoadError();
    else if (code == registry_.SaveResult() && !registry_.SaveError().empty())
        message += "\n" + registry_.SaveError();
    throw ERegFileError(message);
}

void TRegFile::CloseQuietly() noexcept {
    if (openKey_ != 0) registry_.CloseKey(openKey_);
    openKey_ = 0;
}

bool TRegFile::OpenKey(const std::string& path, bool openOnly) {
    CloseQuietly();
    const auto hive = static_cast<platform::Hive>(RootKey);
    platform::RegHandle key = 0;
    if (openOnly || path.empty() || RootKey == TRootKey::hkDynData) {
        if (registry_.OpenKey(hive, path, key) == platform::kRegSuccess) {
            openKey_ = key;
            return true;
        }
        if (openOnly) return false;
        throw ERegFileError("Can't open a Key");
    }
    CheckResult(registry_.CreateKey(hive, path, key));
    openKey_ = key;
    return true;
}

void TRegFile::CloseKey() {
    if (openKey_ == 0) return;
    const platform::RegHandle key = openKey_;
    openKey_ = 0;
    CheckResult(registry_.CloseKey(key));
}

std::int32_t TRegFile::GetDataSize(const std::string& name, std::uint32_t& type) {
    platform::RegValue value;
    if (registry_.QueryValue(openKey_, name, value) != platform::kRegSuccess) return -1;
    type = value.type;
    return static_cast<std::int32_t>(value.data.size());
}

std::uint32_t TRegFile::ReadData(const std::string& name, void* buffer, std::int32_t size) {
    platform::RegValue value;
    CheckResult(registry_.QueryValue(openKey_, name, value));
    if (size < 0 || value.data.size() > static_cast<std::size_t>(size))
        CheckResult(platform::kRegMoreData);
    if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
    return value.type;
}

void TRegFile::WriteData(const std::string& name, const void* buffer, std::uint32_t type,
                         std::int32_t size) {
    if (size < 0) CheckResult(platform::kRegInvalidParameter);
    platform::RegValue value{type, {}};
    if (size > 0)
        value.data.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(size));
    CheckResult(registry_.SetValue(openKey_, name, value));
}

void TRegFile::ReadValue(const std::string& path, TVariant& value) {
    value = TVarNull{};
    std::string subPath, name;
    SplitValuePath(path, subPath, name);
    WithKeyOpen(*this, Key + subPath, [&] {
        std::uint32_t type = 0;
        const std::int32_t size = GetDataSize(name, type);
        if (size <= 0) return;
        std::vector<char> buffer(static_cast<std::size_t>(size));
        type = ReadData(name, buffer.data(), size);
        value = FromRegistry(type, std::string(buffer.begin(), buffer.end()));
    });
}

void TRegFile::WriteValue(const std::string& path, const TVariant& value) {
    std::string subPath, name;
    SplitValuePath(path, subPath, name);
    WithKeyOpen(*this, Key + subPath, [&] {
        platform::RegValue stored;
        if (!ToRegistry(value, stored)) throw ERegFileError("Invalid variant type");
        WriteData(name, stored.data.data(), stored.type,
                  static_cast<std::int32_t>(stored.data.size()));
    });
}

void TRegFile::ReadValueDef(const std::string& path, const TVariant& defaultValue,
                            TVariant& value) {
    ReadValue(path, value);
    if (std::holds_alternative<TVarNull>(value)) value = defaultValue;
}

std::string TRegFile::GetFullPath(const std::string& subKey) const {
    if (subKey.empty()) return Key;
    return Key.empty() ? subKey : Key + '\\' + subKey;
}

bool TRegFile::KeyExists(const std::string& subKey) {
    const bool opened = OpenKey(GetFullPath(subKey), true);
    if (opened) CloseKey();
    return opened;
}

}  // namespace settings
