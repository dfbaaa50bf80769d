/*
 * Draws emoji, text and paths with cairo by fitting their visible ink, rather than their nominal
 * size, into a given box. Emoji art is first rendered to a probe surface to find its ink, and the
 * resulting transform then places the SVG. Text is laid out at a fixed size, checked for font
 * substitution, scaled, and turned into a path that goes through the same painter as other shapes.
 * Measured emoji ink is shared by all threads behind a lock, while pango's default font map
 * belongs to each thread and has to be released there.
 */
#include "Painter.h"

#include "EmojiArt.h"
#include "SvgRender.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr const char* kTextFamily = "Comic Neue";
// Sets only the units text is measured in: drawText scales the ink to its box afterwards.
constexpr double kTextPixelSize = 200;
constexpr int kInkProbeSide = 512;  // pixels an emoji's art is drawn at to find its ink

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout in the given font with unhinted metrics, so its extents scale exactly with the drawing.
Layout makeLayout(cairo_t* cr, const char* family, PangoWeight weight, double pixelSize, const std::string& text) {
    Layout layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    PangoContext* context = pango_layout_get_context(layout.get());
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout keeps its own copy of the description, so this one is freed right after it is
    // set.
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family);
    pango_font_description_set_weight(description, weight);
    // An absolute size is in device units, not points, so the screen resolution plays no part.
    pango_font_description_set_absolute_size(description, pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    // The font options were changed on the context behind the layout's back; this makes the layout
    // drop anything it worked out from the old ones.
    pango_layout_context_changed(layout.get());
    return layout;
}

// Checks that every run of the layout uses `family` and that no glyph is missing; returns the number
// of glyphs that take up space.
int checkRuns(PangoLayout* layout, const char* family, const std::string& text) {
    int visibleGlyphs = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run marks the end of a line. In a do-while loop, `continue` still evaluates the
        // condition, so the iterator moves on.
        if (!run) continue;
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        // The family name belongs to the description, so it is copied before the description is
        // freed.
        std::string usedFamily = pango_font_description_get_family(used);
        pango_font_description_free(used);
        // Pango silently falls back to another font when the wanted one is absent or lacks a
        // character, so the name has to be compared. The iterator has no owner object and is freed
        // by hand before each throw.
        if (usedFamily != family) {
            pango_layout_iter_free(iter);
            throw std::runtime_error("\"" + text + "\" is drawn with font \"" + usedFamily + "\", not \"" + family +
                                     "\" (is the font installed?)");
        }
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                pango_layout_iter_free(iter);
                throw std::runtime_error("font \"" + std::string(family) + "\" has no glyph for \"" + text + "\"");
            }
            if (glyph.geometry.width > 0) ++visibleGlyphs;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return visibleGlyphs;
}

// The ink of an emoji's art, in its view box's units, measured once.
struct ArtInk {
    double x, y, width, height;
};
ArtInk inkOf(const std::string& emoji, const EmojiArt& art) {
    static std::map<std::string, ArtInk> measured;
    static std::mutex lock;
    {
        // The lock is not held while the art is rendered, so other threads can go on measuring.
        // Two threads may then measure the same emoji; emplace keeps the first result and both
        // return that one.
        std::lock_guard<std::mutex> guard(lock);
        if (auto it = measured.find(emoji); it != measured.end()) return it->second;
    }
    Surface probe = rasterSvg(emojiDocument(art), kInkProbeSide, kInkProbeSide);
    PixelRect ink = inkBounds(probe.get());
    // Blank art is refused here because emojiPlacement divides by the ink's width and height.
    if (ink.width == 0) throw std::runtime_error("the emoji art of \"" + emoji + "\" is blank");
    // Converts probe pixels to art units: with a view box of 128 units, one pixel is 0.25 units,
    // and ink starting at pixel 40 starts at 10.
    const double unit = art.viewSize / kInkProbeSide;
    ArtInk found{ink.x * unit, ink.y * unit, ink.width * unit, ink.height * unit};
    std::lock_guard<std::mutex> guard(lock);
    return measured.emplace(emoji, found).first->second;
}

}  // namespace

Surface newSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface, not a null pointer, so the status must be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    return surface;
}

Context newContext(cairo_surface_t* surface) {
    Context cr(cairo_create(surface));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    return cr;
}

cairo_matrix_t emojiPlacement(const std::string& emoji, const Box& box) {
    const EmojiArt& art = emojiArt(emoji);
    const ArtInk ink = inkOf(emoji, art);
    // One scale for both axes keeps the art's proportions; the tighter side decides. Ink of 100x50
    // in a 50x50 box gives min(0.5, 1) = 0.5.
    const double scale = std::min(box.w / ink.width, box.h / ink.height);
    cairo_matrix_t placement;
    // The steps apply to a point in reverse order: the ink's centre moves to the origin, is
    // scaled, then moves to the box's centre. With ink from x = 10 to 110, scale 0.5 and cx = 50,
    // the edges land at 25 and 75.
    cairo_matrix_init_translate(&placement, box.cx, box.cy);
    cairo_matrix_scale(&placement, scale, scale);
    cairo_matrix_translate(&placement, -(ink.x + ink.width / 2), -(ink.y + ink.height / 2));
    return placement;
}

