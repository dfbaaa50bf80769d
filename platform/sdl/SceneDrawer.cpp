#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace sprout {

namespace {
// Texts larger than this many pixels are drawn enlarged rather than painted at full size.
constexpr int kLargestTextPixels = 512;
// An object's own scale that stays the same this long is the one its picture is made at: longer
// than a reaction holds a grown picture, so that a tap does not make its picture again twice.
constexpr double kHeldSeconds = 2;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The whole pixels that a rectangle of the screen touches, with a pixel to spare for filtering.
SDL_Rect Covering(float left, float top, float right, float bottom) {
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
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

// The colour a picture is drawn with: its tint, times its own colour when it has only one.
SDL_Color Tinted(const TextureCache::Picture& picture, Color tint) {
    if (!picture.flat) return ToSdl(tint);
    const SDL_Color c = picture.color;
    return ToSdl({tint.r * c.r / 255, tint.g * c.g / 255, tint.b * c.b / 255, tint.a * c.a / 255});
}

// Calls `visit` for every object under `root` whose whole chain is active, in tree order.
template <class Visit>
void VisitActive(const SceneObject& root, Visit&& visit) {
    for (const auto& child : root.Children()) {
        if (!child->ActiveSelf()) continue;
        if (visit(*child)) VisitActive(*child, visit);
    }
}

bool UnderCanvas(const SceneObject& object) {
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

std::vector<Vec2> Rectangle(float left, float right, float bottom, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// The pie slice of a radial fill: from the centre, starting at `origin` (0 bottom, 1 right, 2 top,
// 3 left) and sweeping clockwise over `amount` of the full turn, to the picture's edge.
std::vector<Vec2> RadialSlice(int origin, float amount) {
    static const float startDegrees[] = {270, 0, 90, 180};
    const float start = startDegrees[origin >= 0 && origin < 4 ? origin : 0];
    const float end = start - 360 * amount;
    auto edgePoint = [](float degrees) {
        float radians = degrees * kPi / 180;
        float c = std::cos(radians), s = std::sin(radians);
        float reach = 0.5f / std::max(std::abs(c), std::abs(s));
        return Vec2{0.5f + c * reach, 0.5f + s * reach};
    };
    std::vector<Vec2> points{{0.5f, 0.5f}, edgePoint(start)};
    // The corners the slice passes (at 45 + 90k degrees), going clockwise.
    for (float corner = 45 + 90 * std::floor((start - 45) / 90); corner > end; corner -= 90)
        if (corner < start) points.push_back(edgePoint(corner));
    points.push_back(edgePoint(end));
    return points;
}

// Cuts a convex polygon to a rectangle of the screen, one edge at a time. Texture coordinates are
// interpolated along the cut edges, which is exact for the affine mapping of a picture.
void ClipTo(std::vector<SDL_Vertex>& polygon, float left, float top, float right, float bottom) {
    auto clipAgainst = [&](auto inside, auto cross) {
        std::vector<SDL_Vertex> out;
        out.reserve(polygon.size() + 2);
        for (size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& a = polygon[i];
            const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
            bool aIn = inside(a.position), bIn = inside(b.position);
            if (aIn) out.push_back(a);
            if (aIn != bIn) {
                float t = cross(a.position, b.position);
                SDL_Vertex v = a;
                v.position = {a.position.x + (b.position.x - a.position.x) * t,
                              a.position.y + (b.position.y - a.position.y) * t};
                v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                               a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
                out.push_back(v);
            }
        }
        polygon.swap(out);
    };
    auto along = [](float from, float to, float edge) { return (edge - from) / (to - from); };
    clipAgainst([&](SDL_FPoint p) { return p.x >= left; },
                [&](SDL_FPoint a, SDL_FPoint b) { return along(a.x, b.x, left); });
    clipAgainst([&](SDL_FPoint p) { return p.x <= right; },
                [&](SDL_FPoint a, SDL_FPoint b) { return along(a.x, b.x, right); });
    clipAgainst([&](SDL_FPoint p) { return p.y >= top; },
                [&](SDL_FPoint a, SDL_FPoint b) { return along(a.y, b.y, top); });
    clipAgainst([&](SDL_FPoint p) { return p.y <= bottom; },
                [&](SDL_FPoint a, SDL_FPoint b) { return along(a.y, b.y, bottom); });
}

// The pixel corners of a world-space quad.
void ToPixels(const Engine& engine, const WorldQuad& quad, Vec2 (&corners)[4]) {
    for (int i = 0; i < 4; ++i) corners[i] = WorldToPixel(engine, quad.corners[i]);
}
}  // namespace

Vec2 SceneDrawer::Placement::At(float s, float t) const {
    float u = left + (right - left) * s, v = bottom + (top - bottom) * t;
    return corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v;
}

bool SceneDrawer::Piece::SameAs(const Piece& other) const {
    return texture == other.texture && firstVertex == other.firstVertex && vertexCount == other.vertexCount &&
           firstIndex == other.firstIndex && indexCount == other.indexCount && copy == other.copy &&
           opaque == other.opaque &&
           std::memcmp(&source, &other.source, sizeof source) == 0 &&
           std::memcmp(&target, &other.target, sizeof target) == 0 && flip == other.flip && angle == other.angle &&
           std::memcmp(&tint, &other.tint, sizeof tint) == 0;
}

bool SceneDrawer::SamePiece(const Frame& a, const Piece& p, const Frame& b, const Piece& q) {
    if (p.texture != q.texture || p.copy != q.copy || p.opaque != q.opaque || p.vertexCount != q.vertexCount ||
        p.indexCount != q.indexCount || !Same(p.tint, q.tint) || p.flip != q.flip || p.angle != q.angle ||
        std::memcmp(&p.source, &q.source, sizeof p.source) != 0 ||
        std::memcmp(&p.target, &q.target, sizeof p.target) != 0)
        return false;
    // Indices count from the piece's first vertex.
    return p.vertexCount == 0 ||
           (std::memcmp(&a.vertices[p.firstVertex], &b.vertices[q.firstVertex], p.vertexCount * sizeof(SDL_Vertex)) == 0 &&
            std::equal(a.indices.begin() + p.firstIndex, a.indices.begin() + p.firstIndex + p.indexCount,
                       b.indices.begin() + q.firstIndex));
}

bool SceneDrawer::Frame::SameAs(const Frame& other) const {
    return std::memcmp(&clear, &other.clear, sizeof clear) == 0 && screen.width == other.screen.width &&
           screen.height == other.screen.height && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||  // memcmp must not be given an empty vector's null data
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0) &&
           indices == other.indices &&
           std::equal(pieces.begin(), pieces.end(), other.pieces.begin(), other.pieces.end(),
                      [](const Piece& a, const Piece& b) { return a.SameAs(b); });
}

void SceneDrawer::Frame::Clear() {
    vertices.clear();
    indices.clear();
    pieces.clear();
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const PackFiles& pack)
    : renderer_(renderer), textures_(renderer, pack), texts_(renderer, pack) {
    SDL_RendererInfo info;
    copyRectangles_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SceneDrawer::Prepare(const Engine& engine) {
    ++prepared_;
    std::swap(frame_, last_);
    frame_.Clear();
    textures_.BeginFrame();
    texts_.EndFrame();
    frame_.screen = engine.GetHost().Screen();
    // Without a camera the scene shows as a default camera at the origin would show it.
    const Camera* camera = engine.MainCamera();
    frame_.clear = ToSdl(camera ? camera->background : Camera().background);

    std::vector<std::pair<const SceneObject*, const SpriteRenderer*>> pictures;
    std::vector<std::pair<const SceneObject*, const Canvas*>> canvases;
    auto collect = [&](const SceneObject& object) {
        if (auto canvas = object.GetComponent<Canvas>(); canvas && !UnderCanvas(object)) {
            canvases.emplace_back(&object, canvas);
            return false;  // its elements are drawn with the canvas
        }
        if (auto picture = object.GetComponent<SpriteRenderer>(); picture && picture->enabled && picture->sprite)
            pictures.emplace_back(&object, picture);
        return true;
    };
    VisitActive(engine.PersistentRoot(), collect);
    VisitActive(engine.ScreenRoot(), collect);
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortOrder < b.second->sortOrder; });

    // Every picture on the screen first, so that those not loaded yet are decoded together.
    needed_.clear();
    Placement placement;
    PixelSize size;
    for (auto [object, picture] : pictures)
        if (PlaceWorldPicture(engine, *object, *picture, placement) && RestSize(engine, *object, placement, size))
            needed_.push_back({picture->sprite, size});
    for (auto [object, canvas] : canvases)
        VisitActive(*object, [&](const SceneObject& element) {
            if (auto image = element.GetComponent<Image>();
                image && PlaceImage(engine, element, *image, placement) && RestSize(engine, element, placement, size))
                needed_.push_back({image->sprite, size});
            return true;
        });
    textures_.Preload(needed_);

    for (auto [object, picture] : pictures) AddWorldPicture(engine, *object, *picture);
    for (auto [object, canvas] : canvases) {
        // Texts are painted at the canvas's own resolution; an element's scale only stretches them.
        float pixelsPerUnit = Distance(WorldToPixel(engine, object->LocalToWorld({0, 1, 0})),
                                       WorldToPixel(engine, object->LocalToWorld({0, 0, 0})));
        AddCanvasTree(engine, *object, pixelsPerUnit);
    }
    std::erase_if(held_, [&](const auto& entry) { return entry.second.seenInFrame != prepared_; });
    // The textures let go may be reused at the same addresses: the frame counts as changed.
    const bool released = releaseUnshown_ && textures_.ReleaseUnshown();
    releaseUnshown_ = false;
    return released || !frame_.SameAs(last_);
}

void SceneDrawer::Render() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, 255);
    SDL_RenderClear(renderer_);
    DrawPieces(nullptr);
    rendered_ = true;
}

