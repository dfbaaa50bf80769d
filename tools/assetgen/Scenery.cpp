/*
 * Paints a whole background into a cairo context from a JSON scene: a landscape or a room, then a
 * light haze over either. The painters work back to front, so the order of calls decides what
 * hides what. Helpers that append just add to the current path and leave the filling to their
 * caller. Sizes scale with the picture, and y grows downward. Outdoors, one seeded random sequence
 * runs through the painters in turn, so adding or dropping a draw changes whatever is drawn from
 * it afterwards.
 */
#include "Scenery.h"

#include "ShapePaths.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {


// Deterministic random numbers, so a scene recipe always paints the same picture.
class Dice {
public:
    // Multiplying sets neighbouring seeds far apart in the state. The arithmetic relies on
    // unsigned overflow wrapping round, which the language defines.
    explicit Dice(unsigned seed) : state_(seed * 747796405u + 2891336453u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat in short cycles in this sort of generator, and
        // divides the 24 left by 2^24. The result runs from 0 up to, but not including, 1.
        return (state_ >> 8) / double(1u << 24);
    }
    // The range may span zero: between(-0.03, 0.03) gives -0.015 when next() returns 0.25.
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    unsigned state_;
};

// Falls back when the list is absent, not an array or too short. An entry that is there but is not
// a string makes get throw instead.
Rgba colourAt(const nlohmann::json& list, size_t index, const char* fallback) {
    if (list.is_array() && index < list.size()) return Rgba::parse(list[index].get<std::string>());
    return Rgba::parse(fallback);
}

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void paintSky(cairo_t* cr, double h, const nlohmann::json& scene) {
    // A missing "sky" becomes a null value, which is no array, so both colours take their
    // defaults. A list of one colour replaces just the top.
    Rgba top = colourAt(scene.value("sky", nlohmann::json()), 0, "#7cc8f8");
    Rgba bottom = colourAt(scene.value("sky", nlohmann::json()), 1, "#e4f6ff");
    // The gradient ends at three quarters of the height; below that cairo goes on with the last
    // colour.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.75);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context keeps its own reference to the pattern, so this one has to be released here or
    // it would leak. The other gradients follow the same steps.
    cairo_pattern_destroy(sky);
}

void paintSun(cairo_t* cr, double w, double h, const nlohmann::json& sun) {
    // The radius depends on the height alone, so the disc is round whatever the picture's
    // proportions. At a height of 1000 the default radius is 75, the rays run from 97.5 to 150 and
    // the glow ends at 300.
    double x = sun.value("x", 0.12) * w, y = sun.value("y", 0.16) * h, radius = sun.value("size", 0.075) * h;
    // A wide warm glow, soft rays, then the disc.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, radius * 0.5, x, y, radius * 4);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius * 4, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Twelve thin triangles, 30 degrees apart, start clear of the disc at 1.3 radii and come to a
    // point at 2. They share one path and one fill.
    for (int i = 0; i < 12; ++i) {
        double angle = i * std::numbers::pi / 6 + 0.13;
        cairo_move_to(cr, x + std::cos(angle - 0.09) * radius * 1.3, y + std::sin(angle - 0.09) * radius * 1.3);
        cairo_line_to(cr, x + std::cos(angle) * radius * 2.0, y + std::sin(angle) * radius * 2.0);
        cairo_line_to(cr, x + std::cos(angle + 0.09) * radius * 1.3, y + std::sin(angle + 0.09) * radius * 1.3);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 0.88, 0.35, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    paintPath(cr, {Rgba::parse("#ffd84d"), Rgba::parse("#ffb52e"), radius * 0.06, false, true},
              {x, y, radius * 2, radius * 2});
}

void paintRainbow(cairo_t* cr, double w, double h, const nlohmann::json& rainbow) {
    const char* bands[] = {"#ff8a8a", "#ffbb73", "#ffe680", "#9be59b", "#8fcaff", "#b9a2ff"};
    double x = rainbow.value("x", 0.7) * w, y = rainbow.value("y", 0.62) * h, radius = rainbow.value("size", 0.5) * h;
    // The width of a band is also the step between radii, so the bands touch without overlapping
    // and their transparency stays even. With a radius of 100 their middle lines lie at 100, 93,
    // 86, 79, 72 and 65.
    double band = radius * 0.07;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 6; ++i) {
        Rgba c = Rgba::parse(bands[i]);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.6);
        cairo_set_line_width(cr, band);
        // From pi to 2 pi is the upper half of the circle, as y grows downward. The butt caps end
        // both feet flat at y.
        cairo_arc(cr, x, y, radius - i * band, std::numbers::pi, 2 * std::numbers::pi);
        cairo_stroke(cr);
    }
}

