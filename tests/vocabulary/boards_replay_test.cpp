// The real app on the real asset pack, replayed headless for each picture board: from the home screen
// into the board, its entrance, every picture tapped, and home again (tests/vocabulary/replays/).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "tests/support/Replays.h"

namespace sprout {
namespace {

using test::ReplayRun;
using test::RunReplay;

TEST(BoardsReplay, HomeTheBoardEveryPictureAndHomeAgain) {
    const Assets pack = Assets::LoadFromFolder(test::kBuiltPack.string());
    struct Board {
        const char* replay;
        const char* screen;
        const char* folder;
    } boards[] = {{"fruits", "Fruits", "fruits"},
                  {"vegetables", "Vegetables", "vegetables"},
                  {"household", "HouseholdItems", "household"}};
    for (const Board& board : boards) {
        SCOPED_TRACE(board.screen);
        const std::string script = SPROUT_SOURCE_DIR "/tests/vocabulary/replays/" + std::string(board.replay) + ".replay";
        const ReplayRun run = RunReplay(script, std::string("boards-replay-") + board.replay, "1280x800");
        std::vector<std::string> screens;
        long opened = -1;  // the frame the board's screen loaded
        std::vector<long> pops;  // frames after the opening
        std::vector<std::string> words, after;  // the words, then what the click player played after them
        for (const nlohmann::json& e : run.events) {
            EXPECT_NE(e["event"], "fault") << e["text"];
            if (e["event"] == "screen") {
                screens.push_back(e["name"]);
                if (e["name"] == board.screen) opened = e["frame"];
            }
            if (e["event"] != "sound" || opened < 0 || e["player"] != "AudioObject" || screens.size() > 2) continue;
            const std::string id = e["id"];
            if (id == "sfx/pop") pops.push_back(e["frame"].get<long>() - opened);
            else if (id.rfind("words/", 0) == 0) words.push_back(e["clip"]);
            else after.push_back(e["clip"]);
        }
        EXPECT_EQ(screens, (std::vector<std::string>{"InitialisingScene", board.screen, "InitialisingScene"}));

        std::vector<std::string> pictures;
        for (const Sprite* sprite : pack.SpritesUnder(board.folder)) pictures.push_back(sprite->name);
        // 60 frames a second: each wait of 0.09 s ends on the sixth frame.
        std::vector<long> expectedPops;
        for (size_t k = 0; k < pictures.size(); ++k) expectedPops.push_back(static_cast<long>(6 * k));
        EXPECT_EQ(pops, expectedPops);
        EXPECT_EQ(words, pictures) << "every picture tapped, in board order, each saying its word";
        EXPECT_EQ(after, std::vector<std::string>{"click"}) << "the home button";
        EXPECT_TRUE(std::filesystem::exists(run.folder / (std::string(board.replay) + "-reacting.png")));
    }
}

}  // namespace
}  // namespace sprout