std::vector<SDL_Rect> SceneDrawer::ChangedAreas(const Frame& now, const Frame& before) {
    if (!Same(now.clear, before.clear) || now.screen.width != before.screen.width ||
        now.screen.height != before.screen.height)
        return {};
    std::vector<SDL_Rect> changed;
    for (size_t i = 0; i < std::max(now.pieces.size(), before.pieces.size()); ++i) {
        const Piece* after = i < now.pieces.size() ? &now.pieces[i] : nullptr;
        const Piece* earlier = i < before.pieces.size() ? &before.pieces[i] : nullptr;
        if (after && earlier && SamePiece(now, *after, before, *earlier)) continue;
        if (after) changed.push_back(after->bounds);
        if (earlier) changed.push_back(earlier->bounds);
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
    for (const auto& piece : frame_.pieces) {
        if (within && !SDL_HasIntersection(&piece.bounds, within)) continue;
        if (!piece.copy) {
            // Flat colours (no texture) blend as the renderer's drawing does; a texture blends too,
            // whatever mode an opaque copy of it left behind.
            if (!piece.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            else SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, piece.texture, frame_.vertices.data() + piece.firstVertex, piece.vertexCount,
                               frame_.indices.data() + piece.firstIndex, piece.indexCount);
            continue;
        }
        if (!piece.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, piece.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, piece.tint.r, piece.tint.g, piece.tint.b, piece.tint.a);
            SDL_RenderFillRectF(renderer_, &piece.target);
            continue;
        }
        // An opaque picture is copied, not blended: the software renderer's fastest path.
        SDL_SetTextureBlendMode(piece.texture, piece.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(piece.texture, piece.tint.r, piece.tint.g, piece.tint.b);
        SDL_SetTextureAlphaMod(piece.texture, piece.tint.a);
        SDL_RenderCopyExF(renderer_, piece.texture, &piece.source, &piece.target, piece.angle, nullptr, piece.flip);
    }
}

bool SceneDrawer::PlaceWorldPicture(const Engine& engine, const SceneObject& object, const SpriteRenderer& picture,
                                    Placement& placement) {
    placement = {};
    ToPixels(engine, CenteredQuad(object, {picture.sprite->width, picture.sprite->height}), placement.corners);
    return true;
}

bool SceneDrawer::PlaceImage(const Engine& engine, const SceneObject& object, const Image& image, Placement& placement) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!image.enabled || !image.sprite || !rect) return false;
    const Vec2 size = rect->RectSize();
    if (std::clamp(image.fillAmount, 0.0f, 1.0f) <= 0 || size.x <= 0 || size.y <= 0) return false;
    placement = {};
    ToPixels(engine, ElementQuad(*rect), placement.corners);
    if (image.preserveAspect && image.sprite->pixelWidth > 0 && image.sprite->pixelHeight > 0) {
        // The largest rectangle of the picture's proportions inside the element, placed by the pivot.
        float pictureAspect = static_cast<float>(image.sprite->pixelWidth) / image.sprite->pixelHeight;
        float rectAspect = size.x / size.y;
        if (rectAspect > pictureAspect) {
            float share = pictureAspect / rectAspect;
            placement.left = (1 - share) * rect->pivot.x;
            placement.right = placement.left + share;
        } else {
            float share = rectAspect / pictureAspect;
            placement.bottom = (1 - share) * rect->pivot.y;
            placement.top = placement.bottom + share;
        }
    }
    return true;
}

