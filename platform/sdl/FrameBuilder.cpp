#include "platform/sdl/FrameBuilder.h"

#include <algorithm>
#include <cmath>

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

Rgba ToRgba(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The whole pixels that a rectangle of the screen touches, with a pixel to spare for filtering.
PixelRect Covering(float left, float top, float right, float bottom) {
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// The colour a picture is drawn with: its tint, times its own colour when it has only one.
Rgba Tinted(const PictureSource::Picture& picture, Color tint) {
    if (!picture.flat) return ToRgba(tint);
    const Rgba c = picture.color;
    return ToRgba({tint.r * c.r / 255, tint.g * c.g / 255, tint.b * c.b / 255, tint.a * c.a / 255});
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
void ClipTo(std::vector<Vertex>& polygon, float left, float top, float right, float bottom) {
    auto clipAgainst = [&](auto inside, auto cross) {
        std::vector<Vertex> out;
        out.reserve(polygon.size() + 2);
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& a = polygon[i];
            const Vertex& b = polygon[(i + 1) % polygon.size()];
            bool aIn = inside(a.position), bIn = inside(b.position);
            if (aIn) out.push_back(a);
            if (aIn != bIn) {
                float t = cross(a.position, b.position);
                Vertex v = a;
                v.position = a.position + (b.position - a.position) * t;
                v.texCoord = a.texCoord + (b.texCoord - a.texCoord) * t;
                out.push_back(v);
            }
        }
        polygon.swap(out);
    };
    auto along = [](float from, float to, float edge) { return (edge - from) / (to - from); };
    clipAgainst([&](Vec2 p) { return p.x >= left; }, [&](Vec2 a, Vec2 b) { return along(a.x, b.x, left); });
    clipAgainst([&](Vec2 p) { return p.x <= right; }, [&](Vec2 a, Vec2 b) { return along(a.x, b.x, right); });
    clipAgainst([&](Vec2 p) { return p.y >= top; }, [&](Vec2 a, Vec2 b) { return along(a.y, b.y, top); });
    clipAgainst([&](Vec2 p) { return p.y <= bottom; }, [&](Vec2 a, Vec2 b) { return along(a.y, b.y, bottom); });
}

// The pixel corners of a world-space quad.
void ToPixels(const Engine& engine, const WorldQuad& quad, Vec2 (&corners)[4]) {
    for (int i = 0; i < 4; ++i) corners[i] = WorldToPixel(engine, quad.corners[i]);
}

// The part of a picture from `left` to `right` and `bottom` to `top`, in its texture's pixels.
PixelRect SourceOf(const PictureSource::Picture& picture, float left, float right, float bottom, float top) {
    const int width = picture.size.width, height = picture.size.height;
    return {static_cast<int>(std::lround(left * width)), static_cast<int>(std::lround((1 - top) * height)),
            static_cast<int>(std::lround((right - left) * width)),
            static_cast<int>(std::lround((top - bottom) * height))};
}
}  // namespace

PixelRect BoundsOf(const Piece& piece) {
    return std::visit([](const auto& p) { return p.bounds; }, piece);
}

bool Frame::operator==(const Frame& other) const {
    return clear == other.clear && screen.width == other.screen.width && screen.height == other.screen.height &&
           pieces == other.pieces;
}

Vec2 FrameBuilder::Placement::At(float s, float t) const {
    float u = left + (right - left) * s, v = bottom + (top - bottom) * t;
    return corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v;
}

FrameBuilder::FrameBuilder(PictureSource& pictures, bool copyRectangles)
    : pictures_(pictures), copyRectangles_(copyRectangles) {}

void FrameBuilder::Build(const Engine& engine, Frame& frame) {
    ++built_;
    frame_ = &frame;
    frame.pieces.clear();
    frame.screen = engine.GetHost().Screen();
    // Without a camera the scene shows as a default camera at the origin would show it.
    const Camera* camera = engine.MainCamera();
    frame.clear = ToRgba(camera ? camera->background : Camera().background);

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

    std::vector<Placed> placed;
    for (auto [object, picture] : pictures) {
        Placement placement;
        ToPixels(engine, CenteredQuad(*object, {picture->sprite->width, picture->sprite->height}), placement.corners);
        if (auto size = RestSize(engine, *object, placement))
            placed.push_back(PlacedPicture{object, picture->sprite, picture->color, nullptr, placement, *size});
    }
    for (auto [object, canvas] : canvases) PlaceCanvasTree(engine, *object, placed);

    // Every picture on the screen first, so that those not loaded yet are decoded together.
    needed_.clear();
    for (const Placed& p : placed)
        if (auto picture = std::get_if<PlacedPicture>(&p)) needed_.push_back({picture->sprite, picture->size});
    pictures_.Preload(needed_);

    for (const Placed& p : placed) {
        if (auto picture = std::get_if<PlacedPicture>(&p)) AddPicture(*picture);
        else AddText(engine, std::get<PlacedText>(p));
    }
    std::erase_if(held_, [&](const auto& entry) { return entry.second.seenInFrame != built_; });
    frame_ = nullptr;
}

void FrameBuilder::PlaceCanvasTree(const Engine& engine, const SceneObject& canvas, std::vector<Placed>& placed) {
    // Texts are painted at the canvas's own resolution; an element's scale only stretches them.
    const float pixelsPerUnit = Distance(WorldToPixel(engine, canvas.LocalToWorld({0, 1, 0})),
                                         WorldToPixel(engine, canvas.LocalToWorld({0, 0, 0})));
    VisitActive(canvas, [&](const SceneObject& element) {
        if (auto image = element.GetComponent<Image>())
            if (auto placement = PlaceImage(engine, element, *image))
                if (auto size = RestSize(engine, element, *placement))
                    placed.push_back(PlacedPicture{&element, image->sprite, image->color, image, *placement, *size});
        if (auto text = element.GetComponent<Text>()) placed.push_back(PlacedText{&element, text, pixelsPerUnit});
        return true;
    });
}

std::optional<FrameBuilder::Placement> FrameBuilder::PlaceImage(const Engine& engine, const SceneObject& object,
                                                                const Image& image) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!image.enabled || !image.sprite || !rect) return std::nullopt;
    const Vec2 size = rect->RectSize();
    if (std::clamp(image.fillAmount, 0.0f, 1.0f) <= 0 || size.x <= 0 || size.y <= 0) return std::nullopt;
    Placement placement;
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
    return placement;
}

