/*
 * Holds drawings made in code and finds them by name. drawDrawing looks the name up in registry
 * and runs the function found there between a cairo save and restore, so a drawing may change line
 * widths, caps or the transform freely. The functions place their points through Frame, as
 * fractions of the target box, and paint from back to front, each shape covering what lies under
 * it. The pictured objects have fixed colours and ignore the tint; the icons are filled with it.
 */
#include "Drawings.h"

#include "ShapePaths.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {


using DrawFn = std::function<void(cairo_t*, const Box&, const Rgba&)>;

// Parsing happens on each draw, so a mistyped colour shows up as an exception when its drawing is
// painted, not at compile time.
Rgba hex(const char* text) { return Rgba::parse(text); }

// Coordinates inside a box given as fractions of it, (0, 0) top left to (1, 1) bottom right.
struct Frame {
    Box box;
    // A Box holds its centre, so half the size is taken off to reach the left edge. With cx 100
    // and w 200, x(0.25) is 100 - 100 + 50 = 50.
    double x(double fx) const { return box.cx - box.w / 2 + fx * box.w; }
    double y(double fy) const { return box.cy - box.h / 2 + fy * box.h; }
    // Lengths follow the shorter side, which keeps circles round and lines evenly thick in a box
    // that is not square. In a 200 by 100 box s(0.1) is 10, while x moves by 20 for the same
    // fraction.
    double s(double fraction) const { return fraction * std::min(box.w, box.h); }
    // The first two fractions give the centre of the part, not its corner: sub(0.5, 0.5, 1, 1) is
    // the whole box.
    Box sub(double fx, double fy, double fw, double fh) const { return {x(fx), y(fy), fw * box.w, fh * box.h}; }
};

void xylophone(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    const char* colours[] = {"#ef476f", "#f78c35", "#ffd23f", "#5fd068", "#3fa7f5", "#8a5cf6", "#e056c1"};
    // Two wooden rails under the bars.
    cairo_set_line_width(cr, f.s(0.045));
    cairo_set_source_rgb(cr, 0.55, 0.34, 0.18);
    cairo_move_to(cr, f.x(0.08), f.y(0.32));
    cairo_line_to(cr, f.x(0.92), f.y(0.42));
    cairo_move_to(cr, f.x(0.08), f.y(0.78));
    cairo_line_to(cr, f.x(0.92), f.y(0.66));
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double fx = 0.14 + i * 0.12;
        // Bars get shorter to the right round a common middle at 0.55. The first is 0.62 high,
        // from 0.24 to 0.86; the last is 0.62 - 0.42 = 0.2 high, from 0.45 to 0.65.
        double shrink = i * 0.035;
        appendRoundedRect(cr, f.sub(fx, 0.55, 0.095, 0.62 - 2 * shrink), f.s(0.025));
        paintPath(cr, {hex(colours[i]), hex(colours[i]).darker(0.5), f.s(0.012), true, true},
                  f.sub(fx, 0.55, 0.095, 0.62 - 2 * shrink));
        // The steps per bar follow the slope of the rails. The upper rail drops 0.1 over a width
        // of 0.84, which is about 0.0143 for one bar spacing of 0.12; the lower one rises 0.12,
        // about 0.017.
        for (double pin : {0.32 + i * 0.0142 + 0.012, 0.78 - i * 0.017 - 0.012}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, f.x(fx), f.y(pin), f.s(0.012), 0, 2 * std::numbers::pi);
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
            cairo_fill(cr);
        }
    }
    // Two mallets crossing in front.
    for (int side = 0; side < 2; ++side) {
        double sx = side ? 0.62 : 0.38, ex = side ? 0.92 : 0.08;
        cairo_set_line_width(cr, f.s(0.03));
        cairo_set_source_rgb(cr, 0.72, 0.5, 0.28);
        cairo_move_to(cr, f.x(sx), f.y(0.16));
        cairo_line_to(cr, f.x(ex), f.y(0.95));
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, f.x(sx), f.y(0.13), f.s(0.06), 0, 2 * std::numbers::pi);
        paintPath(cr, {hex("#ff5d8f"), hex("#8a1c3c"), f.s(0.012), false, true}, f.sub(sx, 0.13, 0.12, 0.12));
    }
}

