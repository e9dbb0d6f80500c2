#include "platform/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/FileTrust.h"
#include "platform/Files.h"
#include "platform/IcuLibrary.h"

namespace platform {

namespace {

Registry* g_override = nullptr;

// Names match when they are equal after simple case folding of each character; bytes that are
// not UTF-8 fold as ASCII, so such names still compare sensibly.
std::string Fold(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    // Value and key names are almost always ASCII, whose folding needs no ICU; loading it is
    // most of a short pellmark-qdb command's cost.
    bool ascii = true;
    for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        for (const char c : name) out += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        return out;
    }
    const auto* s = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = static_cast<std::int32_t>(name.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            for (std::int32_t k = start; k < i; ++k) out += name[k];
            continue;
        }
        c = icu().u_foldCase(c, U_FOLD_CASE_DEFAULT);
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t n = 0;
        U8_APPEND_UNSAFE(buffer, n, c);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    return out;
}

std::int32_t ResultFromFileError(int code) {
    switch (code) {
        case kFileNotFound:
        case kPathNotFound:
            return kRegPathNotFound;
        case kTooManyOpenFiles:
            return kRegTooManyOpenFiles;
        case kAccessDenied:
            return kRegAccessDenied;
        case kDiskFull:
            return kRegDiskFull;
        default:
            return kRegWriteFault;
    }
}

// The file's whole content; an errno value when it exists but cannot be read. Only a regular
// file is read: a FIFO or a device at the name is refused (EINVAL) without blocking on it. The
// settings decide what the program does, so a file another user made or could have changed
// raises EUntrustedFile.
int ReadWholeFile(const std::string& path, std::string& text, bool& exists) {
    exists = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A path through something that is no folder cannot lead to a file either.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    exists = true;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return err;
    }
    try {
        RequireTrusted(fd, path);
    } catch (const EUntrustedFile&) {
        close(fd);
        throw;
    }
    char buffer[65536];
    int err = 0;
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return err;
}

// The key names of a path for OpenKey and CreateKey. Line ends cannot stand in a key's [path]
// line of the file, so a key name must not hold one.
bool ParseKeyPath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return true;
    if (path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
    auto split = SplitKeyPath(path);
    if (!split) return false;
    names = std::move(*split);
    return true;
}

}  // namespace

Registry::Registry(std::string filePath) : filePath_(std::move(filePath)) {
    for (std::size_t hive = 0; hive < kHiveNames.size(); ++hive) AddKey(keys_, hive, {});
    Load();
}

void Registry::Load() {
    std::string text;
    bool exists = false;
    int err = 0;
    try {
        err = ReadWholeFile(filePath_, text, exists);
    } catch (const EUntrustedFile& e) {
        loadResult_ = kRegAccessDenied;
        loadError_ = e.what();
        return;
    }
    if (err != 0) {
        loadResult_ = ResultFromFileError(FileErrorCodeFromErrno(err));
        loadError_ = filePath_ + ": " + std::strerror(err);
        return;
    }
    if (!exists) return;
    try {
        for (const RegFileKey& section : ParseRegistryFile(text)) {
            auto names = *SplitKeyPath(section.path);
            const std::size_t hive = *HiveIndex(names.front());
            names.erase(names.begin());
            StoredKey& key = keys_.at(AddKey(keys_, hive, names));
            for (const RegNamedValue& value : section.values)
                PutValue(key, value.name, value.value);
        }
    } catch (const RegistryFileSyntaxError& e) {
        keys_.clear();
        for (std::size_t hive = 0; hive < kHiveNames.size(); ++hive) AddKey(keys_, hive, {});
        loadResult_ = kRegCorrupt;
        loadError_ = filePath_ + ", line " + std::to_string(e.Line()) + ": " + e.what();
    }
}

Registry::KeyId Registry::AddKey(KeyTable& table, std::size_t hive,
                                 const std::vector<std::string>& names) {
    std::string path(kHiveNames[hive]);
    KeyId id{Fold(path)};
    table.try_emplace(id, StoredKey{RegFileKey{path, {}}, {}});
    for (const std::string& name : names) {
        id.push_back(Fold(name));
        auto [it, added] = table.try_emplace(id, StoredKey{RegFileKey{path + '\\' + name, {}}, {}});
        path = it->second.file.path;
    }
    return id;
}

std::int32_t Registry::Save(const KeyTable& table) const {
    std::vector<const RegFileKey*> keys;
    for (const auto& [id, key] : table) {
        // A hive always exists, so it is written only for the values it holds.
        if (id.size() > 1 || !key.file.values.empty()) keys.push_back(&key.file);
    }
    const std::string text = FormatRegistryFile(keys);
    saveError_.clear();
    saveResult_ = WriteFile(text);
    return saveResult_;
}

