#pragma once
// The real "Professions" layout on the pack of the recipes' ids, with the home screen's persistent
// players and a clip pool of our choosing, run headless frame by frame (60 frames a second: frame n
// runs at n / 60 s; the screen's first frame is frame 0). Taps go through the real hit testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/LayoutScreen.h"
#include "vocabulary/Controller_Learning.h"

namespace sprout::test {

struct ProfessionsScreen : LayoutScreen {
    // `unspoken`: words whose clips the pool leaves out. The pool ends with a second "astronaut"
    // (id words2/astronaut), so that the last of two matches is the one heard.
    explicit ProfessionsScreen(ScreenSize screen = {1280, 800}, std::uint64_t seed = 1,
                               std::vector<std::string> unspoken = {}, int fps = 60);

    // --- Running ---
    // Runs frames until frame `frame` has run.
    void RunTo(long frame) {
        while (host.Frame() < frame) host.Step(engine);
    }
    // A tap on the button of profession `position`.
    void TapProfession(int position) { Tap("Canvas/ProfessionGrid/" + std::to_string(position)); }
    // A tap on the large picture.
    void TapPicture() { Tap("Canvas/LearnObject"); }

    // --- Looking ---
    Controller_Learning& Controller() const { return At("Controller").Require<Controller_Learning>(); }
    SceneObject& Picture() const { return At("Canvas/LearnObject"); }
    SceneObject& Caption() const { return At("Canvas/Learntext"); }
    const std::string& CaptionText() const { return Caption().Require<Text>().content; }
    // The name of the large picture's sprite.
    std::string PictureName() const {
        const Sprite* sprite = Picture().Require<Image>().sprite;
        return sprite ? sprite->name : "";
    }
    // The clips started on the click player so far, by name, in order.
    std::vector<std::string> Words() const { return WordsFrom(-1); }
    // The clips started on the click player in the frame last run.
    std::vector<std::string> WordsThisFrame() const { return WordsFrom(host.Frame()); }
    std::vector<std::string> Faults() { return engine.Log().Faults(); }

private:
    std::vector<std::string> WordsFrom(long frame) const;
};

}  // namespace sprout::test
