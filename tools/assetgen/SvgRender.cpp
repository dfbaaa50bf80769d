/*
 * Draws SVG text through librsvg, either into a given rectangle of an existing context or onto a
 * new surface of its own, and turns library errors into exceptions.
 */
#include "SvgRender.h"

#include <librsvg/rsvg.h>

#include <stdexcept>

namespace assetgen {

void drawSvg(cairo_t* cr, const std::string& document, double x, double y, double width, double height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (!handle) {
        std::string reason = error ? error->message : "unreadable SVG";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot read the SVG: " + reason);
    }
    const RsvgRectangle viewport{x, y, width, height};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The handle is released before the result is checked, so the throwing path does not leak it.
    // The error is a separate object: its message is copied before it is freed.
    g_object_unref(handle);
    if (!drawn) {
        std::string reason = error ? error->message : "unknown";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot draw the SVG: " + reason);
    }
}

Surface rasterSvg(const std::string& document, int width, int height) {
    Surface surface = newSurface(width, height);
    Context cr = newContext(surface.get());
    drawSvg(cr.get(), document, 0, 0, width, height);
    return surface;
}

}  // namespace assetgen