Vec3 SceneDrawer::HeldScale(const Engine& engine, const SceneObject& object) {
    const Vec3 scale = object.LocalScale();
    auto [it, added] = held_.try_emplace(&object);
    Held& held = it->second;
    if (added) {
        held.scale = engine.Tweens().IsRunning(object, TweenKind::Scale) ? Vec3{1, 1, 1} : scale;
        held.last = scale;
        held.since = engine.Clock();
    } else if (held.seenInFrame != prepared_) {
        if (scale != held.last) held.last = scale, held.since = engine.Clock();
        else if (engine.Clock() - held.since >= kHeldSeconds) held.scale = scale;
    }
    held.seenInFrame = prepared_;
    return held.scale;
}

bool SceneDrawer::RestSize(const Engine& engine, const SceneObject& object, const Placement& placement,
                           PixelSize& size) {
    const Vec2 corners[] = {placement.At(0, 0), placement.At(1, 0), placement.At(1, 1), placement.At(0, 1)};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (Vec2 c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    if (right <= 0 || bottom <= 0 || left >= frame_.screen.width || top >= frame_.screen.height) return false;
    // A canvas element grows with its parents too (a popup's panel scaled in from zero): each of them
    // below the canvas stretches it by what its scale does around the scale it holds (nothing held
    // counts as 1).
    auto stretch = [](float now, float kept) { return std::abs(kept) < 1e-3f ? std::abs(now) : std::abs(now / kept); };
    float across = 1, up = 1;
    const bool element = UnderCanvas(object);
    for (const SceneObject* o = &object; o && !o->GetComponent<Canvas>(); o = element ? o->Parent() : nullptr) {
        const Vec3 scale = o->LocalScale(), held = HeldScale(engine, *o);
        across *= stretch(scale.x, held.x);
        up *= stretch(scale.y, held.y);
    }
    if (across < 1e-3f || up < 1e-3f) return false;
    size = {std::max(1, static_cast<int>(std::lround(Distance(corners[0], corners[1]) / across))),
            std::max(1, static_cast<int>(std::lround(Distance(corners[0], corners[3]) / up)))};
    return true;
}

const TextureCache::Picture* SceneDrawer::PictureFor(const Engine& engine, const SceneObject& object,
                                                      const Sprite& sprite, const Placement& placement) {
    PixelSize size;
    return RestSize(engine, object, placement, size) ? textures_.Get(sprite, size) : nullptr;
}

void SceneDrawer::AddWorldPicture(const Engine& engine, const SceneObject& object, const SpriteRenderer& picture) {
    Placement placement;
    if (!PlaceWorldPicture(engine, object, picture, placement)) return;
    if (const TextureCache::Picture* shown = PictureFor(engine, object, *picture.sprite, placement))
        AddRectangle(*shown, placement, 0, 1, 0, 1, picture.color);
}

void SceneDrawer::AddCanvasTree(const Engine& engine, const SceneObject& object, float pixelsPerUnit) {
    VisitActive(object, [&](const SceneObject& element) {
        if (auto image = element.GetComponent<Image>()) AddImage(engine, element, *image);
        if (auto text = element.GetComponent<Text>()) AddText(engine, element, *text, pixelsPerUnit);
        return true;
    });
}

void SceneDrawer::AddImage(const Engine& engine, const SceneObject& object, const Image& image) {
    Placement placement;
    if (!PlaceImage(engine, object, image, placement)) return;
    const TextureCache::Picture* picture = PictureFor(engine, object, *image.sprite, placement);
    if (!picture) return;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const auto& texture = *picture;

    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (image.fillOrigin == 1) AddRectangle(texture, placement, 1 - fill, 1, 0, 1, image.color);
            else AddRectangle(texture, placement, 0, fill, 0, 1, image.color);
            break;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin == 1) AddRectangle(texture, placement, 0, 1, 1 - fill, 1, image.color);
            else AddRectangle(texture, placement, 0, 1, 0, fill, image.color);
            break;
        case Image::FillMethod::Radial:
            if (fill >= 1) AddRectangle(texture, placement, 0, 1, 0, 1, image.color);
            else AddPolygon(texture, placement, RadialSlice(image.fillOrigin, fill), image.color);
            break;
    }
}

