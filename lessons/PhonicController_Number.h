#pragma once
// A phonic picture that swaps into the centre slot when tapped: it says its word and changes places,
// scales and names with the picture named "CenterPhonic", while the screen's buttons are locked. Every
// frame it writes the centre picture's word, capitalised, into the name text. It works on any lesson
// screen: the screen's name chooses which controller it locks.
#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/SoundPlayer.h"

namespace sprout {

class PhonicController_Number : public Behaviour {
    SPROUT_COMPONENT(PhonicController_Number)
public:
    // The picture now in the centre slot, looked up by its name every frame.
    ObjectRef CenterPhonic;
    // The name text of the centre picture.
    ObjectRef PhonicText;
    // This picture's world position, refreshed every frame.
    Vec3 InitialPos{};
    // The object that carries the screen's controller.
    ObjectRef NumberController;
    // The click player, found on the first frame.
    ComponentRef<SoundPlayer> audioSource;
    ObjectRef AudioObject;

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> NumberPhonicClips;

    void OnFirstFrame() override;
    void OnEveryFrame() override;
    // A tap that faulted after locking the screen unlocks it as a finished swap does.
    void OnFault(const std::string& operation) override;

    // The picture was tapped: says its word and swaps it with the centre picture.
    void PhonicAnimation();
    // Says the picture's word: the pool's clip named like its sprite (the last such clip).
    void PlayPhonicName();

private:
    void PlayAnimation();
    void LockScreen();
    void UnlockScreen();

    // True from the lock of a tap to its unlock.
    bool locked_ = false;
};

}  // namespace sprout
