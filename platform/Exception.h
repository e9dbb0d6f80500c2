// The program's base exception: every error it reports carries one message text, shown as it
// stands by the application's error box. Families derive from it (store, registry, conversion,
// input/output errors).
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that does not convert to a number or a date ("'%s' is not a valid date").
class EConvertError : public Exception {
    using Exception::Exception;
};

// A file read or write that failed (today.txt, Format.TXT).
class EInOutError : public Exception {
    using Exception::Exception;
};

}  // namespace platform
