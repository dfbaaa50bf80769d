#pragma once
// Draws an engine's scene on an SDL renderer. The camera's background colour first, then the world
// pictures by sorting order (tree order among equals), then the canvases by sort order, each with its
// elements in tree order, children after parents. Every picture is a textured polygon placed through
// the object's world transform, so position, rotation and scale all show.
//
// Preparing a frame and rendering it are separate steps: a window skips rendering a frame that shows
// exactly what the last one showed, and on the software renderer (whose target keeps its pixels)
// renders only the parts of the screen where something changed.
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/Host.h"
#include "platform/Math.h"
#include "platform/sdl/PackFiles.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

namespace sprout {

class Engine;
class Image;
class SceneObject;
class SpriteRenderer;
class Text;

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const PackFiles& pack);

    // Works out what the scene shows now; true when that differs from the frame prepared before.
    bool Prepare(const Engine& engine);
    // Renders the prepared frame on the renderer's target; presenting is the caller's.
    void Render();
    // Renders only what changed since the frame rendered before, where the renderer allows it;
    // otherwise the whole frame. Returns the areas rendered (the whole screen when it was all), the
    // only ones a window needs to show again.
    std::vector<SDL_Rect> RenderChanges();
    // A new screen was built: the next frame lets go of the pictures it no longer shows.
    void ScreenLoaded() { releaseUnshown_ = true; }
    // The sprite textures loaded so far.
    const TextureCache& Textures() const { return textures_; }

private:
    // Consecutive triangles of one texture (none: flat colour), or (on the software renderer) one
    // upright rectangle.
    struct Piece {
        SDL_Texture* texture;
        int firstVertex, vertexCount, firstIndex, indexCount;
        bool copy = false;
        bool opaque = false;  // a copy that needs no blending
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        double angle = 0;  // degrees clockwise: a copy turned by a quarter
        SDL_Color tint{};
        SDL_Rect bounds{};  // the pixels it may touch
        bool SameAs(const Piece& other) const;
    };
    struct Frame {
        SDL_Color clear{0, 0, 0, 255};
        ScreenSize screen;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Piece> pieces;
        bool SameAs(const Frame& other) const;
        void Clear();
    };
    // A parallelogram on the screen: pixel corners bottom-left, bottom-right, top-right, top-left, and
    // the part of it (from 0 to 1 on each side) that the picture covers.
    struct Placement {
        Vec2 corners[4];
        float left = 0, right = 1, bottom = 0, top = 1;
        Vec2 At(float s, float t) const;
    };

    // The areas of the screen where two frames differ, joined where they overlap; none for the whole
    // screen (too much changed, or the background or the size did).
    static std::vector<SDL_Rect> ChangedAreas(const Frame& now, const Frame& before);
    // True when two pieces draw the same pixels.
    static bool SamePiece(const Frame& a, const Piece& p, const Frame& b, const Piece& q);
    // Draws the pieces of the prepared frame, all or those that touch `within`.
    void DrawPieces(const SDL_Rect* within);
    // Where a picture lands, or false when it is not drawn.
    static bool PlaceWorldPicture(const Engine& engine, const SceneObject& object, const SpriteRenderer& picture,
                                  Placement& placement);
    static bool PlaceImage(const Engine& engine, const SceneObject& object, const Image& image, Placement& placement);
    // The size a placed picture has when its object (and, on a canvas, each of its parents below the
    // canvas) is at the scale it holds (see HeldScale), as scale tweens and pulses change it; false
    // when none of it is on the screen.
    bool RestSize(const Engine& engine, const SceneObject& object, const Placement& placement, PixelSize& size);
    // The own scale that an object keeps, which its picture is made at; what its scale does around
    // that (a tween, a pulse) is left to the renderer. An object first seen while its scale tweens
    // (a pop-in from nothing) holds scale 1; one whose scale stays put for a while holds that.
    Vec3 HeldScale(const Engine& engine, const SceneObject& object);

    void AddWorldPicture(const Engine& engine, const SceneObject& object, const SpriteRenderer& picture);
    void AddCanvasTree(const Engine& engine, const SceneObject& object, float pixelsPerUnit);
    void AddImage(const Engine& engine, const SceneObject& object, const Image& image);
    void AddText(const Engine& engine, const SceneObject& object, const Text& text, float pixelsPerUnit);
    // The sprite's picture for its placement, or null when none of it is on the screen or it cannot be loaded.
    const TextureCache::Picture* PictureFor(const Engine& engine, const SceneObject& object, const Sprite& sprite,
                                            const Placement& placement);
    // Adds the part of a picture from `left` to `right` and `bottom` to `top` (picture coordinates,
    // 0..1 from the bottom-left).
    void AddRectangle(const TextureCache::Picture& picture, const Placement& placement, float left, float right,
                      float bottom, float top, Color tint);
    // Adds the part of a picture turned by a quarter as one copy, turned.
    void AddQuarterTurned(const TextureCache::Picture& picture, const Placement& placement, float left, float right,
                          float bottom, float top, Color tint);
    // Adds a convex polygon given in picture coordinates, fanned from its first point.
    void AddPolygon(const TextureCache::Picture& picture, const Placement& placement, const std::vector<Vec2>& points,
                    Color tint);

    struct Held {
        Vec3 scale, last;
        double since = 0;  // frame clock when it took the scale it has
        long seenInFrame = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const SceneObject*, Held> held_;  // of the objects the last frame drew
    long prepared_ = 0;                                 // frames prepared
    TextureCache textures_;
    TextPainter texts_;
    Frame frame_, last_;
    std::vector<TextureCache::Request> needed_;
    bool releaseUnshown_ = false;
    std::vector<SDL_Vertex> clipped_;
    // SDL's software renderer misplaces the texture of a large triangle (its arithmetic overflows for
    // big pictures drawn big), so there upright rectangles are copied instead.
    bool copyRectangles_ = false;
    bool rendered_ = false;  // the target holds the frame `last_` was when it was prepared
};

}  // namespace sprout
