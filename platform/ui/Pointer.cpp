#include "platform/ui/Pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {

namespace {

// A finger that moves more than this share of the screen's height over a scroll view drags it.
constexpr float kDragThreshold = 0.02f;
// Canvas units a scroll view moves per step of the mouse wheel.
constexpr float kWheelStep = 100;

bool Usable(const SceneObject& o) { return o.ActiveInHierarchy() && !o.MarkedForDestruction(); }

bool TakesTaps(const SceneObject& o) {
    if (const auto* image = o.GetComponent<Image>()) return image->enabled && image->takesTaps;
    return o.GetComponent<Button>() || o.GetComponent<ScrollView>() || o.GetComponent<ScrollBar>();
}

// The topmost element of a canvas under `point`: the last one in tree order.
SceneObject* TopElementIn(SceneObject& object, Vec3 point) {
    SceneObject* top = nullptr;
    if (const auto* rect = object.GetComponent<RectTransform>())
        if (TakesTaps(object) && ElementQuad(*rect).Contains(point)) top = &object;
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->MarkedForDestruction()) continue;
        if (SceneObject* hit = TopElementIn(*child, point)) top = hit;
    }
    return top;
}

// The nearest component of type T on `object` or above it.
template <class T>
T* Nearest(SceneObject* object) {
    for (; object; object = object->Parent())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// The share (0..1) of the way along a bar's rectangle, left to right, at a world point.
float AlongBar(const ScrollBar& bar, Vec3 point) {
    WorldQuad quad = ElementQuad(bar.Object().Require<RectTransform>());
    Vec3 axis = quad.corners[1] - quad.corners[0], to = point - quad.corners[0];
    float length2 = axis.x * axis.x + axis.y * axis.y;
    if (length2 == 0) return bar.Value();
    return std::clamp((to.x * axis.x + to.y * axis.y) / length2, 0.0f, 1.0f);
}

// Calls a hook of every component of `object`, each call its own entry into component code.
// Index loop: a hook may add components.
void CallEach(Engine& engine, SceneObject& object, const char* hook, void (Behaviour::*method)()) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Behaviour* c = object.Components()[i].get();
        engine.CallHook(*c, hook, method);
    }
}

}  // namespace

PointerInput::PointerInput(Engine& engine) : engine_(engine) {}

PointerInput::~PointerInput() = default;

void PointerInput::Queue(std::function<void()> action) {
    // The queued work outlives this call; it runs only while this input still exists.
    engine_.QueueInput([alive = std::weak_ptr<void>(life_), action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

void PointerInput::Press(int pointer, Vec2 pixel) {
    Queue([this, pointer, pixel] { Pressed(pointer, pixel); });
}

void PointerInput::Move(int pointer, Vec2 pixel) {
    Queue([this, pointer, pixel] {
        if (auto it = touches_.find(pointer); it != touches_.end()) Moved(it->second, pixel);
    });
}

void PointerInput::Release(int pointer, Vec2 pixel) {
    Queue([this, pointer, pixel] { Released(pointer, pixel); });
}

void PointerInput::Wheel(Vec2 pixel, float steps) {
    Queue([this, pixel, steps] { Wheeled(pixel, steps); });
}

SceneObject* PointerInput::HitAt(Vec2 pixel) const {
    Vec3 point = PixelToWorld(engine_, pixel);
    // Canvases in tree order, and world tap boxes with their sorting order, in tree order.
    std::vector<Canvas*> canvases;
    SceneObject* world = nullptr;
    int worldOrder = 0;
    engine_.ForEachObject([&](SceneObject& o) {
        if (!Usable(o)) return;
        if (auto canvas = o.GetComponent<Canvas>()) canvases.push_back(canvas);
        const auto* box = o.GetComponent<TapBox>();
        if (!box || !box->enabled || !CenteredQuad(o, box->size).Contains(point)) return;
        const auto* picture = o.GetComponent<SpriteRenderer>();
        int order = picture ? picture->sortingOrder : 0;
        if (!world || order >= worldOrder) {
            world = &o;
            worldOrder = order;
        }
    });
    // Higher sort orders first; of equal ones the later canvas is on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (size_t i = 0; i < canvases.size();) {
        size_t end = i;
        while (end < canvases.size() && canvases[end]->sortOrder == canvases[i]->sortOrder) ++end;
        for (size_t j = end; j-- > i;)
            if (SceneObject* hit = TopElementIn(canvases[j]->Object(), point)) return hit;
        i = end;
    }
    return world;
}

void PointerInput::Pressed(int pointer, Vec2 pixel) {
    // A finger that presses while it is still down lost its release: the earlier press ends there,
    // without pressing its button, so nothing goes on counting it as held.
    if (auto lost = touches_.find(pointer); lost != touches_.end()) {
        ObjectRef down = lost->second.down;
        touches_.erase(lost);
        if (SceneObject* object = down.GetOrNull(); object && !object->MarkedForDestruction())
            CallEach(engine_, *object, "OnPointerUp", &Behaviour::OnPointerUp);
    }
    Touch touch;
    touch.start = touch.last = pixel;
    SceneObject* hit = HitAt(pixel);
    if (hit) {
        touch.down = hit;
        CallEach(engine_, *hit, "OnPointerDown", &Behaviour::OnPointerDown);
    }
    if (hit && hit->GetComponent<TapBox>()) {
        CallEach(engine_, *hit, "OnTap", &Behaviour::OnTap);
    } else if (hit) {
        touch.button = Nearest<Button>(hit);
        touch.view = Nearest<ScrollView>(hit);
        touch.bar = Nearest<ScrollBar>(hit);
        if (touch.bar.Alive()) touch.bar->SetValue(AlongBar(*touch.bar, PixelToWorld(engine_, pixel)));
    }
    touches_[pointer] = touch;
}

void PointerInput::Moved(Touch& touch, Vec2 pixel) {
    if (touch.bar.Alive()) {
        touch.bar->SetValue(AlongBar(*touch.bar, PixelToWorld(engine_, pixel)));
        return;
    }
    if (!touch.view.Alive() || !touch.view->content.Alive()) return;
    if (!touch.dragging) {
        float threshold = kDragThreshold * static_cast<float>(engine_.GetHost().Screen().height);
        if (std::hypot(pixel.x - touch.start.x, pixel.y - touch.start.y) <= threshold) return;
        touch.dragging = true;
    }
    // The content follows the finger: the world distance moved, in the units of the content's parent.
    const SceneObject& window = *touch.view->content->Parent();
    Vec3 moved = PixelToWorld(engine_, pixel) - PixelToWorld(engine_, touch.last);
    Vec3 local = InverseScale(Rotate(Inverse(window.Rotation()), moved), window.LossyScale());
    touch.last = pixel;
    touch.view->ScrollBy(-local.x);
}

void PointerInput::Released(int pointer, Vec2 pixel) {
    auto it = touches_.find(pointer);
    if (it == touches_.end()) return;
    Touch touch = it->second;
    touches_.erase(it);
    Moved(touch, pixel);
    if (SceneObject* down = touch.down.GetOrNull(); down && !down->MarkedForDestruction())
        CallEach(engine_, *down, "OnPointerUp", &Behaviour::OnPointerUp);
    if (touch.dragging || !touch.button.Alive()) return;
    if (Nearest<Button>(HitAt(pixel)) == &touch.button.Get()) touch.button->Press();
}

void PointerInput::Wheeled(Vec2 pixel, float steps) {
    if (auto view = Nearest<ScrollView>(HitAt(pixel)); view && view->content.Alive()) view->ScrollBy(steps * kWheelStep);
}

}  // namespace sprout
