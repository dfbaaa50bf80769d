/*
 * Keeps a canvas matched to the camera's view. Loading and every frame both go through `Fit`,
 * which returns early while screen and camera are unchanged; otherwise it sets the size, scale and
 * position and then calls `Relayout` to place the elements inside.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/ScrollView.h"

namespace sprout {

SPROUT_REGISTER(Canvas) {
    type.Field("referenceHeight", &Canvas::referenceHeight).Within(1, kLargestLayoutNumber).Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnLoad() { Fit(); }

void Canvas::OnEveryFrame() { Fit(); }

void Canvas::Fit() {
    // Written as a negation so that NaN is refused too.
    if (!(referenceHeight > 0)) throw Fault("a canvas needs a positive reference height");
    const Engine& engine = GetEngine();
    ScreenSize screen = engine.GetHost().Screen();
    CameraView view = MainCameraView(engine);
    float cameraSize = view.halfHeight;
    Vec3 cameraPosition = view.center;
    if (screen.width == fittedScreen_.width && screen.height == fittedScreen_.height && cameraSize == fittedCameraSize_ &&
        cameraPosition == fittedCameraPosition_)
        return;
    fittedScreen_ = screen;
    fittedCameraSize_ = cameraSize;
    fittedCameraPosition_ = cameraPosition;

    float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    size_ = {referenceHeight * aspect, referenceHeight};
    SceneObject& object = Object();
    // With a half height of 5 and a reference height of 1080, a canvas unit is 10 / 1080, about
    // 0.0093 world units.
    float unit = 2 * cameraSize / referenceHeight;  // world units per canvas unit
    // The parent's scale is taken out so that the canvas ends up at `unit` in the world.
    Vec3 parentScale = object.Parent() ? object.Parent()->LossyScale() : Vec3{1, 1, 1};
    object.SetLocalScale(InverseScale({unit, unit, unit}, parentScale));
    object.SetPosition({cameraPosition.x, cameraPosition.y, object.Position().z});
    Relayout();
}

void Canvas::Relayout() {
    PlaceChildElements(Object(), size_, {0.5f, 0.5f});
    // A scroll view keeps its position from 0 to 1 when its content or view changed size.
    std::function<void(SceneObject&)> keepScroll = [&](SceneObject& o) {
        if (auto view = o.GetComponent<ScrollView>()) view->Refresh();
        for (const auto& child : o.Children()) keepScroll(*child);
    };
    // Runs after the placing, since a scroll view works out its range from the new rectangle
    // sizes.
    keepScroll(Object());
}

}  // namespace sprout
