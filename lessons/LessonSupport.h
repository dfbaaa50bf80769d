#pragma once
// Small steps that every lesson screen takes the same way: reading the item a picture shows, locking
// a row of buttons and the pop-in entrance.
#include <string>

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

// The lessons' entrance: from nothing to the object's own scale, with a springy overshoot.
void PopIn(SceneObject& target, float seconds = 0.5f);

}  // namespace sprout
