#pragma once
// The alphabet lesson's controller: the row of letter buttons, the large letter and its phonic
// pictures with their labels and the name text. The letter on show is not kept in a field: it is the
// name of the large letter's sprite ("0" for A to "25" for Z), read back wherever it is needed.
#include <string>
#include <vector>

#include "kit/LockableLesson.h"
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class Controller_Alphabet : public ScreenBehaviour, public LockableLesson {
    SPROUT_COMPONENT(Controller_Alphabet)
public:
    // The 26 letter buttons, each named by its letter's index ("0" to "25").
    Array<ObjectRef> AllButtons;
    // The name text under the pictures: the centre picture's word.
    ObjectRef ColorText;
    // The phonic picture in the centre (one of PhonicObjects).
    ObjectRef CenterPhonic;
    // Played as each phonic picture pops in.
    const SoundClip* PhonicSound = nullptr;
    // The letters' colours as six hex digits, by letter index; filled when the screen loads.
    Array<std::string> Colors = Array<std::string>::New();
    // The large letter.
    ObjectRef LetterImage;
    // The phonic pictures, in order.
    Array<ObjectRef> PhonicObjects;
    // One label per phonic picture, in the same order.
    Array<ObjectRef> PhonicText;
    // The parent of the letter buttons; raised on squarer screens.
    ObjectRef AllButtonsObj;

    // The content catalogue's letter tables, published by the home screen.
    static inline Array<const Sprite*> LetterSprites;
    static inline Array<Array<const Sprite*>> AlphabetPhonicSprites;
    static inline Array<const SoundClip*> AlphabetClips;

    void OnLoad() override;
    void OnFirstFrame() override;
    // A faulted step lets the screen go: it takes taps again.
    void OnFault(const std::string& operation) override;

    // A letter button was pressed (it passes itself): shows and speaks its letter, then its pictures.
    void PopulateLetter(ObjectRef letterButton);
    // The large letter was tapped: speaks it again and shakes it.
    void PlayAlphabet();
    // Lays out the pictures of the letter on show (a delayed call after a letter change).
    void PopulatePhonics();
    // Lays out the first letter's pictures (a delayed call when the screen opens).
    void StartingPhonics();
    // Clears the stage before a new letter: locks the letters, hides the name text, pictures and labels.
    void NextButtonClicked();
    // Locks the letter buttons (they stay visible).
    void DisableAllButtons();
    // Unlocks the letter buttons.
    void EnableAllButtons();
    // Plays the pop sound of a phonic picture on the effects player.
    void PlayPhoniUiClip();
    // The swap of a picture locks the letters; they come back as soon as the swap has begun.
    void LockForChange() override;
    void UnlockAfterChange() override;

private:
    void SetButtonsPos();
    void PlayAnimation();
    Sequence LayOutPictures(bool opening);

    int LetterOnShow() const;
    void WriteLabel(int picture);

    // Each phonic picture's own size, from the screen's first frame.
    std::vector<Vec3> pictureScales_;
    // The opening and each letter choice: a new one ends what the one before set going.
    Timeline choice_;
    // When the letter change under way unlocks the letters (frame clock).
    double changeUnlocksAt_ = 0;
};

}  // namespace sprout
