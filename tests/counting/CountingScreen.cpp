/*
 * Builds the counting screen from code and runs its first frame. The constructor first fills the
 * picture and clip lists, which are static members shared by all screens in the process, then
 * registers Build as the screen's builder, loads it and steps the host once. Build wires the
 * controller to the template object, the number buttons and the marker arrays.
 */
#include "tests/counting/CountingScreen.h"

namespace sprout::test {

CountingScreen::CountingScreen(std::vector<std::string> kinds, std::uint64_t seed, int fps)
    : host(fps, {1280, 800}), engine(host, seed) {
    Array<const Sprite*> pictures = Array<const Sprite*>::New();
    // The sprites live in a deque, so the pointers stored here stay valid as more are added.
    for (const auto& kind : kinds) pictures.push_back(AddSprite("count/" + kind, 1.2f, 0.8f));
    Contreller_Counting::CountImages = pictures;
    Array<const SoundClip*> spoken = Array<const SoundClip*>::New();
    for (int k = 1; k <= 10; ++k) spoken.push_back(AddClip("numbers/" + std::to_string(k)));
    ObjectCounter::CountSounds = spoken;
    // Static as well, so a count left by an earlier screen must not carry over.
    ObjectCounter::CountIndex = 0;
    engine.AddScreen("Numbers_Counting", [this](SceneObject& root) { Build(root); });
    engine.LoadScreen("Numbers_Counting");
    host.Step(engine);
}

void CountingScreen::Build(SceneObject& root) {
    AddSoundPlayers(root);
    // Half the view's height: 800 pixels over 10 units gives 80 pixels per unit.
    root.AddChild("Main Camera").AddComponent<Camera>().orthographicSize = 5;

    SceneObject& countObject = root.AddChild("CountObject");
    // Far below the view; CopiesAlive leaves the template out by its y under -39.
    countObject.SetPosition({0, -40, 0});
    countObject.SetLocalRotation(FromEuler({0, 0, 30}));
    countObject.SetLocalScale({kTemplateScale, kTemplateScale, kTemplateScale});
    countObject.AddComponent<SpriteRenderer>();
    countObject.AddComponent<TapBox>().size = {0, 0};
    countObject.AddComponent<ObjectCounter>();
    countObject.AddComponent<Animations>();
    // Must stay the first child, since Numeral(i) reads Child(0).
    SceneObject& numeral = countObject.AddChild("Numeral");
    numeral.SetActive(false);
    numeral.SetLocalScale({kTemplateNumeralScale, kTemplateNumeralScale, kTemplateNumeralScale});
    numeral.AddComponent<SpriteRenderer>().sortingOrder = 1;

    SceneObject& controllerObject = root.AddChild("Controller");
    auto& controller = controllerObject.AddComponent<Contreller_Counting>();
    controller.CountObject = countObject.Ref();
    controller.NotifyText = root.AddChild("Prompt").Ref();
    controller.NotifySound = AddClip("prompts/tap-a-number");
    controller.CheerSound = AddClip("sfx/cheer");
    controller.CountNumbers = Array<const Sprite*>::New();
    for (int k = 1; k <= 10; ++k) controller.CountNumbers.push_back(AddSprite("numerals/" + std::to_string(k), 1, 1));

    SceneObject& row = root.AddChild("Numbers");
    // The type must be registered by now, as the result is used unchecked.
    const TypeInfo* type = TypeRegistry::Global().Find("Contreller_Counting");
    for (int i = 0; i < 10; ++i) {
        SceneObject& button = row.AddChild(std::to_string(i));
        button.AddComponent<Button>().onPress.push_back(
            {controllerObject.Ref(), "Contreller_Counting", type->FindOperation("PopulateObjects"), {button.Ref(), 0}});
    }

    // Ordered by size, so entry n - 1 takes n markers: n = 3 fills ThreePositions.
    Array<ObjectRef>* arrays[] = {&controller.OnePositions,   &controller.TwoPositions,  &controller.ThreePositions,
                                  &controller.FourPositions,  &controller.FivePositions, &controller.SixPositions,
                                  &controller.SevenPositions, &controller.EightPositions, &controller.NinePositions,
                                  &controller.TenPositions};
    SceneObject& board = root.AddChild("Board");
    for (int n = 1; n <= 10; ++n) {
        SceneObject& layout = board.AddChild(std::to_string(n));
        *arrays[n - 1] = Array<ObjectRef>::New();
        for (int i = 0; i < n; ++i) {
            SceneObject& marker = layout.AddChild(std::to_string(i));
            // Marker 7 lands at x = -6 + 3 * 2 = 0, y = -2.5.
            marker.SetPosition(MarkerPlace(i));
            arrays[n - 1]->push_back(marker.Ref());
        }
    }
}

}  // namespace sprout::test
