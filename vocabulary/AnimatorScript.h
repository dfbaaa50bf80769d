#pragma once
// A board of vocabulary pictures: they come up one after another when the screen opens, and a tapped
// picture says its word (the clip named like its scene object) and makes one of three short moves.
// The board is whatever pictures the layout lists, so one component serves every such screen.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Sequence.h"

namespace sprout {

class AnimatorScript : public ScreenBehaviour {
    SPROUT_COMPONENT(AnimatorScript)
public:
    // The board's pictures, in the order in which they come up.
    Array<ObjectRef> AllObjects;
    // Played as each picture comes up.
    const SoundClip* EnableSound = nullptr;

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> WordClips;

    void OnFirstFrame() override;

    // A picture was tapped (it passes itself): it reacts for a second, on its own.
    void AnimateObject(ObjectRef picture);

private:
    Sequence PopulateObjects();
    Sequence StartAnim(ObjectRef tapped);
    void PlayReaction(SceneObject& picture);
    void SpeakWord(const SceneObject& picture);
};

}  // namespace sprout
