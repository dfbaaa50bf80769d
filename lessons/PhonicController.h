#pragma once
// A phonic picture of the alphabet lesson: a tap says the picture's word and moves it for a moment,
// with the screen's letter buttons locked so that the stage does not change under the child's finger.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class PhonicController : public ScreenBehaviour {
    SPROUT_COMPONENT(PhonicController)
public:
    // The object that carries the screen's Controller_Alphabet.
    ObjectRef AlphabetController;
    // The picture's scale on its first frame, to which it returns after every tap.
    Vec3 InitialScale{};

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> PhonicClips;

    void OnFirstFrame() override;
    // A tap that faulted half-way gives the picture and the letters back.
    void OnFault(const std::string& operation) override;

    // The picture was tapped: starts its own run of the word and the motion.
    void PhonicAnimation();
    // Says the picture's word from the pool, as its sprite names it.
    void PlayPhonicAudio();

private:
    void PlayAnimation();
    Sequence PhonicPlay();
};

}  // namespace sprout