void igloo(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    // Snowy ground.
    cairo_save(cr);
    cairo_translate(cr, f.x(0.5), f.y(0.86));
    cairo_scale(cr, f.box.w * 0.5, f.box.h * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path keeps its stretched shape after the restore, because cairo stores points already
    // transformed. Restoring before painting keeps the scale away from the outline, which would
    // otherwise be as uneven as the ellipse.
    cairo_restore(cr);
    paintPath(cr, {hex("#e8f4ff"), hex("#7aa6c8"), f.s(0.012), false, false}, f.sub(0.5, 0.86, 1, 0.2));
    // The dome.
    cairo_move_to(cr, f.x(0.08), f.y(0.85));
    // With y pointing down, the angles from pi to 2 pi run over the top, from the left foot to the
    // right one.
    cairo_arc(cr, f.x(0.5), f.y(0.85), f.s(0.42), std::numbers::pi, 2 * std::numbers::pi);
    cairo_close_path(cr);
    paintPath(cr, {hex("#f4fbff"), hex("#4f7fa8"), f.s(0.016), true, true}, f.sub(0.5, 0.64, 0.84, 0.42));
    // Ice-block joints: rows of arcs and staggered vertical joints.
    cairo_set_source_rgba(cr, 0.45, 0.62, 0.8, 0.9);
    cairo_set_line_width(cr, f.s(0.012));
    for (int row = 1; row <= 3; ++row) {
        double height = row * 0.1;
        // Half the width of the dome at this height, by Pythagoras with radius 0.42: about 0.408
        // in row 1 and 0.294 in row 3. The horizontal joints so end on the dome's edge.
        double half = std::sqrt(0.42 * 0.42 - height * height);
        cairo_move_to(cr, f.x(0.5) - f.s(half), f.y(0.85) - f.s(height));
        cairo_line_to(cr, f.x(0.5) + f.s(half), f.y(0.85) - f.s(height));
        for (int j = -3; j <= 3; ++j) {
            // Odd rows shift by half a block of 0.12, as in brickwork: row 1 has joints at -0.30,
            // -0.18 and so on, row 2 at -0.36, -0.24.
            double jx = (j + (row % 2) * 0.5) * 0.12;
            // Leaves out joints outside the dome or within 0.02 of its edge. In row 1 the joint at
            // 0.42 goes, since 0.44 is more than 0.408.
            if (std::abs(jx) + 0.02 > half) continue;
            cairo_move_to(cr, f.x(0.5) + f.s(jx), f.y(0.85) - f.s(height));
            cairo_line_to(cr, f.x(0.5) + f.s(jx), f.y(0.85) - f.s(height - 0.1));
        }
    }
    // One stroke for all the joints: the colour is translucent, and separate strokes would show
    // darker spots where lines meet.
    cairo_stroke(cr);
    // The entrance tunnel with its dark doorway.
    cairo_move_to(cr, f.x(0.34), f.y(0.86));
    cairo_line_to(cr, f.x(0.34), f.y(0.72));
    cairo_arc(cr, f.x(0.5), f.y(0.72), f.s(0.16), std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, f.x(0.66), f.y(0.86));
    cairo_close_path(cr);
    paintPath(cr, {hex("#eaf6ff"), hex("#4f7fa8"), f.s(0.014), false, false}, f.sub(0.5, 0.72, 0.32, 0.3));
    cairo_move_to(cr, f.x(0.42), f.y(0.86));
    cairo_line_to(cr, f.x(0.42), f.y(0.76));
    cairo_arc(cr, f.x(0.5), f.y(0.76), f.s(0.08), std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, f.x(0.58), f.y(0.86));
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16, 0.24, 0.38);
    cairo_fill(cr);
}

