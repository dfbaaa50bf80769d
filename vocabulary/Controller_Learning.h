#pragma once
// The professions screen's controller: one button per profession, the large picture and its caption,
// and a hand hint that blinks twice after the screen opens. A change of profession takes one second,
// during which further changes are refused (dropped, not queued).
#include <string>
#include <vector>

#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class Controller_Learning : public ScreenBehaviour {
    SPROUT_COMPONENT(Controller_Learning)
public:
    // The large picture.
    ObjectRef LearnObject;
    // The caption under the large picture.
    ObjectRef Learntext;
    // The hand hint; destroyed 4 s after the screen's first frame.
    ObjectRef Hand;
    // The profession words, in the order of the buttons and of ProfessionImages; spoken as they are.
    std::vector<std::string> Professions = {
        "astronaut", "businessman", "chef",   "cleaner", "policeman", "nurse",        "doctor", "farmer",
        "firefighter", "artist",    "pilot",  "postman", "singer",    "photographer", "waiter", "magician"};
    // One picture per profession, in the order of Professions.
    Array<const Sprite*> ProfessionImages;
    // True while a change of profession runs.
    bool IsAnimating = false;
    // The profession on show.
    int learnObjIndex = 0;

    // The phonic clip pool, published by the home screen when it loads.
    static inline Array<const SoundClip*> PhonicClips;

    void OnFirstFrame() override;
    // A change that faulted half-way is over: the next request is taken.
    void OnFault(const std::string& operation) override;

    // A profession button was pressed with its position: shows and speaks that profession.
    void PopulateObjects(int profession);
    // The large picture was tapped: speaks the profession on show again and shakes the picture.
    void AnimateObject();

private:
    Sequence EnableObjects(int ObjectIndex);
    Sequence BlinkTheHand();
};

}  // namespace sprout
