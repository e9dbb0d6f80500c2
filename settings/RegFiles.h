// TRegFile: reads and writes the named values of one registry key as variants, converting to and
// from the stored registry formats (REG_SZ texts, REG_DWORD integers and Booleans, the 16-byte
// variant record for single, double, currency and date). The program has one, RegFile1 on the
// controller, with Key "Software\Pellmark" under the current user's hive.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/Exception.h"

namespace platform {
class Registry;
}

namespace settings {

enum class TRootKey {
    hkClassesRoot,
    hkCurrentUser,
    hkLocalMachine,
    hkUsers,
    hkCurrentConfig,
    hkDynData
};

struct TVarNull {
    bool operator==(const TVarNull&) const = default;
};
struct TVarEmpty {
    bool operator==(const TVarEmpty&) const = default;
};
// A currency amount held as the amount times 10000.
struct TCurrency {
    std::int64_t Scaled = 0;
    bool operator==(const TCurrency&) const = default;
};
struct TVarDate {
    double Value = 0;
    bool operator==(const TVarDate&) const = default;
};

// null (no such value), empty (a value of a type the component does not read), text, 32-bit
// integer, Boolean, single, double, currency, date.
using TVariant = std::variant<TVarNull, TVarEmpty, std::string, std::int32_t, bool, float, double,
                              TCurrency, TVarDate>;

class ERegFileError : public platform::Exception {
    using platform::Exception::Exception;
};

class TRegFile {
  public:
    // Works on the given registry; by default the user's registry file.
    TRegFile();
    explicit TRegFile(platform::Registry& registry);
    virtual ~TRegFile();

    TRootKey RootKey = TRootKey::hkCurrentUser;
    std::string Key;

    // Opens the key at path below the hive, creating it unless openOnly, the path is empty or
    // the hive is hkDynData. False only when openOnly and the key is missing; any other failure
    // raises ERegFileError. A key still open is closed first.
    virtual bool OpenKey(const std::string& path, bool openOnly);
    virtual void CloseKey();

    // Size in bytes of the value in the open key, or -1 when it cannot be queried.
    std::int32_t GetDataSize(const std::string& name, std::uint32_t& type);
    // Copies the value into buffer and returns its registry type; raises "Reg Error" when the
    // value is missing or does not fit in size bytes.
    std::uint32_t ReadData(const std::string& name, void* buffer, std::int32_t size);
    void WriteData(const std::string& name, const void* buffer, std::uint32_t type,
                   std::int32_t size);

    // Value paths are "Sub\Key\Name" below Key (a doubled backslash belongs to the name). A
    // missing value reads as null; reading creates the key path when it is missing.
    void ReadValue(const std::string& path, TVariant& value);
    void WriteValue(const std::string& path, const TVariant& value);
    void ReadValueDef(const std::string& path, const TVariant& defaultValue, TVariant& value);
    std::string GetFullPath(const std::string& subKey) const;
    bool KeyExists(const std::string& subKey);

  private:
    platform::Registry& registry_;
    std::uint32_t openKey_ = 0;  // the registry handle of the key open at the moment; 0 for none

    // Raises ERegFileError "Reg Error: %8.8X" for a result other than 0.
    void CheckResult(std::int32_t code) const;
    void CloseQuietly() noexcept;
};

}  // namespace settings