void quilt(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    const char* colours[] = {"#ff8fab", "#ffd166", "#83d483", "#74c0fc", "#b197fc", "#ffa94d", "#63e6be", "#ff6b6b", "#ffe066"};
    cairo_save(cr);
    // From here the origin is the middle of the quilt, so the whole quilt turns about its centre
    // and the patches can be placed as if it were straight.
    cairo_translate(cr, f.x(0.5), f.y(0.5));
    cairo_rotate(cr, -0.08);
    double side = f.s(0.8), cell = side / 3;
    appendRoundedRect(cr, {0, 0, side + f.s(0.04), side + f.s(0.04)}, f.s(0.05));
    paintPath(cr, {hex("#fff4e0"), hex("#7a4b2a"), f.s(0.014), true, false}, {0, 0, side, side});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Patch centres lie half a cell in from the edge. With a side of 240 the cells are 80,
            // the centres -80, 0 and 80, and each patch is 72 wide, leaving gaps of 8.
            Box patch{-side / 2 + cell * (col + 0.5), -side / 2 + cell * (row + 0.5), cell * 0.9, cell * 0.9};
            appendRoundedRect(cr, patch, f.s(0.02));
            Rgba colour = hex(colours[row * 3 + col]);
            paintPath(cr, {colour, colour.darker(0.45), f.s(0.006), false, true}, patch);
            // Dashed stitches round the patch and a little motif inside.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_set_line_width(cr, f.s(0.008));
            double dash[] = {f.s(0.02), f.s(0.016)};
            cairo_set_dash(cr, dash, 2, 0);
            appendRoundedRect(cr, {patch.cx, patch.cy, patch.w * 0.78, patch.h * 0.78}, f.s(0.015));
            cairo_stroke(cr);
            // The dash pattern stays in cairo's state after the stroke, so it is switched off
            // before the outlines of the next patch.
            cairo_set_dash(cr, nullptr, 0, 0);
            // Alternates like a chessboard: five hearts, at the corners and in the middle, and
            // four circles between them.
            if ((row + col) % 2 == 0) appendShape(cr, "heart", {patch.cx, patch.cy, patch.w * 0.38, patch.h * 0.38});
            else appendShape(cr, "circle", {patch.cx, patch.cy, patch.w * 0.26, patch.h * 0.26});
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void zigzag(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    // cairo_stroke clears the path, so the line is built afresh for each of the two strokes.
    auto path = [&] {
        cairo_move_to(cr, f.x(0.08), f.y(0.35));
        for (int i = 1; i <= 6; ++i) cairo_line_to(cr, f.x(0.08 + i * 0.14), f.y(i % 2 ? 0.68 : 0.35));
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    cairo_set_source_rgb(cr, 0.2, 0.12, 0.4);
    // The dark line is 0.16 wide and the rainbow on top 0.11, which leaves 0.025 of dark edge on
    // either side.
    cairo_set_line_width(cr, f.s(0.16));
    cairo_stroke(cr);
    path();
    // Both ends have the same y, so the colours change only from left to right. The six stops sit
    // at 0, 0.2 and so on up to 1, matching the ends of the line.
    cairo_pattern_t* rainbow = cairo_pattern_create_linear(f.x(0.08), 0, f.x(0.92), 0);
    const char* colours[] = {"#ff5d5d", "#ffa53d", "#ffe14d", "#5ddb6a", "#4db5ff", "#a675ff"};
    for (int i = 0; i < 6; ++i) {
        Rgba c = hex(colours[i]);
        cairo_pattern_add_color_stop_rgb(rainbow, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, rainbow);
    cairo_set_line_width(cr, f.s(0.11));
    cairo_stroke(cr);
    // The context holds its own reference to its source, so this only gives up the one from the
    // create call.
    cairo_pattern_destroy(rainbow);
}

void honeycomb(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    double radius = f.s(0.15);
    // The spacing of hexagons that stand on a corner: neighbours are the root of 3 radii apart and
    // rows one and a half. A radius of 30 gives about 52 and 45.
    double dx = radius * std::sqrt(3.0), dy = radius * 1.5;
    for (int row = -1; row <= 1; ++row) {
        int count = row == 0 ? 3 : 2;
        for (int i = 0; i < count; ++i) {
            // Centres each row on the middle. Three cells sit at -1, 0 and 1 spacings, two at -0.5
            // and 0.5, so the outer rows fall into the gaps of the middle one.
            double cx = f.x(0.5) + (i - (count - 1) / 2.0) * dx, cy = f.y(0.5) + row * dy;
            Box cell{cx, cy, radius * 2 * 0.94, radius * 2 * 0.94};
            appendShape(cr, "hexagon", cell);
            // In the top row the sum starts at -1, whose remainder is -1; that is still non-zero
            // and counts as odd.
            Rgba honey = (row + i) % 2 ? hex("#ffc53d") : hex("#ffb020");
            paintPath(cr, {honey, hex("#9a5b00"), f.s(0.014), row == 1, true}, cell);
        }
    }
}

void starfish(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    // Plump arms: a star with a large inner radius and round joins.
    std::vector<double> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, since -pi/2 points up when y grows downwards, and goes on in steps of
        // 36 degrees. Even points are the arm tips at 0.46, odd ones the dents at 0.2.
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double radius = i % 2 ? 0.2 : 0.46;
        points.push_back(f.x(0.5) + std::cos(angle) * f.s(radius));
        points.push_back(f.y(0.53) + std::sin(angle) * f.s(radius));
    }
    appendSmoothLoop(cr, points.data(), 10);
    paintPath(cr, {hex("#ff8a3d"), hex("#9c3b00"), f.s(0.016), true, true}, f.sub(0.5, 0.53, 0.92, 0.88));
    // Dots along the arms.
    cairo_set_source_rgba(cr, 1, 0.93, 0.75, 0.95);
    for (int arm = 0; arm < 5; ++arm) {
        // Steps of 72 degrees from the same start hit only the arm tips, so the dots run along the
        // middle of each arm and stop at 0.37, short of the tip.
        double angle = -std::numbers::pi / 2 + arm * 2 * std::numbers::pi / 5;
        for (double d : {0.2, 0.29, 0.37}) {
            // The dots gather in one path. Without a new sub-path cairo_arc would join each dot to
            // the one before with a line, and the fill would cover the area between.
            cairo_new_sub_path(cr);
            cairo_arc(cr, f.x(0.5) + std::cos(angle) * f.s(d), f.y(0.53) + std::sin(angle) * f.s(d), f.s(0.018), 0,
                      2 * std::numbers::pi);
        }
    }
    cairo_fill(cr);
    // A friendly face.
    cairo_set_source_rgb(cr, 0.25, 0.1, 0.05);
    for (double ex : {0.45, 0.55}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, f.x(ex), f.y(0.5), f.s(0.022), 0, 2 * std::numbers::pi);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, f.s(0.014));
    // Angles between 0 and pi lie below the centre here, so this stretch of the circle curves up
    // at both ends as a smile.
    cairo_arc(cr, f.x(0.5), f.y(0.55), f.s(0.045), 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
    cairo_stroke(cr);
}

// A leaf with a ruffled rim: an ellipse whose radius waves `waves` times round it.
void appendRuffledLeaf(cairo_t* cr, const Frame& f, double cx, double cy, double rx, double ry, int waves) {
    std::vector<double> points;
    // Two points per wave, one on the full ellipse and one pulled in to 0.93 of it. Sixteen waves
    // make 32 points, 11.25 degrees apart. The count is always even, so the rim alternates cleanly
    // where it closes.
    const int count = waves * 2;
    for (int i = 0; i < count; ++i) {
        const double angle = i * 2 * std::numbers::pi / count, swell = i % 2 ? 0.93 : 1.0;
        points.push_back(f.x(cx) + std::cos(angle) * rx * f.box.w * swell);
        points.push_back(f.y(cy) + std::sin(angle) * ry * f.box.h * swell);
    }
    appendSmoothLoop(cr, points.data(), count);
}

// A round head of lettuce: ruffled leaves from dark outside to a pale heart, pale veins in front.
void lettuce(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    struct Leaf {
        double cx, cy, rx, ry;
        int waves;
        const char* fill;
    };
    // The order is the painting order: moving a leaf in the list changes which ones it covers.
    const Leaf leaves[] = {
        {0.5, 0.5, 0.46, 0.42, 16, "#4fb140"},   // the outer leaves behind
        {0.3, 0.56, 0.26, 0.34, 11, "#6fcb4c"},  // left
        {0.7, 0.56, 0.26, 0.34, 11, "#6fcb4c"},  // right
        {0.5, 0.44, 0.24, 0.26, 12, "#c9f08a"},  // the heart
        {0.5, 0.72, 0.36, 0.22, 13, "#95dc62"},  // the cupped leaf in front
    };
    for (const Leaf& leaf : leaves) {
        appendRuffledLeaf(cr, f, leaf.cx, leaf.cy, leaf.rx, leaf.ry, leaf.waves);
        paintPath(cr, {hex(leaf.fill), hex(leaf.fill).darker(0.45), f.s(0.012), true, true},
                  f.sub(leaf.cx, leaf.cy, leaf.rx * 2, leaf.ry * 2));
    }
    // Veins fanning up from the stem.
    cairo_set_source_rgba(cr, 0.93, 0.98, 0.8, 0.9);
    cairo_set_line_width(cr, f.s(0.022));
    const double tips[][2] = {{0.24, 0.62}, {0.36, 0.55}, {0.5, 0.58}, {0.64, 0.55}, {0.76, 0.62}};
    for (const auto& tip : tips) {
        cairo_move_to(cr, f.x(0.5), f.y(0.9));
        // The last control point lies 0.12 straight below the tip, so the veins leave the stem
        // upwards, spread out, and end upright.
        cairo_curve_to(cr, f.x(0.5), f.y(0.78), f.x(tip[0]), f.y(tip[1] + 0.12), f.x(tip[0]), f.y(tip[1]));
    }
    cairo_stroke(cr);
}

// A whole sweet potato, copper skin tapering to both ends, and a round slice of its orange inside.
void sweetPotato(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    const Rgba skin = hex("#b8573a");
    // Root tails at both ends.
    cairo_set_source_rgb(cr, 0.5, 0.27, 0.16);
    cairo_set_line_width(cr, f.s(0.018));
    // Each tail starts slightly inside the tuber, which is painted later and hides the joint.
    cairo_move_to(cr, f.x(0.12), f.y(0.5));
    cairo_curve_to(cr, f.x(0.07), f.y(0.49), f.x(0.05), f.y(0.45), f.x(0.02), f.y(0.46));
    cairo_move_to(cr, f.x(0.88), f.y(0.34));
    cairo_curve_to(cr, f.x(0.93), f.y(0.3), f.x(0.95), f.y(0.28), f.x(0.98), f.y(0.29));
    cairo_stroke(cr);
    // The tuber: plump in the middle, bent a little.
    cairo_move_to(cr, f.x(0.1), f.y(0.5));
    cairo_curve_to(cr, f.x(0.22), f.y(0.2), f.x(0.66), f.y(0.1), f.x(0.9), f.y(0.33));
    // The lower edge returns to the starting point of the upper one, and the two curves meet in a
    // point at each end.
    cairo_curve_to(cr, f.x(0.86), f.y(0.6), f.x(0.4), f.y(0.76), f.x(0.1), f.y(0.5));
    cairo_close_path(cr);
    paintPath(cr, {skin, skin.darker(0.5), f.s(0.014), true, true}, f.sub(0.5, 0.44, 0.8, 0.5));
    // Creases across the skin.
    cairo_set_source_rgba(cr, 0.45, 0.2, 0.1, 0.7);
    cairo_set_line_width(cr, f.s(0.012));
    for (double fx : {0.3, 0.47, 0.63}) {
        cairo_move_to(cr, f.x(fx - 0.03), f.y(0.3));
        cairo_curve_to(cr, f.x(fx + 0.02), f.y(0.36), f.x(fx + 0.02), f.y(0.46), f.x(fx - 0.01), f.y(0.52));
    }
    cairo_stroke(cr);
    // The slice in front: a ring of skin round the orange flesh.
    cairo_save(cr);
    cairo_translate(cr, f.x(0.64), f.y(0.7));
    // Flattens the circle so that the slice looks tilted. Its height is 0.44 * 0.82, about 0.36,
    // the figure given to paintPath below.
    cairo_scale(cr, 1, 0.82);
    cairo_arc(cr, 0, 0, f.s(0.22), 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    paintPath(cr, {skin, skin.darker(0.5), f.s(0.014), true, false}, f.sub(0.64, 0.7, 0.44, 0.36));
    const struct {
        double radius;
        const char* fill;
    } rings[] = {{0.19, "#ff8c2e"}, {0.11, "#ffb057"}};
    // The larger ring comes first, or it would hide the smaller one. Its radius of 0.19 inside
    // 0.22 leaves a rim of skin 0.03 wide. The factor 1.64 below is twice the flattening of 0.82.
    for (const auto& ring : rings) {
        cairo_save(cr);
        cairo_translate(cr, f.x(0.64), f.y(0.7));
        cairo_scale(cr, 1, 0.82);
        cairo_arc(cr, 0, 0, f.s(ring.radius), 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        paintPath(cr, {hex(ring.fill), hex(ring.fill), 0, false, true}, f.sub(0.64, 0.7, ring.radius * 2, ring.radius * 1.64));
    }
}

void heartBalloon(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    // The string first, so the balloon covers its top.
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    cairo_set_line_width(cr, f.s(0.012));
    cairo_move_to(cr, f.x(0.5), f.y(0.6));
    cairo_curve_to(cr, f.x(0.42), f.y(0.72), f.x(0.58), f.y(0.82), f.x(0.48), f.y(0.98));
    cairo_stroke(cr);
    Box heart = f.sub(0.5, 0.32, 0.62, 0.58);
    appendShape(cr, "heart", heart);
    paintPath(cr, {hex("#ff3b6b"), hex("#8c0f33"), f.s(0.014), true, true}, heart);
    // The knot under the balloon.
    cairo_move_to(cr, f.x(0.5), f.y(0.58));
    cairo_line_to(cr, f.x(0.53), f.y(0.63));
    cairo_line_to(cr, f.x(0.47), f.y(0.63));
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.75, 0.1, 0.3);
    cairo_fill(cr);
    // A shine spot.
    cairo_save(cr);
    cairo_translate(cr, f.x(0.36), f.y(0.2));
    cairo_rotate(cr, -0.6);
    // Cairo applies the last transform to the points first: the circle is stretched to an ellipse,
    // then tilted, then moved. With scale and rotate swapped, the spot would come out skewed.
    cairo_scale(cr, f.s(0.05), f.s(0.09));
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

void playingCard(cairo_t* cr, const Box& box, const Rgba&) {
    Frame f{box};
    cairo_save(cr);
    cairo_translate(cr, f.x(0.5), f.y(0.5));
    cairo_rotate(cr, 0.1);
    // Both sides are measured with s, so the card keeps its proportions of 0.64 to 0.9 whatever
    // the shape of the box.
    Box card{0, 0, f.s(0.64), f.s(0.9)};
    appendRoundedRect(cr, card, f.s(0.06));
    paintPath(cr, {hex("#ffffff"), hex("#5a5a6e"), f.s(0.014), true, false}, card);
    Rgba red = hex("#e8263d");
    appendShape(cr, "diamond", {0, 0, f.s(0.38), f.s(0.38)});
    paintPath(cr, {red, red.darker(0.4), f.s(0.008), false, true}, {0, 0, f.s(0.3), f.s(0.38)});
    for (int corner = 0; corner < 2; ++corner) {
        // The sign puts one small diamond at the top left and the other at the bottom right,
        // opposite each other through the centre. Their boxes reach 0.28 and 0.4, inside the
        // card's half sizes of 0.32 and 0.45.
        double sign = corner ? 1 : -1;
        appendShape(cr, "diamond", {sign * f.s(0.22), sign * f.s(0.34), f.s(0.12), f.s(0.12)});
        cairo_set_source_rgb(cr, red.r, red.g, red.b);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// White interface icons with a soft dark edge, to sit on coloured plates.
void iconPaint(cairo_t* cr, const Box& box, const Rgba& tint) {
    paintPath(cr, {tint, Rgba{0.1, 0.1, 0.25, 0.35}, box.h * 0.03, false, false}, box);
}

void iconArrow(cairo_t* cr, const Box& box, const Rgba& tint, bool right) {
    Frame f{box};
    double sign = right ? 1 : -1;
    // Mirrors x about the middle for the left arrow, so both arrows share one outline: the tip at
    // 0.92 becomes 0.5 - 0.42 = 0.08.
    auto px = [&](double fx) { return f.x(0.5 + sign * (fx - 0.5)); };
    cairo_move_to(cr, px(0.1), f.y(0.4));
    cairo_line_to(cr, px(0.5), f.y(0.4));
    cairo_line_to(cr, px(0.5), f.y(0.15));
    cairo_line_to(cr, px(0.92), f.y(0.5));
    cairo_line_to(cr, px(0.5), f.y(0.85));
    cairo_line_to(cr, px(0.5), f.y(0.6));
    cairo_line_to(cr, px(0.1), f.y(0.6));
    cairo_close_path(cr);
    iconPaint(cr, box, tint);
}

void iconBack(cairo_t* cr, const Box& box, const Rgba& tint) {
    // A U-turn arrow: back to where the child came from.
    Frame f{box};
    cairo_set_line_width(cr, f.s(0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, f.x(0.38), f.y(0.34));
    cairo_line_to(cr, f.x(0.6), f.y(0.34));
    cairo_arc(cr, f.x(0.6), f.y(0.56), f.s(0.22), -std::numbers::pi / 2, std::numbers::pi / 2);
    cairo_line_to(cr, f.x(0.3), f.y(0.78));
    // Stroking clears the path, so a copy is kept for the two strokes. The copy belongs to this
    // function and has to be destroyed after the second one.
    cairo_path_t* stroke = cairo_copy_path(cr);
    cairo_new_path(cr);
    // Outline the stroke: dark wider line first, then the tint.
    cairo_append_path(cr, stroke);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.25, 0.35);
    cairo_set_line_width(cr, f.s(0.16) + box.h * 0.06);
    cairo_stroke(cr);
    cairo_append_path(cr, stroke);
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
    cairo_set_line_width(cr, f.s(0.16));
    cairo_stroke(cr);
    cairo_path_destroy(stroke);
    // The head is painted last to cover the round start of the line at 0.38. Its base runs from
    // 0.1 to 0.58, with the line's height of 0.34 exactly in the middle.
    cairo_move_to(cr, f.x(0.08), f.y(0.34));
    cairo_line_to(cr, f.x(0.42), f.y(0.1));
    cairo_line_to(cr, f.x(0.42), f.y(0.58));
    cairo_close_path(cr);
    iconPaint(cr, box, tint);
}

void iconHouse(cairo_t* cr, const Box& box, const Rgba& tint) {
    Frame f{box};
    cairo_move_to(cr, f.x(0.5), f.y(0.08));
    cairo_line_to(cr, f.x(0.95), f.y(0.5));
    cairo_line_to(cr, f.x(0.82), f.y(0.5));
    cairo_line_to(cr, f.x(0.82), f.y(0.92));
    cairo_line_to(cr, f.x(0.6), f.y(0.92));
    // The outline goes round the doorway instead of painting it, so whatever lies behind the icon
    // shows through.
    cairo_line_to(cr, f.x(0.6), f.y(0.66));
    cairo_line_to(cr, f.x(0.4), f.y(0.66));
    cairo_line_to(cr, f.x(0.4), f.y(0.92));
    cairo_line_to(cr, f.x(0.18), f.y(0.92));
    cairo_line_to(cr, f.x(0.18), f.y(0.5));
    cairo_line_to(cr, f.x(0.05), f.y(0.5));
    cairo_close_path(cr);
    iconPaint(cr, box, tint);
}

// Only adds to the path; the caller paints it, which lets both music icons share the shape.
void appendNote(cairo_t* cr, const Frame& f) {
    // Two beamed quavers.
    for (double headX : {0.28, 0.7}) {
        double headY = headX < 0.5 ? 0.76 : 0.68;
        cairo_save(cr);
        cairo_translate(cr, f.x(headX), f.y(headY));
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, f.s(0.14), f.s(0.1));
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        cairo_restore(cr);
        // The stems are equally long: 0.76 - 0.22 and 0.68 - 0.14 are both 0.54. The right note
        // sits 0.08 higher to follow the slanting beam, which covers the tops of both stems.
        cairo_rectangle(cr, f.x(headX + 0.08), f.y(headX < 0.5 ? 0.22 : 0.14), f.s(0.07), f.s(headY - (headX < 0.5 ? 0.22 : 0.14)));
    }
    cairo_move_to(cr, f.x(0.36), f.y(0.2));
    cairo_line_to(cr, f.x(0.85), f.y(0.08));
    cairo_line_to(cr, f.x(0.85), f.y(0.22));
    cairo_line_to(cr, f.x(0.36), f.y(0.34));
    cairo_close_path(cr);
}

void iconMusic(cairo_t* cr, const Box& box, const Rgba& tint) {
    Frame f{box};
    appendNote(cr, f);
    // Heads, stems and beam overlap and run the same way round, so this rule fills them as one
    // shape. The even-odd rule would leave holes at the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    iconPaint(cr, box, tint);
}

void iconMusicOff(cairo_t* cr, const Box& box, const Rgba& tint) {
    Frame f{box};
    appendNote(cr, f);
    // Faded: painted at once with less opacity (the app's SVG renderer has no groups with opacity).
    iconPaint(cr, box, tint.withAlpha(0.68));
    // A red bar across the note.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, f.x(0.12), f.y(0.1));
    cairo_line_to(cr, f.x(0.9), f.y(0.9));
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The white line is wider than the red one drawn over it, 0.2 against 0.12, which leaves a
    // white border of 0.04 along each side to set the bar off from the note.
    cairo_set_line_width(cr, f.s(0.2));
    cairo_stroke(cr);
    cairo_move_to(cr, f.x(0.12), f.y(0.1));
    cairo_line_to(cr, f.x(0.9), f.y(0.9));
    cairo_set_source_rgb(cr, 0.9, 0.15, 0.2);
    cairo_set_line_width(cr, f.s(0.12));
    cairo_stroke(cr);
}

void iconCross(cairo_t* cr, const Box& box, const Rgba& tint) {
    Frame f{box};
    cairo_save(cr);
    cairo_translate(cr, f.x(0.5), f.y(0.5));
    cairo_rotate(cr, std::numbers::pi / 4);
    // Both are measured from the centre, so the bars are 1.0 long and 0.18 thick before the turn.
    // Drawn as an upright plus, they become a cross through the rotation by 45 degrees.
    double arm = f.s(0.5), thick = f.s(0.09);
    cairo_move_to(cr, -thick, -arm);
    cairo_line_to(cr, thick, -arm);
    cairo_line_to(cr, thick, -thick);
    cairo_line_to(cr, arm, -thick);
    cairo_line_to(cr, arm, thick);
    cairo_line_to(cr, thick, thick);
    cairo_line_to(cr, thick, arm);
    cairo_line_to(cr, -thick, arm);
    cairo_line_to(cr, -thick, thick);
    cairo_line_to(cr, -arm, thick);
    cairo_line_to(cr, -arm, -thick);
    cairo_line_to(cr, -thick, -thick);
    cairo_close_path(cr);
    cairo_restore(cr);
    iconPaint(cr, box, tint);
}

void iconPlay(cairo_t* cr, const Box& box, const Rgba& tint) {
    Frame f{box};
    cairo_move_to(cr, f.x(0.25), f.y(0.12));
    cairo_line_to(cr, f.x(0.88), f.y(0.5));
    cairo_line_to(cr, f.x(0.25), f.y(0.88));
    cairo_close_path(cr);
    iconPaint(cr, box, tint);
}

const std::map<std::string, DrawFn>& registry() {
    // Built on the first call and constant afterwards. The language makes that first build happen
    // once even when several threads arrive together.
    static const std::map<std::string, DrawFn> drawings = {
        {"xylophone", xylophone},
        {"igloo", igloo},
        {"quilt", quilt},
        {"zigzag", zigzag},
        {"honeycomb", honeycomb},
        {"starfish", starfish},
        {"heart balloon", heartBalloon},
        {"playing card", playingCard},
        {"lettuce", lettuce},
        {"sweet potato", sweetPotato},
        {"icon next", [](cairo_t* cr, const Box& b, const Rgba& t) { iconArrow(cr, b, t, true); }},
        {"icon previous", [](cairo_t* cr, const Box& b, const Rgba& t) { iconArrow(cr, b, t, false); }},
        {"icon back", iconBack},
        {"icon home", iconHouse},
        {"icon music", iconMusic},
        {"icon music off", iconMusicOff},
        {"icon close", iconCross},
        {"icon play", iconPlay},
    };
    return drawings;
}

}  // namespace

void drawDrawing(cairo_t* cr, const std::string& name, const Box& box, const Rgba& tint) {
    auto found = registry().find(name);
    // The check comes before the save, so an unknown name leaves the context as it was. Names must
    // match exactly, including case and spaces.
    if (found == registry().end()) throw std::invalid_argument("unknown drawing \"" + name + "\"");
    cairo_save(cr);
    found->second(cr, box, tint);
    cairo_restore(cr);
}

}  // namespace assetgen
