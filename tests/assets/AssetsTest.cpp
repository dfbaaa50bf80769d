// The engine's reading of pack.json: look-ups by id, item order, world sizes, and the messages for
// broken pack files.
#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using sprout::AssetPackError;
using sprout::Assets;

// Pack text goes through Assets::Parse in memory, and through Assets::LoadFromFolder where the
// file itself matters. The look-up tests share this one valid pack, whose entries are chosen to
// trip up simple matching: an id used by both a sprite and a clip, a folder name that begins like
// another, a 10 that sorts before 2 as text, and a sprite with its own scale. Broken packs are
// kept in tables of Case, and ExpectRefused parses each one and looks for the expected part of the
// error message.
const char* kPack = R"({
  "pixelsPerUnit": 100,
  "sprites": [
    {"id": "letters/0", "name": "0", "file": "sprites/letters/0.png", "width": 400, "height": 250},
    {"id": "letters/1", "name": "1", "file": "sprites/letters/1.png", "width": 300, "height": 300},
    {"id": "letters/2", "name": "2", "file": "sprites/letters/2.png", "width": 300, "height": 300},
    {"id": "letters/10", "name": "10", "file": "sprites/letters/10.png", "width": 300, "height": 300},
    {"id": "phonics/letters/A/ice cream", "name": "ice cream", "file": "sprites/a.png", "width": 264, "height": 250},
    {"id": "lettersmore/0", "name": "0", "file": "sprites/x.png", "width": 10, "height": 10},
    {"id": "count/bear", "name": "bear", "file": "sprites/bear.png", "width": 264, "height": 220, "pixelsPerUnit": 176}
  ],
  "clips": [
    {"id": "letters/0", "name": "0", "file": "clips/letters/0.ogg", "duration": 0.41},
    {"id": "words/ice cream", "name": "ice cream", "file": "clips/words/ice_cream.ogg", "duration": 0.8}
  ],
  "fonts": [{"id": "text", "file": "fonts/ComicNeue-Bold.otf"}],
  "settings": {"storeAddress": "https://example.org/app"}
})";

TEST(Assets, LooksSpritesAndClipsUpByIdInSeparateNamespaces) {
    // The second argument is the name that error messages start with; the third is the folder that
    // PathOf puts before a file.
    Assets assets = Assets::Parse(kPack, "pack.json", "/pack");
    const sprout::Sprite& letter = assets.RequireSprite("letters/0");
    EXPECT_EQ(letter.name, "0");
    EXPECT_EQ(letter.pixelWidth, 400);
    // World size is pixels divided by pixels per unit: 400 / 100 = 4 and 250 / 100 = 2.5.
    EXPECT_FLOAT_EQ(letter.width, 4.0f);
    EXPECT_FLOAT_EQ(letter.height, 2.5f);
    const sprout::Sprite& bear = assets.RequireSprite("count/bear");
    // 264 / 176 = 1.5 and 220 / 176 = 1.25; with the pack's 100 the width would be 2.64.
    EXPECT_FLOAT_EQ(bear.width, 1.5f) << "its own pixels per unit";
    EXPECT_FLOAT_EQ(bear.height, 1.25f);
    EXPECT_EQ(assets.RequireClip("letters/0").file, "clips/letters/0.ogg");
    EXPECT_FLOAT_EQ(assets.RequireClip("words/ice cream").duration, 0.8f);
    // The Find functions return null for an unknown id, where RequireSprite throws. Callers choose
    // by whether the asset may be absent.
    EXPECT_EQ(assets.FindClip("letters/1"), nullptr);  // a sprite id is not a clip id
    EXPECT_EQ(assets.FindSprite("words/ice cream"), nullptr);
    EXPECT_THROW(assets.RequireSprite("letters/99"), std::out_of_range);
    EXPECT_EQ(assets.FindFont("text")->file, "fonts/ComicNeue-Bold.otf");
    EXPECT_EQ(assets.Setting("storeAddress"), "https://example.org/app");
    // An unknown setting reads as an empty text and is not an error.
    EXPECT_EQ(assets.Setting("nothing"), "");
    EXPECT_EQ(assets.PathOf(letter.file), "/pack/sprites/letters/0.png");
}

