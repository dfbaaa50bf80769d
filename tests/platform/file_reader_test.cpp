// The two file readers the engine reads its pack and layouts through: the standard library's and
// SDL's, which must agree on what is there and what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/FileReader.h"
#include "platform/sdl/RwFileReader.h"

namespace sprout {
namespace {

// Writes real files into a folder of its own before each test and removes the folder afterwards,
// so both readers are tried on the same contents.
struct FileReaders : ::testing::Test {
    FileReaders() {
        std::filesystem::create_directories(dir / "folder");
        // The length is given because the text holds a zero byte after its fifth character;
        // without it the string would end there and the test would lose what it is for.
        std::ofstream(dir / "text.json", std::ios::binary) << std::string("{\"a\":\0\"b\"}\n", 11);
        std::ofstream(dir / "empty.json");
        big.assign(200000, 'x');
        // One differing byte far into the file makes a lost, repeated or misplaced piece show up
        // in the comparison.
        big[123456] = 'y';
        std::ofstream(dir / "big.bin", std::ios::binary) << big;
    }
    ~FileReaders() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sprout_readers_" + std::to_string(::getpid()));
    std::string big;
    const FileSystemReader standard;
    const RwFileReader sdl;
};

TEST_F(FileReaders, BothReadWholeFilesByteForByte) {
    for (const FileReader* reader : {static_cast<const FileReader*>(&standard), static_cast<const FileReader*>(&sdl)}) {
        EXPECT_EQ(reader->Read(Path("text.json"), 100), std::string("{\"a\":\0\"b\"}\n", 11));
        EXPECT_EQ(reader->Read(Path("empty.json"), 100), "");
        // The limit equals the file's size, which is still allowed; the next test lowers it by one
        // and expects a refusal.
        EXPECT_EQ(reader->Read(Path("big.bin"), big.size()), big);  // more than one read's piece
        EXPECT_TRUE(reader->Exists(Path("text.json")));
        EXPECT_TRUE(reader->Exists(Path("empty.json")));
        EXPECT_FALSE(reader->Exists(Path("none.json")));
        EXPECT_FALSE(reader->Exists(Path("folder")));
    }
}

TEST_F(FileReaders, WhatCannotBeReadSaysWhyWithTheFilesName) {
    // Turns the outcome into a string: the error's reason, or "read" when nothing was thrown. It
    // also checks that the full message starts with the path.
    auto problem = [](const FileReader& reader, const std::string& path, size_t mostBytes) -> std::string {
        try {
            reader.Read(path, mostBytes);
        } catch (const FileTextError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
            return e.Reason();
        }
        return "read";
    };
    for (const FileReader* reader : {static_cast<const FileReader*>(&standard), static_cast<const FileReader*>(&sdl)}) {
        EXPECT_EQ(problem(*reader, Path("none.json"), 100), kNoSuchFile);
        EXPECT_EQ(problem(*reader, Path("big.bin"), big.size() - 1), "is larger than 199999 bytes");
        // Asks only that the read fails, as the wording is pinned down for the standard reader
        // alone, below.
        EXPECT_NE(problem(*reader, Path("folder"), 100), "read");
    }
    EXPECT_EQ(problem(standard, Path("folder"), 100), "is a folder, not a file");
}

TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
    EXPECT_EQ(JoinPath("packs", "pack.json"), "packs/pack.json");
    EXPECT_EQ(JoinPath("packs/", "pack.json"), "packs/pack.json");
    // A folder that already ends in a slash gets no second one, and an empty folder adds none, so
    // the name stays relative.
    EXPECT_EQ(JoinPath("/", "assets"), "/assets");
    EXPECT_EQ(JoinPath("", "pack.json"), "pack.json");
}

}  // namespace
}  // namespace sprout
