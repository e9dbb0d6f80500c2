// The program's calendar code: the module is opened with dlopen on the first call and kept for
// the rest of the process, its two entry points looked up by name.
#include "exchange/module/CalendarModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "exchange/CalendarCodec.h"

namespace exchange {
namespace {

std::string& ChosenFile() {
    static std::string file;
    return file;
}

// Never a path relative to the current directory: the program runs in its data directory.
std::string BesideProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute())
        throw ECalendarUnavailable(
            "the calendar module cannot be found, as the program's own "
            "file is not known (/proc/self/exe: " +
            (error ? error.message() : self.string()) + ")");
    return (self.parent_path() / PELLMARK_CALENDAR_MODULE).lexically_normal().string();
}

template <class Function>
bool Resolve(void* module, const char* name, Function& to) {
    void* found = dlsym(module, name);
    to = reinterpret_cast<Function>(found);
    return found != nullptr;
}

TCalendarCodec Load(const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 && errno == ENOENT)
        throw ECalendarUnavailable(file + " is missing");
    // Never closed: the next export or import uses it again.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        throw ECalendarUnavailable(file + " cannot be loaded" +
                                   (why ? std::string(": ") + why : std::string()));
    }
    TCalendarCodec codec;
    if (!Resolve(module, "PellmarkWriteCalendar", codec.Write) ||
        !Resolve(module, "PellmarkReadCalendar", codec.Read)) {
        dlclose(module);
        throw ECalendarUnavailable(file + " is not the calendar module of this program");
    }
    return codec;
}

}  // namespace

std::string CalendarModuleFile() {
    return ChosenFile().empty() ? BesideProgram() : ChosenFile();
}

void UseCalendarModule(std::string file) {
    ChosenFile() = std::move(file);
}

const TCalendarCodec& CalendarCodec() {
    const std::string file = CalendarModuleFile();
    // By file, so that a test naming another file is not answered by the one loaded before.
    static std::map<std::string, TCalendarCodec> loaded;
    auto found = loaded.find(file);
    if (found == loaded.end()) found = loaded.emplace(file, Load(file)).first;
    return found->second;
}

}  // namespace exchange
