/*
 * Reads and changes the scene objects that lesson screens hand in, and keeps no state. An item's
 * number travels as its sprite's name: ItemShownBy gets the sprite from SpriteOf, which faults
 * when there is none, and parses that name.
 */
#include "lessons/LessonSupport.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/Fault.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sprout {

const Sprite& SpriteOf(const SceneObject& object) {
    const Sprite* sprite = object.Require<Image>().sprite;
    if (!sprite) throw Fault("\"" + object.Path() + "\" shows no sprite");
    return *sprite;
}

int ItemShownBy(const SceneObject& picture) { return ParseInt(SpriteOf(picture).name); }

std::string Capitalised(std::string word) {
    // toupper is undefined for negative char values, hence the cast; "apple" becomes "Apple".
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

void SetButtonsEnabled(const Array<ObjectRef>& buttons, bool enabled) {
    for (const ObjectRef& button : buttons) button->Require<Button>().enabled = enabled;
}

void PopIn(SceneObject& target, float seconds) {
    TweenRequest(target.GetEngine().Tweens(), target).ScaleFrom({0, 0, 0}).Over(seconds).WithEase(Ease::Spring).Start();
}

}  // namespace sprout
