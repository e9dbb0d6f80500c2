#include "tools/ReaderHandOver.h"

#include <iostream>
#include <streambuf>
#include <vector>

#include "platform/IcuLibrary.h"
#include "tools/Commands.h"
#include "tools/HandOver.h"

namespace tools {

namespace {

// Passes everything to another stream's buffer and remembers whether anything came.
class WatchedBuffer : public std::streambuf {
  public:
    explicit WatchedBuffer(std::streambuf* to) : to_(to) {}
    static bool AnyWritten() { return written_; }

  protected:
    int_type overflow(int_type c) override {
        written_ = true;
        return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c)
                                                               : to_->sputc(char_type(c));
    }
    std::streamsize xsputn(const char_type* s, std::streamsize n) override {
        written_ = n > 0 || written_;
        return to_->sputn(s, n);
    }
    int sync() override { return to_->pubsync(); }

  private:
    std::streambuf* to_;
    static inline bool written_ = false;
};

std::vector<std::string> g_commandLine;

void HandOverBeforeIcu() {
    if (WatchedBuffer::AnyWritten()) return;
    std::cout.flush();
    ExecHelper(kFullTool, g_commandLine);  // returns only when it cannot start: load ICU here
}

}  // namespace

bool RunsInTheReader(const std::string& command) {
    for (const char* name :
         {"list", "get", "texts", "reminders", "due", "export-ics", "import-ics"})
        if (command == name) return true;
    return false;
}

int RunReader(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    g_commandLine.assign(argv + 1, argv + argc);
    const bool known = g_commandLine.size() >= 2 && [&] {
        for (const Command& c : CommandTable())
            if (c.name == g_commandLine[1]) return true;
        return false;
    }();
    // The tool's own options (--help) and usage errors are answered here, from the same table.
    if (known && !RunsInTheReader(g_commandLine[1])) {
        const std::string why = ExecHelper(kFullTool, g_commandLine);
        err << "pellmark-qdb: " << why << "\n";
        return kFailure;
    }
    WatchedBuffer watchedOut(out.rdbuf()), watchedErr(err.rdbuf());
    std::ostream readerOut(&watchedOut), readerErr(&watchedErr);
    platform::setBeforeIcuLoads(&HandOverBeforeIcu);
    const int status = RunTool(argc, argv, in, readerOut, readerErr);
    readerOut.flush();
    readerErr.flush();
    return status;
}

}  // namespace tools
