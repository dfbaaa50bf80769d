#pragma once
// Small steps that every lesson screen takes the same way: reading the item a picture shows, locking
// a row of buttons, the pop-in entrance, the centre picture's word and the shake of a tapped item.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Array.h"
#include "platform/Asset.h"
#include "platform/ObjectRef.h"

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

// The lessons' entrance: from nothing to the object's own scale, with a springy overshoot.
void PopIn(SceneObject& target, float seconds = 0.5f);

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
