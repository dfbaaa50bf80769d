#pragma once
// A phonic picture that swaps into the centre slot when tapped: it says its word and changes places,
// scales and names with the picture named "CenterPhonic", while the screen's buttons are locked. Every
// frame it writes the centre picture's word, capitalised, into the name text. It works on any lesson
// screen: it locks whichever lesson its controller object runs.
#include "kit/ScreenBehaviour.h"
#include "platform/Array.h"
#include "platform/Asset.h"

namespace sprout {

class LockableLesson;

class PhonicController_Number : public ScreenBehaviour {
    SPROUT_COMPONENT(PhonicController_Number)
public:
    // The picture now in the centre slot, looked up by its name every frame.
    ObjectRef CenterPhonic;
    // The name text of the centre picture.
    ObjectRef PhonicText;
    // This picture's world position, refreshed every frame.
    Vec3 currentPlace{};
    // The object that carries the screen's controller.
    ObjectRef NumberController;

    // The phonic clip pool, published by the home screen.
    static inline Array<const SoundClip*> NumberPhonicClips;

    void OnFirstFrame() override;
    void OnEveryFrame() override;
    // A tap that faulted after locking the screen unlocks it as a finished swap does.
    void OnFault(const std::string& operation) override;

    // The picture was tapped: says its word and swaps it with the centre picture.
    void PhonicAnimation();
    // Says the picture's word from the pool, as its sprite names it.
    void PlayPhonicName();

private:
    void PlayAnimation();
    void LockScreen();
    void UnlockScreen();
    LockableLesson& Lesson() const;

    // True from the lock of a tap to its unlock.
    bool locked_ = false;
};

}  // namespace sprout
