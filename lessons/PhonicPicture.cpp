#include "lessons/PhonicPicture.h"

#include "effects/Animations.h"
#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Fault.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"

namespace sprout {

namespace {
// How long a tap keeps the picture's own button off.
constexpr double kRunSeconds = 1.5;
}  // namespace

void PhonicPicture::OnFirstFrame() {
    FindClickPlayer();
    restPosition = Object().Position();
}

void PhonicPicture::OnFault(const std::string&) {
    if (Button* own = Object().GetComponent<Button>()) own->enabled = true;
}

void PhonicPicture::PhonicAnimation() { StartSequence("PhonicPlay", &PhonicPicture::PhonicPlay); }

// Only the picture's own button is switched: the lesson's buttons stay as they are.
Sequence PhonicPicture::PhonicPlay() {
    Object().Require<Button>().enabled = false;
    PlayAnimation();
    PlayPhonicSound();
    co_await WaitSeconds{kRunSeconds};
    Object().Require<Animations>().StopAfterTime(0);
    Object().Require<Button>().enabled = true;
}

// The shakes die away after a second; the wave goes on until the run stops it.
void PhonicPicture::PlayAnimation() {
    switch (RandomRange(0, 3)) {
        case 0: Object().Require<Animations>().StartWaveAnimation(); break;
        case 1: Tween(Object()).ShakeScale({0.2f, 0.2f, 0.2f}).Over(1).Start(); break;
        default: Tween(Object()).ShakePosition({0.2f, 0.2f, 0.2f}).Over(1).Start(); break;
    }
}

void PhonicPicture::PlayPhonicSound() { SayFromPool(*clips_, SpriteOf(Object()).name); }

void PhonicPicture::ResetPhonic() {
    Object().Require<Animations>().StopAfterTime(0);
    StopTweens(Object());
    Object().SetLocalRotation(Identity());
    SceneObject* parent = Object().Parent();
    if (!parent) throw Fault("\"" + Object().Path() + "\" has no parent to send back");
    Tween(*parent).MoveTo(restPosition).Over(0.5f).WithEase(Ease::Spring).Start();
    Tween(*parent).ScaleTo({0, 0, 0}).Over(0.5f).WithEase(Ease::Spring).Start();
}

}  // namespace sprout
