// Fuzzing the layout parser and builder: each input is parsed as a screen layout and, when it parses,
// built into an inactive root against the real pack and the real prefabs, recording every problem.
// Nothing may crash, hang, leak or throw anything but a LayoutError.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/FileText.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/Json.h"
#include "platform/layout/LayoutBuilder.h"

namespace {

constexpr size_t kLargestInput = 4u << 20;

struct Pack {
    sprout::Assets assets;
    std::map<std::string, sprout::JsonValue> prefabs;
};

const Pack& RealPack() {
    static const Pack pack = [] {
        const char* given = std::getenv("SPROUT_FUZZ_PACK");
        Pack loaded{sprout::Assets::LoadFromFolder(given ? given : SPROUT_FUZZ_PACK), {}};
        for (const auto& entry : std::filesystem::directory_iterator(SPROUT_FUZZ_PREFABS)) {
            const std::string file = entry.path().string();
            loaded.prefabs.emplace(entry.path().stem().string(), sprout::ParseJson(sprout::ReadFileText(file, kLargestInput), file));
        }
        return loaded;
    }();
    return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > kLargestInput) return -1;
    const Pack& pack = RealPack();
    sprout::JsonValue document;
    try {
        document = sprout::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const sprout::LayoutError&) {
        return 0;
    }
    auto prefabs = [&](const std::string& name, const sprout::JsonValue& at) -> const sprout::JsonValue& {
        auto found = pack.prefabs.find(name);
        if (found == pack.prefabs.end()) throw sprout::LayoutError(at.pos, "no prefab");
        return found->second;
    };
    sprout::HeadlessHost host;
    sprout::Engine engine(host);
    auto root = std::make_unique<sprout::SceneObject>(engine, "");
    root->SetActive(false);
    std::vector<sprout::LayoutError> problems;
    sprout::LayoutBuilder builder(pack.assets, prefabs, &problems);
    try {
        builder.BuildScreen(document, *root);
    } catch (const sprout::LayoutError&) {
    }
    return 0;
}