// The circles and the bar overlap and all run in the same direction, so the caller must fill them
// by the winding rule; the even-odd rule would cut holes into the cloud. Each circle starts a new
// sub-path, or cairo would join it to the one before with a straight line.
void appendCloud(cairo_t* cr, double x, double y, double size) {
    // Puffs along a flat bottom.
    const double puffs[][3] = {{-0.55, 0.05, 0.32}, {-0.2, -0.18, 0.42}, {0.22, -0.12, 0.38}, {0.55, 0.06, 0.3}, {0.0, 0.1, 0.36}};
    for (const auto& puff : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + puff[0] * size, y + puff[1] * size, puff[2] * size, 0, 2 * std::numbers::pi);
    }
    appendRoundedRect(cr, {x, y + size * 0.18, size * 1.3, size * 0.3}, size * 0.15);
}

void paintClouds(cairo_t* cr, double w, double h, int count, double sunX, Dice& dice) {
    for (int i = 0; i < count; ++i) {
        double size = h * dice.between(0.07, 0.11);
        // Each cloud has a column of its own and starts away from the column's edges. With four
        // clouds on a width of 1000 the first falls between 50 and 200, so a sun at 0.12 pushes it
        // to 120 + 160 = 280.
        double x = w * (i + dice.between(0.2, 0.8)) / count, y = h * dice.between(0.1, 0.3);
        // Keep the sun clear: a cloud in its column moves aside, staying in the sky above the screen's
        // pictures (below the sun it would sit behind them and look like one of them).
        if (std::abs(x - sunX * w) < w * 0.09) x = sunX * w + (sunX < 0.5 ? 1 : -1) * w * 0.16;
        // A faint blue underside, then the white cloud.
        cairo_save(cr);
        // The same outline, 8 percent of the size lower, is left showing as a thin rim once the
        // white cloud covers the rest. The restore below undoes the shift before the white one is
        // added.
        cairo_translate(cr, 0, size * 0.08);
        appendCloud(cr, x, y, size);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, 0.62, 0.76, 0.92, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        appendCloud(cr, x, y, size);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
        cairo_fill(cr);
    }
}

// A band of rolling ground whose top edge is a sum of gentle waves around `level` (fraction of h).
void appendHill(cairo_t* cr, double w, double h, double level, double amplitude, Dice& dice) {
    // Phases and wave counts are rolled once per hill, before the loop, because they must stay the
    // same along the whole edge.
    double phase1 = dice.between(0, 2 * std::numbers::pi), phase2 = dice.between(0, 2 * std::numbers::pi);
    double waves1 = dice.between(1.0, 1.8), waves2 = dice.between(2.5, 3.5);
    // Starting and ending in the bottom corners closes the wavy line into an area that reaches
    // down to the foot of the picture.
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 96; ++i) {
        double fx = i / 96.0;
        // The weights 0.65 and 0.35 add up to 1, so the edge stays within `amplitude` of `level`:
        // 0.64 and 0.05 keep it between 0.59 and 0.69 of the height.
        double y = level - amplitude * (0.65 * std::sin(fx * waves1 * 2 * std::numbers::pi + phase1) + 0.35 * std::sin(fx * waves2 * 2 * std::numbers::pi + phase2));
        cairo_line_to(cr, fx * w, y * h);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

// Fills whatever path is current, so it must come straight after appendHill. The caller passes
// level minus amplitude as `top`, the highest point the edge can reach, and the gradient starts
// slightly above that.
void paintGround(cairo_t* cr, double h, const Rgba& colour, double top) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top * h - h * 0.06, 0, h);
    Rgba light = colour.lighter(0.12), deep = colour.darker(0.1);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void paintTree(cairo_t* cr, double x, double ground, double size, const Rgba& leaves, bool fruit, Dice& dice) {
    // The trunk stands on `ground` and ends 0.9 sizes above it. In the middle the crown reaches
    // down to 0.67 sizes (1.15 - 0.12 - 0.36), so it hides the trunk's top and must be painted
    // after it.
    cairo_rectangle(cr, x - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.9);
    setSource(cr, Rgba::parse("#a8774f"));
    cairo_fill(cr);
    Box crown{x, ground - size * 1.15, size * 1.1, size * 0.95};
    const double blobs[][3] = {{0, -0.15, 0.42}, {-0.3, 0.05, 0.34}, {0.3, 0.05, 0.34}, {0, 0.12, 0.36}};
    for (const auto& blob : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + blob[0] * size, crown.cy + blob[1] * size, blob[2] * size, 0, 2 * std::numbers::pi);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paintPath(cr, {leaves, leaves.darker(0.25), size * 0.02, false, true}, crown);
    if (fruit) {
        // These rolls happen for fruit trees alone, so turning "trees" into "orchard" in a scene
        // also moves the later trees, flowers and grass.
        for (int i = 0; i < 6; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + dice.between(-0.4, 0.4) * size, crown.cy + dice.between(-0.35, 0.3) * size, size * 0.06, 0, 2 * std::numbers::pi);
        }
        setSource(cr, Rgba::parse("#ff7a6b"));
        cairo_fill(cr);
    }
}

