// The text form of the registry file: the registry-export format ("Windows Registry Editor
// Version 5.00", "[HKEY_CURRENT_USER\Software\Pellmark]" sections, "Name"="text", dword:, hex:
// and hex(N): values, @ for the unnamed value), in UTF-8. Writing and reading it back keeps every
// key, value name, type and byte. Used only by platform::Registry, which owns the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace platform {

// Registry value types the program meets by name; any other 32-bit type is kept as it is.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// A value's registry type and its bytes exactly as stored (a text includes its zero byte).
struct RegValue {
    std::uint32_t type = kRegNone;
    std::string data;
    bool operator==(const RegValue&) const = default;
};

struct RegNamedValue {
    std::string name;  // empty for the key's unnamed value
    RegValue value;
};

// One section of the file: the key's full path from its hive ("HKEY_CURRENT_USER\Software") and
// its values in the order they were first written.
struct RegFileKey {
    std::string path;
    std::vector<RegNamedValue> values;
};

// The hives in the order of the registry component's root keys; a file's section paths start
// with one of these names.
inline constexpr std::array<std::string_view, 6> kHiveNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",        "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

// The position in kHiveNames of a hive name given in any letter case.
std::optional<std::size_t> HiveIndex(std::string_view name);

// The backslash-separated names of a key path; nothing when a name is empty (a leading, trailing
// or doubled backslash), since no key can have an empty name.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

// A file that does not follow the format; Line() is the 1-based line where reading stopped.
class RegistryFileSyntaxError : public Exception {
  public:
    RegistryFileSyntaxError(int line, const std::string& what) : Exception(what), line_(line) {}
    int Line() const { return line_; }

  private:
    int line_;
};

// The whole file for the keys in the given order.
std::string FormatRegistryFile(const std::vector<const RegFileKey*>& keys);

// The sections of a file in file order. A file of nothing but white space holds no keys.
// Throws RegistryFileSyntaxError on anything it cannot read.
std::vector<RegFileKey> ParseRegistryFile(std::string_view text);

}  // namespace platform
