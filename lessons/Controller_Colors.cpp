#include "lessons/Controller_Colors.h"

#include <algorithm>

#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Controller_Colors) {
    type.Field("ColorImage", &Controller_Colors::ColorImage)
        .Field("AllBtns", &Controller_Colors::AllBtns)
        .Field("ColorText", &Controller_Colors::ColorText)
        .Field("ColorPhonics", &Controller_Colors::ColorPhonics)
        .Field("CenterPhonic", &Controller_Colors::CenterPhonic)
        .Field("ObjectText", &Controller_Colors::ObjectText)
        .Field("PhonicSound", &Controller_Colors::PhonicSound)
        .Operation("PopulateColorObject", &Controller_Colors::PopulateColorObject)
        .Operation("NextButtonClicked", &Controller_Colors::NextButtonClicked)
        .Operation("PopulateColorPhonics", &Controller_Colors::PopulateColorPhonics)
        .Operation("DisableButtonActions", &Controller_Colors::DisableButtonActions)
        .Operation("EnableButtonActions", &Controller_Colors::EnableButtonActions)
        .Operation("PlayCololrObject", &Controller_Colors::PlayCololrObject)
        .Operation("PlayColorAudio", &Controller_Colors::PlayColorAudio)
        .Operation("PlayPhoniUiClip", &Controller_Colors::PlayPhoniUiClip);
}

namespace {

const char* const kColorNames[10] = {"Red", "Blue", "Green", "Brown", "Orange", "Pink", "Purple", "Yellow", "White", "Black"};
const char* const kNameColors[10] = {"fe0000", "14a3ff", "27ca31", "72716d", "ff7200",
                                     "ff45e7", "810081", "fff224", "ffffff", "141414"};

// A colour choice unlocks the screen this long after the tap, wherever the fill has got to.
constexpr float kUnlockSeconds = 2;
// The picture stays empty this long after a choice.
constexpr double kFillDelay = 0.5;
// The fill is timed by the clock, in steps of a sixtieth of a second, so that it looks the same at any
// frame rate: 0.02 of the picture a step, the first step at once, full at step 50, then held full
// until step 100 has passed, when the name shows; the phonic pictures come 0.3 s after step 100.
constexpr double kFillStep = 1.0 / 60;
constexpr float kFillPerStep = 0.02f;
constexpr double kNameAfter = 100 * kFillStep;
constexpr double kPhonicsAfter = 99 * kFillStep + 0.3;
// Between two phonic pictures coming in.
constexpr double kColorPhonicInterval = 1.0 / 60;

}  // namespace

void Controller_Colors::OnLoad() {
    // Fresh arrays: a copy of this component must not add to the original's.
    ColorTexts = TextArray(kColorNames);
    NameColors = TextArray(kNameColors);
}

void Controller_Colors::OnFirstFrame() {
    Restart(choice_);
    FindClickPlayer();
    FindEffectsPlayer();
    DisableButtonActions();
    PopIn(*ColorImage);
    ColorImage->Require<Image>().sprite = ColorObjectSprites.at(0);
    StartSequence("FillColor", &Controller_Colors::FillColor);
    SayWhenQuiet(ColorClips.at(0));
    Invoke(&Controller_Colors::EnableButtonActions, kUnlockSeconds);
}

// The name is heard at the tap, while the picture is still empty.
void Controller_Colors::PopulateColorObject(ObjectRef colorButton) {
    Restart(choice_);
    NextButtonClicked();
    const int color = ParseInt(colorButton->Name());
    ColorImage->Require<Image>().sprite = ColorObjectSprites.at(color);
    StartSequence("FillColor", &Controller_Colors::FillColor);
    PlayColorAudio();
}

void Controller_Colors::NextButtonClicked() {
    DisableButtonActions();
    ColorText->Require<Text>().enabled = false;
    ObjectText->Require<Text>().enabled = false;
    ColorImage->Require<Image>().fillAmount = 0;
    for (const ObjectRef& slot : ColorPhonics) slot->Require<Image>().enabled = false;
    Invoke(&Controller_Colors::EnableButtonActions, kUnlockSeconds);
}

// The colour is read once, at the start.
Sequence Controller_Colors::FillColor() {
    const int color = ItemShownBy(*ColorImage);
    co_await WaitSeconds{kFillDelay};
    const double start = GetEngine().Clock();
    for (double elapsed = 0; elapsed + kClockTolerance < kNameAfter; elapsed = GetEngine().Clock() - start) {
        // Set before the frame is drawn; the image shows at most all of itself.
        const float steps = static_cast<float>(elapsed / kFillStep) + 1;
        ColorImage->Require<Image>().fillAmount = std::min(1.0f, steps * kFillPerStep);
        co_await NextFrame{};
    }
    Text& name = ObjectText->Require<Text>();
    name.content = ColorTexts.at(color);
    // Tinted through the element's colour, not markup: the text stays the plain name.
    ParseHexColor(NameColors.at(color).c_str(), name.color);
    name.enabled = true;
    PopIn(*ObjectText, 0.2f);
    co_await WaitSeconds{start + kPhonicsAfter - GetEngine().Clock()};
    StartSequence("EnablePhonics", &Controller_Colors::EnablePhonics);
}

void Controller_Colors::PopulateColorPhonics() { StartSequence("EnablePhonics", &Controller_Colors::EnablePhonics); }

// Slot i always shows picture i of the colour's list; a slot every sixtieth of a second (each frame at
// 60 frames a second), the centre name with the last.
Sequence Controller_Colors::EnablePhonics() {
    const int color = ItemShownBy(*ColorImage);
    for (int i = 0; i < static_cast<int>(ColorPhonics.size()); ++i) {
        SceneObject& slot = *ColorPhonics.at(i);
        slot.Require<Image>().enabled = true;
        PopIn(slot);
        slot.Require<Image>().sprite = PhonicSpritesColors.at(color).at(i);
        PlayPhoniUiClip();
        if (i + 1 < static_cast<int>(ColorPhonics.size())) co_await WaitSeconds{kColorPhonicInterval};
    }
    ShowWordOf(*CenterPhonic, *ColorText);
}

void Controller_Colors::OnFault(const std::string&) { EnableButtonActions(); }

void Controller_Colors::DisableButtonActions() { SetLessonButtons(AllBtns, ColorPhonics, *ColorImage, false); }

void Controller_Colors::EnableButtonActions() { SetLessonButtons(AllBtns, ColorPhonics, *ColorImage, true); }

void Controller_Colors::PlayCololrObject() { StartSequence("ColorimageAnim", &Controller_Colors::ColorimageAnim); }

// The picture itself stays still: only its name pops in again.
Sequence Controller_Colors::ColorimageAnim() {
    DisableButtonActions();
    PlayColorAudio();
    PopIn(*ObjectText);
    co_await WaitSeconds{1};
    EnableButtonActions();
}

void Controller_Colors::PlayColorAudio() { Say(ColorClips.at(ItemShownBy(*ColorImage))); }

void Controller_Colors::PlayPhoniUiClip() { PlayEffect(PhonicSound); }

void Controller_Colors::LockForChange() { DisableButtonActions(); }

void Controller_Colors::UnlockAfterChange() { Invoke(&Controller_Colors::EnableButtonActions, kSwapSettleSeconds); }

}  // namespace sprout
