/*
 * Brings a pack folder into line with a finished build while rewriting little: pack.json is
 * compared with the new text first, and layouts are copied when their time or size calls for it.
 * Deletion works from a set of what belongs, gathered during the copy for layouts and passed in by
 * the caller for the other folders.
 */
#include "PackWriter.h"

#include <fstream>
#include <sstream>

namespace assetgen {

bool writePackFile(const std::filesystem::path& packDir, const nlohmann::json& pack) {
    std::string text = pack.dump(1) + "\n";
    std::filesystem::path file = packDir / "pack.json";
    {
        std::ifstream in(file);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return false;
    }
    std::filesystem::create_directories(packDir);
    std::filesystem::path temporary = file.string() + ".new";
    {
        // The stream closes at the end of this block, so no text is still buffered when the file
        // is renamed over the old one.
        std::ofstream out(temporary);
        out << text;
    }
    std::filesystem::rename(temporary, file);
    return true;
}

void copyLayouts(const std::filesystem::path& contentDir, const std::filesystem::path& packDir) {
    // Layouts and their prefab folders are copied as they are; whatever the content no longer has
    // leaves the pack.
    std::filesystem::path from = contentDir / "layouts", to = packDir / "layouts";
    std::filesystem::create_directories(to);
    std::set<std::filesystem::path> present;
    if (std::filesystem::is_directory(from)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::filesystem::path relative = std::filesystem::relative(entry.path(), from);
            std::filesystem::path target = to / relative;
            // For "a/b.json" this keeps both "a/b.json" and "a"; without the parents, the sweep
            // below would delete folders that still hold layouts.
            for (std::filesystem::path p = relative; !p.empty(); p = p.parent_path()) present.insert(p);
            std::error_code error;
            // If the target's time cannot be read, the call returns the earliest possible time and
            // the file is copied.
            if (std::filesystem::exists(target) &&
                std::filesystem::last_write_time(target, error) >= entry.last_write_time() &&
                std::filesystem::file_size(target) == entry.file_size())
                continue;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing);
        }
    }
    // Stale paths are collected first, since deleting during the walk could upset the iterator. A
    // folder may be listed along with its contents; removing a path that is already gone does
    // nothing.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(to))
        if (!present.count(std::filesystem::relative(entry.path(), to))) stale.push_back(entry.path());
    for (const auto& path : stale) std::filesystem::remove_all(path);
}

void removeStaleFiles(const std::filesystem::path& packDir, const std::set<std::string>& keep) {
    for (const char* folder : {"sprites", "clips", "fonts"}) {
        if (!std::filesystem::is_directory(packDir / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(packDir / folder)) {
            if (!entry.is_regular_file()) continue;
            // The generic form has forward slashes on every platform, as in "clips/a.ogg", so
            // entries of `keep` must be written that way.
            std::string relative = std::filesystem::relative(entry.path(), packDir).generic_string();
            if (!keep.count(relative)) std::filesystem::remove(entry.path());
        }
    }
}

}  // namespace assetgen
