/*
 * Waits frame by frame until the click ends or the time limit passes, asks for the screen, and
 * calls back a frame later if the owner still exists.
 */
#include "shell/ClickThenLoad.h"

#include "platform/Engine.h"

namespace sprout {

namespace {
// The name and callback come by value, since the coroutine goes on after its caller has returned.
Sequence WaitThenLoad(Behaviour& owner, ComponentRef<SoundPlayer> click, std::string screen,
                      std::function<void()> notLoaded) {
    Engine& engine = owner.GetEngine();
    const double start = engine.Clock();
    while (click.Alive() && click->IsPlaying() && engine.Clock() - start + kClockTolerance < kLongestClickWait)
        co_await NextFrame{};
    engine.LoadScreen(screen);
    co_await NextFrame{};
    notLoaded();
}
}  // namespace

void LoadAfterTheClick(Behaviour& owner, ComponentRef<SoundPlayer> click, std::string screen,
                       std::function<void()> notLoaded) {
    SequenceNaming naming(owner.GetEngine(), "LoadAfterTheClick");
    WaitThenLoad(owner, std::move(click), std::move(screen), std::move(notLoaded));
}

}  // namespace sprout
