#pragma once
// How the engine reads the pack's and the layouts' files. A host gives its own reader (the window
// host reads through SDL, which also reaches an Android app's packaged files and the browser's
// in-memory files); the file-system reader serves tests, tools and the headless runs.
#include <stdexcept>
#include <string>

namespace sprout {

// A file that could not be read; the message says why, without the file's name.
class FileError : public std::runtime_error {
public:
    enum class Kind { Missing, NotAFile, Unreadable };
    FileError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

class FileReader {
public:
    virtual ~FileReader() = default;
    // The whole content of a file; throws a FileError when it cannot be had.
    virtual std::string Read(const std::string& path) const = 0;
    // True when a file (not a folder) is there to read.
    virtual bool Exists(const std::string& path) const = 0;
};

// Reads the local file system with the standard library.
class FileSystemReader : public FileReader {
public:
    std::string Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override;
};

// The file-system reader that the engine uses when it is given no other.
const FileReader& LocalFiles();

// `name` inside `folder` ("packs" + "pack.json" is "packs/pack.json"); `name` alone for no folder.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace sprout
