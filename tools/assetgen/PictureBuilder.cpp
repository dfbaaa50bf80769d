#include "PictureBuilder.h"

#include "Drawings.h"
#include "EmojiArt.h"
#include "Painter.h"
#include "Scenery.h"
#include "ShapePaths.h"
#include "SvgRender.h"
#include "platform/SvgCheck.h"

#include <cairo-svg.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Layers are placed in a 100 x 100 design square; ink may spill a little beyond it.
constexpr double kDesignMin = -60, kDesignMax = 160;
constexpr double kProbeScale = 8;  // pixels per design unit when measuring the ink
constexpr int kMargin = 3;         // transparent pixels kept round the trimmed ink
// A picture whose emoji art needs clip paths stays a bitmap, drawn this many times its long side so
// that it stays sharp when shown large.
constexpr int kBitmapEnlargement = 3;

Rgba colour(const nlohmann::json& layer, const char* key, const Rgba& fallback) {
    return layer.contains(key) ? Rgba::parse(layer[key].get<std::string>()) : fallback;
}

Box layerBox(const nlohmann::json& layer) {
    double size = layer.value("size", 100.0);
    return {layer.value("x", 50.0), layer.value("y", 50.0), layer.value("w", size), layer.value("h", size)};
}

void paintPlate(cairo_t* cr, const std::string& kind, const Box& box, const Rgba& fill, const Rgba& edge) {
    double rim = std::min(box.w, box.h) * 0.05;
    Box inner{box.cx, box.cy, box.w - 2 * rim, box.h - 2 * rim};
    auto path = [&] {
        if (kind == "round") appendShape(cr, "circle", inner);
        else if (kind == "wide") appendRoundedRect(cr, inner, inner.h / 2);
        else if (kind == "card") appendRoundedRect(cr, inner, std::min(inner.w, inner.h) * 0.14);
        else throw std::invalid_argument("unknown plate \"" + kind + "\"");
    };
    // A white rim with a thin dark edge round a glossy coloured face.
    path();
    paintPath(cr, {Rgba{1, 1, 1, 1}, edge, rim * 1.35, true, false}, inner);
    path();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, rim * 2);
    cairo_stroke(cr);
    path();
    paintPath(cr, {fill, fill, 0, false, true}, inner);
}

unsigned seedOf(const std::string& text) {
    unsigned hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Turns the user space by the layer's `rotate` degrees about its centre.
void rotateLayer(cairo_t* cr, const nlohmann::json& layer, const Box& box) {
    if (double degrees = layer.value("rotate", 0.0); degrees != 0) {
        cairo_translate(cr, box.cx, box.cy);
        cairo_rotate(cr, degrees * std::numbers::pi / 180);
        cairo_translate(cr, -box.cx, -box.cy);
    }
}

void drawLayer(cairo_t* cr, const nlohmann::json& layer, const std::string& id) {
    Box box = layerBox(layer);
    cairo_save(cr);
    rotateLayer(cr, layer, box);
    if (layer.contains("plate")) {
        Rgba fill = colour(layer, "fill", Rgba::parse("#4db5ff"));
        paintPlate(cr, layer["plate"].get<std::string>(), box, fill, colour(layer, "outline", fill.darker(0.55)));
    } else if (layer.contains("emoji")) {
        drawEmoji(cr, layer["emoji"].get<std::string>(), box);
    } else if (layer.contains("text")) {
        Rgba fill = colour(layer, "fill", Rgba{1, 1, 1, 1});
        FillStyle style{fill, colour(layer, "outline", fill.darker(0.6)), layer.value("outlineWidth", box.h * 0.045),
                        layer.value("shadow", true), layer.value("gloss", true)};
        drawText(cr, layer["text"].get<std::string>(), box, style);
    } else if (layer.contains("shape")) {
        Rgba fill = colour(layer, "fill", Rgba::parse("#4db5ff"));
        double size = std::min(box.w, box.h);
        FillStyle style{fill, colour(layer, "outline", fill.darker(0.55)), layer.value("outlineWidth", size * 0.035),
                        layer.value("shadow", true), layer.value("gloss", true)};
        appendShape(cr, layer["shape"].get<std::string>(), box);
        paintPath(cr, style, box);
    } else if (layer.contains("splash")) {
        Rgba fill = Rgba::parse(layer["splash"].get<std::string>());
        Rgba edge = fill.luma() > 0.85 ? Rgba::parse("#8f9bb3") : fill.luma() < 0.15 ? Rgba::parse("#000000") : fill.darker(0.5);
        appendSplash(cr, box, seedOf(id));
        paintPath(cr, {fill, edge, std::min(box.w, box.h) * 0.03, true, true}, box);
    } else if (layer.contains("drawing")) {
        drawDrawing(cr, layer["drawing"].get<std::string>(), box, colour(layer, "tint", Rgba{1, 1, 1, 1}));
    } else {
        cairo_restore(cr);
        throw std::runtime_error("a layer needs one of plate, emoji, text, shape, splash, drawing");
    }
    cairo_restore(cr);
}

// Rows of `count` copies of one emoji, centred, for the pictures that show a number of things.
nlohmann::json groupLayers(const nlohmann::json& group) {
    int count = group.at("count").get<int>();
    static const std::vector<std::vector<int>> rowsFor = {
        {}, {1}, {2}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {3, 3, 3}, {4, 3, 3}};
    if (count < 1 || count > 10) throw std::runtime_error("a group shows 1 to 10 things");
    const std::vector<int>& rows = rowsFor[count];
    int widest = *std::max_element(rows.begin(), rows.end());
    double cell = 100.0 / std::max<size_t>(widest, rows.size());
    nlohmann::json layers = nlohmann::json::array();
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < rows[r]; ++i) {
            nlohmann::json layer = {{"emoji", group.at("emoji")}, {"size", cell * 0.9}};
            layer["x"] = 50 + (i - (rows[r] - 1) / 2.0) * cell;
            layer["y"] = 50 + (r - (rows.size() - 1) / 2.0) * cell;
            layers.push_back(layer);
        }
    }
    return layers;
}

