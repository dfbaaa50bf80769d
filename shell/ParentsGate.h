#pragma once
// The parents' gate in front of the rate-us popup. A small corner button held for two seconds opens
// a panel that writes out five digits in words ("seven two nine four one") above a pad of the ten
// digits; tapping them in order shows the rate-us popup. A wrong key closes the gate at once and keeps
// it shut for a pause that doubles with every wrong answer in a row, so a child tapping at random
// gets a few tries an hour at one chance in a hundred thousand each, and watching a grown-up does not
// help: every opening asks new digits.
#include <string>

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
    // Digits to tap.
    static constexpr int kCodeLength = 5;
    // Seconds the gate stays shut after the first wrong answer; each further one in a row doubles it,
    // up to the longest pause.
    static constexpr double kFirstPause = 10;
    static constexpr double kLongestPause = 600;

    // The pause outlives the home screen (a trip to a category and back does not lift it) and lasts
    // for the run, like Config: the frame clock when the gate may open again, and the wrong answers
    // since the last right one.
    static inline double ShutUntil = 0;
    static inline int WrongAnswers = 0;

    // Fills up while the button is held, so a grown-up sees that holding works.
    ComponentRef<Image> HoldProgress;
    // The panel with the question and the pad, hidden until the hold is complete.
    ObjectRef Gate;
    // The digits to tap, written out.
    ComponentRef<Text> Question;
    // The digits tapped so far, then a blank for each one still to come.
    ComponentRef<Text> Entered;
    // The home screen's controller, which shows the rate-us popup.
    ComponentRef<InitialisingScript> Home;

    void OnPointerDown() override;
    void OnPointerUp() override;
    // Opens the gate once the button has been held long enough.
    void OnEveryFrame() override;

    // A key of the pad: the next digit of the answer, or a wrong answer.
    void Press(int digit);
    // Closes the gate without an answer (no pause: a grown-up may simply change their mind).
    void CloseGate();

private:
    void ShowHold(float progress);
    void OpenGate();
    void ShowEntered();
    bool Shut() const;

    bool holding_ = false;
    double holdStart_ = 0;
    std::string code_;     // the digits asked, "" while the gate is closed
    std::string entered_;  // the right digits tapped so far
};

}  // namespace sprout
