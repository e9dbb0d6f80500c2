#include "tools/HandOver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tools {

std::string HelperProgram(const char* name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = self / name;
    if (fs::exists(beside, error)) return beside.string();
    return (self.parent_path() / "libexec" / "pellmark" / name).string();
}

std::string ExecHelper(const char* name, std::vector<std::string> args) {
    const std::string helper = HelperProgram(name);
    args.insert(args.begin(), helper);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(helper.c_str(), argv.data());
    return "cannot start " + helper + ": " + std::strerror(errno);
}

}  // namespace tools
