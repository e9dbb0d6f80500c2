// The program's own command line, read before Qt sees it: --help and --version print and end the
// program before anything starts, --data-dir DIR names the data directory. Every other argument is
// left for Qt (-platform, -style and the like). No Qt here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TProgramOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;  // as given, relative or absolute
    std::string error;                   // wrong usage, in words; empty when none
    std::vector<char*> rest;             // argv without the program's own options, for Qt
};

TProgramOptions ReadProgramOptions(int argc, char** argv);

// What --help prints, and the line --version prints.
std::string ProgramHelpText();
std::string ProgramVersionText();
