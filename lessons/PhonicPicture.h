#pragma once
// A phonic picture of the colours or the shapes lesson: a tap says the picture's word and moves it
// in one of three ways, and the picture takes no other tap until the motion is over. The two lessons'
// components are this one behaviour, each searching its own clip table.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class PhonicPicture : public ScreenBehaviour {
public:
    // Where the picture stood on its first frame (world position).
    Vec3 restPosition{};

    void OnFirstFrame() override;
    // A tap that faulted half-way gives the picture back.
    void OnFault(const std::string& operation) override;

    // The picture was tapped: starts its own run of the word and the motion.
    void PhonicAnimation();
    // Says the picture's word from the table, as its sprite names it.
    void PlayPhonicSound();
    // Stops the picture's motion where it is, turns it upright, and sends its parent back to where the
    // picture stood while shrinking it away.
    void ResetPhonic();

protected:
    // `clips` is the class-level table the component searches (read at every tap).
    explicit PhonicPicture(const Array<const SoundClip*>& clips) : clips_(&clips) {}

private:
    void PlayAnimation();
    Sequence PhonicPlay();

    const Array<const SoundClip*>* clips_;
};

// Registers the operations that the layouts bind, for either twin.
template <class T>
void DescribePhonicPicture(TypeBuilder<T>& type) {
    type.Operation("PhonicAnimation", &T::PhonicAnimation)
        .Operation("PlayPhonicSound", &T::PlayPhonicSound)
        .Operation("ResetPhonic", &T::ResetPhonic);
}

}  // namespace sprout
