#pragma once
// A canvas fills the camera's view. Its height is `referenceHeight` canvas units and its width follows
// the screen's aspect; its object's scale maps canvas units to world units. Canvases draw over the
// world pictures, in order of `sortOrder`.
#include "platform/Behaviour.h"
#include "platform/Host.h"

namespace sprout {

class Canvas : public Behaviour {
    SPROUT_COMPONENT(Canvas)
public:
    // Height of the canvas in canvas units.
    float referenceHeight = 1080;
    // Canvases with a higher sort order draw (and take taps) over lower ones.
    int sortOrder = 0;

    // The canvas size in canvas units, as last fitted.
    Vec2 Size() const { return size_; }
    // Fits the canvas to the camera and the screen and places every element when either changed.
    void Fit();
    // Places every element again (after a change of the layout values).
    void Relayout();

    void OnLoad() override;
    void OnEveryFrame() override;

private:
    Vec2 size_{};
    // What the canvas was last fitted to; a change of any of them fits it again.
    ScreenSize fittedScreen_{};
    float fittedCameraSize_ = 0;
    Vec3 fittedCameraPosition_{};
};

}  // namespace sprout
