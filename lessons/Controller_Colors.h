#pragma once
// The colours lesson's controller: the row of colour buttons, the large colour picture that fills up
// from empty, the colour's name under it, the phonic pictures and the centre picture's name. The
// colour on show is not kept in a field: it is the name of the large picture's sprite ("0" for red to
// "9" for black), read back wherever it is needed.
#include <string>

#include "kit/LockableLesson.h"
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class Controller_Colors : public ScreenBehaviour, public LockableLesson {
    SPROUT_COMPONENT(Controller_Colors)
public:
    // The large colour picture: an image whose fill amount grows, and a button.
    ObjectRef ColorImage;
    // The content catalogue's colour pictures, published by the home screen.
    static inline Array<const Sprite*> ColorObjectSprites;
    // The ten colour buttons, each named by its colour's index ("0" to "9").
    Array<ObjectRef> AllBtns;
    // The text that names the centre phonic picture.
    ObjectRef ColorText;
    // The phonic pictures, in slot order.
    Array<ObjectRef> ColorPhonics;
    // The phonic picture that ColorText names (one of ColorPhonics).
    ObjectRef CenterPhonic;
    // The colours' names, by index; filled when the screen loads.
    Array<std::string> ColorTexts = Array<std::string>::New();
    // The colours as six hex digits, by index; filled when the screen loads.
    Array<std::string> NameColors = Array<std::string>::New();
    // The text that shows the colour's name.
    ObjectRef ObjectText;
    // The content catalogue's phonic pictures of each colour.
    static inline Array<Array<const Sprite*>> PhonicSpritesColors;
    // The content catalogue's spoken colour names.
    static inline Array<const SoundClip*> ColorClips;
    // Played as each phonic picture pops in.
    const SoundClip* PhonicSound = nullptr;

    void OnLoad() override;
    void OnFirstFrame() override;
    // A faulted step lets the screen go: it takes taps again.
    void OnFault(const std::string& operation) override;

    // A colour button was pressed (it passes itself): speaks its colour and fills the picture with it.
    void PopulateColorObject(ObjectRef colorButton);
    // Clears the stage for a new colour and arranges the unlock.
    void NextButtonClicked();
    // Brings in the phonic pictures of the colour on show.
    void PopulateColorPhonics();
    // Locks the colour buttons, the phonic pictures and the large picture (they stay visible).
    void DisableButtonActions();
    // Unlocks what DisableButtonActions locked.
    void EnableButtonActions();
    // The large picture was tapped: says the colour again and pops its name in.
    void PlayCololrObject();
    // Says the colour on show.
    void PlayColorAudio();
    // Plays the pop sound of a phonic picture on the effects player.
    void PlayPhoniUiClip();
    // The swap of a picture locks the screen as DisableButtonActions does, and unlocks it a second later.
    void LockForChange() override;
    void UnlockAfterChange() override;

private:
    Sequence FillColor();
    Sequence EnablePhonics();
    Sequence ColorimageAnim();

    // The opening and each colour choice: a new one ends what the one before set going.
    Timeline choice_;
};

}  // namespace sprout