Vec3 FrameBuilder::HeldScale(const Engine& engine, const SceneObject& object) {
    const Vec3 scale = object.LocalScale();
    auto [it, added] = held_.try_emplace(&object);
    Held& held = it->second;
    if (added) {
        held.scale = engine.Tweens().IsRunning(object, TweenKind::Scale) ? Vec3{1, 1, 1} : scale;
        held.last = scale;
        held.since = engine.Clock();
    } else if (held.seenInFrame != built_) {
        if (scale != held.last) held.last = scale, held.since = engine.Clock();
        else if (engine.Clock() - held.since >= kHeldSeconds) held.scale = scale;
    }
    held.seenInFrame = built_;
    return held.scale;
}

std::optional<PixelSize> FrameBuilder::RestSize(const Engine& engine, const SceneObject& object,
                                                const Placement& placement) {
    const Vec2 corners[] = {placement.At(0, 0), placement.At(1, 0), placement.At(1, 1), placement.At(0, 1)};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (Vec2 c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    if (right <= 0 || bottom <= 0 || left >= frame_->screen.width || top >= frame_->screen.height) return std::nullopt;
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
    if (across < 1e-3f || up < 1e-3f) return std::nullopt;
    return PixelSize{std::max(1, static_cast<int>(std::lround(Distance(corners[0], corners[1]) / across))),
                     std::max(1, static_cast<int>(std::lround(Distance(corners[0], corners[3]) / up)))};
}

void FrameBuilder::AddPicture(const PlacedPicture& placed) {
    const std::optional<PictureSource::Picture> picture = pictures_.Get(*placed.sprite, placed.size);
    if (!picture) return;
    const Placement& placement = placed.placement;
    const Color tint = placed.tint;
    if (!placed.image) {
        AddRectangle(*picture, placement, 0, 1, 0, 1, tint);
        return;
    }
    const Image& image = *placed.image;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (image.fillOrigin == 1) AddRectangle(*picture, placement, 1 - fill, 1, 0, 1, tint);
            else AddRectangle(*picture, placement, 0, fill, 0, 1, tint);
            break;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin == 1) AddRectangle(*picture, placement, 0, 1, 1 - fill, 1, tint);
            else AddRectangle(*picture, placement, 0, 1, 0, fill, tint);
            break;
        case Image::FillMethod::Radial:
            if (fill >= 1) AddRectangle(*picture, placement, 0, 1, 0, 1, tint);
            else AddPolygon(*picture, placement, RadialSlice(image.fillOrigin, fill), tint);
            break;
    }
}

void FrameBuilder::AddText(const Engine& engine, const PlacedText& placed) {
    const Text& text = *placed.text;
    const float pixelsPerUnit = placed.pixelsPerUnit;
    const RectTransform* rect = placed.object->GetComponent<RectTransform>();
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
    const PictureSource::Picture painted = pictures_.Paint(text.Runs(), look);
    if (!painted.texture) return;

    // The painted text in canvas units, aligned in the element's rectangle and centred vertically.
    const float unitsPerPixel = text.fontSize / look.pixelSize;
    const float width = painted.size.width * unitsPerPixel, height = painted.size.height * unitsPerPixel;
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
    AddRectangle(painted, placement, 0, 1, 0, 1, Color{});
}

