#pragma once
// An asset pack for layout tests, made from lists of ids (names are the ids' last segments).
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace sprout::test {

inline Assets PackOf(const std::vector<std::string>& spriteIds, const std::vector<std::string>& clipIds) {
    auto entries = [](const std::vector<std::string>& ids, const char* extra) {
        std::string out;
        for (const auto& id : ids)
            out += std::string(out.empty() ? "" : ",") + "{\"id\": \"" + id + "\", \"name\": \"" + id.substr(id.rfind('/') + 1) +
                   "\", \"file\": \"" + id + "\", " + extra + "}";
        return out;
    };
    std::string text = "{\"pixelsPerUnit\": 100, \"sprites\": [" + entries(spriteIds, "\"width\": 100, \"height\": 50") +
                       "], \"clips\": [" + entries(clipIds, "\"duration\": 0.5") + "]}";
    return Assets::parse(text, "pack.json", "");
}

}  // namespace sprout::test
