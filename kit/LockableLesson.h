#pragma once
// What a lesson screen's controller lends to a component that changes the stage for a moment (the
// swap of the numbers' pictures works on any lesson): a lock of the screen's buttons, and their
// unlock when the change has settled, each lesson at its own time.
namespace sprout {

// A swap of the pictures has settled this long after it began; the lessons that wait for it unlock then.
constexpr float kSwapSettleSeconds = 1;

class LockableLesson {
public:
    // Locks the screen's buttons (they stay visible).
    virtual void LockForChange() = 0;
    // Unlocks them once a change begun now has settled.
    virtual void UnlockAfterChange() = 0;

protected:
    ~LockableLesson() = default;
};

}  // namespace sprout
