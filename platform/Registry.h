// The registry the settings live in: hives of keys holding named, typed values, kept in one
// text file per user and held in memory after one read. Key and value names compare without
// regard to letter case and keep the case they were first written with. Every change (a new key,
// a set value) is saved at once by replacing the whole file atomically; a change that cannot be
// saved is not made. A file that cannot be read is never written over: every operation then fails
// with the load's result, and LoadError() says which file and line. Results are the registry's
// Windows-style codes (0 success, 2 not found, 5 access denied, ...). Owned by the platform layer;
// the settings component TRegFile is its one user.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/RegistryFile.h"

namespace platform {

// In the order of the registry component's root keys (and of kHiveNames).
enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };

inline constexpr std::int32_t kRegSuccess = 0;
inline constexpr std::int32_t kRegNotFound = 2;
inline constexpr std::int32_t kRegPathNotFound = 3;
inline constexpr std::int32_t kRegTooManyOpenFiles = 4;
inline constexpr std::int32_t kRegAccessDenied = 5;
inline constexpr std::int32_t kRegInvalidHandle = 6;
inline constexpr std::int32_t kRegWriteFault = 29;
inline constexpr std::int32_t kRegInvalidParameter = 87;
inline constexpr std::int32_t kRegDiskFull = 112;
inline constexpr std::int32_t kRegBadPathname = 161;
inline constexpr std::int32_t kRegMoreData = 234;
inline constexpr std::int32_t kRegCorrupt = 1015;

// An open key; 0 is never a valid handle.
using RegHandle = std::uint32_t;

class Registry {
  public:
    // Reads the file now; a missing file is an empty registry.
    explicit Registry(std::string filePath);

    // An empty path opens the hive itself. OpenKey needs the key to exist; CreateKey makes it and
    // every key above it when missing. key is 0 unless the result is kRegSuccess.
    std::int32_t OpenKey(Hive hive, const std::string& path, RegHandle& key);
    std::int32_t CreateKey(Hive hive, const std::string& path, RegHandle& key);
    // An empty name is the key's unnamed value. kRegNotFound when there is no such value.
    std::int32_t QueryValue(RegHandle key, const std::string& name, RegValue& value);
    std::int32_t SetValue(RegHandle key, const std::string& name, const RegValue& value);
    std::int32_t CloseKey(RegHandle key);

    const std::string& FilePath() const { return filePath_; }
    // The result every operation gives because the file could not be read, 0 when it was read.
    std::int32_t LoadResult() const { return loadResult_; }
    // Why the file could not be read: the file's name, the line and what was wrong there.
    const std::string& LoadError() const { return loadError_; }
    // The result of the last write of the file, and why it failed in words (the file's name and
    // the cause: "no space left on device"); empty after a write that succeeded.
    std::int32_t SaveResult() const { return saveResult_; }
    const std::string& SaveError() const { return saveError_; }

  private:
    // A key's identity: its hive's name and its key names, all case-folded. The map's order puts
    // every key right before the keys below it.
    using KeyId = std::vector<std::string>;
    struct StoredKey {
        RegFileKey file;                               // its path and values as the file holds them
        std::map<std::string, std::size_t> positions;  // case-folded value name -> index in values
    };
    using KeyTable = std::map<KeyId, StoredKey>;

    std::string filePath_;
    KeyTable keys_;
    std::map<RegHandle, KeyId> handles_;
    RegHandle nextHandle_ = 1;
    std::int32_t loadResult_ = kRegSuccess;
    std::string loadError_;
    // Save is const to the table it writes; what became of the write is kept all the same.
    mutable std::int32_t saveResult_ = kRegSuccess;
    mutable std::string saveError_;

    void Load();
    // Adds the key and those above it to table (when missing); returns its identity.
    static KeyId AddKey(KeyTable& table, std::size_t hive, const std::vector<std::string>& names);
    // Sets the value of that name, keeping the case of the name it already has; false when the
    // value was already so.
    static bool PutValue(StoredKey& key, const std::string& name, const RegValue& value);
    std::int32_t OpenOrCreate(Hive hive, const std::string& path, bool create, RegHandle& key);
    static KeyId IdOf(Hive hive, const std::vector<std::string>& names);
    std::int32_t Save(const KeyTable& table) const;
    std::int32_t WriteFile(const std::string& text) const;
    RegHandle NewHandle(const KeyId& id);
};

// The user's registry, $XDG_CONFIG_HOME/pellmark/registry.reg (~/.config/... when unset), read
// on first use; or the one installed for testing.
Registry& userRegistry();
// Installs a registry (nullptr goes back to the user's). The caller keeps ownership.
void setUserRegistryForTesting(Registry* registry);
// Where the user's registry file is.
std::string UserRegistryPath();

}  // namespace platform
