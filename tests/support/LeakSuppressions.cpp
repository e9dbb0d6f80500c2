// Leaks the leak checker is told to ignore in every test binary: allocations that libraries keep
// for the life of the process. Compiled into each test executable itself (not the support
// library), since the checker's weak default would otherwise win over an archive member.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libQt6DBus\n"
           // glibc keeps the locale path it loaded a generated locale from.
           "leak:__argz_add_sep\n";
}
