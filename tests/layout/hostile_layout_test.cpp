// Small hostile layout files that cost far more than their size, or are not what they claim: each is
// refused, by a screen load and by the check, with a message naming the file and the place, in time
// and memory of the order of the file's size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/layout/LayoutLoader.h"
#include "tests/layout/FixturePack.h"
#include "tests/layout/LayoutFolder.h"

namespace sprout {
namespace {

using Files = std::map<std::string, std::string>;

// An object with `count` keys k0, k1, ... (and `last` as one more key when given).
std::string ManyKeys(int count, const std::string& last = "") {
    std::string object = R"({"name": "A")";
    for (int i = 0; i < count; ++i) object += ",\"k" + std::to_string(i) + "\":0";
    // The repeated key comes last, so the whole object has been read before the fault shows. Its
    // column follows from the text: 13 characters open the list, 12 hold the name, and 300,000
    // keys take 6 characters each plus 1,688,890 digits, 3,488,915 in all; after the comma the
    // key's quote stands at 3,488,917.
    if (!last.empty()) object += ",\"" + last + "\":0";
    return object + "}";
}

// Prefabs Chain0 .. Chain<count-1>, each including the next inside `depth` nested objects.
Files Chain(int count, int depth = 1) {
    Files files;
    for (int i = 0; i < count; ++i) {
        // The last file ends the chain with a plain object, so no include points to a prefab that
        // does not exist.
        std::string inner = i + 1 < count ? R"({"prefab": "Chain)" + std::to_string(i + 1) + R"("})" : R"({"name": "End"})";
        // Wraps from the inside out, one object fewer than `depth`, because the root C added below
        // is the remaining level. Chain(8, 10) thus has 10 objects in each of 8 files, 80 levels
        // above End and past the limit of 64, while its 8 prefabs stay within the limit of 16.
        for (int d = depth - 1; d > 0; --d) inner = R"({"name": "N", "children": [)" + inner + "]}";
        files["prefabs/Chain" + std::to_string(i) + ".json"] = R"({"name": "C", "children": [)" + inner + "]}";
    }
    files["Broken.json"] = R"({"objects": [{"prefab": "Chain0"}]})";
    return files;
}

// One row of the table. `files` is a function so that a text of megabytes is made only when its
// case runs; `spoil` may be null; `expected` may hold "{dir}", which the test replaces by the
// folder's path.
struct HostileCase {
    std::string title;
    std::function<Files()> files;                       // Broken.json and its prefabs
    std::function<void(const std::string&)> spoil;      // then done to the folder
    std::string expected;                               // the fault line contains this
};

// Columns count bytes from 1. In the 0xFF name, 13 bytes open the list, the name's quote is byte
// 23, A is byte 24 and the bad byte is 25. The file over 4 MiB is reported at 0:0, which is no
// place in its text.
const HostileCase kHostile[] = {
    {"300,000 keys in one object, the last written twice",
     [] { return Files{{"Broken.json", R"({"objects": [)" + ManyKeys(300000, "k5") + "]}"}}; }, nullptr,
     "Broken.json:1:3488917: bad JSON: key \"k5\" written twice in one object"},
    {"300,000 keys in one object",
     [] { return Files{{"Broken.json", R"({"objects": [)" + ManyKeys(300000) + "]}"}}; }, nullptr,
     "unknown key \"k0\" in an object"},
    {"300,000 fields given to one component by an override",
     [] {
         // The fields are numbered from f0, and the message is expected to name the first unknown
         // one, not the last.
         std::string fields;
         for (int i = 0; i < 300000; ++i) fields += std::string(i ? "," : "") + "\"f" + std::to_string(i) + "\":0";
         return Files{{"prefabs/P.json", R"({"name": "P", "components": [{"type": "Image"}]})"},
                      {"Broken.json", R"({"objects": [{"prefab": "P", "overrides": {".": {"Image": {)" + fields + "}}}}]}"}};
     }, nullptr, "unknown field \"f0\" of Image"},
    {"a chain of 10,000 prefabs", [] { return Chain(10000); }, nullptr,
     "Chain15.json:1:39: C/C/C/C/C/C/C/C/C/C/C/C/C/C/C/C/(prefab Chain16): prefabs include prefabs more than 16 deep: "
     "Chain0 > Chain1 > Chain2 > Chain3 > ... (9 more) > Chain13 > Chain14 > Chain15 > Chain16"},
    {"objects 80 deep across eight prefabs", [] { return Chain(8, 10); }, nullptr, "objects nest more than 64 deep (in the prefabs Chain0 > "},
    {"a 1 MB prefab included 70 times",
     [] {
         // The names B0 to B69 keep the includes apart. Each brings in just over 1 MiB, so
         // together they pass 64 MiB although the folder holds little more than 1 MiB.
         std::string includes;
         for (int i = 0; i < 70; ++i) includes += std::string(i ? "," : "") + R"({"prefab": "Big", "name": "B)" + std::to_string(i) + "\"}";
         return Files{{"prefabs/Big.json", R"({"name": "Big", "//": ")" + std::string(1 << 20, 'x') + "\"}"},
                      {"Broken.json", R"({"objects": [)" + includes + "]}"}};
     }, nullptr, "the prefab includes of this layout expand to more than 64 MiB (the include of \"Big\" passes it)"},
    {"a prefab that is a link to /dev/zero",
     [] { return Files{{"Broken.json", R"({"objects": [{"prefab": "Zero"}]})"}}; },
     [](const std::string& dir) { std::filesystem::create_symlink("/dev/zero", dir + "/prefabs/Zero.json"); },
     "Broken.json:1:25: (prefab Zero): no prefab \"Zero\" ({dir}/prefabs/Zero.json: is not a regular file)"},
    {"a prefab that is a FIFO",
     [] { return Files{{"Broken.json", R"({"objects": [{"prefab": "Pipe"}]})"}}; },
     [](const std::string& dir) { ASSERT_EQ(mkfifo((dir + "/prefabs/Pipe.json").c_str(), 0600), 0); },
     "prefabs/Pipe.json: is not a regular file"},
    {"a layout over 4 MiB",
     [] { return Files{{"Broken.json", R"({"objects": [], "//": ")" + std::string(5 << 20, 'x') + "\"}"}}; }, nullptr,
     "Broken.json:0:0: is larger than 4194304 bytes"},
    {"an object name with byte 0xFF",
     [] { return Files{{"Broken.json", "{\"objects\": [{\"name\": \"A\xff\"}]}"}}; }, nullptr,
     "Broken.json:1:25: bad JSON: invalid UTF-8 byte 0xff inside text"},
    {"an overlong UTF-8 form of '/'",
     [] { return Files{{"Broken.json", "{\"objects\": [{\"name\": \"A\xc0\xaf\"}]}"}}; }, nullptr,
     "Broken.json:1:25: bad JSON: invalid UTF-8 byte 0xc0 inside text"},
    {"a UTF-8 lead byte at the end of a name",
     [] { return Files{{"Broken.json", "{\"objects\": [{\"name\": \"A\xe2\x82\"}]}"}}; }, nullptr,
     "Broken.json:1:25: bad JSON: invalid UTF-8 sequence inside text (a lead byte without its continuation)"},
    {"a surrogate written in UTF-8",
     [] { return Files{{"Broken.json", "{\"objects\": [{\"name\": \"\xed\xa0\x80\"}]}"}}; }, nullptr,
     "Broken.json:1:24: bad JSON: invalid UTF-8 sequence inside text (overlong, a surrogate"},
    {"byte 0xFF outside any text",
     [] { return Files{{"Broken.json", "{\"objects\": [\xff]}"}}; }, nullptr,
     "Broken.json:1:14: bad JSON: expected a value, found byte 0xff"},
};

TEST(HostileLayouts, EachIsRefusedNamingTheFileAndThePlace) {
    Assets pack = test::PackOf({"letters/0"}, {"words/apple"});
    for (const auto& c : kHostile) {
        SCOPED_TRACE(c.title);
        Files files = c.files();
        // ExpectBrokenRefused opens this screen first and looks for its object after the refusal,
        // so each case needs it.
        files["Good.json"] = R"({"objects": [{"name": "Still here"}]})";
        test::LayoutFolder folder(files);
        // Runs once the folder exists and before anything is loaded, because a link or a FIFO
        // cannot be written as a file's text.
        if (c.spoil) c.spoil(folder.Path());
        std::string expected = c.expected;
        // The folder's name holds the process id and a counter, so it is unknown when the table is
        // built; 5 is the length of "{dir}".
        if (size_t at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.Path());
        test::ExpectBrokenRefused(pack, folder.Path(), expected);
    }
}

// A layout saved with a byte-order mark reads as without one.
TEST(HostileLayouts, AByteOrderMarkIsAccepted) {
    Assets pack = test::PackOf({}, {});
    // The three bytes EF BB BF are the mark. The name ends in a two-byte UTF-8 letter and must be
    // found again byte for byte.
    test::LayoutFolder folder(Files{{"Marked.json", "\xef\xbb\xbf{\"objects\": [{\"name\": \"Caf\xc3\xa9\"}]}"}});
    LayoutLoader loader(pack, folder.Path());
    HeadlessHost host;
    Engine engine(host);
    engine.SetScreenFinder(loader.Finder());
    engine.LoadScreen("Marked");
    host.Step(engine);
    EXPECT_TRUE(engine.Log().Faults().empty());
    EXPECT_NE(engine.FindPath("Caf\xc3\xa9"), nullptr);
}

}  // namespace
}  // namespace sprout
