#include "platform/FileReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sprout {

std::string FileSystemReader::Read(const std::string& path) const {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw FileError(FileError::Kind::Missing, "missing");
    if (std::filesystem::is_directory(status)) throw FileError(FileError::Kind::NotAFile, "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw FileError(FileError::Kind::Unreadable, "cannot be read");
    return text.str();
}

bool FileSystemReader::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const FileReader& LocalFiles() {
    static const FileSystemReader reader;
    return reader;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace sprout
