#pragma once
// Files read through SDL_RWops: the file system on the desktop, the app package's files on Android
// and the in-memory files in the browser, all by the same path. SDL cannot tell a folder or a
// device from a file before opening it, so what is not a readable file fails at the read.
#include "platform/FileReader.h"

namespace sprout {

class RwFileReader : public FileReader {
public:
    std::string Read(const std::string& path, std::size_t mostBytes) const override;
    bool Exists(const std::string& path) const override;
};

}  // namespace sprout
