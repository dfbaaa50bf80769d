#pragma once
// The parents' gate in front of the rate-us popup: a small corner button that must be held for two
// seconds opens a sum of two numbers from 1 to 5 with three answers. The right answer shows the
// rate-us popup; a wrong one closes the gate. A child who taps at random does not get through.
#include "platform/Array.h"
#include "platform/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/InitialisingScript.h"

namespace sprout {

class ParentsGate : public Behaviour {
    SPROUT_COMPONENT(ParentsGate)
public:
    // Seconds the corner button must be held.
    static constexpr double kHoldSeconds = 2.0;

    // Fills up while the button is held, so a grown-up sees that holding works.
    ComponentRef<Image> HoldProgress;
    // The panel with the question and the answers, hidden until the hold is complete.
    ObjectRef Gate;
    ComponentRef<Text> Question;
    // The labels of the three answer buttons; the buttons call Answer with their position.
    Array<ComponentRef<Text>> AnswerLabels;
    // The home screen's controller, which shows the rate-us popup.
    ComponentRef<InitialisingScript> Home;

    void OnPointerDown() override;
    void OnPointerUp() override;
    // Opens the gate once the button has been held long enough.
    void OnEveryFrame() override;

    // An answer button at `slot` was pressed: the gate closes, and the right one shows the popup.
    void Answer(int slot);
    // Closes the gate without an answer.
    void CloseGate();

private:
    void ShowHold(float progress);
    void OpenGate();

    bool holding_ = false;
    double holdStart_ = 0;
    int rightSlot_ = -1;
};

}  // namespace sprout
