#include "lessons/Controller_Numbers.h"

#include <algorithm>
#include <iterator>

#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Controller_Numbers) {
    type.Field("AllButtons", &Controller_Numbers::AllButtons)
        .Field("CenterPhonic", &Controller_Numbers::CenterPhonic)
        .Field("NumberImage", &Controller_Numbers::NumberImage)
        .Field("PhonicObjects", &Controller_Numbers::PhonicObjects)
        .Field("PhonicText", &Controller_Numbers::PhonicText)
        .Field("ObjectText", &Controller_Numbers::ObjectText)
        .Field("PhonicSound", &Controller_Numbers::PhonicSound)
        .Operation("PopulateNumber", &Controller_Numbers::PopulateNumber)
        .Operation("PlayNumber", &Controller_Numbers::PlayNumber)
        .Operation("StartingPhonics", &Controller_Numbers::StartingPhonics)
        .Operation("PopulatePhonics", &Controller_Numbers::PopulatePhonics)
        .Operation("PlayCenterPhonic", &Controller_Numbers::PlayCenterPhonic)
        .Operation("NextButtonClicked", &Controller_Numbers::NextButtonClicked)
        .Operation("DisableAllButtons", &Controller_Numbers::DisableAllButtons)
        .Operation("EnableAllButtons", &Controller_Numbers::EnableAllButtons)
        .Operation("PlayPhoniUiClip", &Controller_Numbers::PlayPhoniUiClip);
}

namespace {

const char* const kNumberWords[10] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"};

// The pictures' names in their home slots: left, centre, right. The swap finds the centre by its name.
const char* const kHomeNames[3] = {"PhonicObject_1", "CenterPhonic", "PhonicObject_3"};
constexpr int kPictures = 3;

}  // namespace

void Controller_Numbers::OnLoad() {
    // A fresh array: a copy of this component must not add to the words of the original.
    NumberTexts = TextArray(kNumberWords);
    for (int i = 0; i < static_cast<int>(PhonicObjects.size()); ++i)
        homeScales.at(i) = PhonicObjects.at(i)->LocalScale();
}

// The first frame locks nothing: the pictures and the number buttons take taps from the start.
void Controller_Numbers::OnFirstFrame() {
    Restart(choice_);
    FindClickPlayer();
    FindEffectsPlayer();
    // Unlike the other lessons' large pictures, and its own later choices, the opening's number comes
    // in without the spring: kept as the screen has always opened, a candidate for PopIn.
    GrowIn(*NumberImage);
    NumberImage->Require<Image>().sprite = NumberSprites.at(0);
    ObjectText->Require<Text>().content = NumberTexts.at(0);
    PopIn(*ObjectText);
    SayWhenQuiet(NumberClips.at(0));
    Invoke(&Controller_Numbers::StartingPhonics, 0.8f);
    Invoke(&Controller_Numbers::PlayCenterPhonic, 1.5f);
    TakeHomePlaces();
}

void Controller_Numbers::OnEveryFrame() {
    const ScreenSize screen = GetEngine().GetHost().Screen();
    if (screen.width == homesTakenAt_.width && screen.height == homesTakenAt_.height) return;
    TakeHomePlaces();
    PlaceBySlotName();
}

// A swap exchanged places with names, so each picture's name says which slot it is in now: the canvas
// put it back in its home slot, and it goes to the slot of its name. A swap under way ends there too,
// not where the old screen had that slot.
void Controller_Numbers::PlaceBySlotName() {
    for (int i = 0; i < static_cast<int>(PhonicObjects.size()); ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        const auto named = std::find(std::begin(kHomeNames), std::end(kHomeNames), picture.Name());
        if (named == std::end(kHomeNames)) continue;
        const Vec3 slot = homePlaces.at(static_cast<int>(named - std::begin(kHomeNames)));
        picture.SetPosition(slot);
        if (GetEngine().Tweens().IsRunning(picture, TweenKind::Move)) Tween(picture).MoveTo(slot).Over(0.5f).Start();
    }
}

