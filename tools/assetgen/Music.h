#pragma once
// The background music: a gentle loop (soft pad, music-box arpeggio, round bass and a simple tune)
// composed from the chords and melody of its recipe, rendered so that its end runs into its start.
#include "Pcm.h"

#include <nlohmann/json.hpp>

namespace assetgen {

// Renders the loop that `music` describes: "bpm", "chords" (one per bar, like "F" or "Dm") and
// "melody" (one text per bar of "note:beats" words, "r" for a rest). Stereo, 44.1 kHz.
Pcm composeLoop(const nlohmann::json& music);

}  // namespace assetgen
