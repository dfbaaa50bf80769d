#include "counting/Contreller_Counting.h"

#include <string>
#include <vector>

#include "counting/ObjectCounter.h"
#include "platform/Tween.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {

SPROUT_REGISTER(Contreller_Counting) {
    type.Field("CountObject", &Contreller_Counting::CountObject)
        .Field("NotifyText", &Contreller_Counting::NotifyText)
        .Field("CountNumbers", &Contreller_Counting::CountNumbers)
        .Field("OnePositions", &Contreller_Counting::OnePositions)
        .Field("TwoPositions", &Contreller_Counting::TwoPositions)
        .Field("ThreePositions", &Contreller_Counting::ThreePositions)
        .Field("FourPositions", &Contreller_Counting::FourPositions)
        .Field("FivePositions", &Contreller_Counting::FivePositions)
        .Field("SixPositions", &Contreller_Counting::SixPositions)
        .Field("SevenPositions", &Contreller_Counting::SevenPositions)
        .Field("EightPositions", &Contreller_Counting::EightPositions)
        .Field("NinePositions", &Contreller_Counting::NinePositions)
        .Field("TenPositions", &Contreller_Counting::TenPositions)
        .Field("NotifySound", &Contreller_Counting::NotifySound)
        .Field("CheerSound", &Contreller_Counting::CheerSound)
        .Operation("PopulateObjects", &Contreller_Counting::PopulateObjects);
}

namespace {

Vec3 Uniform(float scale) { return {scale, scale, scale}; }

// The cheer's bounce: every object grows by this much and springs back.
constexpr float kBounceGrowth = 1.3f;
constexpr float kBounceUp = 0.25f;
constexpr float kBounceDown = 0.4f;

}  // namespace

void Contreller_Counting::OnLoad() {
    // Fresh lists: a copy of this component must not share the original's board.
    Instantiated = Array<ObjectRef>::New();
    ObjectPositions = Array<Array<ObjectRef>>::New();
}

void Contreller_Counting::OnFirstFrame() {
    for (const Array<ObjectRef>* markers :
         {&OnePositions, &TwoPositions, &ThreePositions, &FourPositions, &FivePositions, &SixPositions,
          &SevenPositions, &EightPositions, &NinePositions, &TenPositions})
        ObjectPositions.push_back(*markers);
    ObjectCounter::CountImages = CountNumbers;
    FindClickPlayer();
    FindEffectsPlayer();
    SayWhenQuiet(NotifySound);
}

void Contreller_Counting::PopulateObjects(ObjectRef Number) {
    Restart(board_);
    ClearBoard();
    ObjectCounter::CountIndex = 0;
    if (NotifyText->ActiveSelf()) NotifyText->SetActive(false);
    const int layout = ParseInt(Number->Name());
    Log(std::to_string(layout));
    const Array<ObjectRef>& markers = ObjectPositions.at(layout);
    const Sprite* kind = CountImages.at(RandomRange(0, static_cast<int>(CountImages.size())));
    if (!kind) throw Fault("the countable pictures hold an empty entry");
    for (const ObjectRef& marker : markers) PlaceCopy(marker, *kind, static_cast<int>(markers.size()));
    StartSequence("CheerWhenCounted", &Contreller_Counting::CheerWhenCounted);
}

// The last number is heard whole before the cheer; then every object bounces at once.
Sequence Contreller_Counting::CheerWhenCounted() {
    while (ObjectCounter::CountIndex < static_cast<int>(Instantiated.size())) co_await NextFrame{};
    while (clickPlayer->IsPlaying()) co_await NextFrame{};
    PlayEffect(CheerSound);
    std::vector<Vec3> rest;
    for (const ObjectRef& object : Instantiated) {
        rest.push_back(object->LocalScale());
        Tween(*object).ScaleTo(object->LocalScale() * kBounceGrowth).Over(kBounceUp).Start();
    }
    co_await WaitSeconds{kBounceUp};
    for (size_t i = 0; i < rest.size(); ++i)
        Tween(*Instantiated.at(i)).ScaleTo(rest[i]).Over(kBounceDown).WithEase(Ease::Spring).Start();
}

// Objects the screen already destroyed are skipped: the list may outlive them.
void Contreller_Counting::ClearBoard() {
    for (const ObjectRef& object : Instantiated)
        if (SceneObject* alive = object.GetOrNull()) Destroy(*alive);
    Instantiated.clear();
}

// Fewer objects are drawn larger; a few kinds whose pictures look small or large get their own size
// (and their numeral one to match), whatever the count.
void Contreller_Counting::PlaceCopy(const ObjectRef& marker, const Sprite& kind, int count) {
    SceneObject& copy = Copy(*CountObject, marker->Position(), Identity());
    if (count <= 5) copy.SetLocalScale(Uniform(1.5f));
    if (count >= 5 && count <= 7) copy.SetLocalScale(Uniform(1.2f));
    copy.Require<SpriteRenderer>().sprite = &kind;
    // In the picture's own units, so that the box covers it at any scale.
    copy.Require<TapBox>().size = {kind.width, kind.height};
    const std::string& name = kind.name;
    if (name == "nose" || name == "ear" || name == "bear" || name == "duck") {
        copy.SetLocalScale(Uniform(1.5f));
    } else if (name == "elephant" || name == "fish" || name == "mango") {
        copy.SetLocalScale(Uniform(1.2f));
        copy.Child(0).SetLocalScale(Uniform(0.9f));
    } else if (name == "apple" || name == "mouse" || name == "ball") {
        copy.SetLocalScale(Uniform(1.1f));
        copy.Child(0).SetLocalScale(Uniform(1));
    }
    Instantiated.push_back(copy.Ref());
}

}  // namespace sprout
