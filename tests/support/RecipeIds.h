#pragma once
// A pack made of the ids that the recipes in content/ name, without building any file: enough for
// layouts to resolve their sprite and clip references in tests that do not need the real pack.
#include "platform/Assets.h"

namespace sprout {

// Every sprite and clip the recipes name, in recipe order, each clip lasting half a second.
Assets RecipeIds();

}  // namespace sprout