// The pictures are canvas elements. Their places are taken after the canvases have been fitted (they
// come first in the screen's tree), so the homes are where the canvas puts them; when the screen
// changes size the canvas places every picture at its home again, swapped or not.
void Controller_Numbers::TakeHomePlaces() {
    homesTakenAt_ = GetEngine().GetHost().Screen();
    for (int i = 0; i < static_cast<int>(PhonicObjects.size()); ++i)
        homePlaces.at(i) = PhonicObjects.at(i)->Position();
}

void Controller_Numbers::PopulateNumber(ObjectRef numberButton) {
    Restart(choice_);
    NextButtonClicked();
    const int index = ParseInt(numberButton->Name());
    NumberImage->Require<Image>().sprite = NumberSprites.at(index);
    PopIn(*NumberImage);
    ObjectText->Require<Text>().content = NumberTexts.at(index);
    PopIn(*ObjectText);
    Say(NumberClips.at(index));
    Invoke(&Controller_Numbers::PopulatePhonics, 0.8f);
    Invoke(&Controller_Numbers::PlayCenterPhonic, 1.5f);
    Invoke(&Controller_Numbers::EnableAllButtons, 1.5f);
}

// Undoes every swap: each picture goes back to its home place, scale and name, upright.
void Controller_Numbers::NextButtonClicked() {
    DisableAllButtons();
    PhonicText->SetActive(false);
    for (int i = 0; i < kPictures; ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        picture.SetActive(false);
        StopTweens(picture);
        picture.SetLocalScale(homeScales.at(i));
        picture.SetLocalRotation(Identity());
        picture.SetPosition(homePlaces.at(i));
    }
    for (int i = 0; i < kPictures; ++i) PhonicObjects.at(i)->SetName(kHomeNames[i]);
}

// All three pictures come in one frame, so their three pop sounds restart one clip: it is heard once.
void Controller_Numbers::StartingPhonics() {
    for (int i = 0; i < kPictures; ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        PlayPhoniUiClip();
        PopIn(picture);
        picture.Require<Image>().enabled = true;
        picture.Require<Image>().sprite = PhonicSpritesNumbers.at(0).at(i);
    }
    ShowWordOf(*CenterPhonic, *PhonicText);
}

void Controller_Numbers::PopulatePhonics() {
    PhonicText->SetActive(true);
    PopIn(*PhonicText);
    for (int i = 0; i < kPictures; ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        PlayPhoniUiClip();
        picture.SetActive(true);
        // Shown here too: a choice made before the opening's pictures came ended the opening.
        picture.Require<Image>().enabled = true;
        PopIn(picture);
        picture.Require<Image>().sprite = PhonicSpritesNumbers.at(NumberOnShow() - 1).at(i);
    }
    PhonicText->Require<Text>().content = SpriteOf(*CenterPhonic).name;
}

void Controller_Numbers::PlayCenterPhonic() { SayFromPoolWhenQuiet(NumberPhonicClips, SpriteOf(*CenterPhonic).name); }

void Controller_Numbers::PlayNumber() {
    const int number = NumberOnShow();
    PopIn(*ObjectText);
    Say(NumberClips.at(number - 1));
    PlayAnimation();
}

void Controller_Numbers::PlayAnimation() { ShakeItemPicture(*NumberImage); }

void Controller_Numbers::OnFault(const std::string&) { EnableAllButtons(); }

void Controller_Numbers::DisableAllButtons() {
    SetButtonsEnabled(PhonicObjects, false);
    SetButtonsEnabled(AllButtons, false);
}

void Controller_Numbers::EnableAllButtons() {
    SetButtonsEnabled(PhonicObjects, true);
    SetButtonsEnabled(AllButtons, true);
}

void Controller_Numbers::PlayPhoniUiClip() { PlayEffect(PhonicSound); }

void Controller_Numbers::LockForChange() { DisableAllButtons(); }

void Controller_Numbers::UnlockAfterChange() { Invoke(&Controller_Numbers::EnableAllButtons, kSwapSettleSeconds); }

// The large number's sprite is named by the number it shows, one more than its index.
int Controller_Numbers::NumberOnShow() const { return ItemShownBy(*NumberImage); }

}  // namespace sprout
