/*
 * Lays the sprites listed in pack.json out in a grid, in the order of the list, and writes the
 * grid as one PNG. drawContactSheet filters the ids, sizes the sheet, and for each cell paints a
 * plate, the picture from readPicture and the text from drawLabel. A picture that cannot be read
 * leaves its cell with the plate and label alone, so one bad file does not stop the sheet.
 */
#include "ContactSheet.h"

#include "Painter.h"
#include "SvgRender.h"

#include <nlohmann/json.hpp>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

constexpr int kCell = 150, kThumb = 120, kColumns = 14;

void drawLabel(cairo_t* cr, const std::string& text, double cx, double top) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Comic Neue Bold 9px");
    pango_layout_set_font_description(layout, font);
    // The layout took its own copy of the description in the call above, so this one can go at
    // once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_width(layout, (kCell - 6) * PANGO_SCALE);
    // Cutting at the start keeps the end of a long id readable, which is the part that tells
    // similar sprites apart when they share a path.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_move_to(cr, cx - (kCell - 6) / 2.0, top);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// A picture of the pack at its size (an SVG drawn), or null when it cannot be read.
Surface readPicture(const std::filesystem::path& file, int width, int height) {
    // For a bad PNG cairo returns a surface in an error state, not null, so the caller has to
    // check the status as well as the pointer.
    if (file.extension() != ".svg") return Surface(cairo_image_surface_create_from_png(file.c_str()));
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return rasterSvg(text, std::max(width, 1), std::max(height, 1));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void drawContactSheet(const std::filesystem::path& packDir, const std::string& prefix, const std::filesystem::path& outFile) {
    std::ifstream in(packDir / "pack.json");
    if (!in) throw std::runtime_error((packDir / "pack.json").string() + ": missing or unreadable");
    nlohmann::json pack = nlohmann::json::parse(in);
    std::vector<nlohmann::json> sprites;
    for (const auto& sprite : pack.at("sprites"))
        if (sprite.at("id").get<std::string>().rfind(prefix, 0) == 0) sprites.push_back(sprite);
    // This also keeps the column count below from being zero, which the row count divides by.
    if (sprites.empty()) throw std::runtime_error("no sprite id starts with \"" + prefix + "\"");
    int columns = std::min<int>(kColumns, int(sprites.size()));
    // Rounds up: 30 sprites in 14 columns give (30 + 13) / 14 = 3 rows.
    int rows = int((sprites.size() + columns - 1) / columns);
    Surface sheet = newSurface(columns * kCell, rows * kCell);
    Context cr = newContext(sheet.get());
    cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.95);
    cairo_paint(cr.get());
    for (size_t i = 0; i < sprites.size(); ++i) {
        double x = (i % columns) * kCell, y = (i / columns) * kCell;
        // A checkerboard behind each picture shows its transparent parts and its trimmed bounds.
        cairo_set_source_rgb(cr.get(), 0.84, 0.84, 0.88);
        cairo_rectangle(cr.get(), x + 4, y + 4, kCell - 8, kCell - 8);
        cairo_fill(cr.get());
        Surface picture = readPicture(packDir / sprites[i]["file"].get<std::string>(), sprites[i].value("width", 0),
                                      sprites[i].value("height", 0));
        if (picture && cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(picture.get()), h = cairo_image_surface_get_height(picture.get());
            // The longer side becomes 120, so small pictures are enlarged. A 240 by 120 picture
            // gets scale 0.5 and is drawn 120 by 60, 15 from the cell's left edge and 36 from its
            // top.
            double scale = kThumb / std::max(w, h);
            double left = x + (kCell - w * scale) / 2, top = y + 6 + (kThumb - h * scale) / 2;
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_rectangle(cr.get(), left, top, w * scale, h * scale);
            cairo_fill(cr.get());
            cairo_save(cr.get());
            cairo_translate(cr.get(), left, top);
            cairo_scale(cr.get(), scale, scale);
            cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
            cairo_paint(cr.get());
            cairo_restore(cr.get());
        }
        std::string id = sprites[i]["id"].get<std::string>();
        // The filter above guarantees that the id begins with the prefix, so cutting it off is
        // within range.
        drawLabel(cr.get(), id.substr(prefix.size()), x + kCell / 2.0, y + kThumb + 10);
    }
    if (cairo_surface_write_to_png(sheet.get(), outFile.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + outFile.string());
}

}  // namespace assetgen
