#include "platform/FileText.h"

#include <filesystem>
#include <fstream>

namespace sprout {

std::string ReadFileText(const std::string& path, std::size_t mostBytes) {
    std::error_code error;
    // Follows links: a link to a device is refused like the device, before anything opens it (opening
    // a FIFO would wait for a writer).
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) throw FileTextError(path, kNoSuchFile);
    if (std::filesystem::is_directory(status)) throw FileTextError(path, "is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) throw FileTextError(path, "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(mostBytes) + " bytes";
    if (std::filesystem::file_size(path, error) > mostBytes && !error) throw FileTextError(path, tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileTextError(path, "cannot be read");
    // Read in pieces up to one byte past the limit: a file that grew since its size was taken is
    // refused as well.
    std::string text;
    char piece[65536];
    while (text.size() <= mostBytes && in.read(piece, sizeof piece).gcount() > 0) text.append(piece, in.gcount());
    if (in.bad()) throw FileTextError(path, "cannot be read (a read failed part-way)");
    if (text.size() > mostBytes) throw FileTextError(path, tooLarge);
    return text;
}

}  // namespace sprout
