#include "vocabulary/Controller_Learning.h"

#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Controller_Learning) {
    type.Field("LearnObject", &Controller_Learning::LearnObject)
        .Field("Learntext", &Controller_Learning::Learntext)
        .Field("Hand", &Controller_Learning::Hand)
        .Field("ProfessionImages", &Controller_Learning::ProfessionImages)
        .Operation("PopulateObjects", &Controller_Learning::PopulateObjects)
        .Operation("AnimateObject", &Controller_Learning::AnimateObject);
}

namespace {

// Seconds from a change's picture to its caption and word, and from those to the end of the change.
constexpr double kChangeStep = 0.5;

}  // namespace

void Controller_Learning::OnFirstFrame() {
    FindClickPlayer();
    StartSequence("EnableObjects", &Controller_Learning::EnableObjects, 0);
    StartSequence("BlinkTheHand", &Controller_Learning::BlinkTheHand);
}

void Controller_Learning::OnFault(const std::string& operation) {
    if (operation == "EnableObjects") IsAnimating = false;
}

void Controller_Learning::PopulateObjects(int profession) {
    StartSequence("EnableObjects", &Controller_Learning::EnableObjects, profession);
}

// A request during a change is dropped; the profession on show may be asked for again and replays.
Sequence Controller_Learning::EnableObjects(int ObjectIndex) {
    if (IsAnimating) co_return;
    IsAnimating = true;
    if (LearnObject->ActiveSelf()) LearnObject->SetActive(false);
    if (Learntext->ActiveSelf()) Learntext->SetActive(false);

    learnObjIndex = ObjectIndex;
    LearnObject->Require<Image>().sprite = ProfessionImages.at(ObjectIndex);
    Learntext->Require<Text>().content = Capitalised(Professions.at(ObjectIndex));

    LearnObject->SetActive(true);
    GrowIn(*LearnObject);
    co_await WaitSeconds{kChangeStep};

    Learntext->SetActive(true);
    GrowIn(*Learntext);
    SayFromPoolWhenQuiet(PhonicClips, Professions.at(ObjectIndex));
    co_await WaitSeconds{kChangeStep};
    IsAnimating = false;
}

// Not held back by a change: it speaks and shakes the profession that the change brings in.
void Controller_Learning::AnimateObject() {
    SayFromPool(PhonicClips, Professions.at(learnObjIndex));
    if (RandomRange(1, 3) == 2) Tween(*LearnObject).ShakePosition({0.1f, 0.1f, 0.1f}).Over(1).Start();
    else Tween(*LearnObject).ShakeScale({0.2f, 0.2f, 0.2f}).Over(1).Start();
}

// On at 1.5 s and 2.5 s, off at 2.0 s and 3.0 s, gone for good at 4.0 s.
Sequence Controller_Learning::BlinkTheHand() {
    co_await WaitSeconds{1.5};
    Hand->Require<Image>().enabled = true;
    co_await WaitSeconds{0.5};
    for (int k = 1; k <= 3; ++k) {
        Hand->Require<Image>().enabled = k % 2 == 0;
        co_await WaitSeconds{0.5};
    }
    co_await WaitSeconds{0.5};
    Destroy(*Hand);
}


}  // namespace sprout
