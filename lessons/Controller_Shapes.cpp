/*
 * Shows one shape at a time from tables that share an index, so a shape's sprite, name, clip and
 * picture list must sit at the same position in each. A choice writes the large image's sprite
 * first; the speech and the delayed picture run then read the shape back from it. Picture layout
 * runs as a sequence that pauses between slots and ends by showing the centre word. Each path that
 * locks the buttons also arranges its own unlock, either by a delayed call or at the end of a
 * sequence.
 */
#include "lessons/Controller_Shapes.h"

#include <vector>

#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Controller_Shapes) {
    type.Field("ShapeImage", &Controller_Shapes::ShapeImage)
        .Field("AllBtns", &Controller_Shapes::AllBtns)
        .Field("ShapeText", &Controller_Shapes::ShapeText)
        .Field("ShapePhonics", &Controller_Shapes::ShapePhonics)
        .Field("CenterPhonic", &Controller_Shapes::CenterPhonic)
        .Field("ObjectText", &Controller_Shapes::ObjectText)
        .Field("PhonicSound", &Controller_Shapes::PhonicSound)
        .Operation("PopulateShapeObject", &Controller_Shapes::PopulateShapeObject)
        .Operation("NextButtonClicked", &Controller_Shapes::NextButtonClicked)
        .Operation("PopulateShapePhonics", &Controller_Shapes::PopulateShapePhonics)
        .Operation("DisableButtonActions", &Controller_Shapes::DisableButtonActions)
        .Operation("EnableButtonActions", &Controller_Shapes::EnableButtonActions)
        .Operation("PlayShapeObject", &Controller_Shapes::PlayShapeObject)
        .Operation("PlayShapeAudio", &Controller_Shapes::PlayShapeAudio)
        .Operation("PlayPhoniUiClip", &Controller_Shapes::PlayPhoniUiClip);
}

namespace {

// The shapes' names, in the catalogue's order.
const char* const kShapeNames[10] = {"Circle", "Square", "Rectangle", "Triangle", "Star",
                                     "Oval",   "Heart",  "Diamond",   "Crescent", "Hexagon"};

// Seconds from a choice to its first phonic picture, and between two pictures.
constexpr float kPhonicsDelay = 1;
// The wait follows the last picture too, so the centre word comes one interval after it: three
// slots fill at 0, 0.5 and 1 s, and the word shows at 1.5 s.
constexpr double kShapePhonicInterval = 0.5;

}  // namespace

void Controller_Shapes::OnLoad() {
    // A fresh array: a copy of this component must not add to the names of the original.
    ShapeTexts = TextArray(kShapeNames);
}

void Controller_Shapes::OnFirstFrame() {
    Restart(choice_);
    FindClickPlayer();
    FindEffectsPlayer();
    DisableButtonActions();
    PopIn(*ShapeImage);
    ShapeImage->Require<Image>().sprite = ShapeObjectSprites.at(0);
    ObjectText->Require<Text>().content = ShapeTexts.at(0);
    PopIn(*ObjectText);
    SayWhenQuiet(ShapeClips.at(0));
    Invoke(&Controller_Shapes::PopulateShapePhonics, kPhonicsDelay);
    Invoke(&Controller_Shapes::EnableButtonActions, 2);
}

void Controller_Shapes::PopulateShapeObject(ObjectRef shapeButton) {
    // Must precede the delayed calls made here and in NextButtonClicked, so that they belong to
    // this choice while those of the previous one are dropped.
    Restart(choice_);
    NextButtonClicked();
    // A button named "3" gives index 3: the fourth sprite, "Triangle" and the fourth clip.
    const int shape = ParseInt(shapeButton->Name());
    PopIn(*ShapeImage);
    // Has to be set before PlayShapeAudio, which finds its clip through this sprite's name.
    ShapeImage->Require<Image>().sprite = ShapeObjectSprites.at(shape);
    ObjectText->Require<Text>().content = ShapeTexts.at(shape);
    PopIn(*ObjectText);
    PlayShapeAudio();
    Invoke(&Controller_Shapes::PopulateShapePhonics, kPhonicsDelay);
}

// The shape's name stays: the choice writes the new one over it at once.
void Controller_Shapes::NextButtonClicked() {
    DisableButtonActions();
    ShapeText->Require<Text>().enabled = false;
    for (const ObjectRef& slot : ShapePhonics) slot->Require<Image>().enabled = false;
    Invoke(&Controller_Shapes::EnableButtonActions, 2);
}

void Controller_Shapes::PopulateShapePhonics() { StartSequence("EnablePhonics", &Controller_Shapes::EnablePhonics); }

// Each slot draws from what is left of a copy of the shape's list, so no picture shows twice and the
// catalogue's list stays as it is.
Sequence Controller_Shapes::EnablePhonics() {
    const int shape = ItemShownBy(*ShapeImage);
    // Items() returns a reference to the shared elements, so declaring a value here is what makes
    // the copy.
    std::vector<const Sprite*> left = ShapePhonicSprites.at(shape).Items();
    for (int i = 0; i < static_cast<int>(ShapePhonics.size()); ++i) {
        // A list shorter than the row fills the slots it can and then faults: two pictures for
        // three slots stop at slot 2, before the word is shown.
        if (left.empty()) throw Fault("the phonic pictures of shape " + std::to_string(shape) + " ran out at slot " +
                                      std::to_string(i));
        const int r = RandomRange(0, static_cast<int>(left.size()));
        SceneObject& slot = *ShapePhonics.at(i);
        Image& image = slot.Require<Image>();
        image.sprite = left.at(r);
        image.enabled = true;
        PopIn(slot);
        left.erase(left.begin() + r);
        PlayPhoniUiClip();
        co_await WaitSeconds{kShapePhonicInterval};
    }
    ShowWordOf(*CenterPhonic, *ShapeText);
}

// Unlocks at once, whichever operation faulted; a delayed unlock still pending merely enables the
// same buttons again.
void Controller_Shapes::OnFault(const std::string&) { EnableButtonActions(); }

void Controller_Shapes::DisableButtonActions() { SetLessonButtons(AllBtns, ShapePhonics, *ShapeImage, false); }

void Controller_Shapes::EnableButtonActions() { SetLessonButtons(AllBtns, ShapePhonics, *ShapeImage, true); }

void Controller_Shapes::PlayShapeObject() { StartSequence("ShapeImageAnim", &Controller_Shapes::ShapeImageAnim); }

Sequence Controller_Shapes::ShapeImageAnim() {
    DisableButtonActions();
    PlayShapeAudio();
    PlayAnimation();
    PopIn(*ObjectText);
    // Lasts as long as the shake, so the shape takes no tap while it is moving.
    co_await WaitSeconds{1};
    EnableButtonActions();
}

void Controller_Shapes::PlayShapeAudio() { Say(ShapeClips.at(ItemShownBy(*ShapeImage))); }

void Controller_Shapes::PlayPhoniUiClip() { PlayEffect(PhonicSound); }

void Controller_Shapes::LockForChange() { DisableButtonActions(); }

// The swap asks for the unlock right after starting its half-second motion, so the delay keeps
// taps out until the pictures have arrived.
void Controller_Shapes::UnlockAfterChange() { Invoke(&Controller_Shapes::EnableButtonActions, kSwapSettleSeconds); }

void Controller_Shapes::PlayAnimation() { ShakeItemPicture(*ShapeImage); }

}  // namespace sprout
