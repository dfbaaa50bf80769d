#pragma once
// The shapes lesson's controller: the row of shape buttons, the large shape with its name, and the
// phonic pictures, drawn at random from the shape's list, with the centre picture's word under them.
// The shape on show is not kept in a field: it is the name of the large shape's sprite ("0" for the
// circle to "9" for the hexagon), read back wherever it is needed.
#include <string>

#include "kit/LockableLesson.h"
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class Controller_Shapes : public ScreenBehaviour, public LockableLesson {
    SPROUT_COMPONENT(Controller_Shapes)
public:
    // The large shape; a tap on it speaks and shakes it.
    ObjectRef ShapeImage;
    // The ten shape buttons, each named by its shape's index ("0" to "9").
    Array<ObjectRef> AllBtns;
    // The centre picture's word, under the phonic pictures.
    ObjectRef ShapeText;
    // The phonic slots, in slot order.
    Array<ObjectRef> ShapePhonics;
    // The slot whose word ShapeText shows (one of ShapePhonics).
    ObjectRef CenterPhonic;
    // The shapes' names, by shape index; filled when the screen loads.
    Array<std::string> ShapeTexts = Array<std::string>::New();
    // The shape's name, under the large shape.
    ObjectRef ObjectText;
    // Played as each phonic picture pops in.
    const SoundClip* PhonicSound = nullptr;

    // The content catalogue's shape tables, published by the home screen.
    static inline Array<const Sprite*> ShapeObjectSprites;
    static inline Array<Array<const Sprite*>> ShapePhonicSprites;
    static inline Array<const SoundClip*> ShapeClips;

    void OnLoad() override;
    void OnFirstFrame() override;
    // A faulted step lets the screen go: it takes taps again.
    void OnFault(const std::string& operation) override;

    // A shape button was pressed (it passes itself): shows and speaks its shape, then its pictures.
    void PopulateShapeObject(ObjectRef shapeButton);
    // Clears the centre word and the phonic pictures before a new shape, and arranges the unlock.
    void NextButtonClicked();
    // Lays out the phonic pictures of the shape on show (a delayed call after every choice).
    void PopulateShapePhonics();
    // Locks the screen: the shape buttons, the phonic slots and the large shape stop taking taps.
    void DisableButtonActions();
    // Unlocks what DisableButtonActions locked.
    void EnableButtonActions();
    // The large shape was tapped: speaks it, shakes it and pops its name in.
    void PlayShapeObject();
    // Speaks the shape on show on the click player.
    void PlayShapeAudio();
    // Plays the pop sound of a phonic picture on the effects player.
    void PlayPhoniUiClip();
    // The swap of a picture locks the screen as DisableButtonActions does, and unlocks it a second later.
    void LockForChange() override;
    void UnlockAfterChange() override;

private:
    void PlayAnimation();
    Sequence EnablePhonics();
    Sequence ShapeImageAnim();

    // The opening and each shape choice: a new one ends what the one before set going.
    Timeline choice_;
};

}  // namespace sprout