void paintFlowers(cairo_t* cr, double w, double h, double from, double to, int count, Dice& dice) {
    const char* petals[] = {"#ffffff", "#ffd6e7", "#fff3a6", "#e7d6ff", "#ffc9a8"};
    for (int i = 0; i < count; ++i) {
        double x = dice.between(0.01, 0.99) * w, y = dice.between(from, to) * h;
        // Flowers lower down look nearer: the last factor grows from 0.6 at `from` to 1.6 at `to`.
        // Between 0.84 and 0.98, a flower at 0.91 gets 0.6 + 0.5 = 1.1. The two limits must
        // differ, since their difference is the divisor.
        double size = h * dice.between(0.010, 0.016) * (0.6 + (y / h - from) / (to - from));
        Rgba petal = Rgba::parse(petals[i % 5]);
        // The petals overlap, being one size from the middle with a radius of 0.75 sizes. One fill
        // for all five keeps their slight transparency even, and the centre painted next covers
        // the spot where they meet.
        for (int p = 0; p < 5; ++p) {
            double angle = p * 2 * std::numbers::pi / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + std::cos(angle) * size, y + std::sin(angle) * size, size * 0.75, 0, 2 * std::numbers::pi);
        }
        setSource(cr, petal.withAlpha(0.95));
        cairo_fill(cr);
        cairo_arc(cr, x, y, size * 0.6, 0, 2 * std::numbers::pi);
        setSource(cr, Rgba::parse("#ffc83d"));
        cairo_fill(cr);
    }
}

void paintGrassTufts(cairo_t* cr, double w, double h, double from, const Rgba& colour, Dice& dice) {
    setSource(cr, colour.darker(0.12).withAlpha(0.5));
    cairo_set_line_width(cr, h * 0.004);
    // All the tufts go into one path that is stroked once, so half-transparent blades that cross
    // do not add up to darker spots.
    for (int i = 0; i < 60; ++i) {
        double x = dice.between(0, 1) * w, y = dice.between(from, 0.98) * h, size = h * 0.018;
        for (int blade = -1; blade <= 1; ++blade) {
            cairo_move_to(cr, x + blade * size * 0.3, y);
            // The outer blades lean away from the middle one and are shorter, 0.8 against 1.1
            // sizes.
            cairo_line_to(cr, x + blade * size * 0.6, y - size * (blade ? 0.8 : 1.1));
        }
    }
    cairo_stroke(cr);
}

