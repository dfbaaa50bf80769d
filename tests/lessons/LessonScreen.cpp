/*
 * Makes sprites and clips with names cut from their ids, wires button presses to registered
 * operations, and lists the clips the host has started.
 */
#include "tests/lessons/LessonScreen.h"

namespace sprout::test {

const Sprite* TestAssets::AddSprite(const std::string& id) {
    // For "words/apple" the name is "apple"; an id without a slash is kept whole, as npos + 1
    // wraps to 0. Growing a deque at its end leaves earlier pointers valid.
    sprites_.push_back({id, id.substr(id.rfind('/') + 1), "", 100, 100, 1, 1});
    return &sprites_.back();
}

const SoundClip* TestAssets::AddClip(const std::string& id) {
    clips_.push_back({id, id.substr(id.rfind('/') + 1), "", clipSeconds_});
    return &clips_.back();
}

void TestAssets::SetClipLengths(float seconds) {
    clipSeconds_ = seconds;
    for (SoundClip& clip : clips_) clip.duration = seconds;
}

void Bind(SceneObject& button, SceneObject& target, const char* component, const char* operation,
          ObjectRef argument) {
    const OperationInfo* info = TypeRegistry::Global().Find(component)->FindOperation(operation);
    // A fatal assertion returns from Bind, so an unknown operation leaves the button without this
    // binding.
    ASSERT_NE(info, nullptr) << component << "." << operation;
    button.GetComponent<Button>()->onPress.push_back({target.Ref(), component, info, {argument, 0}});
}

std::vector<std::string> LessonScreen::SoundsHeard() const {
    std::vector<std::string> names;
    for (const auto& e : host.EventsOf("sound")) names.push_back(e.clip);
    return names;
}

}  // namespace sprout::test