std::int32_t Registry::WriteFile(const std::string& text) const {
    const std::filesystem::path dir = std::filesystem::path(filePath_).parent_path();
    if (!dir.empty()) {
        // The folders made for the file are the user's alone, as the file is (Replacement).
        const mode_t mask = umask(077);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        umask(mask);
        if (ec) {
            saveError_ = dir.string() + ": " + CauseInWords(0, ec.value());
            return ResultFromFileError(FileErrorCodeFromErrno(ec.value()));
        }
    }
    try {
        Replacement out(fileSystem(), filePath_);
        if (out.Out().Write(text.data(), text.size()) != text.size()) RaiseWriteError(out.Out());
        out.Commit();
    } catch (const FileError& e) {
        saveError_ = filePath_ + ": " + CauseInWords(e);
        return ResultFromFileError(e.Code());
    }
    return kRegSuccess;
}

Registry::KeyId Registry::IdOf(Hive hive, const std::vector<std::string>& names) {
    KeyId id{Fold(std::string(kHiveNames[static_cast<std::size_t>(hive)]))};
    for (const std::string& name : names) id.push_back(Fold(name));
    return id;
}

RegHandle Registry::NewHandle(const KeyId& id) {
    const RegHandle handle = nextHandle_++;
    handles_.emplace(handle, id);
    return handle;
}

std::int32_t Registry::OpenKey(Hive hive, const std::string& path, RegHandle& key) {
    return OpenOrCreate(hive, path, false, key);
}

std::int32_t Registry::CreateKey(Hive hive, const std::string& path, RegHandle& key) {
    return OpenOrCreate(hive, path, true, key);
}

std::int32_t Registry::OpenOrCreate(Hive hive, const std::string& path, bool create,
                                    RegHandle& key) {
    key = 0;
    if (loadResult_ != kRegSuccess) return loadResult_;
    std::vector<std::string> names;
    if (!ParseKeyPath(path, names)) return kRegBadPathname;
    const KeyId id = IdOf(hive, names);
    if (!keys_.contains(id)) {
        if (!create) return kRegNotFound;
        KeyTable next = keys_;
        AddKey(next, static_cast<std::size_t>(hive), names);
        if (const std::int32_t result = Save(next); result != kRegSuccess) return result;
        keys_ = std::move(next);
    }
    key = NewHandle(id);
    return kRegSuccess;
}

std::int32_t Registry::QueryValue(RegHandle key, const std::string& name, RegValue& value) {
    if (loadResult_ != kRegSuccess) return loadResult_;
    const auto handle = handles_.find(key);
    if (handle == handles_.end()) return kRegInvalidHandle;
    const StoredKey& stored = keys_.at(handle->second);
    const auto position = stored.positions.find(Fold(name));
    if (position == stored.positions.end()) return kRegNotFound;
    value = stored.file.values[position->second].value;
    return kRegSuccess;
}

std::int32_t Registry::SetValue(RegHandle key, const std::string& name, const RegValue& value) {
    if (loadResult_ != kRegSuccess) return loadResult_;
    const auto handle = handles_.find(key);
    if (handle == handles_.end()) return kRegInvalidHandle;
    if (name.find('\0') != std::string::npos) return kRegInvalidParameter;
    KeyTable next = keys_;
    if (!PutValue(next.at(handle->second), name, value)) return kRegSuccess;
    if (const std::int32_t result = Save(next); result != kRegSuccess) return result;
    keys_ = std::move(next);
    return kRegSuccess;
}

bool Registry::PutValue(StoredKey& key, const std::string& name, const RegValue& value) {
    const auto [position, added] = key.positions.try_emplace(Fold(name), key.file.values.size());
    if (added) {
        key.file.values.push_back(RegNamedValue{name, value});
        return true;
    }
    RegValue& current = key.file.values[position->second].value;
    if (current == value) return false;
    current = value;
    return true;
}

std::int32_t Registry::CloseKey(RegHandle key) {
    return handles_.erase(key) == 1 ? kRegSuccess : kRegInvalidHandle;
}

std::string UserRegistryPath() {
    std::string base;
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : "";
        }
        base = std::string(home) + "/.config";
    }
    return base + "/pellmark/registry.reg";
}

Registry& userRegistry() {
    if (g_override) return *g_override;
    static Registry user(UserRegistryPath());
    return user;
}

void setUserRegistryForTesting(Registry* registry) {
    g_override = registry;
}

}  // namespace platform