nlohmann::json layersOf(const nlohmann::json& entry) {
    if (entry.contains("layers")) return entry["layers"];
    if (entry.contains("group")) return groupLayers(entry["group"]);
    return nlohmann::json::array({entry});
}

void drawLayers(cairo_t* cr, const nlohmann::json& layers, const std::string& id) {
    for (const auto& layer : layers) drawLayer(cr, layer, id);
}

// Gives every id of an SVG fragment, and every reference to one, the prefix, so that fragments put
// side by side in one document keep their own gradients and clips.
std::string prefixIds(std::string fragment, const std::string& prefix) {
    for (const char* mark : {"id=\"", "url(#", "href=\"#"}) {
        const std::string from = mark;
        for (size_t at = fragment.find(from); at != std::string::npos; at = fragment.find(from, at + from.size() + prefix.size()))
            fragment.insert(at + from.size(), prefix);
    }
    return fragment;
}

// Path data with its numbers to a hundredth of a pixel: cairo writes six decimals, which triples the
// pack's size for nothing the eye can see at any scale the app draws at.
std::string compactPathData(const std::string& fragment) {
    std::string out;
    out.reserve(fragment.size());
    size_t at = 0;
    for (size_t d; (d = fragment.find(" d=\"", at)) != std::string::npos;) {
        const size_t start = d + 4, end = fragment.find('"', start);
        if (end == std::string::npos) break;
        out.append(fragment, at, start - at);
        for (size_t i = start; i < end;) {
            const char c = fragment[i];
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.')) {
                out += c;
                ++i;
                continue;
            }
            size_t next = i + 1;
            while (next < end && (std::isdigit(static_cast<unsigned char>(fragment[next])) || fragment[next] == '.')) ++next;
            char number[32];
            std::snprintf(number, sizeof number, "%.2f", std::strtod(fragment.substr(i, next - i).c_str(), nullptr));
            std::string text = number;
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
            if (text == "-0") text = "0";
            out += text;
            i = next;
        }
        at = end;
    }
    out.append(fragment, at, std::string::npos);
    return out;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// What lies inside the root element of an SVG document that cairo wrote.
std::string svgBody(const std::string& document) {
    size_t root = document.find("<svg"), open = document.find('>', root), close = document.rfind("</svg>");
    if (root == std::string::npos || open == std::string::npos || close == std::string::npos || close < open)
        throw std::runtime_error("cairo wrote no SVG document");
    return document.substr(open + 1, close - open - 1);
}

// What `draw` paints, as the SVG elements cairo's SVG surface writes for it, ids prefixed.
template <class Draw>
std::string vectorSvg(Draw&& draw, int width, int height, const std::string& prefix) {
    std::string document;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendToString, &document, width, height);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    {
        Context cr = newContext(surface);
        draw(cr.get());
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cairo cannot write SVG: ") + cairo_status_to_string(status));
    std::string fragment = compactPathData(svgBody(document));
    // What the app's SVG renderer cannot draw: cairo writes these for bitmaps, clips and groups.
    for (const char* unsupported : {"<image", "<mask", "<use", "<pattern", "<filter", "clip-path="})
        if (fragment.find(unsupported) != std::string::npos)
            throw std::runtime_error(std::string("the drawing needs ") + unsupported + (unsupported[0] == '<' ? ">" : "") +
                                     " in its SVG, which the app cannot draw (draw it without clips, groups or bitmaps)");
    return prefixIds(fragment, prefix);
}