void SceneDrawer::AddText(const Engine& engine, const SceneObject& object, const Text& text, float pixelsPerUnit) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!text.enabled || text.content.empty() || !rect || text.fontSize <= 0 || pixelsPerUnit <= 0) return;
    const Vec2 size = rect->RectSize();
    if (size.x <= 0 || size.y <= 0) return;

    TextLook look;
    look.font = text.font;
    look.pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)), 1, kLargestTextPixels);
    look.alignment = text.alignment;
    if (text.outlineWidth > 0) {
        look.outlineColor = text.outlineColor;
        look.outlinePixels = std::max(1, static_cast<int>(std::lround(text.outlineWidth * pixelsPerUnit)));
    }
    TextPainter::Painted painted = texts_.Paint(text.Runs(), look);
    if (!painted.texture) return;

    // The painted text in canvas units, aligned in the element's rectangle and centred vertically.
    const float unitsPerPixel = text.fontSize / look.pixelSize;
    const float width = painted.width * unitsPerPixel, height = painted.height * unitsPerPixel;
    float left = text.alignment == Text::Align::Left    ? 0
                 : text.alignment == Text::Align::Right ? size.x - width
                                                        : (size.x - width) / 2;
    float bottom = (size.y - height) / 2;
    Placement placement;
    ToPixels(engine, ElementQuad(*rect), placement.corners);
    placement.left = left / size.x;
    placement.right = (left + width) / size.x;
    placement.bottom = bottom / size.y;
    placement.top = (bottom + height) / size.y;
    TextureCache::Picture picture{painted.texture, {painted.width, painted.height}};
    AddRectangle(picture, placement, 0, 1, 0, 1, Color{});
}

