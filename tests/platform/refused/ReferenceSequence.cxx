// Must not compile: a timed sequence that takes a reference would hold it across frames.
#include "platform/Behaviour.h"

namespace sprout {

class HoldsAReference : public Behaviour {
    SPROUT_COMPONENT(HoldsAReference)
public:
    void OnFirstFrame() override {
        int count = 0;
        StartSequence("Count", &HoldsAReference::Count, count);
    }
    Sequence Count(int& count) {
        ++count;
        co_return;
    }
};

}  // namespace sprout
