// The real app on the real asset pack, replayed headless for each picture board: from the home screen
// into the board, its entrance, every picture tapped, and home again (tests/vocabulary/replays/).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Assets.h"
#include "tests/support/HeardWhole.h"
#include "tests/support/Replays.h"

namespace sprout {
namespace {

using test::ReplayRun;
using test::ExpectWordsHeardWholeAboveTheMusic;
using test::RunReplay;

TEST(BoardsReplay, HomeTheBoardEveryPictureAndHomeAgain) {
    const Assets pack = Assets::LoadFromFolder(kBuiltPack.string());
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
        for (const HostEvent& e : run.events) {
            EXPECT_NE(e.kind, "fault") << e.text;
            if (e.kind == "screen") {
                screens.push_back(e.name);
                if (e.name == board.screen) opened = e.frame;
            }
            if (e.kind != "sound" || opened < 0 || e.player == "BgMusic" || screens.size() > 2) continue;
            const std::string id = e.id;
            if (id == "sfx/pop") pops.push_back(e.frame - opened);
            else if (id.rfind("words/", 0) == 0) words.push_back(e.clip);
            else after.push_back(e.clip);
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
        ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
        EXPECT_TRUE(std::filesystem::exists(run.folder / (std::string(board.replay) + "-reacting.png")));
    }
}

// A word tapped while the board's pictures still come up is heard to its end, above the music, and
// the pictures that come meanwhile pop in beside it, each with its pop.
TEST(BoardsReplay, AWordTappedDuringTheEntranceIsHeardWhole) {
    if (!std::filesystem::exists(kBuiltPack / "pack.json")) GTEST_SKIP() << "no asset pack";
    const Assets pack = Assets::LoadFromFolder(kBuiltPack.string());
    const ReplayRun run = RunReplay(SPROUT_SOURCE_DIR "/tests/vocabulary/replays/household-word-during-entrance.replay",
                                    "boards-replay-early-word", "1280x800");
    double opened = -1, word = -1;
    std::vector<double> popsDuringWord;
    for (const HostEvent& e : run.events) {
        EXPECT_NE(e.kind, "fault") << e.text;
        if (e.kind == "screen" && e.name == "HouseholdItems") opened = e.t;
        if (e.kind != "sound" || opened < 0) continue;
        if (e.id == "words/chair") word = e.t;
        else if (word >= 0 && e.id == "sfx/pop" && e.t < word + pack.FindClip("words/chair")->duration)
            popsDuringWord.push_back(e.t - word);
    }
    ASSERT_GE(word, 0) << "the chair was tapped";
    EXPECT_LT(word - opened, 1.0) << "during the entrance";
    EXPECT_FALSE(popsDuringWord.empty()) << "the entrance went on while the word played";
    ExpectWordsHeardWholeAboveTheMusic(run.events, pack);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "household-chair-during-entrance.png"));
}

}  // namespace
}  // namespace sprout