void paintHouses(cairo_t* cr, double w, double h, double ground, Dice& dice) {
    const char* walls[] = {"#ffd9a8", "#ffe4ef", "#d8efff", "#fff0b8", "#dff5d6"};
    const char* roofs[] = {"#ef7a6a", "#8d8de8", "#f0a04b", "#6cbf8a", "#d58ad8"};
    for (int i = 0; i < 7; ++i) {
        // The houses stand 0.148 of the width apart, from 0.06 to 0.948, before a shift of up to
        // 0.02 either way.
        double x = w * (0.06 + i * 0.148 + dice.between(-0.02, 0.02)), size = h * dice.between(0.1, 0.14);
        // Bigger houses reach further below the ground line, as if they stood nearer.
        double base = ground * h + size * 0.15;
        cairo_rectangle(cr, x - size * 0.5, base - size, size, size);
        paintPath(cr, {Rgba::parse(walls[i % 5]), Rgba::parse("#9a7f6a"), size * 0.02, false, false},
                  {x, base - size / 2, size, size});
        cairo_move_to(cr, x - size * 0.62, base - size);
        cairo_line_to(cr, x, base - size * 1.55);
        cairo_line_to(cr, x + size * 0.62, base - size);
        cairo_close_path(cr);
        // The box is the roof's own extent: 1.24 sizes across the eaves, centred about halfway
        // between the eaves at 1 and the ridge at 1.55 sizes above the base.
        paintPath(cr, {Rgba::parse(roofs[i % 5]), Rgba::parse(roofs[i % 5]).darker(0.3), size * 0.02, false, false},
                  {x, base - size * 1.27, size * 1.24, size * 0.55});
        cairo_rectangle(cr, x - size * 0.12, base - size * 0.42, size * 0.24, size * 0.42);
        setSource(cr, Rgba::parse("#b07a52"));
        cairo_fill(cr);
        for (double wx : {-0.3, 0.3}) {
            cairo_rectangle(cr, x + wx * size - size * 0.1, base - size * 0.78, size * 0.2, size * 0.2);
        }
        setSource(cr, Rgba::parse("#bfe6ff"));
        cairo_fill(cr);
    }
}

void paintGardenRows(cairo_t* cr, double w, double h, double top, Dice& dice) {
    for (int row = 0; row < 3; ++row) {
        // Lower rows count as nearer, so each is wider and has more and larger sprouts. With `top`
        // at 0.83 the beds are centred at 0.83, 0.895 and 0.96 of the height.
        double y = (top + row * 0.065) * h;
        appendRoundedRect(cr, {w / 2, y, w * (0.8 + row * 0.08), h * 0.045}, h * 0.02);
        setSource(cr, Rgba::parse("#b98b62").withAlpha(0.85));
        cairo_fill(cr);
        int sprouts = 14 + row * 3;
        for (int i = 0; i < sprouts; ++i) {
            // Adding 0.5 puts a sprout in the middle of its slot between 12 and 88 percent of the
            // width: the first of 14 stands at about 0.147 before the random shift.
            double x = w * (0.12 + 0.76 * (i + 0.5) / sprouts) + dice.between(-4, 4), size = h * (0.012 + row * 0.004);
            for (int side = -1; side <= 1; side += 2) {
                // A leaf is a unit circle squashed, tilted and moved into place. Cairo transforms
                // points as they are added, so the path stays put when the matrix is restored, and
                // both leaves can be filled together.
                cairo_save(cr);
                cairo_translate(cr, x + side * size * 0.6, y - size * 0.9);
                cairo_rotate(cr, side * 0.6);
                cairo_scale(cr, size * 0.8, size * 0.4);
                cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
                cairo_restore(cr);
            }
            setSource(cr, Rgba::parse("#4fae4f"));
            cairo_fill(cr);
        }
    }
}

void paintSea(cairo_t* cr, double w, double h, double level) {
    // The band ends in a straight edge 0.2 of the height below `level`. From 0.66 that is 0.86,
    // which the middle hill hides, as its edge lies no lower than 0.78.
    cairo_rectangle(cr, 0, level * h, w, h * 0.2);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, level * h, 0, (level + 0.2) * h);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.45, 0.78, 0.95);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.6, 0.87, 0.98);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, h * 0.004);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 9; ++i) {
            // Every other row is shifted by half a step, so the ripples do not line up in columns.
            double x = w * (i + (row % 2) * 0.5) / 9, y = (level + 0.03 + row * 0.045) * h;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + w * 0.015, y - h * 0.01, x + w * 0.03, y + h * 0.01, x + w * 0.045, y);
        }
    }
    cairo_stroke(cr);
}

