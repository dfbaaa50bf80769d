#pragma once
// Values the screens share for the whole run; nothing here is stored between runs.

namespace sprout {

class Config {
public:
    Config() = delete;
    // The home screen's scroll-bar position (0 to 1), so a return home shows the buttons as they were.
    static inline float SliderValue = 0;
};

}  // namespace sprout
