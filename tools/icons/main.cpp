// sprout-icons: draws the desktop icon at every size a desktop asks for, from the pack's own picture.
//   sprout-icons PICTURE.svg|PICTURE.png OUT-FOLDER SIZE...
// writes OUT-FOLDER/SIZExSIZE/apps/NAME.png for each size, the picture centred on a square: an SVG
// picture is drawn afresh at every size, a PNG one scaled with cairo's best filter.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kIconName = "org.sproutlearning.Sprout.png";
// Bounds the memory for one icon: at 4 bytes a pixel, 1024 x 1024 takes 4 MiB.
constexpr int kLargestSize = 1024;

// The icon's picture: a bitmap or a vector drawing, and its size in pixels.
struct Picture {
    // Only one of the two pointers is set, depending on the file's extension. main owns and
    // releases them; WriteIcon just borrows the picture for each size.
    cairo_surface_t* bitmap = nullptr;
    RsvgHandle* vector = nullptr;
    double width = 0, height = 0;
};

bool WriteIcon(const Picture& picture, int size, const std::filesystem::path& file) {
    // A new image surface starts fully transparent, so the margins beside a picture that is not
    // square stay clear.
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(icon);
    // The longer side fills the square and the shorter one is centred. A 200 x 100 picture at size
    // 64 gets scale 0.32, becoming 64 x 32 with left 0 and top 16.
    const double scale = size / std::max(picture.width, picture.height);
    const double left = (size - picture.width * scale) / 2, top = (size - picture.height * scale) / 2;
    bool drawn = true;
    if (picture.vector) {
        const RsvgRectangle viewport{left, top, picture.width * scale, picture.height * scale};
        drawn = rsvg_handle_render_document(picture.vector, cr, &viewport, nullptr);
    } else {
        // Moving before scaling keeps left and top in icon pixels; the other way round they would
        // be scaled too.
        cairo_translate(cr, left, top);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.bitmap, 0, 0);
        // The filter belongs to the source pattern, which the call above has just created, so it
        // cannot be set earlier.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(file.parent_path());
    // A drawing that failed is never written, so no blank or partial icon is left under this name
    // by this call.
    const bool written = drawn && cairo_surface_write_to_png(icon, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(icon);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: sprout-icons PICTURE.svg|PICTURE.png OUT-FOLDER SIZE...\n";
        return 2;
    }
    // Every size is checked before the picture is loaded, so one bad argument means no icon is
    // written at all.
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The whole argument must be used up: "48x48" parses as 48 but stops at the x and is
        // refused. Numbers too large for an int are reported through `error`.
        if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestSize) {
            std::cerr << "sprout-icons: \"" << text << "\" is not a size from 1 to " << kLargestSize << "\n";
            return 2;
        }
        sizes.push_back(size);
    }
    Picture picture;
    if (std::filesystem::path(argv[1]).extension() == ".svg") {
        picture.vector = rsvg_handle_new_from_file(argv[1], nullptr);
        // A drawing whose size cannot be given in pixels, such as one sized in percentages, is set
        // to 0 x 0 and refused below.
        if (picture.vector && !rsvg_handle_get_intrinsic_size_in_pixels(picture.vector, &picture.width, &picture.height))
            picture.width = picture.height = 0;
    } else {
        // cairo returns an error surface rather than null when loading fails. Its width and height
        // read as 0, so the size check below catches that too, and the surface can still be
        // destroyed.
        picture.bitmap = cairo_image_surface_create_from_png(argv[1]);
        picture.width = cairo_image_surface_get_width(picture.bitmap);
        picture.height = cairo_image_surface_get_height(picture.bitmap);
    }
    if (!(picture.width > 0 && picture.height > 0)) {
        std::cerr << "sprout-icons: cannot read the picture " << argv[1] << "\n";
        if (picture.bitmap) cairo_surface_destroy(picture.bitmap);
        if (picture.vector) g_object_unref(picture.vector);
        return 1;
    }
    int status = 0;
    // A size that fails does not stop the others; the exit status is 1 if at least one failed.
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = std::filesystem::path(argv[2]) / folder / "apps" / kIconName;
        if (!WriteIcon(picture, size, file)) {
            std::cerr << "sprout-icons: cannot write " << file << "\n";
            status = 1;
        }
    }
    if (picture.bitmap) cairo_surface_destroy(picture.bitmap);
    if (picture.vector) g_object_unref(picture.vector);
    return status;
}
