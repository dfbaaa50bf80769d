#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {
SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_FRect ToSdl(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Color ToSdl(Rgba c) { return {c.r, c.g, c.b, c.a}; }

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Rectangles cut to the screen, those that overlap joined; many become the one that holds them all.
std::vector<SDL_Rect> MergedAreas(std::vector<SDL_Rect> areas, const SDL_Rect& screen) {
    constexpr size_t kMostAreas = 8;
    std::vector<SDL_Rect> merged;
    for (SDL_Rect a : areas) {
        if (!SDL_IntersectRect(&a, &screen, &a)) continue;
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < merged.size(); ++i)
                if (SDL_HasIntersection(&merged[i], &a)) {
                    SDL_UnionRect(&merged[i], &a, &a);
                    merged.erase(merged.begin() + static_cast<long>(i));
                    joined = true;
                    break;
                }
        }
        merged.push_back(a);
    }
    if (merged.size() > kMostAreas) {
        for (size_t i = 1; i < merged.size(); ++i) SDL_UnionRect(&merged[0], &merged[i], &merged[0]);
        merged.resize(1);
    }
    return merged;
}
}  // namespace

void SceneDrawer::Pictures::Preload(const std::vector<Request>& requests) {
    requests_.clear();
    for (const Request& r : requests) requests_.push_back({r.sprite, r.size});
    textures.Preload(requests_);
}

std::optional<PictureSource::Picture> SceneDrawer::Pictures::Get(const Sprite& sprite, PixelSize size) {
    const TextureCache::Picture* loaded = textures.Get(sprite, size);
    if (!loaded) return std::nullopt;
    const SDL_Color c = loaded->color;
    return Picture{loaded->texture, loaded->size, loaded->opaque, loaded->flat, {c.r, c.g, c.b, c.a}};
}

PictureSource::Picture SceneDrawer::Pictures::Paint(const std::vector<TextRun>& runs, const TextLook& look) {
    const TextPainter::Painted painted = texts.Paint(runs, look);
    Picture picture;
    picture.texture = painted.texture;
    picture.size = {painted.width, painted.height};
    return picture;
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const PackFiles& pack)
    : renderer_(renderer),
      copyRectangles_(IsSoftware(renderer)),
      pictures_(renderer, pack),
      builder_(pictures_, copyRectangles_) {}

SceneDrawer::~SceneDrawer() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

bool SceneDrawer::Prepare(const Engine& engine) {
    std::swap(frame_, last_);
    pictures_.textures.BeginFrame();
    pictures_.texts.EndFrame();
    builder_.Build(engine, frame_);
    // The textures let go may be reused at the same addresses: the frame counts as changed.
    const bool released = releaseUnshown_ && pictures_.textures.ReleaseUnshown();
    releaseUnshown_ = false;
    return released || !(frame_ == last_);
}

void SceneDrawer::Render() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, 255);
    SDL_RenderClear(renderer_);
    DrawPieces(nullptr);
    rendered_ = true;
}

std::vector<SDL_Rect> SceneDrawer::ChangedAreas(const Frame& now, const Frame& before) {
    if (now.clear != before.clear || now.screen.width != before.screen.width ||
        now.screen.height != before.screen.height)
        return {};
    std::vector<SDL_Rect> changed;
    for (size_t i = 0; i < std::max(now.pieces.size(), before.pieces.size()); ++i) {
        const Piece* after = i < now.pieces.size() ? &now.pieces[i] : nullptr;
        const Piece* earlier = i < before.pieces.size() ? &before.pieces[i] : nullptr;
        if (after && earlier && *after == *earlier) continue;
        if (after) changed.push_back(ToSdl(BoundsOf(*after)));
        if (earlier) changed.push_back(ToSdl(BoundsOf(*earlier)));
    }
    const SDL_Rect screen{0, 0, now.screen.width, now.screen.height};
    std::vector<SDL_Rect> areas = MergedAreas(std::move(changed), screen);
    long area = 0;
    for (const SDL_Rect& a : areas) area += static_cast<long>(a.w) * a.h;
    if (area * 10 > static_cast<long>(screen.w) * screen.h * 6) return {};  // most of the screen: all at once
    return areas;
}

std::vector<SDL_Rect> SceneDrawer::RenderChanges() {
    const SDL_Rect screen{0, 0, frame_.screen.width, frame_.screen.height};
    const std::vector<SDL_Rect> areas =
        copyRectangles_ && rendered_ ? ChangedAreas(frame_, last_) : std::vector<SDL_Rect>{};
    if (areas.empty()) {
        Render();
        return {screen};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& a : areas) {
        SDL_RenderSetClipRect(renderer_, &a);
        SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, 255);
        SDL_RenderFillRect(renderer_, &a);
        DrawPieces(&a);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return areas;
}