void FrameBuilder::AddRectangle(const PictureSource::Picture& picture, const Placement& placement, float left,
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
    const Rgba color = Tinted(picture, tint);
    if (color.a == 0) return;
    const Vec2 from = placement.At(left, bottom), to = placement.At(right, top);
    Copy copy;
    copy.texture = picture.texture;
    copy.opaque = picture.opaque && color.a == 255;
    copy.tint = color;
    copy.source = SourceOf(picture, left, right, bottom, top);
    copy.target = {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
    // Within a pixel of the texture's own size, it is copied one to one, on whole pixels.
    if (picture.texture && std::abs(copy.target.w - copy.source.w) < 1 && std::abs(copy.target.h - copy.source.h) < 1)
        copy.target = {std::round(copy.target.x), std::round(copy.target.y), static_cast<float>(copy.source.w),
                       static_cast<float>(copy.source.h)};
    // A mirrored object shows its picture the other way round.
    copy.mirroredAcross = to.x < from.x;
    copy.mirroredUpDown = to.y > from.y;
    copy.bounds = Covering(copy.target.x, copy.target.y, copy.target.x + copy.target.w, copy.target.y + copy.target.h);
    if (copy.source.w > 0 && copy.source.h > 0 && copy.target.w > 0 && copy.target.h > 0)
        frame_->pieces.push_back(std::move(copy));
}

void FrameBuilder::AddQuarterTurned(const PictureSource::Picture& picture, const Placement& placement, float left,
                                    float right, float bottom, float top, Color tint) {
    const Rgba color = Tinted(picture, tint);
    if (color.a == 0) return;
    const Vec2 from = placement.At(left, bottom), across = placement.At(right, bottom), to = placement.At(right, top);
    Copy copy;
    copy.texture = picture.texture;
    copy.opaque = picture.opaque && color.a == 255;
    copy.tint = color;
    copy.source = SourceOf(picture, left, right, bottom, top);
    // The picture's right-hand side points up (a quarter turn to the left) or down; a mirror image
    // (its top to the other side) is the picture flipped across and turned the other way.
    const Vec2 along = across - from, up = to - across;
    const bool mirrored = along.x * up.y - along.y * up.x > 0;
    const float pointing = mirrored ? -along.y : along.y;
    copy.angle = pointing < 0 ? -90 : 90;
    copy.mirroredAcross = mirrored;
    const float wide = std::abs(along.y), tall = std::abs(up.x);
    const Vec2 centre = (from + to) * 0.5f;
    copy.target = {centre.x - wide / 2, centre.y - tall / 2, wide, tall};
    copy.bounds = Covering(centre.x - tall / 2, centre.y - wide / 2, centre.x + tall / 2, centre.y + wide / 2);
    if (copy.source.w > 0 && copy.source.h > 0 && wide > 0 && tall > 0) frame_->pieces.push_back(std::move(copy));
}

void FrameBuilder::AddPolygon(const PictureSource::Picture& picture, const Placement& placement,
                              const std::vector<Vec2>& points, Color tint) {
    if (points.size() < 3) return;
    const Rgba color = Tinted(picture, tint);
    if (color.a == 0) return;
    // Nothing off the screen needs drawing.
    clipped_.clear();
    for (Vec2 p : points) clipped_.push_back({placement.At(p.x, p.y), color, {p.x, 1 - p.y}});
    ClipTo(clipped_, 0, 0, static_cast<float>(frame_->screen.width), static_cast<float>(frame_->screen.height));
    if (clipped_.size() < 3) return;

    float left = clipped_[0].position.x, right = left, top = clipped_[0].position.y, bottom = top;
    for (const Vertex& v : clipped_) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    const PixelRect added = Covering(left, top, right, bottom);
    // Consecutive polygons of one texture are drawn together.
    auto& pieces = frame_->pieces;
    Triangles* joined = pieces.empty() ? nullptr : std::get_if<Triangles>(&pieces.back());
    if (joined && joined->texture == picture.texture) {
        joined->bounds = Union(joined->bounds, added);
    } else {
        pieces.push_back(Triangles{picture.texture, {}, {}, added});
        joined = &std::get<Triangles>(pieces.back());
    }
    const int base = static_cast<int>(joined->vertices.size());
    const int count = static_cast<int>(clipped_.size());
    joined->vertices.insert(joined->vertices.end(), clipped_.begin(), clipped_.end());
    for (int i = 1; i + 1 < count; ++i) joined->indices.insert(joined->indices.end(), {base, base + i, base + i + 1});
}

}  // namespace sprout