void paintBunting(cairo_t* cr, double w, double h) {
    const char* flags[] = {"#ff8fa3", "#ffd166", "#8bd88b", "#7cc7ff", "#c3a6ff"};
    cairo_set_source_rgba(cr, 0.5, 0.4, 0.5, 0.7);
    cairo_set_line_width(cr, h * 0.003);
    cairo_move_to(cr, 0, h * 0.04);
    // The string hangs less low than its control points: in the middle it is at 0.01 + 0.09 = 0.10
    // of the height, not 0.12.
    cairo_curve_to(cr, w * 0.33, h * 0.12, w * 0.66, h * 0.12, w, h * 0.04);
    cairo_stroke(cr);
    for (int i = 0; i < 17; ++i) {
        double t = (i + 0.5) / 17;
        // Point on the string's curve: a cubic Bézier with both control points at the same height.
        double y = h * (0.04 * (1 - t) * (1 - t) * (1 - t) + 0.12 * 3 * t * (1 - t) + 0.04 * t * t * t);
        // The control points sit close to one and two thirds of the width, which makes the curve's
        // x nearly proportional to t. Halfway it is 0.496 of the width, so w * t is near enough to
        // keep the flags on the string.
        double x = w * t, size = h * 0.035;
        cairo_move_to(cr, x - size * 0.6, y);
        cairo_line_to(cr, x + size * 0.6, y);
        cairo_line_to(cr, x, y + size * 1.3);
        cairo_close_path(cr);
        setSource(cr, Rgba::parse(flags[i % 5]));
        cairo_fill(cr);
    }
}

void paintBalloons(cairo_t* cr, double w, double h, Dice& dice) {
    const char* colours[] = {"#ff8fa3", "#ffd166", "#8bd88b", "#7cc7ff", "#c3a6ff"};
    const double spots[][2] = {{0.88, 0.3}, {0.93, 0.22}, {0.06, 0.42}};
    for (int i = 0; i < 3; ++i) {
        double x = spots[i][0] * w, y = spots[i][1] * h, size = h * dice.between(0.045, 0.06);
        cairo_set_source_rgba(cr, 0.45, 0.45, 0.5, 0.6);
        cairo_set_line_width(cr, h * 0.002);
        // The string starts at the balloon's lowest point, 1.2 sizes below its centre, and is
        // drawn first so that the balloon lies over its end.
        cairo_move_to(cr, x, y + size * 1.2);
        cairo_curve_to(cr, x - size * 0.3, y + size * 2, x + size * 0.3, y + size * 2.6, x, y + size * 3.4);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, size, size * 1.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        // Restoring before the painting keeps the ellipse's unequal scale away from the outline,
        // which would otherwise vary in width.
        cairo_restore(cr);
        // Steps of two through the list give entries 0, 2 and 4, three different colours.
        Rgba colour = Rgba::parse(colours[(i * 2) % 5]);
        paintPath(cr, {colour, colour.darker(0.3), size * 0.03, false, true}, {x, y, size * 2, size * 2.4});
    }
}

