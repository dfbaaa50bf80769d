#pragma once
// Draws an engine's scene on an SDL renderer, as its FrameBuilder makes it into pieces.
//
// Preparing a frame and rendering it are separate steps: a window skips rendering a frame that shows
// exactly what the last one showed, and on the software renderer (whose target keeps its pixels)
// renders only the parts of the screen where something changed.
#include <vector>

#include <SDL.h>

#include "platform/sdl/FrameBuilder.h"
#include "platform/sdl/PackFiles.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

namespace sprout {

class Engine;

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const PackFiles& pack);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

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
    // The next frame that has several pictures to decode waits only for the largest (its
    // background), which may have been read ahead; the others are drawn as they arrive.
    void ShowLargestPictureFirst(std::unique_ptr<ReadAhead> readAhead) {
        pictures_.textures.UseReadAhead(std::move(readAhead));
        pictures_.textures.ShowLargestFirst();
    }
    // The sprite textures loaded so far.
    const TextureCache& Textures() const { return pictures_.textures; }

private:
    // The sprite textures and painted texts of this renderer, as the builder asks for them.
    class Pictures : public PictureSource {
    public:
        Pictures(SDL_Renderer* renderer, const PackFiles& pack) : textures(renderer, pack), texts(renderer, pack) {}
        void Preload(const std::vector<Request>& requests) override;
        std::optional<Picture> Get(const Sprite& sprite, PixelSize size) override;
        Picture Paint(const std::vector<TextRun>& runs, const TextLook& look) override;

        TextureCache textures;
        TextPainter texts;

    private:
        std::vector<TextureCache::Request> requests_;
    };

    // The areas of the screen where two frames differ, joined where they overlap; none for the whole
    // screen (too much changed, or the background or the size did).
    static std::vector<SDL_Rect> ChangedAreas(const Frame& now, const Frame& before);
    // Draws the pieces of the prepared frame, all or those that touch `within`.
    void DrawPieces(const SDL_Rect* within);
    // Draws textured triangles blended on the target, each convex polygon of them through the scratch
    // texture where that works (see scratch_), the rest directly.
    void DrawTexturedTriangles(const Triangles& triangles, const SDL_Rect* within);
    // Draws the triangles of `indices` from `first` to `end` blended straight onto the target.
    void DrawBlended(const Triangles& triangles, size_t first, size_t end);
    // Draws one convex polygon (triangles `first` to `end`) copied into the scratch texture and
    // blended from there onto the target; false, drawing nothing, when its corners differ in colour
    // or the scratch cannot be had.
    bool DrawThroughScratch(const Triangles& triangles, size_t first, size_t end, const SDL_Rect* within);

    SDL_Renderer* renderer_;
    // SDL's software renderer misplaces the texture of a large triangle (its arithmetic overflows for
    // big pictures drawn big), so there upright rectangles are copied instead.
    bool copyRectangles_;
    Pictures pictures_;
    FrameBuilder builder_;
    Frame frame_, last_;
    bool releaseUnshown_ = false;
    std::vector<SDL_Vertex> vertices_;  // of the triangles being drawn
    // The software renderer blends a textured triangle pixel by pixel through its general converter,
    // but copies one fast when nothing is blended or tinted and the formats match. There a turned
    // picture is copied into this target texture first (its pixels, alpha included), then blended
    // onto the screen with its tint as one upright copy, the renderer's optimised blit. Grown as
    // needed; null until then, and elsewhere.
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    std::vector<Uint32> clearRow_;  // a transparent row as wide as the scratch
    bool rendered_ = false;             // the target holds the frame `last_` was when it was prepared
};

}  // namespace sprout
