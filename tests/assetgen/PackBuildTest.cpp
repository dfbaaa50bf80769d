// Building a small pack: recipe order in pack.json, incremental rebuilds, stale files, and the
// report of a broken recipe.
#include "PackBuilder.h"
#include "Painter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own small content folder with three pictures, two sounds and a layout, then
// builds it into a pack with the real builder. A test edits a recipe, calls build() again and
// compares the counts in the report, the files on disk and pack.json. Content and pack share one
// root that lasts for the whole test, so a second build() is an incremental one. Builds run in
// sequence, and what each is expected to redo depends on the one before it.
class SmallPack : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's
        // folders. A leftover folder of the same name is cleared first, because old output would
        // make the first build incremental.
        root_ = fs::temp_directory_path() / ("sprout-assetgen-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "layouts");
        writeJson("pack.json", {{"pixelsPerUnit", 50}, {"recipes", {"pictures.json", "sounds.json"}}, {"settings", "settings.json"}});
        writeJson("settings.json", {{"storeAddress", "https://example.org"}});
        // letters/1 stands before letters/0 on purpose, so recipe order can be told from sorted
        // order. Only the apple has its own pixelsPerUnit; the letters fall back on the pack's 50.
        pictures_ = {{"defaults", {{"longSide", 256}}},
                     {"sprites",
                      {{{"id", "letters/1"}, {"text", "B"}, {"fill", "#fec409"}},
                       {{"id", "letters/0"}, {"text", "A"}, {"fill", "#e13a5d"}},
                       {{"id", "phonics/letters/A/apple"}, {"emoji", "🍎"}, {"pixelsPerUnit", 128}}}}};
        writeJson("pictures.json", pictures_);
        writeJson("sounds.json", {{"clips", {{{"id", "sfx/click"}, {"effect", "click"}}, {{"id", "words/apple"}, {"say", "apple"}}}}});
        std::ofstream(root_ / "content" / "layouts" / "Alphabets.json") << "{}";
    }
    void TearDown() override { fs::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a following build() reads it.
    void writeJson(const std::string& name, const json& value) { std::ofstream(root_ / "content" / name) << value.dump(1); }
    assetgen::BuildReport build(assetgen::Voice voice = {}) {
        return assetgen::buildPack({root_ / "content", root_ / "pack", 4, false, voice});
    }
    // Read afresh at each call, so it shows the latest build. Parsing throws if there is no
    // pack.json.
    json pack() { return json::parse(std::ifstream(root_ / "pack" / "pack.json")); }

    fs::path root_;
    // The picture recipe as last edited. A change here reaches the builder only once
    // writeJson("pictures.json", pictures_) is called.
    json pictures_;
};

TEST_F(SmallPack, ListsEveryAssetInRecipeOrderWithItsFacts) {
    assetgen::BuildReport report = build();
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    // Three sprites and two clips; the copied layout is not counted.
    EXPECT_EQ(report.built, 5u);
    json listed = pack();
    EXPECT_EQ(listed["pixelsPerUnit"], 50);
    EXPECT_EQ(listed["sprites"][0]["id"], "letters/1");  // recipe order, not sorted
    EXPECT_EQ(listed["sprites"][2]["name"], "apple");
    // The default longSide of 256 bounds whichever side is longer, so the test need not know the
    // emoji's proportions.
    EXPECT_EQ(std::max(listed["sprites"][2]["width"].get<int>(), listed["sprites"][2]["height"].get<int>()), 256);
    EXPECT_EQ(listed["sprites"][2]["pixelsPerUnit"], 128) << "a picture's own";
    EXPECT_FALSE(listed["sprites"][0].contains("pixelsPerUnit")) << "the pack's";
    EXPECT_GT(listed["clips"][1]["duration"].get<double>(), 0.2);
    EXPECT_EQ(listed["settings"]["storeAddress"], "https://example.org");
    EXPECT_TRUE(fs::exists(root_ / "pack" / "layouts" / "Alphabets.json"));
    for (const auto& sprite : listed["sprites"]) EXPECT_GT(fs::file_size(root_ / "pack" / sprite["file"].get<std::string>()), 0u);
}

