#pragma once
// An asset pack for layout tests, made from lists of ids (names are the ids' last segments).
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace sprout::test {

inline Assets PackOf(const std::vector<std::string>& spriteIds, const std::vector<std::string>& clipIds) {
    auto nameOf = [](const std::string& id) { return id.substr(id.rfind('/') + 1); };
    Assets pack;
    for (const auto& id : spriteIds) {
        Sprite s;
        s.id = id;
        s.name = nameOf(id);
        s.width = 1;
        s.height = 0.5f;
        pack.Add(s);
    }
    for (const auto& id : clipIds) {
        SoundClip c;
        c.id = id;
        c.name = nameOf(id);
        c.duration = 0.5f;
        pack.Add(c);
    }
    return pack;
}

}  // namespace sprout::test
