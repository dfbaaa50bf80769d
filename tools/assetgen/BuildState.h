#pragma once
// What the last build made: for every asset the fingerprint of the recipe it was made from and the
// facts pack.json lists about it. A recipe whose fingerprint is unchanged is not built again.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class BuildState {
public:
    // Reads the state that a build left in `packDir` (none is an empty state).
    explicit BuildState(const std::filesystem::path& packDir);

    // The facts recorded for `key` if it was built from `fingerprint` and its file is still there.
    std::optional<nlohmann::json> upToDate(const std::string& key, const std::string& fingerprint) const;
    // Records a finished asset; safe to call from several threads.
    void record(const std::string& key, const std::string& fingerprint, const nlohmann::json& facts);
    // Writes the state next to the pack, keeping only the keys in `keep`.
    void save(const std::vector<std::string>& keep) const;

private:
    std::filesystem::path packDir_;
    nlohmann::json entries_;
    mutable std::mutex lock_;
};

// A short stable hash of `text`, in hex.
std::string fingerprintOf(const std::string& text);

}  // namespace assetgen
