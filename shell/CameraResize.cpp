#include "shell/CameraResize.h"

#include <cmath>

#include "kit/ScreenSupport.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/NumberText.h"

namespace sprout {

namespace {
constexpr float kSquarestWide = 1.34f;  // up to here a screen counts as square
constexpr float kSquareSize = 7;
constexpr float kWideSize = 5.5f;

// Two decimals, halves to even (the default rounding mode).
double RoundToHundredths(double value) { return std::nearbyint(value * 100.0) / 100.0; }
}  // namespace

SPROUT_REGISTER(CameraResize) {}

// The division is done in 32 bits and only the rounding in 64, which decides the boundary cases:
// 1345 x 1000 gives a quotient slightly above 1.345 and so 1.35.
void CameraResize::OnFirstFrame() {
    ScreenSize screen = GetEngine().GetHost().Screen();
    float quotient = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    aspect = static_cast<float>(RoundToHundredths(static_cast<double>(quotient)));
    Log(ShortestText(aspect));

    Camera* camera = GetEngine().MainCamera();
    if (!camera) throw Fault("the screen has no camera");
    if (aspect <= kSquarestWide) {
        camera->orthographicSize = kSquareSize;
    } else {
        Log("eLSE");
        camera->orthographicSize = kWideSize;
    }
    // Canvases follow the camera now rather than on their next frame, so that what starts later in
    // this frame (a slide-in from a marker) starts from the places the screen will show.
    GetEngine().ForEachObject([](SceneObject& object) {
        if (auto canvas = object.GetComponent<Canvas>(); canvas && object.ActiveInHierarchy()) canvas->Fit();
    });
}

}  // namespace sprout