TEST(Assets, FolderListingKeepsPackOrderAndStopsAtTheFolderBoundary) {
    Assets assets = Assets::Parse(kPack, "pack.json", "");
    std::vector<std::string> names;
    for (const sprout::Sprite* sprite : assets.SpritesUnder("letters")) names.push_back(sprite->name);
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "10"}));  // not "lettersmore/0", not sorted as text
    // The trailing slash is optional: "letters" above and "phonics/letters/A/" here both name a
    // folder.
    EXPECT_EQ(assets.SpritesUnder("phonics/letters/A/").size(), 1u);
    EXPECT_EQ(assets.ClipsUnder("words").front()->name, "ice cream");
}

TEST(Assets, SpritesStayAtTheirAddressWhenTheAssetsMove) {
    Assets loaded = Assets::Parse(kPack, "pack.json", "");
    // Other code may hold a pointer to a sprite while the Assets object is moved, so the move must
    // hand over the sprites' storage and not copy them to a new place.
    const sprout::Sprite* before = &loaded.RequireSprite("letters/2");
    Assets moved = std::move(loaded);
    EXPECT_EQ(&moved.RequireSprite("letters/2"), before);
}

struct Case {
    std::string text;
    std::string expected;  // part of the message
};

// N is deduced from the table, so rows can be added without keeping a count.
template <size_t N>
void ExpectRefused(const Case (&cases)[N]) {
    // A failed row is recorded and the loop goes on, so one run shows all wrong rows. Only
    // AssetPackError is caught; an exception of another type, such as one from the JSON library,
    // leaves the loop and fails the test.
    for (const Case& c : cases) {
        try {
            Assets::Parse(c.text, "pack.json", "");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetPackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Assets, BrokenPackTextIsReportedWithThePlaceAndTheFault) {
    // Rows that test an entry are otherwise valid, so the message can come only from the fault in
    // question. A new row should keep to this, or an earlier check may answer first.
    const Case cases[] = {
        {"", "pack.json: is empty"},
        {"  \n", "pack.json: is empty"},
        {"{\"pixelsPerUnit\": 100, ", "pack.json: is not valid JSON"},
        {"[]", "is not a JSON object"},
        {R"({"sprites": [], "clips": []})", "pixelsPerUnit"},
        {R"({"pixelsPerUnit": 0, "sprites": [], "clips": []})", "pixelsPerUnit"},
        {R"({"pixelsPerUnit": 100, "clips": []})", "has no \"sprites\" list"},
        {R"({"pixelsPerUnit": 100, "sprites": {}, "clips": []})", "\"sprites\" is not a list"},
        {R"({"pixelsPerUnit": 100, "sprites": [{"name": "0", "file": "a", "width": 1, "height": 1}], "clips": []})",
         "sprites[0] needs a non-empty text \"id\""},
        {R"({"pixelsPerUnit": 100, "sprites": [{"id": "letters/0", "name": "A", "file": "a", "width": 1, "height": 1}], "clips": []})",
         "sprites[0] (\"letters/0\") has name \"A\", not the id's last segment"},
        {R"({"pixelsPerUnit": 100, "sprites": [{"id": "a", "name": "a", "file": "a", "width": 0, "height": 1}], "clips": []})",
         "(\"a\") needs \"width\" as a whole number from 1 to 16384"},
        {R"({"pixelsPerUnit": 100, "sprites": [{"id": "a", "name": "a", "file": "a", "width": 1.5, "height": 1}], "clips": []})",
         "\"width\" as a whole number from 1 to 16384"},
        {R"({"pixelsPerUnit": 100, "sprites": [{"id": "a", "name": "a", "file": "a", "width": 1, "height": 1, "pixelsPerUnit": 0}], "clips": []})",
         "(\"a\") needs \"pixelsPerUnit\" as a positive number"},
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [{"id": "a", "name": "a", "file": "a", "duration": -1}]})",
         "clips[0] (\"a\") needs \"duration\" as a number from 0 to 3600"},
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [{"id": "a", "name": "a", "duration": 1}]})",
         "needs a non-empty text \"file\""},
        {R"({"pixelsPerUnit": 100, "sprites": [{"id": "a", "name": "a", "file": "a", "width": 1, "height": 1},
                                              {"id": "a", "name": "a", "file": "b", "width": 1, "height": 1}], "clips": []})",
         "sprite id \"a\" is listed twice"},
    };
    ExpectRefused(cases);
}

