/*
 * Answers a tap on an alphabet picture with one timed run: lock the letters and the picture, move
 * and speak, wait, then undo the motion and unlock. The run returns the picture to the scale
 * recorded on the first frame, so that frame must come before a tap.
 */
#include "lessons/PhonicController.h"

#include "effects/Animations.h"
#include "lessons/Controller_Alphabet.h"
#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sprout {

SPROUT_REGISTER(PhonicController) {
    type.Field("AlphabetController", &PhonicController::AlphabetController)
        .Operation("PhonicAnimation", &PhonicController::PhonicAnimation)
        .Operation("PlayPhonicAudio", &PhonicController::PlayPhonicAudio);
}

void PhonicController::OnFirstFrame() {
    FindClickPlayer();
    InitialScale = Object().LocalScale();
}

// The lookups here tolerate null, so a missing button or controller is skipped and the other one
// is still switched back on.
void PhonicController::OnFault(const std::string&) {
    if (Button* own = Object().GetComponent<Button>()) own->enabled = true;
    SceneObject* controller = AlphabetController.GetOrNull();
    if (Controller_Alphabet* alphabet = controller ? controller->GetComponent<Controller_Alphabet>() : nullptr)
        alphabet->EnableAllButtons();
}

void PhonicController::PhonicAnimation() { StartSequence("PhonicPlay", &PhonicController::PhonicPlay); }

// The picture's own button stays off for the whole run, so a second tap cannot start another.
Sequence PhonicController::PhonicPlay() {
    AlphabetController->Require<Controller_Alphabet>().DisableAllButtons();
    Object().Require<Button>().enabled = false;
    PlayAnimation();
    PlayPhonicAudio();
    // Outlasts the one-second shakes by 0.2 s, so they have ended before the scale is restored.
    co_await WaitSeconds{1.2};
    // The wave or hop stops first, so it cannot work against the return to scale and upright
    // rotation below.
    Object().Require<Animations>().StopAfterTime(0);
    Tween(Object()).ScaleTo(InitialScale).Over(0.5f).WithEase(Ease::Spring).Start();
    Object().SetLocalRotation(Identity());
    Object().Require<Button>().enabled = true;
    AlphabetController->Require<Controller_Alphabet>().EnableAllButtons();
}

// The shakes die away within the run; the wave and the hop go on until the run stops them.
void PhonicController::PlayAnimation() {
    // Draws 0 to 3, each equally likely to be picked if the draw is even; 3 falls to the default,
    // the hop.
    switch (RandomRange(0, 4)) {
        case 0: Object().Require<Animations>().StartWaveAnimation(); break;
        case 1: Tween(Object()).ShakeScale({0.2f, 0.2f, 0.2f}).Over(1).Start(); break;
        case 2: Tween(Object()).ShakePosition({0.1f, 0.1f, 0.1f}).Over(1).Start(); break;
        default: Object().Require<Animations>().StartOneJump(); break;
    }
}

void PhonicController::PlayPhonicAudio() { SayFromPool(PhonicClips, SpriteOf(Object()).name); }

}  // namespace sprout