void SceneDrawer::AddRectangle(const TextureCache::Picture& picture, const Placement& placement, float left,
                               float right, float bottom, float top, Color tint) {
    const Vec2* c = placement.corners;
    constexpr float kTolerance = 1e-3f;
    const bool upright = std::abs(c[0].y - c[1].y) < kTolerance && std::abs(c[0].x - c[3].x) < kTolerance;
    // The software renderer takes triangles that make an upright rectangle for a copy and loses
    // their turn, so a picture turned by a quarter is copied turned instead.
    const bool quarterTurned = std::abs(c[0].x - c[1].x) < kTolerance && std::abs(c[0].y - c[3].y) < kTolerance;
    if (copyRectangles_ && quarterTurned && picture.texture) {
        AddQuarterTurned(picture, placement, left, right, bottom, top, tint);
        return;
    }
    if (!copyRectangles_ || !upright) {
        AddPolygon(picture, placement, Rectangle(left, right, bottom, top), tint);
        return;
    }
    const SDL_Color color = Tinted(picture, tint);
    const int width = picture.size.width, height = picture.size.height;
    if (color.a == 0) return;
    const Vec2 from = placement.At(left, bottom), to = placement.At(right, top);
    Piece piece{picture.texture, 0, 0, 0, 0};
    piece.copy = true;
    piece.opaque = picture.opaque && color.a == 255;
    piece.tint = color;
    piece.source = {static_cast<int>(std::lround(left * width)), static_cast<int>(std::lround((1 - top) * height)),
                    static_cast<int>(std::lround((right - left) * width)),
                    static_cast<int>(std::lround((top - bottom) * height))};
    piece.target = {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
    // Within a pixel of the texture's own size, it is copied one to one, on whole pixels.
    if (picture.texture && std::abs(piece.target.w - piece.source.w) < 1 && std::abs(piece.target.h - piece.source.h) < 1)
        piece.target = {std::round(piece.target.x), std::round(piece.target.y), static_cast<float>(piece.source.w),
                        static_cast<float>(piece.source.h)};
    // A mirrored object shows its picture the other way round.
    piece.flip = static_cast<SDL_RendererFlip>((to.x < from.x ? SDL_FLIP_HORIZONTAL : 0) |
                                               (to.y > from.y ? SDL_FLIP_VERTICAL : 0));
    piece.bounds = Covering(piece.target.x, piece.target.y, piece.target.x + piece.target.w,
                            piece.target.y + piece.target.h);
    if (piece.source.w > 0 && piece.source.h > 0 && piece.target.w > 0 && piece.target.h > 0)
        frame_.pieces.push_back(piece);
}

void SceneDrawer::AddQuarterTurned(const TextureCache::Picture& picture, const Placement& placement, float left,
                                   float right, float bottom, float top, Color tint) {
    const SDL_Color color = Tinted(picture, tint);
    if (color.a == 0) return;
    const Vec2 from = placement.At(left, bottom), across = placement.At(right, bottom), to = placement.At(right, top);
    Piece piece{picture.texture, 0, 0, 0, 0};
    piece.copy = true;
    piece.opaque = picture.opaque && color.a == 255;
    piece.tint = color;
    const int width = picture.size.width, height = picture.size.height;
    piece.source = {static_cast<int>(std::lround(left * width)), static_cast<int>(std::lround((1 - top) * height)),
                    static_cast<int>(std::lround((right - left) * width)),
                    static_cast<int>(std::lround((top - bottom) * height))};
    // The picture's right-hand side points up (a quarter turn to the left) or down; a mirror image
    // (its top to the other side) is the picture flipped across and turned the other way.
    const Vec2 along = across - from, up = to - across;
    const bool mirrored = along.x * up.y - along.y * up.x > 0;
    const float pointing = mirrored ? -along.y : along.y;
    piece.angle = pointing < 0 ? -90 : 90;
    piece.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const float wide = std::abs(along.y), tall = std::abs(up.x);
    const Vec2 centre = (from + to) * 0.5f;
    piece.target = {centre.x - wide / 2, centre.y - tall / 2, wide, tall};
    piece.bounds = Covering(centre.x - tall / 2, centre.y - wide / 2, centre.x + tall / 2, centre.y + wide / 2);
    if (piece.source.w > 0 && piece.source.h > 0 && wide > 0 && tall > 0) frame_.pieces.push_back(piece);
}

void SceneDrawer::AddPolygon(const TextureCache::Picture& picture, const Placement& placement,
                             const std::vector<Vec2>& points, Color tint) {
    if (points.size() < 3) return;
    SDL_Texture* texture = picture.texture;
    const SDL_Color color = Tinted(picture, tint);
    if (color.a == 0) return;
    // Nothing off the screen needs drawing.
    clipped_.clear();
    for (Vec2 p : points) {
        Vec2 at = placement.At(p.x, p.y);
        clipped_.push_back({{at.x, at.y}, color, {p.x, 1 - p.y}});
    }
    ClipTo(clipped_, 0, 0, static_cast<float>(frame_.screen.width), static_cast<float>(frame_.screen.height));
    if (clipped_.size() < 3) return;

    const int first = static_cast<int>(frame_.vertices.size());
    frame_.vertices.insert(frame_.vertices.end(), clipped_.begin(), clipped_.end());
    if (frame_.pieces.empty() || frame_.pieces.back().texture != texture || frame_.pieces.back().copy)
        frame_.pieces.push_back({texture, first, 0, static_cast<int>(frame_.indices.size()), 0});
    Piece& piece = frame_.pieces.back();
    const int base = first - piece.firstVertex;
    const int count = static_cast<int>(clipped_.size());
    for (int i = 1; i + 1 < count; ++i) {
        frame_.indices.push_back(base);
        frame_.indices.push_back(base + i);
        frame_.indices.push_back(base + i + 1);
    }
    piece.vertexCount += count;
    piece.indexCount += 3 * (count - 2);
    float left = clipped_[0].position.x, right = left, top = clipped_[0].position.y, bottom = top;
    for (const SDL_Vertex& v : clipped_) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    const SDL_Rect added = Covering(left, top, right, bottom);
    if (piece.vertexCount == count) piece.bounds = added;
    else SDL_UnionRect(&piece.bounds, &added, &piece.bounds);
}

}  // namespace sprout
