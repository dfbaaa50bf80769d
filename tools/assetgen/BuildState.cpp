/*
 * Remembers between runs what each asset was built from, as a JSON object in a hidden folder
 * inside the pack. The constructor loads it, upToDate answers from it, record replaces entries in
 * memory, and only save puts them on disk. One mutex guards the entries in those three calls.
 */
#include "BuildState.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace assetgen {

namespace {

std::filesystem::path stateFile(const std::filesystem::path& packDir) { return packDir / ".assetgen" / "state.json"; }

}  // namespace

BuildState::BuildState(const std::filesystem::path& packDir) : packDir_(packDir), entries_(nlohmann::json::object()) {
    std::ifstream in(stateFile(packDir));
    if (!in) return;
    // A damaged state only costs a full rebuild.
    nlohmann::json loaded = nlohmann::json::parse(in, nullptr, false);
    if (loaded.is_object()) entries_ = std::move(loaded);
}

std::optional<nlohmann::json> BuildState::upToDate(const std::string& key, const std::string& fingerprint) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = entries_.find(key);
    if (found == entries_.end() || found->value("fingerprint", "") != fingerprint) return std::nullopt;
    const nlohmann::json& facts = (*found)["facts"];
    std::error_code error;
    // An asset whose file is missing or empty counts as not built, even when its fingerprint
    // matches.
    auto size = std::filesystem::file_size(packDir_ / facts.value("file", ""), error);
    if (error || size == 0) return std::nullopt;
    return facts;
}

void BuildState::record(const std::string& key, const std::string& fingerprint, const nlohmann::json& facts) {
    std::lock_guard<std::mutex> guard(lock_);
    entries_[key] = {{"fingerprint", fingerprint}, {"facts", facts}};
}

void BuildState::save(const std::vector<std::string>& keep) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::set<std::string> wanted(keep.begin(), keep.end());
    nlohmann::json kept = nlohmann::json::object();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (wanted.count(it.key())) kept[it.key()] = it.value();
    std::filesystem::create_directories(stateFile(packDir_).parent_path());
    // The text goes to a second file, closed by the inner scope before the rename, so a run cut
    // short while writing leaves the earlier state in place.
    std::filesystem::path temporary = stateFile(packDir_).string() + ".new";
    {
        std::ofstream out(temporary);
        out << kept.dump(1);
    }
    std::filesystem::rename(temporary, stateFile(packDir_));
}

std::string fingerprintOf(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    // The unsigned type matters: a plain char may be negative, and a byte such as 0xC3 would then
    // flip the upper 56 bits too.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace assetgen
