#pragma once
// Where the asset pack's files are: sprite and clip files are relative to the pack folder, fonts are
// named by asset id.
#include <map>
#include <string>

namespace sprout {

struct PackFiles {
    std::string folder;
    std::map<std::string, std::string> fonts;  // font id -> file relative to the folder

    // The full path of a file of the pack.
    std::string PathOf(const std::string& file) const { return folder.empty() ? file : folder + "/" + file; }
};

}  // namespace sprout
