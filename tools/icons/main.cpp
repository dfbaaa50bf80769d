// sprout-icons: draws the desktop icon at every size a desktop asks for, from the pack's own picture.
//   sprout-icons PICTURE.png OUT-FOLDER SIZE...
// writes OUT-FOLDER/SIZExSIZE/apps/NAME.png for each size, the picture centred on a square and
// scaled with cairo's best filter, so that small icons stay smooth.
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kIconName = "org.sproutlearning.Sprout.png";
constexpr int kLargestSize = 1024;

bool WriteIcon(cairo_surface_t* picture, int size, const std::filesystem::path& file) {
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(icon);
    const double scale = static_cast<double>(size) / std::max(width, height);
    cairo_translate(cr, (size - width * scale) / 2, (size - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::filesystem::create_directories(file.parent_path());
    const bool written = cairo_surface_write_to_png(icon, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(icon);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: sprout-icons PICTURE.png OUT-FOLDER SIZE...\n";
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestSize) {
            std::cerr << "sprout-icons: \"" << text << "\" is not a size from 1 to " << kLargestSize << "\n";
            return 2;
        }
        sizes.push_back(size);
    }
    cairo_surface_t* picture = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "sprout-icons: cannot read the picture " << argv[1] << "\n";
        cairo_surface_destroy(picture);
        return 1;
    }
    int status = 0;
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = std::filesystem::path(argv[2]) / folder / "apps" / kIconName;
        if (!WriteIcon(picture, size, file)) {
            std::cerr << "sprout-icons: cannot write " << file << "\n";
            status = 1;
        }
    }
    cairo_surface_destroy(picture);
    return status;
}
