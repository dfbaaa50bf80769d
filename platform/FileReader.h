#pragma once
// How the engine reads the pack's and the layouts' files. A host gives its own reader (the window
// host reads through SDL, which also reaches an Android app's packaged files and the browser's
// in-memory files); the file-system reader serves tests, tools and the headless runs.
#include <cstddef>
#include <string>

#include "platform/FileText.h"

namespace sprout {

class FileReader {
public:
    virtual ~FileReader() = default;
    // The whole content of a file of at most `mostBytes`; throws a FileTextError saying why not
    // (kNoSuchFile when nothing is there).
    virtual std::string Read(const std::string& path, std::size_t mostBytes) const = 0;
    // True when a file (not a folder) is there to read.
    virtual bool Exists(const std::string& path) const = 0;
};

// Reads the local file system: regular files only (ReadFileText).
class FileSystemReader : public FileReader {
public:
    std::string Read(const std::string& path, std::size_t mostBytes) const override;
    bool Exists(const std::string& path) const override;
};

// The file-system reader that the engine uses when it is given no other.
const FileReader& LocalFiles();

// `name` inside `folder` ("packs" + "pack.json" is "packs/pack.json"); `name` alone for no folder.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace sprout
