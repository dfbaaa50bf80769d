/*
 * Builds closed outlines on a cairo context without painting them, so the caller chooses fill and
 * stroke. A box is given by its centre and size, and appendShape first reduces it to its smaller
 * side so that shapes keep their proportions. Curved shapes are drawn in unit coordinates under a
 * temporary matrix that is restored before returning, which keeps later line widths unaffected.
 */
#include "ShapePaths.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {


// Corners lie on the ellipse that fits the box, spaced evenly from `startAngle`; -pi/2 puts the
// first at the top. An `innerRatio` of 0 gives a plain polygon, while 5 corners with 0.46 give 10
// points, the odd ones pulled in to 0.46 of the radius.
void appendPolygon(cairo_t* cr, const Box& box, int corners, double startAngle, double innerRatio) {
    // With innerRatio > 0 the polygon alternates between outer and inner corners (a star).
    int points = innerRatio > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        double angle = startAngle + i * 2 * std::numbers::pi / points;
        double radius = (innerRatio > 0 && i % 2) ? innerRatio : 1.0;
        double x = box.cx + std::cos(angle) * radius * box.w / 2;
        double y = box.cy + std::sin(angle) * radius * box.h / 2;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void appendEllipse(cairo_t* cr, const Box& box) {
    cairo_save(cr);
    cairo_translate(cr, box.cx, box.cy);
    cairo_scale(cr, box.w / 2, box.h / 2);
    // Without a new sub-path, a line would run from the previous point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void appendHeart(cairo_t* cr, const Box& box) {
    // Drawn in a unit square (0..1) and mapped into the box.
    cairo_save(cr);
    cairo_translate(cr, box.cx - box.w / 2, box.cy - box.h / 2);
    cairo_scale(cr, box.w, box.h);
    cairo_move_to(cr, 0.5, 0.97);
    cairo_curve_to(cr, 0.38, 0.84, 0.0, 0.62, 0.0, 0.3);
    cairo_curve_to(cr, 0.0, 0.1, 0.14, 0.0, 0.28, 0.0);
    cairo_curve_to(cr, 0.4, 0.0, 0.47, 0.07, 0.5, 0.17);
    cairo_curve_to(cr, 0.53, 0.07, 0.6, 0.0, 0.72, 0.0);
    cairo_curve_to(cr, 0.86, 0.0, 1.0, 0.1, 1.0, 0.3);
    cairo_curve_to(cr, 1.0, 0.62, 0.62, 0.84, 0.5, 0.97);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void appendCrescent(cairo_t* cr, const Box& box) {
    // The outer disc less an inner disc shifted to the right, tilted like a young moon.
    double outer = 1.0, inner = 0.82, shift = 0.55;
    // Finds where the two circles cross, with the outer radius as 1: x = (1 - 0.6724 + 0.3025) /
    // 1.1, about 0.573, and y about 0.82. Both arcs use these points, so their ends meet.
    double x = (outer * outer - inner * inner + shift * shift) / (2 * shift);
    double y = std::sqrt(outer * outer - x * x);
    double lower = std::atan2(y, x);
    cairo_save(cr);
    cairo_translate(cr, box.cx, box.cy);
    cairo_scale(cr, box.w / 2, box.h / 2);
    cairo_rotate(cr, -0.35);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, outer, lower, 2 * std::numbers::pi - lower);
    // The inner arc runs backwards along its left side, from the upper crossing to the lower one,
    // so the outline turns back on itself and leaves a crescent instead of a full disc.
    cairo_arc_negative(cr, shift, 0, inner, std::atan2(-y, x - shift), std::atan2(y, x - shift));
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

void appendRoundedRect(cairo_t* cr, const Box& box, double radius) {
    double left = box.cx - box.w / 2, top = box.cy - box.h / 2, right = left + box.w, bottom = top + box.h;
    // A radius over half the shorter side would make the corners overlap. For a 100 by 30 box a
    // radius of 20 becomes 15, which gives round ends.
    radius = std::min(radius, std::min(box.w, box.h) / 2);
    cairo_new_sub_path(cr);
    // Just the corners are drawn; cairo adds the straight sides by joining each arc to the one
    // before.
    cairo_arc(cr, right - radius, top + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, right - radius, bottom - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, left + radius, bottom - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, left + radius, top + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

void appendShape(cairo_t* cr, const std::string& name, const Box& box) {
    double size = std::min(box.w, box.h);
    if (name == "circle") {
        appendEllipse(cr, {box.cx, box.cy, size, size});
    } else if (name == "square") {
        appendRoundedRect(cr, {box.cx, box.cy, size * 0.9, size * 0.9}, size * 0.06);
    } else if (name == "rectangle") {
        appendRoundedRect(cr, {box.cx, box.cy, size, size * 0.6}, size * 0.05);
    } else if (name == "triangle") {
        // Equilateral, sitting on its base, centred on its box.
        double side = size, height = side * std::sqrt(3.0) / 2;
        double top = box.cy - height / 2;
        cairo_move_to(cr, box.cx, top);
        cairo_line_to(cr, box.cx + side / 2, top + height);
        cairo_line_to(cr, box.cx - side / 2, top + height);
        cairo_close_path(cr);
    } else if (name == "star") {
        // A star reaches 0.5 sizes up but about 0.405 down, because its lower points sit at an
        // angle. Moving it down by 0.05 centres it in the box.
        appendPolygon(cr, {box.cx, box.cy + size * 0.05, size, size}, 5, -std::numbers::pi / 2, 0.46);
    } else if (name == "oval") {
        appendEllipse(cr, {box.cx, box.cy, size, size * 0.66});
    } else if (name == "heart") {
        appendHeart(cr, {box.cx, box.cy, size, size * 0.92});
    } else if (name == "diamond") {
        appendPolygon(cr, {box.cx, box.cy, size * 0.72, size}, 4, -std::numbers::pi / 2, 0);
    } else if (name == "crescent") {
        appendCrescent(cr, {box.cx, box.cy, size, size});
    } else if (name == "hexagon") {
        appendPolygon(cr, {box.cx, box.cy, size, size}, 6, -std::numbers::pi / 2, 0);
    } else {
        throw std::invalid_argument("unknown shape \"" + name + "\"");
    }
}

void appendSmoothLoop(cairo_t* cr, const double* points, int count) {
    // Catmull-Rom through the points, as cubic Béziers.
    auto at = [&](int i) {
        // Wraps the index at both ends, as % keeps the sign: with 5 points, -1 becomes 4 and 5
        // becomes 0. The count must be at least 1, being the divisor.
        i = ((i % count) + count) % count;
        return std::pair<double, double>{points[2 * i], points[2 * i + 1]};
    };
    auto [startX, startY] = at(0);
    cairo_move_to(cr, startX, startY);
    for (int i = 0; i < count; ++i) {
        auto [x0, y0] = at(i - 1);
        auto [x1, y1] = at(i);
        auto [x2, y2] = at(i + 1);
        auto [x3, y3] = at(i + 2);
        // Each piece runs from point i to the next and leaves a point in the direction of the line
        // between its neighbours, so the pieces join without a kink.
        cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6, y2 - (y3 - y1) / 6, x2, y2);
    }
    cairo_close_path(cr);
}

void appendSplash(cairo_t* cr, const Box& box, unsigned seed) {
    // A small deterministic generator, so the same seed always gives the same splash.
    unsigned state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    };
    // In units of half the box: a round body with round bulges of different sizes all along its rim,
    // and two loose drops. The circles overlap; painting strokes every outline before filling, which
    // hides the inner ones, so the union shows as one scalloped blot.
    double rx = box.w / 2 * 0.9, ry = box.h / 2 * 0.9, unit = std::min(rx, ry);
    auto circle = [&](double angle, double distance, double radius) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, box.cx + std::cos(angle) * distance * rx, box.cy + std::sin(angle) * distance * ry, radius * unit, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    };
    circle(0, 0, 0.66);
    const int bulges = 9;
    double phase = next() * 2 * std::numbers::pi;
    for (int i = 0; i < bulges; ++i) {
        double angle = phase + (i + 0.3 * (next() - 0.5)) * 2 * std::numbers::pi / bulges;
        double radius = 0.18 + 0.12 * next();
        // A bulge's outer edge lies at 0.92 whatever its radius, and its inner edge at 0.56 or
        // less, inside the body's 0.66, so it is always attached.
        circle(angle, 0.92 - radius, radius);
    }
    // The drops sit on opposite sides. They reach at most 0.95 + 0.1 = 1.05, and the factor 0.9
    // above brings that to 0.945 of half the box, so they stay inside.
    for (int i = 0; i < 2; ++i) circle(phase + (i * 4.5 + 0.5) * 2 * std::numbers::pi / bulges, 0.95, 0.07 + 0.03 * next());
}

}  // namespace assetgen
