#pragma once
// Turns an engine's scene into the pieces of a frame: the camera's background colour first, then the
// world pictures by sorting order (tree order among equals), then the canvases by sort order, each
// with its elements in tree order, children after parents. Every picture is a textured polygon
// placed through the object's world transform, so position, rotation and scale all show.
//
// It draws nothing itself: the textures come from a PictureSource, and a frame is plain data that a
// renderer draws and compares with the frame before.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Host.h"
#include "platform/Math.h"
#include "platform/sdl/PixelSize.h"
#include "platform/sdl/TextPainter.h"

struct SDL_Texture;

namespace sprout {

class Engine;
class Image;
class SceneObject;
class SpriteRenderer;
struct Sprite;

// A colour in bytes, as the renderer takes it.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A rectangle of whole pixels, from its top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle of the screen in fractions of pixels, from its top-left corner.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A corner of a triangle: where on the screen, its colour, and where in the texture (0..1 from the top-left).
struct Vertex {
    Vec2 position;
    Rgba color;
    Vec2 texCoord;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// Triangles of one texture (none: flat colour), fanned from the convex polygons added one after another.
struct Triangles {
    SDL_Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    PixelRect bounds;  // the pixels it may touch
    friend bool operator==(const Triangles&, const Triangles&) = default;
};

// One upright rectangle of a texture copied to the screen (no texture: filled with the tint),
// possibly mirrored or turned by a quarter.
struct Copy {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // needs no blending
    PixelRect source;
    ScreenRect target;
    bool mirroredAcross = false, mirroredUpDown = false;
    double angle = 0;  // degrees clockwise
    Rgba tint;
    PixelRect bounds;  // the pixels it may touch
    friend bool operator==(const Copy&, const Copy&) = default;
};

// What a frame draws, in order; two equal pieces draw the same pixels.
using Piece = std::variant<Triangles, Copy>;

// The pixels a piece may touch.
PixelRect BoundsOf(const Piece& piece);

// One frame's picture.
struct Frame {
    Rgba clear;
    ScreenSize screen;
    std::vector<Piece> pieces;
    // True when both show the same pixels the same way.
    bool operator==(const Frame& other) const;
};

// Where a frame's textures come from.
class PictureSource {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: flat colour
        PixelSize size;                  // of the texture
        bool opaque = false;             // no pixel lets the background through
        bool flat = false;               // every pixel is `color`
        Rgba color;
    };
    // A sprite and the size it is drawn at, when its object is at its own rest scale.
    struct Request {
        const Sprite* sprite;
        PixelSize size;
    };
    virtual ~PictureSource() = default;
    // Loads the pictures a frame will ask for, together.
    virtual void Preload(const std::vector<Request>& requests) = 0;
    // A sprite's picture at a size, or nothing when it cannot be loaded.
    virtual std::optional<Picture> Get(const Sprite& sprite, PixelSize size) = 0;
    // A text painted in a look; its texture is null when there is nothing to show.
    virtual Picture Paint(const std::vector<TextRun>& runs, const TextLook& look) = 0;
};

class FrameBuilder {
public:
    // Rectangles become upright copies where `copyRectangles` (a renderer whose triangles misplace
    // large textures), triangles otherwise.
    FrameBuilder(PictureSource& pictures, bool copyRectangles);

    // Works out what the scene shows now.
    void Build(const Engine& engine, Frame& frame);

private:
    // A parallelogram on the screen: pixel corners bottom-left, bottom-right, top-right, top-left, and
    // the part of it (from 0 to 1 on each side) that the picture covers.
    struct Placement {
        Vec2 corners[4];
        float left = 0, right = 1, bottom = 0, top = 1;
        Vec2 At(float s, float t) const;
    };
    // A sprite placed on the screen at the size its picture is made at.
    struct PlacedPicture {
        const SceneObject* object;
        const Sprite* sprite;
        Color tint;
        const Image* image;  // null: a world picture, drawn whole
        Placement placement;
        PixelSize size;
    };
    struct PlacedText {
        const SceneObject* object;
        const Text* text;
        float pixelsPerUnit;
    };
    using Placed = std::variant<PlacedPicture, PlacedText>;

    // Where an image lands, or nothing when it is not drawn.
    static std::optional<Placement> PlaceImage(const Engine& engine, const SceneObject& object, const Image& image);
    // The size a placed picture has when its object (and, on a canvas, each of its parents below the
    // canvas) is at the scale it holds (see HeldScale), as scale tweens and pulses change it; nothing
    // when none of it is on the screen.
    std::optional<PixelSize> RestSize(const Engine& engine, const SceneObject& object, const Placement& placement);
    // The own scale that an object keeps, which its picture is made at; what its scale does around
    // that (a tween, a pulse) is left to the renderer. An object first seen while its scale tweens
    // (a pop-in from nothing) holds scale 1; one whose scale stays put for a while holds that.
    Vec3 HeldScale(const Engine& engine, const SceneObject& object);
    // Places what a canvas's elements show, in tree order.
    void PlaceCanvasTree(const Engine& engine, const SceneObject& canvas, std::vector<Placed>& placed);

    void AddPicture(const PlacedPicture& placed);
    void AddText(const Engine& engine, const PlacedText& placed);
    // Adds the part of a picture from `left` to `right` and `bottom` to `top` (picture coordinates,
    // 0..1 from the bottom-left).
    void AddRectangle(const PictureSource::Picture& picture, const Placement& placement, float left, float right,
                      float bottom, float top, Color tint);
    // Adds the part of a picture turned by a quarter as one copy, turned.
    void AddQuarterTurned(const PictureSource::Picture& picture, const Placement& placement, float left, float right,
                          float bottom, float top, Color tint);
    // Adds a convex polygon given in picture coordinates, fanned from its first point.
    void AddPolygon(const PictureSource::Picture& picture, const Placement& placement,
                    const std::vector<Vec2>& points, Color tint);

    struct Held {
        Vec3 scale, last;
        double since = 0;  // frame clock when it took the scale it has
        long seenInFrame = 0;
    };

    PictureSource& pictures_;
    bool copyRectangles_;
    Frame* frame_ = nullptr;                             // the one being built
    std::unordered_map<const SceneObject*, Held> held_;  // of the objects the last frame drew
    long built_ = 0;                                     // frames built
    std::vector<PictureSource::Request> needed_;
    std::vector<Vertex> clipped_;
};

}  // namespace sprout
