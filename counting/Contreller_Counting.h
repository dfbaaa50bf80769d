#pragma once
// The counting board's controller: ten number buttons, a prompt, and for the number picked that many
// copies of one countable picture, each at a marker of the layout for that number. The objects count
// themselves when tapped (ObjectCounter); the board only lays them out and starts the count again.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class Contreller_Counting : public ScreenBehaviour {
    SPROUT_COMPONENT(Contreller_Counting)
public:
    // The template of a countable object: a picture with a tap box, the numeral as its first child
    // (hidden), an ObjectCounter and Animations.
    ObjectRef CountObject;
    // The prompt shown while the board is empty; it goes at the first pick and stays away.
    ObjectRef NotifyText;
    // The countable objects of the board on show.
    Array<ObjectRef> Instantiated;
    // The pictures of countable things, published by the home screen.
    static inline Array<const Sprite*> CountImages;
    // The numeral pictures, position k-1 showing k.
    Array<const Sprite*> CountNumbers;
    // The ten layouts, position p for p+1 objects; filled on the first frame.
    Array<Array<ObjectRef>> ObjectPositions;
    // The markers of the layout for 1, 2, ... 10 objects.
    Array<ObjectRef> OnePositions, TwoPositions, ThreePositions, FourPositions, FivePositions, SixPositions,
        SevenPositions, EightPositions, NinePositions, TenPositions;
    // The prompt, spoken when the screen opens.
    const SoundClip* NotifySound = nullptr;
    // Played, with a bounce of every object, once every object of the board has been counted.
    const SoundClip* CheerSound = nullptr;

    // Starts with an empty board and no layouts.
    void OnLoad() override;
    // Takes the ten layouts from the markers, hands the numerals to the countable objects and speaks
    // the prompt.
    void OnFirstFrame() override;

    // A number button was pressed (it passes itself; its name is the number less one): lays out a
    // fresh board of that many objects of one random kind and starts counting at 1 again.
    void PopulateObjects(ObjectRef Number);

private:
    void ClearBoard();
    void PlaceCopy(const ObjectRef& marker, const Sprite& kind, int count);
    Sequence CheerWhenCounted();

    // Each board: a new pick ends the cheer that the board before was waiting to give.
    Timeline board_;
};

}  // namespace sprout
