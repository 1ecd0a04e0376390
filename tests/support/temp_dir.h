#pragma once
// A fresh folder under the system's temporary folder, made for one test and unique to it.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fd::test {

inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace fd::test
