// The names of the entries of a directory, sorted: what a test sees when it checks that nothing
// was left behind; and the working files an open store keeps in its private directory there.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> EntryNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The full paths of the working files ("QDB...", "QIX...") in the private directories
// ("pellmark-work.XXXXXX") that stores made in the temporary directory dir, sorted.
inline std::vector<std::string> WorkingFilePaths(const std::filesystem::path& dir) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("pellmark-work.", 0) != 0 || !e.is_directory())
            continue;
        for (const auto& f : std::filesystem::directory_iterator(e.path())) {
            const std::string name = f.path().filename().string();
            if (name.rfind("QDB", 0) == 0 || name.rfind("QIX", 0) == 0)
                paths.push_back(f.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace testing_support
