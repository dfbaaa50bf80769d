/*
 * Helpers that read an object's meaning from its sprite's name, switch buttons on and off, and
 * start short tweens. The name readers go through SpriteOf, which faults on an image without a
 * sprite. The tween helpers return as soon as the request is started.
 */
#include "kit/ScreenSupport.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/Fault.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sprout {

const Sprite& SpriteOf(const SceneObject& object) {
    const Sprite* sprite = object.Require<Image>().sprite;
    if (!sprite) throw Fault("\"" + object.Path() + "\" shows no sprite");
    return *sprite;
}

// The sprite's name is itself the item number: a picture showing the sprite "12" gives 12.
int ItemShownBy(const SceneObject& picture) { return ParseInt(SpriteOf(picture).name); }

std::string Capitalised(std::string word) {
    // Without the cast, a byte above 127 could reach toupper as a negative value, which is
    // undefined.
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

void SetButtonsEnabled(const Array<ObjectRef>& buttons, bool enabled) {
    for (const ObjectRef& button : buttons) button->Require<Button>().enabled = enabled;
}

void SetLessonButtons(const Array<ObjectRef>& items, const Array<ObjectRef>& slots, SceneObject& picture,
                      bool enabled) {
    SetButtonsEnabled(items, enabled);
    SetButtonsEnabled(slots, enabled);
    picture.Require<Button>().enabled = enabled;
}

void GrowFromNothing(SceneObject& target, float seconds, Ease ease) {
    TweenRequest(target.GetEngine().Tweens(), target).ScaleFrom({0, 0, 0}).Over(seconds).WithEase(ease).Start();
}

void PopIn(SceneObject& target, float seconds) { GrowFromNothing(target, seconds, Ease::Spring); }

void GrowIn(SceneObject& target, float seconds) { GrowFromNothing(target, seconds, Ease::OutExpo); }

void ShowWordOf(const SceneObject& centre, SceneObject& text) {
    Text& word = text.Require<Text>();
    // A centre without a sprite throws here, before the text is enabled or animated.
    word.content = SpriteOf(centre).name;
    word.enabled = true;
    PopIn(text);
}

void ShakeItemPicture(SceneObject& picture) {
    TweenRequest shake(picture.GetEngine().Tweens(), picture);
    // The branches choose only the kind of shake; both share the duration and start below.
    if (picture.GetEngine().GetRandom().Range(0, 2) == 0) shake.ShakeScale({0.2f, 0.2f, 0.2f});
    else shake.ShakePosition({0.1f, 0.1f, 0.1f});
    shake.Over(1).Start();
}

}  // namespace sprout