// One layer as SVG elements in the picture's pixel space (`base` maps the design square to it): an
// emoji is its art placed by a transform, anything else is what cairo draws for it.
std::string layerSvg(const nlohmann::json& layer, const std::string& id, const cairo_matrix_t& base, int width,
                     int height, const std::string& prefix) {
    if (!layer.contains("emoji"))
        return vectorSvg(
            [&](cairo_t* cr) {
                cairo_set_matrix(cr, &base);
                drawLayer(cr, layer, id);
            },
            width, height, prefix);
    const std::string emoji = layer["emoji"].get<std::string>();
    const Box box = layerBox(layer);
    cairo_matrix_t m = emojiPlacement(emoji, box);
    if (double degrees = layer.value("rotate", 0.0); degrees != 0) {
        cairo_matrix_t turn;
        cairo_matrix_init_translate(&turn, box.cx, box.cy);
        cairo_matrix_rotate(&turn, degrees * std::numbers::pi / 180);
        cairo_matrix_translate(&turn, -box.cx, -box.cy);
        cairo_matrix_multiply(&m, &m, &turn);
    }
    cairo_matrix_multiply(&m, &m, &base);
    char transform[256];
    std::snprintf(transform, sizeof transform, "<g transform=\"matrix(%.6g %.6g %.6g %.6g %.6g %.6g)\">", m.xx, m.yx, m.xy,
                  m.yy, m.x0, m.y0);
    return prefixIds(transform + emojiArt(emoji).body + "</g>", prefix);
}

// The root element of a picture's SVG, its size in pixels and a view box of the same units.
std::string svgRoot(int width, int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
}

void writeText(const std::string& text, const std::filesystem::path& outFile) {
    std::filesystem::create_directories(outFile.parent_path());
    std::ofstream out(outFile, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + outFile.string());
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& outFile) {
    std::filesystem::create_directories(outFile.parent_path());
    if (cairo_surface_write_to_png(surface, outFile.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + outFile.string());
}

// An opaque picture as an RGB PNG with no row filter, compressed hardest: reversing the filters took
// most of the decoding time of a scene, and without them, at the strongest compression, the file is no
// larger than cairo's filtered one at its default.
void writeOpaquePng(cairo_surface_t* surface, const std::filesystem::path& outFile) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::filesystem::create_directories(outFile.parent_path());
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(outFile.c_str(), "wb"), std::fclose);
    if (!out) throw std::runtime_error("cannot write " + outFile.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // libpng reports a failure by jumping back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + outFile.string());
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = png_byte(source[x] >> 16);
            row[x * 3 + 1] = png_byte(source[x] >> 8);
            row[x * 3 + 2] = png_byte(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + outFile.string());
}

PictureSize buildLayered(const Recipe& recipe, const std::filesystem::path& outFile) {
    nlohmann::json layers = layersOf(recipe.entry);
    // First pass: measure the ink in design units on a generous canvas.
    int probeSide = int((kDesignMax - kDesignMin) * kProbeScale);
    Surface probe = newSurface(probeSide, probeSide);
    {
        Context cr = newContext(probe.get());
        cairo_scale(cr.get(), kProbeScale, kProbeScale);
        cairo_translate(cr.get(), -kDesignMin, -kDesignMin);
        drawLayers(cr.get(), layers, recipe.id);
    }
    PixelRect ink = inkBounds(probe.get());
    if (ink.width == 0) throw std::runtime_error("the picture is blank");
    if (ink.x == 0 || ink.y == 0 || ink.x + ink.width == probeSide || ink.y + ink.height == probeSide)
        throw std::runtime_error("the drawing reaches beyond its canvas");
    double left = ink.x / kProbeScale + kDesignMin, top = ink.y / kProbeScale + kDesignMin;
    double inkW = ink.width / kProbeScale, inkH = ink.height / kProbeScale;
    probe.reset();
    // The picture is the ink at the wanted long side with a transparent margin round it.
    const int longSide = recipe.entry.value("longSide", 264);
    const bool vector = pictureIsVector(recipe);
    const int enlargement = vector ? 1 : kBitmapEnlargement;
    const double scale = (longSide - 2 * kMargin) * enlargement / std::max(inkW, inkH);
    const int margin = kMargin * enlargement;
    const int width = int(std::ceil(inkW * scale)) + 2 * margin, height = int(std::ceil(inkH * scale)) + 2 * margin;
    cairo_matrix_t base;
    cairo_matrix_init_translate(&base, margin, margin);
    cairo_matrix_scale(&base, scale, scale);
    cairo_matrix_translate(&base, -left, -top);
    if (!vector) {
        Surface picture = newSurface(width, height);
        {
            Context cr = newContext(picture.get());
            cairo_set_matrix(cr.get(), &base);
            drawLayers(cr.get(), layers, recipe.id);
        }
        writePng(picture.get(), outFile);
        return {width, height, double(enlargement)};
    }
    std::string svg = svgRoot(width, height);
    for (size_t i = 0; i < layers.size(); ++i)
        svg += layerSvg(layers[i], recipe.id, base, width, height, "l" + std::to_string(i) + "-") + "\n";
    svg += "</svg>\n";
    writeText(svg, outFile);
    return {width, height};
}

