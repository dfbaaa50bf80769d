#include "lessons/PhonicController_Number.h"

#include "kit/LockableLesson.h"
#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Fault.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(PhonicController_Number) {
    type.Field("PhonicText", &PhonicController_Number::PhonicText)
        .Field("NumberController", &PhonicController_Number::NumberController)
        .Operation("PhonicAnimation", &PhonicController_Number::PhonicAnimation)
        .Operation("PlayPhonicName", &PhonicController_Number::PlayPhonicName);
}

namespace {

// The name the centre picture goes by; a swap hands it to the tapped picture.
const char* const kCentreName = "CenterPhonic";
// The scales of a picture in the centre slot and in a side slot.
constexpr Vec3 kCentreScale{1.4f, 1.4f, 1.4f};
constexpr Vec3 kSideScale{1, 1, 1};
constexpr float kSwapSeconds = 0.5f;

}  // namespace

void PhonicController_Number::OnFirstFrame() { FindClickPlayer(); }

// Whatever another component wrote into the name text, it names the centre picture again this frame.
void PhonicController_Number::OnEveryFrame() {
    CenterPhonic = Find(kCentreName);
    currentPlace = Object().Position();
    SceneObject* centre = CenterPhonic.GetOrNull();
    const Image* image = centre ? centre->GetComponent<Image>() : nullptr;
    if (!image || !image->sprite) return;
    PhonicText->Require<Text>().content = Capitalised(image->sprite->name);
}

void PhonicController_Number::OnFault(const std::string& operation) {
    if (operation != "PhonicAnimation" || !locked_) return;
    locked_ = false;
    UnlockScreen();
}

// Tapping the centre picture itself moves it to where it is and shakes it; of its two scale
// requests the later one (the centre's scale) is the one that runs.
void PhonicController_Number::PhonicAnimation() {
    Log("Called");
    // Where the picture is now: on the frame after a resize the lesson has moved it since the
    // every-frame code last looked.
    currentPlace = Object().Position();
    LockScreen();
    locked_ = true;
    PlayPhonicName();
    if (Object().Name() == kCentreName) PlayAnimation();
    PopIn(*PhonicText);
    SceneObject& centre = *CenterPhonic;
    Tween(centre).MoveTo(currentPlace).Over(kSwapSeconds).WithEase(Ease::Spring).Start();
    Tween(centre).ScaleTo(kSideScale).Over(kSwapSeconds).WithEase(Ease::Spring).Start();
    Tween(Object()).MoveTo(centre.Position()).Over(kSwapSeconds).WithEase(Ease::Spring).Start();
    Tween(Object()).ScaleTo(kCentreScale).Over(kSwapSeconds).WithEase(Ease::Spring).Start();
    centre.SetName(Object().Name());
    Object().SetName(kCentreName);
    locked_ = false;
    UnlockScreen();
}

void PhonicController_Number::PlayPhonicName() { SayFromPool(NumberPhonicClips, SpriteOf(Object()).name); }

void PhonicController_Number::PlayAnimation() {
    if (RandomRange(0, 2) == 0) Tween(Object()).ShakePosition({0.1f, 0.1f, 0.1f}).Over(1).Start();
    else Tween(Object()).ShakeScale({0.2f, 0.2f, 0.2f}).Over(1).Start();
}

// Looked up at every lock and unlock, so the swap works for whichever lesson the controller runs.
LockableLesson& PhonicController_Number::Lesson() const {
    if (LockableLesson* lesson = NumberController->GetComponent<LockableLesson>()) return *lesson;
    throw Fault("\"" + NumberController->Path() + "\" runs no lesson to lock");
}

void PhonicController_Number::LockScreen() { Lesson().LockForChange(); }

void PhonicController_Number::UnlockScreen() { Lesson().UnlockAfterChange(); }

}  // namespace sprout