// An indoor scene: papered wall with a window onto the sky, a wooden floor and a rug.
void paintRoom(cairo_t* cr, double w, double h, const nlohmann::json& scene) {
    Rgba wall = Rgba::parse(scene.value("wall", std::string("#fff1d9")));
    cairo_set_source_rgb(cr, wall.r, wall.g, wall.b);
    cairo_paint(cr);
    Rgba stripe = wall.darker(0.05);
    // Stripes are half as wide as their spacing, which leaves equal gaps of plain wall. They stop
    // at 0.72 of the height, where the floor begins; floorTop below has to match.
    for (int i = 0; i < 24; ++i) {
        cairo_rectangle(cr, w * i / 24.0, 0, w / 48.0, h * 0.72);
    }
    setSource(cr, stripe);
    cairo_fill(cr);
    // The window with its sky, a cloud and the sun.
    // High on the wall, so that the board's pictures stand below it rather than in it.
    Box window{w * 0.78, h * 0.2, h * 0.4, h * 0.26};
    // The sun and the cloud lie inside the window, so no clip is needed (the app's SVG renderer has none).
    appendRoundedRect(cr, window, h * 0.02);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, window.cy - window.h / 2, 0, window.cy + window.h / 2);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.8, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.95, 1);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Moving or enlarging the sun needs care, since nothing clips it. It reaches 0.14 of the
    // height to the right, where the window's half width is 0.2, and 0.092 upward, where the half
    // height is 0.13.
    cairo_arc(cr, window.cx + window.w * 0.25, window.cy - window.h * 0.2, h * 0.04, 0, 2 * std::numbers::pi);
    setSource(cr, Rgba::parse("#ffd84d"));
    cairo_fill(cr);
    appendCloud(cr, window.cx - window.w * 0.12, window.cy, h * 0.06);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The fill above used up the path, so the outline is added again for the frame. It is stroked
    // after the sky and so covers its edge.
    appendRoundedRect(cr, window, h * 0.02);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
    cairo_set_line_width(cr, h * 0.018);
    cairo_stroke(cr);
    cairo_move_to(cr, window.cx, window.cy - window.h / 2);
    cairo_line_to(cr, window.cx, window.cy + window.h / 2);
    cairo_move_to(cr, window.cx - window.w / 2, window.cy);
    cairo_line_to(cr, window.cx + window.w / 2, window.cy);
    cairo_set_line_width(cr, h * 0.012);
    cairo_stroke(cr);
    // A picture frame on the wall.
    Box frame{w * 0.16, h * 0.17, h * 0.2, h * 0.15};
    appendRoundedRect(cr, frame, h * 0.01);
    setSource(cr, Rgba::parse("#d9b48a"));
    cairo_fill(cr);
    appendRoundedRect(cr, {frame.cx, frame.cy, frame.w * 0.8, frame.h * 0.74}, h * 0.005);
    setSource(cr, Rgba::parse("#dff3ff"));
    cairo_fill(cr);
    // The hills' base lies exactly on the lower edge of the inner picture: 0.37 is half of its
    // 0.74 height, and 0.4 half of its 0.8 width.
    cairo_move_to(cr, frame.cx - frame.w * 0.4, frame.cy + frame.h * 0.37);
    cairo_line_to(cr, frame.cx - frame.w * 0.1, frame.cy - frame.h * 0.05);
    cairo_line_to(cr, frame.cx + frame.w * 0.1, frame.cy + frame.h * 0.15);
    cairo_line_to(cr, frame.cx + frame.w * 0.25, frame.cy);
    cairo_line_to(cr, frame.cx + frame.w * 0.4, frame.cy + frame.h * 0.37);
    cairo_close_path(cr);
    setSource(cr, Rgba::parse("#8fd68f"));
    cairo_fill(cr);
    // Skirting board and floor boards.
    double floorTop = h * 0.72;
    cairo_rectangle(cr, 0, floorTop, w, h - floorTop);
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, floorTop, 0, h);
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.87, 0.7, 0.5);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.8, 0.6, 0.42);
    cairo_set_source(cr, floor);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    cairo_set_source_rgba(cr, 0.6, 0.42, 0.28, 0.35);
    cairo_set_line_width(cr, h * 0.003);
    for (int i = 1; i < 5; ++i) {
        double y = floorTop + (h - floorTop) * i / 5.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // The skirting board reaches from just above the floor line to just below it, so it has to
    // follow both wall and floor to hide the seam.
    cairo_rectangle(cr, 0, floorTop - h * 0.02, w, h * 0.025);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.88);
    cairo_scale(cr, w * 0.33, h * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    setSource(cr, Rgba::parse("#ffc2d4").withAlpha(0.9));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.88);
    cairo_scale(cr, w * 0.27, h * 0.055);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The matrix is back to normal before the stroke, so the rug's inner ring has one width all
    // round.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, h * 0.006);
    cairo_stroke(cr);
}

