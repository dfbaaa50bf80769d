#pragma once
// A screen change that lets its click be heard whole. The click player survives the load, but the
// new screen's first sound would cut the click: the screen is asked for once the click has ended.
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/SoundPlayer.h"

namespace sprout {

// The most a screen change waits for its click to end, in seconds.
inline constexpr double kLongestClickWait = 0.5;

// Loads `screen` once `click` has stopped playing (at most kLongestClickWait from now), as a timed
// sequence of `owner` that ends with it. A screen that loads takes the owner with it; when the owner
// is still there on the frame after the load was asked for, the screen could not be built and
// `notLoaded` runs, so that the owner takes taps again.
void LoadAfterTheClick(Behaviour& owner, ComponentRef<SoundPlayer> click, std::string screen,
                       std::function<void()> notLoaded);

}  // namespace sprout
