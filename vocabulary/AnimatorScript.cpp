#include "vocabulary/AnimatorScript.h"

#include "effects/Animations.h"
#include "kit/ScreenSupport.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"

namespace sprout {

SPROUT_REGISTER(AnimatorScript) {
    type.Field("AllObjects", &AnimatorScript::AllObjects)
        .Field("EnableSound", &AnimatorScript::EnableSound)
        .Operation("AnimateObject", &AnimatorScript::AnimateObject);
}

namespace {

// Seconds between two pictures coming up, and how long each takes to grow to its size.
constexpr double kEntranceInterval = 0.09;
constexpr float kEntranceGrowth = 0.08f;
// How long a tapped picture reacts before it settles.
constexpr double kReaction = 1;

}  // namespace

void AnimatorScript::OnFirstFrame() {
    FindClickPlayer();
    FindEffectsPlayer();
    StartSequence("PopulateObjects", &AnimatorScript::PopulateObjects);
}

// Each arrival restarts the sound, so a quick board plays it as a run of pops, beside a word that a
// child asks for meanwhile.
Sequence AnimatorScript::PopulateObjects() {
    for (const ObjectRef& picture : AllObjects) {
        PlayEffect(EnableSound);
        picture->SetActive(true);
        GrowIn(*picture, kEntranceGrowth);
        co_await WaitSeconds{kEntranceInterval};
    }
}

void AnimatorScript::AnimateObject(ObjectRef picture) {
    StartSequence("StartAnim", &AnimatorScript::StartAnim, picture);
}

// The picture's own button stays off while it reacts, so a second tap on it does nothing; other
// pictures react alongside it.
Sequence AnimatorScript::StartAnim(ObjectRef tapped) {
    tapped->Require<Button>().enabled = false;
    PlayReaction(*tapped);
    SpeakWord(*tapped);
    co_await WaitSeconds{kReaction};
    SceneObject& picture = *tapped;
    picture.Require<Animations>().StopAfterTime(0);
    Tween(picture).ScaleTo({1, 1, 1}).Over(0.5f).WithEase(Ease::Linear).Start();
    picture.SetLocalRotation(Identity());
    picture.Require<Button>().enabled = true;
}

// Grow while rocking, hop, or a shake of the scale, each as likely; the rocking and the hop run until
// the reaction stops them.
void AnimatorScript::PlayReaction(SceneObject& picture) {
    switch (RandomRange(0, 3)) {
        case 0:
            Tween(picture).ScaleTo({1.5f, 1.5f, 1.5f}).Over(0.5f).WithEase(Ease::Linear).Start();
            picture.Require<Animations>().StartWaveAnimation();
            break;
        case 1: picture.Require<Animations>().StartOneJump(); break;
        default: Tween(picture).ShakeScale({0.3f, 0.3f, 0.3f}).Over(1).Start(); break;
    }
}

void AnimatorScript::SpeakWord(const SceneObject& picture) { SayFromPool(WordClips, picture.Name()); }

}  // namespace sprout
