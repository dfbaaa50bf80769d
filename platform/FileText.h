#pragma once
// Reading a whole file that the program was given: only a regular file, and only up to a size, so
// that a device with no end (/dev/zero), a FIFO or a folder is refused with a message at once.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace sprout {

// The reason given when nothing is at the path.
inline constexpr const char* kNoSuchFile = "cannot be read (no such file)";

// A file that is not a regular file, is larger than allowed, or cannot be read. The message starts
// with the file's name and says which.
class FileTextError : public std::runtime_error {
public:
    FileTextError(const std::string& path, const std::string& reason) : std::runtime_error(path + ": " + reason), reason_(reason) {}
    // What is wrong, without the file's name ("is not a regular file").
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The whole content of the regular file at `path`, at most `mostBytes` long; throws FileTextError.
std::string ReadFileText(const std::string& path, std::size_t mostBytes);

}  // namespace sprout
