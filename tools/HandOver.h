// pellmark-qdb's hand-overs: a command line passed, arguments and all, to another program of the
// tool in the same process (execv), found beside pellmark-qdb in the build tree and in
// libexec/pellmark once installed. Owned by the tool.
#pragma once

#include <string>
#include <vector>

namespace tools {

// The path of the tool's program named name.
std::string HelperProgram(const char* name);

// Replaces this process with the helper run with args (args[0] aside, which is the helper's own
// path). Returns only when the helper cannot be started, with the reason in words.
std::string ExecHelper(const char* name, std::vector<std::string> args);

}  // namespace tools
