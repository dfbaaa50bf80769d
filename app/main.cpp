// The sprout program. For now a headless demo: a screen built in code runs for two seconds and the
// debug log is printed.
#include <cstdio>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

class Greeter : public Behaviour {
    SPROUT_COMPONENT(Greeter)
public:
    void OnFirstFrame() override {
        Log("Hello from " + ActiveScreenName());
        StartSequence("Count", &Greeter::Count);
        Invoke("SayBye", 1.5f);
    }
    void SayBye() { Log("Bye"); }

private:
    Sequence Count() {
        for (int i = 1; i <= 3; ++i) {
            Log("tick " + std::to_string(i));
            co_await WaitSeconds{0.5};
        }
    }
};

SPROUT_REGISTER(Greeter) { type.Operation("SayBye", &Greeter::SayBye); }

}  // namespace
}  // namespace sprout

int main() {
    sprout::HeadlessHost host;
    sprout::Engine engine(host);
    engine.AddScreen("Demo", [](sprout::SceneObject& root) {
        root.AddChild("Greeter").AddComponent<sprout::Greeter>();
    });
    engine.LoadScreen("Demo");
    host.RunFor(engine, 2.0);
    for (const auto& e : host.Events()) std::printf("%s\n", e.dump().c_str());
    return 0;
}
