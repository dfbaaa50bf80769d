#pragma once
// The numbers lesson's controller: ten number buttons, the large number with its word, three phonic
// pictures (two side slots and a centre slot) and the name text of the centre picture. The number on
// show is not kept in a field: it is the name of the large number's sprite ("1" to "10"), read back
// wherever it is needed. The pictures' swap component may exchange places, scales and names of the
// pictures; every number choice puts them back home.
#include <string>

#include "kit/LockableLesson.h"
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Host.h"

namespace sprout {

class Controller_Numbers : public ScreenBehaviour, public LockableLesson {
    SPROUT_COMPONENT(Controller_Numbers)
public:
    // The ten number buttons, each named by its index ("0" for one to "9" for ten).
    Array<ObjectRef> AllButtons;
    // The picture whose home is the centre slot (entry 1 of PhonicObjects).
    ObjectRef CenterPhonic;
    // The large number.
    ObjectRef NumberImage;
    // The three phonic pictures: entries 0 and 2 in the side slots, entry 1 in the centre.
    Array<ObjectRef> PhonicObjects;
    // The name text of the centre picture.
    ObjectRef PhonicText;
    // The number's word.
    ObjectRef ObjectText;
    // "One" to "Ten"; filled when the screen loads.
    Array<std::string> NumberTexts = Array<std::string>::New();
    // Each picture's home scale (taken when the screen loads) and home place (on the first frame).
    Array<Vec3> homeScales = Array<Vec3>(std::vector<Vec3>(3));
    Array<Vec3> homePlaces = Array<Vec3>(std::vector<Vec3>(3));
    // Played as the phonic pictures pop in.
    const SoundClip* PhonicSound = nullptr;

    // The content catalogue's number tables, published by the home screen.
    static inline Array<const Sprite*> NumberSprites;
    static inline Array<Array<const Sprite*>> PhonicSpritesNumbers;
    static inline Array<const SoundClip*> NumberClips;
    static inline Array<const SoundClip*> NumberPhonicClips;

    void OnLoad() override;
    void OnFirstFrame() override;
    // A faulted step lets the screen go: it takes taps again.
    void OnFault(const std::string& operation) override;
    // Takes the home places again when the screen changed size, since the canvas placed the pictures anew.
    void OnEveryFrame() override;

    // A number button was pressed (it passes itself): shows and speaks its number, then its pictures.
    void PopulateNumber(ObjectRef numberButton);
    // The large number was tapped: speaks it again and shakes it; never locked.
    void PlayNumber();
    // Lays out the first number's pictures and the name text at once (a delayed call at the opening).
    void StartingPhonics();
    // Lays out the pictures of the number on show and the name text at once (after a number choice).
    void PopulatePhonics();
    // Speaks the word of the picture in the centre slot's home once the word before it is over.
    void PlayCenterPhonic();
    // Clears the stage and puts the pictures back in their home places, scales and names.
    void NextButtonClicked();
    // Locks the phonic pictures, then the number buttons (they stay visible).
    void DisableAllButtons();
    // Unlocks the phonic pictures, then the number buttons.
    void EnableAllButtons();
    // Plays the pop sound of the phonic pictures on the effects player.
    void PlayPhoniUiClip();
    // The swap of a picture locks the screen as DisableAllButtons does, and unlocks it a second later.
    void LockForChange() override;
    void UnlockAfterChange() override;

private:
    void PlayAnimation();
    int NumberOnShow() const;
    void TakeHomePlaces();
    void PlaceBySlotName();

    // The screen size at which the home places were taken.
    ScreenSize homesTakenAt_{};
    // The opening and each number choice: a new one ends what the one before set going.
    Timeline choice_;
};

}  // namespace sprout
