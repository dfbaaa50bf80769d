/*
 * Describes an engine's present state as one JSON value: the frame, clock, screen and camera, then
 * the objects in the order ForEachObject visits them. DumpObject gives each object the same basic
 * fields and adds a block such as "image" or "button" only where it has that component, so a
 * reader must expect those keys to be absent. Floats go through Tidy, while the clock is written
 * as it is.
 */
#include "app/SceneDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace sprout {

namespace {
using nlohmann::json;

// Five decimals: positions read as written (0.3, not 0.30000001192092896) and -0 reads as 0.
double Tidy(float v) {
    // Widened to double before rounding: 0.3f becomes about 30000.001, then 30000, then 0.3. A
    // float result would bring the long tail of digits back.
    double rounded = std::round(static_cast<double>(v) * 1e5) / 1e5;
    // -0.000001 rounds to -0.0, which equals 0 and is replaced by a plain 0.
    return rounded == 0 ? 0.0 : rounded;
}

json Numbers(Vec3 v) { return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

// Without a sprite the key stays, with null as its value.
json SpriteName(const Sprite* sprite) { return sprite ? json(sprite->name) : json(nullptr); }
json SpriteId(const Sprite* sprite) { return sprite ? json(sprite->id) : json(nullptr); }

json DumpObject(const SceneObject& object) {
    json components = json::array();
    // Lists the type of every component, including those that get no block of their own below.
    for (const auto& c : object.Components()) components.push_back(c->GetTypeName());
    // Only the z angle of the rotation is written, so a turn about x or y has no field of its own.
    json out{{"path", object.Path()},
             {"name", object.Name()},
             {"tag", object.Tag()},
             {"active", object.ActiveInHierarchy()},
             {"position", Numbers(object.Position())},
             {"scale", Numbers(object.LocalScale())},
             {"rotation", Tidy(ToEuler(object.Rotation()).z)},
             {"components", components}};
    if (auto image = object.GetComponent<Image>())
        out["image"] = {{"sprite", SpriteName(image->sprite)},
                        {"id", SpriteId(image->sprite)},
                        {"enabled", image->enabled},
                        {"fill", Tidy(image->fillAmount)}};
    if (auto picture = object.GetComponent<SpriteRenderer>())
        out["picture"] = {
            {"sprite", SpriteName(picture->sprite)}, {"id", SpriteId(picture->sprite)}, {"enabled", picture->enabled}};
    if (auto text = object.GetComponent<Text>()) out["text"] = {{"content", text->content}, {"enabled", text->enabled}};
    if (auto button = object.GetComponent<Button>())
        out["button"] = {{"enabled", button->enabled}, {"calls", button->Calls()}};
    if (auto bar = object.GetComponent<ScrollBar>()) out["scrollbar"] = {{"value", Tidy(bar->Value())}};
    // A sound player without a clip still gets its block, with null for the clip.
    if (auto sound = object.GetComponent<SoundPlayer>())
        out["sound"] = {{"clip", sound->clip ? json(sound->clip->name) : json(nullptr)},
                        {"volume", Tidy(sound->Volume())},
                        {"playing", sound->IsPlaying()}};
    // Unlike the blocks above, this is a bare array: width, then height.
    if (auto box = object.GetComponent<TapBox>()) out["tapbox"] = json::array({Tidy(box->size.x), Tidy(box->size.y)});
    return out;
}
}  // namespace

json DumpScene(const Engine& engine) {
    json objects = json::array();
    engine.ForEachObject([&](SceneObject& object) { objects.push_back(DumpObject(object)); });
    const Camera* camera = engine.MainCamera();
    ScreenSize screen = engine.GetHost().Screen();
    // The library's json type sorts an object's keys, so "camera" is printed before "frame"
    // whatever the order here; the array of objects keeps its order.
    return {{"frame", engine.FrameNumber()},
            {"t", engine.Clock()},
            {"screen", engine.ActiveScreenName()},
            {"camera", camera ? json{{"size", Tidy(camera->orthographicSize)}} : json(nullptr)},
            {"screenSize", json::array({screen.width, screen.height})},
            {"objects", objects}};
}

}  // namespace sprout
