#pragma once
// Small steps that the screens take the same way: reading the item a picture shows, locking a row of
// buttons, the entrances from nothing, the centre picture's word and the shake of a tapped item.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/ObjectRef.h"
#include "platform/Tween.h"

namespace sprout {

class SceneObject;

// The sprite an object's image shows; an image without one breaks the screen's rules (a fault).
const Sprite& SpriteOf(const SceneObject& object);

// The item an item picture shows: its sprite is named by the item's position ("0", "1", ...).
int ItemShownBy(const SceneObject& picture);

// The word with its first character upper-cased, the rest as it is.
std::string Capitalised(std::string word);

// Switches the button element of every object in `buttons` (the objects stay visible).
void SetButtonsEnabled(const Array<ObjectRef>& buttons, bool enabled);

// Locks (or unlocks) a lesson with phonic pictures: its item buttons, its phonic slots and its large
// item picture stop (or start) taking taps.
void SetLessonButtons(const Array<ObjectRef>& items, const Array<ObjectRef>& slots, SceneObject& picture,
                      bool enabled);

// Grows `target` from nothing to its own scale over `seconds`, eased by `ease`.
void GrowFromNothing(SceneObject& target, float seconds, Ease ease);

// The entrance of what a child taps or reads, a picture, a word or a numeral: it pops in with a
// springy overshoot that draws the eye to it.
void PopIn(SceneObject& target, float seconds = 0.5f);

// The entrance of what comes in large or many at a time (the professions' picture, a board's
// pictures 0.09 s apart, a panel): fast at first and with no overshoot, where a bounce would push
// it over its neighbours for a moment.
void GrowIn(SceneObject& target, float seconds = 0.5f);

// The word of the picture in `centre`, as its sprite spells it, shown on `text` and popped in.
void ShowWordOf(const SceneObject& centre, SceneObject& text);

// Shakes a tapped item picture one of two ways, at random: its scale by 0.2 or its position by 0.1 on
// every axis, for 1 s.
void ShakeItemPicture(SceneObject& picture);

// A fresh array of these texts, in order (each screen fills its own when it loads).
template <std::size_t N>
Array<std::string> TextArray(const char* const (&texts)[N]) {
    return Array<std::string>(std::vector<std::string>(texts, texts + N));
}

}  // namespace sprout
