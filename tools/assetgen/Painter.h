#pragma once
// The drawing primitives every picture is made of: colour emoji from their SVG art, outlined text through pango,
// filled and outlined paths through cairo, and trimming a finished drawing to its ink.
#include "Color.h"

#include <cairo.h>
#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A rectangle by its centre and size, in the drawing's own units.
struct Box {
    double cx = 0, cy = 0, w = 0, h = 0;
};

// How outlined text and outlined paths are filled and edged.
struct FillStyle {
    Rgba fill;
    Rgba outline;
    double outlineWidth = 0;   // in drawing units; 0 draws no outline
    bool shadow = true;        // soft drop shadow under the shape
    bool gloss = true;         // light sheen over the upper part
};

// Creates a transparent ARGB surface; throws when cairo cannot.
Surface newSurface(int width, int height);
// Creates a drawing context on `surface` with antialiasing set for artwork.
Context newContext(cairo_surface_t* surface);

// The transform from an emoji's art (its view box) to user space that fits its ink into `box`,
// centred. Throws when the icon set has no drawing for the text.
cairo_matrix_t emojiPlacement(const std::string& emoji, const Box& box);
// Draws `emoji` (joined sequences included) from its SVG art, its ink fitted into `box`, centred.
void drawEmoji(cairo_t* cr, const std::string& emoji, const Box& box);
// Draws `text` in the round text font with a gradient fill and an outline, its ink fitted into `box`.
void drawText(cairo_t* cr, const std::string& text, const Box& box, const FillStyle& style);
// Paints the current path with the style: shadow, outline, gradient fill over `bounds`, sheen.
// The path is consumed.
void paintPath(cairo_t* cr, const FillStyle& style, const Box& bounds);

// The smallest rectangle of pixels with visible ink, or empty (width 0) when there is none.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelRect inkBounds(cairo_surface_t* surface);
// A copy of `surface` cropped to its ink with `margin` transparent pixels on every side.
Surface trimToInk(cairo_surface_t* surface, int margin);

// Frees the calling thread's fonts (pango keeps a font map per thread); call before a thread that
// drew ends.
void releaseThreadFonts();

// Family and style that fontconfig really picked for `description` (e.g. "Comic Neue Bold").
std::string resolvedFontName(const std::string& description);

}  // namespace assetgen