void paintOutdoor(cairo_t* cr, double w, double h, const nlohmann::json& scene) {
    // Without a seed the scene uses 1, so it still looks the same each time.
    Dice dice(scene.value("seed", 1u));
    paintSky(cr, h, scene);
    // Reading a key from a const JSON object requires that the key exists, hence the check first.
    if (scene.contains("rainbow")) paintRainbow(cr, w, h, scene["rainbow"]);
    if (scene.contains("sun")) paintSun(cr, w, h, scene["sun"]);
    // The default of 0.12 must match the one in paintSun, or the clouds would avoid the wrong
    // spot. Without a sun, -1 lies so far to the left that no cloud is ever moved.
    double sunX = scene.contains("sun") ? scene["sun"].value("x", 0.12) : -1;
    paintClouds(cr, w, h, scene.value("clouds", 4), sunX, dice);
    const nlohmann::json extras = scene.value("extras", nlohmann::json::array());
    auto has = [&extras](const char* name) {
        for (const auto& extra : extras)
            if (extra == name) return true;
        return false;
    };
    if (has("bunting")) paintBunting(cr, w, h);
    if (has("balloons")) paintBalloons(cr, w, h, dice);
    // Far, middle and near hills, each a little darker and more saturated.
    const nlohmann::json hills = scene.value("hills", nlohmann::json::array({"#bfe6b0", "#9bd98a", "#7cc96b"}));
    const double levels[] = {0.64, 0.74, 0.84};
    const double amplitudes[] = {0.05, 0.04, 0.025};
    if (has("sea")) paintSea(cr, w, h, 0.66);
    // The limit of 3 guards the two arrays above; further colours in the list get no hill, though
    // the last one still tints the grass.
    for (size_t i = 0; i < hills.size() && i < 3; ++i) {
        // The sea takes the place of the far hill. The houses belong to that hill, so a scene with
        // "sea" shows none.
        if (has("sea") && i == 0) continue;
        Rgba colour = Rgba::parse(hills[i].get<std::string>());
        appendHill(cr, w, h, levels[i], amplitudes[i], dice);
        paintGround(cr, h, colour, levels[i] - amplitudes[i]);
        if (i == 0 && has("houses")) paintHouses(cr, w, h, 0.7, dice);
        // Trees are planted between the middle and the near hill, so the near hill is painted over
        // them where they meet.
        if (i == 1 && (has("trees") || has("orchard"))) {
            for (int t = 0; t < 5; ++t) {
                double x = w * (0.05 + t * 0.225 + dice.between(-0.03, 0.03));
                paintTree(cr, x, h * (levels[1] + 0.02), h * dice.between(0.12, 0.16), Rgba::parse("#6fc26a"), has("orchard"), dice);
            }
        }
    }
    // Garden, flowers and grass lie on the near hill and therefore wait until the loop is done.
    if (has("garden")) paintGardenRows(cr, w, h, 0.83, dice);
    if (has("flowers")) paintFlowers(cr, w, h, 0.84, 0.98, 40, dice);
    paintGrassTufts(cr, w, h, 0.86, Rgba::parse(hills.back().get<std::string>()), dice);
}

}  // namespace

void paintScene(cairo_t* cr, int width, int height, const nlohmann::json& scene) {
    // A scene without a kind is an outdoor one. An unknown kind throws before the haze, leaving
    // the context as it was.
    std::string kind = scene.value("kind", std::string("outdoor"));
    if (kind == "outdoor") paintOutdoor(cr, width, height, scene);
    else if (kind == "room") paintRoom(cr, width, height, scene);
    else throw std::invalid_argument("unknown scene kind \"" + kind + "\"");
    // A soft light haze over the middle keeps the pictures in front the brightest thing on screen.
    cairo_pattern_t* haze = cairo_pattern_create_radial(width / 2.0, height * 0.55, height * 0.1, width / 2.0,
                                                        height * 0.55, height * 0.75);
    // The haze is strongest within a tenth of the height from its centre and gone at three
    // quarters. On 1600 by 900 it ends 675 from the centre, so the left and right edges, 800 away,
    // keep their full colour. A "haze" of 0 turns it off.
    cairo_pattern_add_color_stop_rgba(haze, 0, 1, 1, 1, scene.value("haze", 0.18));
    cairo_pattern_add_color_stop_rgba(haze, 1, 1, 1, 1, 0);
    cairo_set_source(cr, haze);
    cairo_paint(cr);
    cairo_pattern_destroy(haze);
}

}  // namespace assetgen