void SceneDrawer::DrawPieces(const SDL_Rect* within) {
    for (const Piece& piece : frame_.pieces) {
        const SDL_Rect bounds = ToSdl(BoundsOf(piece));
        if (within && !SDL_HasIntersection(&bounds, within)) continue;
        if (auto triangles = std::get_if<Triangles>(&piece)) {
            if (triangles->texture) DrawTexturedTriangles(*triangles, within);
            else DrawBlended(*triangles, 0, triangles->indices.size());
            continue;
        }
        const Copy& copy = std::get<Copy>(piece);
        const SDL_FRect target = ToSdl(copy.target);
        if (!copy.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, copy.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, copy.tint.r, copy.tint.g, copy.tint.b, copy.tint.a);
            SDL_RenderFillRectF(renderer_, &target);
            continue;
        }
        // An opaque picture is copied, not blended: the software renderer's fastest path.
        SDL_SetTextureBlendMode(copy.texture, copy.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(copy.texture, copy.tint.r, copy.tint.g, copy.tint.b);
        SDL_SetTextureAlphaMod(copy.texture, copy.tint.a);
        const SDL_Rect source = ToSdl(copy.source);
        const auto flip = static_cast<SDL_RendererFlip>((copy.mirroredAcross ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (copy.mirroredUpDown ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, copy.texture, &source, &target, copy.angle, nullptr, flip);
    }
}

void SceneDrawer::DrawTexturedTriangles(const Triangles& triangles, const SDL_Rect* within) {
    const std::vector<int>& indices = triangles.indices;
    if (!copyRectangles_) {
        DrawBlended(triangles, 0, indices.size());
        return;
    }
    // The builder fans each convex polygon from its first corner: the triangles that share that
    // corner make one polygon, and no two of its triangles overlap.
    for (size_t first = 0; first + 3 <= indices.size();) {
        size_t end = first + 3;
        while (end + 3 <= indices.size() && indices[end] == indices[first]) end += 3;
        if (!DrawThroughScratch(triangles, first, end, within)) DrawBlended(triangles, first, end);
        first = end;
    }
}

void SceneDrawer::DrawBlended(const Triangles& triangles, size_t first, size_t end) {
    // Flat colours (no texture) blend as the renderer's drawing does; a texture blends too,
    // whatever mode an opaque copy of it left behind.
    if (!triangles.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    else SDL_SetTextureBlendMode(triangles.texture, SDL_BLENDMODE_BLEND);
    vertices_.clear();
    for (const Vertex& v : triangles.vertices)
        vertices_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.texCoord.x, v.texCoord.y}});
    SDL_RenderGeometry(renderer_, triangles.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       triangles.indices.data() + first, static_cast<int>(end - first));
}

bool SceneDrawer::DrawThroughScratch(const Triangles& triangles, size_t first, size_t end, const SDL_Rect* within) {
    const Vertex& corner = triangles.vertices[static_cast<size_t>(triangles.indices[first])];
    const Rgba color = corner.color;
    float left = corner.position.x, right = left, top = corner.position.y, bottom = top;
    for (size_t i = first; i < end; ++i) {
        const Vertex& v = triangles.vertices[static_cast<size_t>(triangles.indices[i])];
        if (v.color != color) return false;  // shades across the polygon: only the renderer blends those
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    // The renderer puts the corners on whole pixels, dropping their fractions, and fills the pixels
    // whose centres lie inside. Moved by whole pixels, the polygon fills the same pixels of the
    // scratch, its corners at positive places (there dropping a fraction is rounding down).
    const SDL_Rect bounds{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                          static_cast<int>(std::ceil(right) - std::floor(left)),
                          static_cast<int>(std::ceil(bottom) - std::floor(top))};
    const SDL_Rect screen{0, 0, frame_.screen.width, frame_.screen.height};
    SDL_Rect area;
    if (!SDL_IntersectRect(&bounds, within ? within : &screen, &area)) return true;  // nothing of it here
    if (bounds.x < 0 || bounds.y < 0) return false;

    if (bounds.w > scratchWidth_ || bounds.h > scratchHeight_) {
        const int width = std::max(bounds.w, scratchWidth_), height = std::max(bounds.h, scratchHeight_);
        SDL_Texture* larger =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!larger) return false;
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = larger;
        scratchWidth_ = width, scratchHeight_ = height;
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        clearRow_.assign(static_cast<size_t>(width), 0);
    }
    // Cleared to transparent row by row from memory: the renderer's own fill writes past the cache,
    // and the next steps would read it all back.
    const SDL_Rect inScratch{area.x - bounds.x, area.y - bounds.y, area.w, area.h};
    for (int y = 0; y < area.h; ++y) {
        const SDL_Rect row{inScratch.x, inScratch.y + y, area.w, 1};
        SDL_UpdateTexture(scratch_, &row, clearRow_.data(), area.w * 4);
    }
    // The drawer draws on the renderer's own target, which keeps its clip rectangle while another
    // target is drawn on.
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) return false;
    SDL_RenderSetClipRect(renderer_, &inScratch);
    // Untinted and unblended, the texture's pixels (ARGB8888, as the scratch) are copied as they are.
    SDL_SetTextureBlendMode(triangles.texture, SDL_BLENDMODE_NONE);
    const float dx = static_cast<float>(bounds.x), dy = static_cast<float>(bounds.y);
    vertices_.clear();
    for (const Vertex& v : triangles.vertices)
        vertices_.push_back({{v.position.x - dx, v.position.y - dy}, {255, 255, 255, 255}, {v.texCoord.x, v.texCoord.y}});
    SDL_RenderGeometry(renderer_, triangles.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       triangles.indices.data() + first, static_cast<int>(end - first));
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureColorMod(scratch_, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(scratch_, color.a);
    SDL_RenderCopy(renderer_, scratch_, &inScratch, &area);
    return true;
}

}  // namespace sprout
