#include "counting/ObjectCounter.h"

#include <string>

#include "effects/Animations.h"
#include "kit/ScreenSupport.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {

SPROUT_REGISTER(ObjectCounter) {}

namespace {
constexpr const char* kUncounted = "Untagged";
}  // namespace

void ObjectCounter::OnFirstFrame() { FindClickPlayer(); }

// The stop is asked for on every tap and none cancels another, so a second tap within a second of
// the first still stops the shaking a second after the first.
void ObjectCounter::OnTap() {
    const SoundClip* clip = nullptr;
    if (Object().Tag() == kUncounted) {
        clip = CountNext();
    } else {
        Log("Tagged");
        Object().Require<Animations>().StartShakeAnimation();
        clip = CountSounds.at(ParseInt(Object().Tag()) - 1);
    }
    Say(clip);
    Object().Require<Animations>().StopAfterTime(1);
    Log("clicked");
}

// The next count goes to this object: its numeral pops up, its tag keeps the number.
const SoundClip* ObjectCounter::CountNext() {
    const int count = ++CountIndex;
    SceneObject& numeral = Object().Child(0);
    numeral.Require<SpriteRenderer>().sprite = CountImages.at(count - 1);
    numeral.SetActive(true);
    PopIn(numeral);
    Object().SetTag(std::to_string(count));
    Object().Require<Animations>().StartShakeAnimation();
    return CountSounds.at(count - 1);
}

}  // namespace sprout
