#include "model/ExchangeUid.h"

#include "platform/TextEncoding.h"

namespace model {

std::string ExchangeUid(std::string_view stored, std::string_view kind) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uid;
    for (const unsigned char c : platform::Utf8OfStored(stored)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (plain) {
            uid += static_cast<char>(c);
        } else {
            uid += '%';
            uid += kHex[c >> 4];
            uid += kHex[c & 0xF];
        }
    }
    return uid.append("@").append(kind).append(".pellmark");
}

}  // namespace model
