/*
 * Reads pack.json and the recipe files it lists into one manifest, in listed order. Within a file,
 * sprites come before clips and clips before fonts, whatever their order in the JSON. The first
 * bad file or entry throws, so a caller gets a complete manifest or none.
 */
#include "Recipes.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace assetgen {

namespace {

nlohmann::json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Since an id cannot end in a slash, nameOf gives a non-empty name for each id accepted here.
void checkId(const std::string& id, const std::string& origin) {
    if (id.empty() || id.front() == '/' || id.back() == '/' || id.find("//") != std::string::npos)
        throw std::runtime_error(origin + ": id \"" + id + "\" is not a path like \"letters/0\"");
    for (char c : id)
        if (c == '\\' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            throw std::runtime_error(origin + ": id \"" + id + "\" has a character ids cannot have");
}

// `seen` is shared by all recipe files, so an id repeated in another file is caught too. The kind
// is part of the key: a sprite and a clip may have the same id.
void readRecipeFile(const std::filesystem::path& contentDir, const std::string& relative, Manifest& manifest,
                    std::set<std::pair<AssetKind, std::string>>& seen) {
    nlohmann::json file = readJson(contentDir / relative);
    nlohmann::json defaults = file.value("defaults", nlohmann::json::object());
    const std::pair<const char*, AssetKind> sections[] = {
        {"sprites", AssetKind::Sprite}, {"clips", AssetKind::Clip}, {"fonts", AssetKind::Font}};
    for (const auto& [section, kind] : sections) {
        if (!file.contains(section)) continue;
        const nlohmann::json& entries = file[section];
        if (!entries.is_array()) throw std::runtime_error(relative + ": \"" + section + "\" is not an array");
        for (size_t i = 0; i < entries.size(); ++i) {
            std::string origin = relative + ", " + section + " entry " + std::to_string(i);
            if (!entries[i].is_object() || !entries[i].contains("id") || !entries[i]["id"].is_string())
                throw std::runtime_error(origin + ": an entry needs a text \"id\"");
            Recipe recipe;
            recipe.kind = kind;
            recipe.entry = defaults;
            // A merge patch goes into nested objects but replaces arrays whole, and a null in the
            // entry removes the default of that key.
            recipe.entry.merge_patch(entries[i]);
            // Taken from the entry itself, so `defaults` cannot supply an id.
            recipe.id = entries[i]["id"].get<std::string>();
            recipe.name = nameOf(recipe.id);
            recipe.origin = origin + " (" + recipe.id + ")";
            checkId(recipe.id, origin);
            if (!seen.insert({kind, recipe.id}).second)
                throw std::runtime_error(origin + ": id \"" + recipe.id + "\" is used twice");
            manifest.recipes.push_back(std::move(recipe));
        }
    }
}

}  // namespace

// "letters/0" gives "0"; an id without a slash is its own name.
std::string nameOf(const std::string& id) {
    size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

Manifest loadManifest(const std::filesystem::path& contentDir) {
    Manifest manifest;
    manifest.contentDir = contentDir;
    nlohmann::json top = readJson(contentDir / "pack.json");
    manifest.pixelsPerUnit = top.value("pixelsPerUnit", 100.0f);
    if (!(manifest.pixelsPerUnit > 0)) throw std::runtime_error("content/pack.json: pixelsPerUnit must be positive");
    std::set<std::pair<AssetKind, std::string>> seen;
    for (const auto& file : top.at("recipes")) readRecipeFile(contentDir, file.get<std::string>(), manifest, seen);
    // Without a settings file this stays an empty object rather than null.
    if (top.contains("settings")) manifest.settings = readJson(contentDir / top["settings"].get<std::string>());
    else manifest.settings = nlohmann::json::object();
    return manifest;
}

}  // namespace assetgen