void drawEmoji(cairo_t* cr, const std::string& emoji, const Box& box) {
    const cairo_matrix_t placement = emojiPlacement(emoji, box);
    const EmojiArt& art = emojiArt(emoji);
    cairo_save(cr);
    cairo_transform(cr, &placement);
    // The whole view box is drawn at its own size, so art units match those the placement was
    // computed in.
    drawSvg(cr, emojiDocument(art), 0, 0, art.viewSize, art.viewSize);
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const std::string& text, const Box& box, const FillStyle& style) {
    Layout layout = makeLayout(cr, kTextFamily, PANGO_WEIGHT_BOLD, kTextPixelSize, text);
    // Called for its exceptions; the glyph count is not needed here.
    checkRuns(layout.get(), kTextFamily, text);
    // Fit the ink plus its outline into the box.
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    double inkW = ink.width / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
    // The outline reaches outlineWidth beyond the ink on each side, so twice that is taken off the
    // box before fitting. For a 220x120 box, an outline of 10 and ink of 400x100, the scale is
    // min(200/400, 100/100) = 0.5.
    double pad = style.outlineWidth;
    double scale = std::min((box.w - 2 * pad) / inkW, (box.h - 2 * pad) / inkH);
    cairo_save(cr);
    cairo_translate(cr, box.cx, box.cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(ink.x / double(PANGO_SCALE) + inkW / 2), -(ink.y / double(PANGO_SCALE) + inkH / 2));
    // Tells pango about the transform just set, which differs from the one the layout was made
    // under.
    pango_cairo_update_layout(cr, layout.get());
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout.get());
    FillStyle scaled = style;
    // The context is scaled by now, so the width is divided by the scale to come out as asked: 10
    // at scale 0.5 becomes 20 layout units, drawn as 10.
    scaled.outlineWidth = style.outlineWidth / scale;
    Box bounds{ink.x / double(PANGO_SCALE) + inkW / 2, ink.y / double(PANGO_SCALE) + inkH / 2, inkW, inkH};
    paintPath(cr, scaled, bounds);
    cairo_restore(cr);
}

void paintPath(cairo_t* cr, const FillStyle& style, const Box& bounds) {
    // Stroking and filling use up the current path, so each pass starts again from this copy. Its
    // points are in user space, which is why appending it after a translate shifts the shadow.
    cairo_path_t* path = cairo_copy_path(cr);
    double top = bounds.cy - bounds.h / 2, bottom = bounds.cy + bounds.h / 2;
    // At least 2% of the height, so a shape without an outline still gets a visible shadow: for a
    // height of 100 and no outline, edge is 2 and the shadow drops by 1.8.
    double edge = std::max(style.outlineWidth, bounds.h * 0.02);
    if (style.shadow) {
        cairo_save(cr);
        cairo_translate(cr, 0, edge * 0.9);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0.1, 0.08, 0.2, 0.22 * style.fill.a);
        cairo_set_line_width(cr, style.outlineWidth * 2 + edge * 0.6);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (style.outlineWidth > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
        // A stroke is centred on the path, so double the width leaves outlineWidth outside it. The
        // fill painted afterwards goes over the inner half, which is why the outline comes first.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgba light = style.fill.lighter(0.28), deep = style.fill.darker(0.12);
    cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, style.fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, deep.r, deep.g, deep.b, style.fill.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped.
    cairo_pattern_destroy(gradient);
    if (style.gloss) {
        // A sheen on the upper part: the shape filled again with a gradient that fades out by its
        // middle (a fill, not a clip, so that the picture's SVG needs no clip path).
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, top + bounds.h * 0.5);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(sheen);
    }
    // The fills above preserve the path; clearing it here keeps it out of the caller's next
    // drawing.
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

PixelRect inkBounds(cairo_surface_t* surface) {
    // Pending drawing must reach the pixels before they are read directly. The surface must be an
    // ARGB32 image, as newSurface makes.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The limits start inside out, so the first inked pixel sets all four; maxX still at -1 means
    // none was found.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than four times the width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Alpha is the top byte of the native 32-bit pixel; values of 7 and up out of 255
            // count as ink.
            if ((row[x] >> 24) > 6) {  // ignore the faintest antialiasing haze
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) return {};
    // Both limits are inclusive, hence the 1: ink in columns 3 to 7 is 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Surface trimToInk(cairo_surface_t* surface, int margin) {
    PixelRect ink = inkBounds(surface);
    if (ink.width == 0) throw std::runtime_error("the picture is blank");
    Surface trimmed = newSurface(ink.width + 2 * margin, ink.height + 2 * margin);
    Context cr = newContext(trimmed.get());
    // Shifts the source so its ink starts at the margin: with ink.x = 30 and a margin of 4 the
    // offset is -26, and column 30 lands on column 4.
    cairo_set_source_surface(cr.get(), surface, margin - ink.x, margin - ink.y);
    cairo_paint(cr.get());
    return trimmed;
}

// Passing null drops the thread's default map; a later request on the same thread creates a new
// one.
void releaseThreadFonts() { pango_cairo_font_map_set_default(nullptr); }

std::string resolvedFontName(const std::string& description) {
    // The default map is borrowed and must not be released here, unlike the context, descriptions
    // and font obtained below.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoFontDescription* wanted = pango_font_description_from_string(description.c_str());
    PangoFont* font = pango_font_map_load_font(fontMap, context, wanted);
    std::string name = "(none)";
    if (font) {
        PangoFontDescription* used = pango_font_describe(font);
        // The size is dropped so that the result names only the face, whatever size was asked for.
        pango_font_description_unset_fields(used, PANGO_FONT_MASK_SIZE);
        char* text = pango_font_description_to_string(used);
        name = text;
        g_free(text);
        pango_font_description_free(used);
        g_object_unref(font);
    }
    pango_font_description_free(wanted);
    g_object_unref(context);
    return name;
}

}  // namespace assetgen
