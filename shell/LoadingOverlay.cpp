#include "shell/LoadingOverlay.h"

#include "platform/Engine.h"

namespace sprout {

SPROUT_REGISTER(LoadingOverlay) {}

void LoadingOverlay::OnFirstFrame() {
    Object().SetActive(false);
}

void LoadingOverlay::OnEveryFrame() {
    long frame = GetEngine().FrameNumber();
    // Hidden objects get no frames: a gap means it was hidden and has just been shown again.
    if (lastSeenFrame_ != frame - 1) shownFrame_ = frame;
    lastSeenFrame_ = frame;
    if (frame > shownFrame_) Object().SetActive(false);
}

}  // namespace sprout