PictureSize buildScene(const Recipe& recipe, const std::filesystem::path& outFile) {
    const nlohmann::json size = recipe.entry.value("size", nlohmann::json::array({1920, 1080}));
    int width = size.at(0).get<int>(), height = size.at(1).get<int>();
    // Layers on a scene: the design square spans the height, x = 50 is the middle.
    cairo_matrix_t design;
    cairo_matrix_init_scale(&design, height / 100.0, height / 100.0);
    cairo_matrix_translate(&design, (width * 100.0 / height - 100) / 2, 0);
    const nlohmann::json layers = recipe.entry.value("layers", nlohmann::json::array());
    if (!pictureIsVector(recipe)) {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        {
            Context cr = newContext(surface.get());
            paintScene(cr.get(), width, height, recipe.entry["scene"]);
            cairo_set_matrix(cr.get(), &design);
            drawLayers(cr.get(), layers, recipe.id);
        }
        writeOpaquePng(surface.get(), outFile);
        return {width, height};
    }
    std::string svg = svgRoot(width, height);
    svg += vectorSvg([&](cairo_t* cr) { paintScene(cr, width, height, recipe.entry["scene"]); }, width, height, "s-") + "\n";
    for (size_t i = 0; i < layers.size(); ++i)
        svg += layerSvg(layers[i], recipe.id, design, width, height, "l" + std::to_string(i) + "-") + "\n";
    svg += "</svg>\n";
    writeText(svg, outFile);
    return {width, height};
}

PictureSize copyPicture(const Recipe& recipe, const std::filesystem::path& contentDir, const std::filesystem::path& outFile) {
    std::filesystem::path source = contentDir / recipe.entry["file"].get<std::string>();
    PictureSize size = source.extension() == ".svg" ? readSvgSize(source) : readPngSize(source);
    std::filesystem::create_directories(outFile.parent_path());
    std::filesystem::copy_file(source, outFile, std::filesystem::copy_options::overwrite_existing);
    return size;
}

}  // namespace

bool pictureIsVector(const Recipe& recipe) {
    const nlohmann::json& entry = recipe.entry;
    if (entry.contains("file")) return std::filesystem::path(entry["file"].get<std::string>()).extension() == ".svg";
    // A scene is soft gradients and haze, which a bitmap at its listed size keeps well enough when
    // stretched, while drawing its SVG took a screen's first frame three times as long as decoding
    // its PNG (a PNG larger than the window costs as much again to be made smaller).
    if (entry.contains("scene")) return false;
    const nlohmann::json layers = layersOf(entry);
    for (const auto& layer : layers) {
        const nlohmann::json* emoji = layer.contains("emoji") ? &layer["emoji"] : nullptr;
        if (emoji && emoji->is_string() && emojiArt(emoji->get<std::string>()).clipped) return false;
    }
    return true;
}

PictureSize readSvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::string text(sprout::kLargestSvgBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const sprout::SvgCheck svg = sprout::CheckSvg(text);
    if (!svg.problem.empty())
        throw std::runtime_error(file.string() + (svg.line > 0 ? ":" + std::to_string(svg.line) + ":" : "") + " the SVG " + svg.problem);
    return {int(std::lround(svg.width)), int(std::lround(svg.height))};
}

PictureSize readPngSize(const std::filesystem::path& file) {
    Surface surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": not a readable PNG (" +
                                 cairo_status_to_string(cairo_surface_status(surface.get())) + ")");
    return {cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get())};
}

PictureSize buildPicture(const Recipe& recipe, const std::filesystem::path& contentDir, const std::filesystem::path& outFile) {
    try {
        if (recipe.entry.contains("file")) return copyPicture(recipe, contentDir, outFile);
        if (recipe.entry.contains("scene")) return buildScene(recipe, outFile);
        return buildLayered(recipe, outFile);
    } catch (const std::exception& e) {
        throw std::runtime_error(recipe.origin + ": " + e.what());
    }
}

}  // namespace assetgen