TEST_F(SmallPack, RebuildsOnlyWhatChangedAndRemovesWhatIsGone) {
    ASSERT_TRUE(build().errors.empty());
    assetgen::BuildReport again = build();
    EXPECT_EQ(again.built, 0u);
    EXPECT_EQ(again.upToDate, 5u);

    pictures_["sprites"][0]["fill"] = "#00a9ea";
    // Taking out the apple picture, and below it the apple word, leaves three assets. Only
    // letters/1 has a new fill, so one is built while letters/0 and the click stay as they are.
    pictures_["sprites"].erase(2);
    writeJson("pictures.json", pictures_);
    writeJson("sounds.json", {{"clips", {{{"id", "sfx/click"}, {"effect", "click"}}}}});
    assetgen::BuildReport changed = build();
    ASSERT_TRUE(changed.errors.empty());
    EXPECT_EQ(changed.built, 1u);
    EXPECT_FALSE(fs::exists(root_ / "pack" / "sprites" / "phonics" / "letters" / "A" / "apple.png"));
    EXPECT_FALSE(fs::exists(root_ / "pack" / "clips" / "words" / "apple.ogg"));
    EXPECT_EQ(pack()["sprites"].size(), 2u);
}

TEST_F(SmallPack, AWordIsSpokenByThePacksVoiceAndOnlyWhatChangedIsSpokenAgain) {
    ASSERT_TRUE(build().errors.empty());
    // This second build finds the clip up to date. The report names a voice only when that build
    // used it.
    EXPECT_EQ(build().voice, "") << "nothing spoken";
    const double before = pack()["clips"][1]["duration"].get<double>();

    // What the other voice is told changes nothing of Piper's clip; Piper's own tempo does.
    writeJson("sounds.json", {{"clips", {{{"id", "sfx/click"}, {"effect", "click"}},
                                         {{"id", "words/apple"}, {"say", "apple"}, {"festival", {{"engine", "flite"}}}}}}});
    EXPECT_EQ(build().built, 0u);
    writeJson("sounds.json", {{"clips", {{{"id", "sfx/click"}, {"effect", "click"}},
                                         {{"id", "words/apple"}, {"say", "apple"}, {"piper", {{"tempo", 0.5}}},
                                          {"festival", {{"engine", "flite"}, {"tempo", 0.5}}}}}}});
    assetgen::BuildReport slower = build();
    ASSERT_TRUE(slower.errors.empty()) << slower.errors.front();
    EXPECT_EQ(slower.built, 1u);
    EXPECT_EQ(slower.voice, "piper/en_US-ljspeech-medium");
    // Half the tempo should about double the length; 1.4 times leaves room for parts that do not
    // stretch evenly.
    EXPECT_GT(pack()["clips"][1]["duration"].get<double>(), before * 1.4) << "at half the tempo";
    // Kept for the whole loop below, which relies on the clip's path staying the same from take to
    // take.
    const std::string slowFile = pack()["clips"][1]["file"];
    const auto bytesOf = [&](const std::string& file) {
        std::ifstream in(root_ / "pack" / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string slowTake1 = bytesOf(slowFile);
    // Another take is another rendering of the same word; taking the first again gives it back.
    for (int take : {2, 1}) {
        writeJson("sounds.json", {{"clips", {{{"id", "sfx/click"}, {"effect", "click"}},
                                             {{"id", "words/apple"}, {"say", "apple"}, {"piper", {{"tempo", 0.5}, {"take", take}}},
                                              {"festival", {{"engine", "flite"}}}}}}});
        // Both passes rebuild: take 2 differs from the build before it, and take 1 then differs
        // from take 2.
        EXPECT_EQ(build().built, 1u);
        // For take 2 the bytes must differ (false == false), for take 1 they must match (true ==
        // true). The first slow build named no take, so this also shows that 1 is the default and
        // that rendering is repeatable.
        EXPECT_EQ(bytesOf(slowFile) == slowTake1, take == 1) << "take " << take;
    }

    // Festival's voice chosen: this word is handed to flite, and every spoken clip is made again.
    assetgen::BuildReport festival = build(assetgen::voiceNamed("festival"));
    ASSERT_TRUE(festival.errors.empty()) << festival.errors.front();
    // The click is an effect and not speech, so a change of voice leaves it up to date.
    EXPECT_EQ(festival.built, 1u);
    EXPECT_EQ(festival.voice, "flite/cmu_us_slt");
}

TEST_F(SmallPack, ABadVoiceSettingIsNamed) {
    for (json wrong : {json{{"engine", "flite"}}, json{{"festival", {{"engine", "espeak"}}}}, json{{"piper", {{"engine", "flite"}}}},
                       json{{"tempo", 0}}, json{{"piper", {{"tempo", "slow"}}}}, json{{"piper", "A"}}, json{{"say", ""}},
                       json{{"take", 2}}, json{{"festival", {{"take", 2}}}}, json{{"piper", {{"take", 0}}}},
                       json{{"piper", {{"take", 1.5}}}}}) {
        SCOPED_TRACE(wrong.dump());
        json clip = {{"id", "words/apple"}, {"say", "apple"}};
        // Merged over a valid clip, so the wrong entry is the only thing that can be refused;
        // {"say", ""} replaces the word itself.
        clip.update(wrong);
        writeJson("sounds.json", {{"clips", {clip}}});
        try {
            build();
            // Reached only if build() returns. A bad voice setting is thrown, unlike an unknown
            // shape, which comes back in the report's errors.
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("sounds.json, clips entry 0 (words/apple)"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(assetgen::voiceNamed("espeak"), std::runtime_error);
    EXPECT_THROW(assetgen::voiceNamed("festival", "/models"), std::runtime_error);
}

TEST_F(SmallPack, AVoiceFolderMustHoldThePinnedModel) {
    // The user's folder stands in for the model hub; a model that is not the pinned one is refused.
    const fs::path folder = root_ / "voice";
    fs::create_directories(folder);
    assetgen::BuildReport missing = build(assetgen::voiceNamed("piper", folder));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("en_US-ljspeech-medium.onnx is missing"), std::string::npos) << missing.errors[0];

    std::ofstream(folder / "en_US-ljspeech-medium.onnx") << "not a model";
    // With both files present, the refusal must come from their content and not from a missing
    // file.
    std::ofstream(folder / "en_US-ljspeech-medium.onnx.json") << "{}";
    assetgen::BuildReport other = build(assetgen::voiceNamed("piper", folder));
    ASSERT_EQ(other.errors.size(), 1u);
    EXPECT_NE(other.errors[0].find("not the pinned"), std::string::npos) << other.errors[0];
    EXPECT_FALSE(fs::exists(root_ / "pack" / "pack.json"));
}

TEST_F(SmallPack, ABrokenRecipeIsNamedAndLeavesThePackAlone) {
    ASSERT_TRUE(build().errors.empty());
    std::string before = pack().dump();
    pictures_["sprites"].push_back({{"id", "shapes/0"}, {"shape", "blob"}});
    writeJson("pictures.json", pictures_);
    assetgen::BuildReport report = build();
    ASSERT_EQ(report.errors.size(), 1u);
    // The fixture has sprites 0 to 2, so the added one is entry 3.
    EXPECT_NE(report.errors[0].find("pictures.json, sprites entry 3 (shapes/0)"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("unknown shape \"blob\""), std::string::npos) << report.errors[0];
    EXPECT_EQ(pack().dump(), before);
}

TEST_F(SmallPack, RecipesMayNameAFileInstead) {
    // A drawn picture and a recorded word replace generated ones.
    fs::create_directories(root_ / "content" / "art");
    assetgen::Surface art = assetgen::newSurface(300, 200);
    cairo_surface_write_to_png(art.get(), (root_ / "content" / "art" / "apple.png").c_str());
    {
        // The enclosing block closes the stream, so the whole file is written before the build
        // reads it.
        std::ofstream wav(root_ / "content" / "art" / "apple.wav", std::ios::binary);
        const uint32_t rate = 16000, samples = 8000, bytes = samples * 2;
        auto le32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto le16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 36 of remaining header plus 16000 of
        // samples.
        le32(36 + bytes);
        wav << "WAVEfmt ";
        // A 16-byte format block: PCM, one channel, 16000 samples and 32000 bytes a second, 2
        // bytes a frame, 16 bits a sample.
        le32(16), le16(1), le16(1), le32(rate), le32(rate * 2), le16(2), le16(16);
        wav << "data";
        le32(bytes);
        // A square wave that changes sign every 20 samples, which is 400 Hz at this rate.
        for (uint32_t i = 0; i < samples; ++i) le16(uint16_t(int16_t(8000 * ((i / 20) % 2 ? 1 : -1))));
    }
    // Replaces the whole entry, so no emoji or pixelsPerUnit remains beside the file.
    pictures_["sprites"][2] = {{"id", "phonics/letters/A/apple"}, {"file", "art/apple.png"}};
    writeJson("pictures.json", pictures_);
    writeJson("sounds.json", {{"clips", {{{"id", "words/apple"}, {"file", "art/apple.wav"}}}}});
    assetgen::BuildReport report = build();
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    json listed = pack();
    // The drawing keeps its own 300x200 although the recipe's default longSide is 256.
    EXPECT_EQ(listed["sprites"][2]["width"], 300);
    EXPECT_EQ(listed["sprites"][2]["height"], 200);
    // 8000 samples at 16000 a second last 0.5 s.
    EXPECT_NEAR(listed["clips"][0]["duration"].get<double>(), 0.5, 0.01);
}

}  // namespace
