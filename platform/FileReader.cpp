/*
 * Reads and checks files on the local disk, and joins folder and file names.
 */
#include "platform/FileReader.h"

#include <filesystem>

namespace sprout {

std::string FileSystemReader::Read(const std::string& path, std::size_t mostBytes) const {
    return ReadFileText(path, mostBytes);
}

bool FileSystemReader::Exists(const std::string& path) const {
    // With an error code passed in, a failed lookup gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const FileReader& LocalFiles() {
    // Built on the first call and shared by every caller.
    static const FileSystemReader reader;
    return reader;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace sprout
