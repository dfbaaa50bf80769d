#pragma once
// The parents' gate in front of the rate-us popup. A small corner button held for two seconds opens
// a panel that asks a sum of two two-digit numbers written out in words, then two digits in words
// ("sixty-eight plus fifty-seven" / "then four nine"), above a pad of the ten digits: the sum's three
// digits and then the two digits, tapped in order, show the rate-us popup. Every sum needs a carry in
// both columns, so a child who reads number words and knows the small sums still cannot answer it,
// while a grown-up does in a few seconds; the five keys in a row keep a child tapping at random out.
// A wrong key shakes the pad under a lock, keeps the pad up a moment (so the next tap cannot reach
// the home screen underneath), then closes the gate; it stays shut, with a lock on the button, for a
// pause that doubles with every wrong answer in a row. Every opening asks a new question.
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/InitialisingScript.h"

namespace sprout {

// One question of the gate: the words to show and the keys that answer it.
struct GateQuestion {
    std::string words;   // the sum, a line break, then the two digits: "sixty-eight plus fifty-seven\nthen four nine"
    std::string answer;  // the keys in order: "12549"
};

class ParentsGate : public Behaviour {
    SPROUT_COMPONENT(ParentsGate)
public:
    // Seconds the corner button must be held.
    static constexpr double kHoldSeconds = 2.0;
    // Keys of an answer: the sum's three digits and the two written-out digits.
    static constexpr int kAnswerLength = 5;
    // Seconds the gate stays shut after the first wrong answer; each further one in a row doubles it,
    // up to the longest pause.
    static constexpr double kFirstPause = 10;
    static constexpr double kLongestPause = 600;
    // Seconds the pad stays up, shaking under its lock, after a wrong key.
    static constexpr double kWrongAnswerSeconds = 1.2;
    // Seconds the hand shows on the button after a tap too short to be a hold.
    static constexpr double kHintSeconds = 1.5;
    // Canvas units kept free around the panel when it is made smaller to fit a narrow screen.
    static constexpr float kScreenMargin = 24;

    // The pause outlives the home screen (a trip to a category and back does not lift it) and lasts
    // for the run, like Config: the frame clock when the gate may open again, and the wrong answers
    // since the last right one.
    static inline double ShutUntil = 0;
    static inline int WrongAnswers = 0;

    // Fills up while the button is held, so a grown-up sees that holding works.
    ComponentRef<Image> HoldProgress;
    // The screen-wide cover with the panel, hidden until the hold is complete.
    ObjectRef Gate;
    // The panel with the question and the pad: made smaller to fit the screen, shaken by a wrong key.
    ObjectRef Panel;
    // The question, written out.
    ComponentRef<Text> Question;
    // The keys tapped so far, then a blank for each one still to come.
    ComponentRef<Text> Entered;
    // A lock over the pad after a wrong key, and one on the button while the pause lasts.
    ObjectRef PadLock;
    ObjectRef PauseLock;
    // A hand on the button after a short tap: it must be held.
    ObjectRef HoldHint;
    // The rate-us popup's panel, fitted to the screen like the gate's.
    ObjectRef PopupPanel;
    // The home screen's controller, which shows the rate-us popup.
    ComponentRef<InitialisingScript> Home;

    void OnPointerDown() override;
    void OnPointerUp() override;
    // Opens the gate once the button has been held long enough; fits the panels to the screen; ends
    // the wrong-answer sign, the pause's lock and the hint when their time is up.
    void OnEveryFrame() override;

    // A key of the pad: the next key of the answer, or a wrong answer.
    void Press(int digit);
    // Closes the gate without an answer (no pause: a grown-up may simply change their mind).
    void CloseGate();

    // A new question from `randomRange(low, high)`, a whole number in [low, high).
    static GateQuestion NewQuestion(const std::function<int(int, int)>& randomRange);
    // Writes 0 to 99 out in words: "seven", "fifteen", "sixty-eight".
    static std::string NumberWords(int number);

private:
    void ShowHold(float progress);
    void OpenGate();
    void ShowEntered();
    void FitPanel(SceneObject& panel);
    void ShowHint();
    bool Shut() const;

    bool holding_ = false;
    double holdStart_ = 0;
    double wrongUntil_ = -1;  // the frame clock when the wrong-answer sign ends, -1 when none shows
    double hintUntil_ = -1;   // the frame clock when the hand goes, -1 when none shows
    std::string answer_;      // the keys asked, "" while no answer is taken
    std::string entered_;     // the right keys tapped so far
};

}  // namespace sprout
