/*
 * On the first frame, starts a single eased tween from the position of the marker registered as a
 * layout field.
 */
#include "shell/MoveBtnScript.h"

#include "platform/Tween.h"

namespace sprout {

SPROUT_REGISTER(MoveBtnScript) { type.Field("MoveFromPos", &MoveBtnScript::MoveFromPos); }

void MoveBtnScript::OnFirstFrame() {
    Tween(Object()).MoveFrom(MoveFromPos->Position()).Over(1.0f).WithEase(Ease::OutExpo).Start();
}

}  // namespace sprout
