#pragma once
// The built asset pack with the source tree's layouts, and the files the SDL drawer reads from it:
// what the tests that draw the real app through the drawer start from.
#include <filesystem>
#include <memory>

#include "platform/Assets.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/sdl/PackFiles.h"
#include "tests/support/BuiltPack.h"

namespace sprout::testing {

struct BuiltApp {
    // False when the pack has not been built (the tests skip).
    static bool Available() { return std::filesystem::exists(kBuiltPack / "pack.json"); }

    // Loads the pack; call only when it is available.
    BuiltApp()
        : assets(std::make_unique<Assets>(Assets::LoadFromFolder(kBuiltPack.string()))),
          layouts(std::make_unique<LayoutLoader>(*assets, kSourceLayouts.string())) {
        files.folder = kBuiltPack.string();
        if (const FontFile* font = assets->FindFont("text")) files.fonts[font->id] = font->file;
    }

    std::unique_ptr<Assets> assets;
    std::unique_ptr<LayoutLoader> layouts;
    PackFiles files;
};

}  // namespace sprout::testing