// Pack entries as strict as layouts: known keys only, numbers in range, files inside the pack folder.
TEST(Assets, BadEntriesAreRefusedWithTheFileAndTheEntry) {
    // Wraps the fields in a pack with a single sprite "a/b". The row must supply file, width and
    // height itself, without a comma at the end.
    auto sprite = [](const std::string& fields) {
        return R"({"pixelsPerUnit": 100, "sprites": [{"id": "a/b", "name": "b", )" + fields + R"(}], "clips": []})";
    };
    // Ends right after the "file" key, so a row goes on with the value and, if it likes, more
    // fields.
    const std::string withFile = R"("width": 1, "height": 1, "file": )";
    const Case cases[] = {
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [], "sprite": []})",
         "pack.json: has an unknown key \"sprite\"; expected pixelsPerUnit, sprites, clips, fonts, settings"},
        {sprite(withFile + R"("a.png", "colour": 1)"),
         "pack.json: sprites[0] has an unknown key \"colour\"; expected id, name, file, width, height"},
        {sprite(R"("file": "a.png", "width": 1e300, "height": 1)"),
         "pack.json: sprites[0] (\"a/b\") needs \"width\" as a whole number from 1 to 16384"},
        {sprite(R"("file": "a.png", "width": 18446744073709551615, "height": 1)"), "needs \"width\" as a whole number"},
        {R"({"pixelsPerUnit": 1e300, "sprites": [], "clips": []})", "pack.json: needs \"pixelsPerUnit\" as a positive"},
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [{"id": "a", "name": "a", "file": "a.ogg", "duration": 1e39}]})",
         "pack.json: clips[0] (\"a\") needs \"duration\" as a number from 0 to 3600"},
        {sprite(withFile + R"("/etc/passwd")"), "has the file \"/etc/passwd\", which is not a path inside the pack"},
        {sprite(withFile + R"("../../secret.png")"), "has the file \"../../secret.png\", which is not a path"},
        {sprite(withFile + R"("sprites/../../x.png")"), "which is not a path inside the pack"},
        {sprite(withFile + R"("sprites//x.png")"), "which is not a path inside the pack"},
        {sprite(withFile + R"("sprites/x.png\u0000.txt")"), "\"sprites/x.png\\x00.txt\", which is not a path"},
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [], "fonts": [{"id": "text", "file": "C:\\f.otf"}]})",
         "fonts[0] has the file"},
        {R"({"pixelsPerUnit": 100, "sprites": [], "clips": [], "settings": {"storeAddress": 7}})",
         "pack.json: the setting \"storeAddress\" is not a text"},
    };
    ExpectRefused(cases);
}

// Gives each test a real folder, needed for the faults that Parse cannot see: a pack.json that is
// missing or is itself a folder.
class PackFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("sprout-assets-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Replaces earlier content; an empty text still creates the file, with a length of 0.
    void write(const std::string& text) { std::ofstream(dir_ / "pack.json") << text; }
    // Returns the message of the refusal, or an empty text if the pack loads. Exceptions of other
    // types pass through and fail the test.
    std::string loadError() {
        try {
            Assets::LoadFromFolder(dir_.string());
        } catch (const AssetPackError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path dir_;
};

TEST_F(PackFolder, ReadsThePackFromItsFolder) {
    // Only pack.json is written, none of the files it lists, so loading must not depend on their
    // being there.
    write(kPack);
    Assets assets = Assets::LoadFromFolder(dir_.string());
    // PathOf only joins the folder and the name: clips/a.ogg is neither listed in the pack nor on
    // disk.
    EXPECT_EQ(assets.PathOf("clips/a.ogg"), (dir_ / "clips/a.ogg").string());
}

TEST_F(PackFolder, MissingEmptyAndUnreadablePackFilesNameTheirPath) {
    std::string path = (dir_ / "pack.json").string();
    // Nothing has been written yet, so this is the case of the missing file. The steps below build
    // on each other in this order.
    EXPECT_EQ(loadError(), path + ": missing (was the asset pack built?)");
    write("");
    EXPECT_EQ(loadError(), path + ": is empty");
    // The file must go first, as a folder cannot be created under a name already taken by a file.
    // A folder gets its own message because on Linux opening one for reading can succeed and only
    // the read fails, which could pass for an empty file.
    std::filesystem::remove(dir_ / "pack.json");
    std::filesystem::create_directory(dir_ / "pack.json");
    EXPECT_EQ(loadError(), path + ": is a folder, not a file");
}

}  // namespace
