// What the frame builder makes of a scene, without a renderer: which pictures it asks for, how its
// pieces join, which rectangles become copies, and when two frames count as the same.
#include <gtest/gtest.h>

#include <map>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/FrameBuilder.h"
#include "platform/ui/SpriteRenderer.h"

namespace sprout {
namespace {

// Stand-in textures: only their addresses are compared, nothing is drawn.
char textureTags[4];
// The pointer must never be followed, as there is no texture behind it. The index has to be 0 to
// 3, the size of the array.
SDL_Texture* FakeTexture(int i) { return reinterpret_cast<SDL_Texture*>(&textureTags[i]); }

// Hands out a fake texture per sprite and keeps a record of what was asked.
struct RecordingPictures : PictureSource {
    void Preload(const std::vector<Request>& requests) override {
        // Keeps repeats and order, so a test sees what was requested by every build, not just
        // which sprites.
        for (const Request& r : requests) preloaded.push_back(r.sprite);
    }
    std::optional<Picture> Get(const Sprite& sprite, PixelSize size) override {
        ++asked[&sprite];
        Picture picture;
        // Throws for a sprite that was not entered in the map, so an unexpected request fails the
        // test.
        picture.texture = textures.at(&sprite);
        // Hands back exactly the size asked for, so a picture is always at the size it is drawn
        // and needs no scaling.
        picture.size = size;
        return picture;
    }
    Picture Paint(const std::vector<TextRun>&, const TextLook&) override { return {}; }

    std::map<const Sprite*, SDL_Texture*> textures;
    std::vector<const Sprite*> preloaded;
    std::map<const Sprite*, int> asked;
};

// A 200x100 screen whose camera shows 2x1 world units (100 pixels each).
struct FrameBuilderTest : ::testing::Test {
    FrameBuilderTest() {
        // The map is keyed by address, so it works only for these two members and not for copies
        // of them.
        pictures.textures = {{&red, FakeTexture(0)}, {&blue, FakeTexture(1)}};
    }
    void Open(std::function<void(SceneObject& root)> build) {
        // The builder is captured by value, so the screen keeps its own copy after Open has
        // returned.
        engine.AddScreen("Test", [build](SceneObject& root) {
            // Half the visible height: 0.5 gives one world unit over 100 pixels, and the 200 pixel
            // width then shows two.
            root.AddChild("Camera").AddComponent<Camera>().orthographicSize = 0.5f;
            build(root);
        });
        engine.LoadScreen("Test");
        host.Step(engine);
    }
    static SceneObject& AddPicture(SceneObject& root, const Sprite& sprite, Vec3 at) {
        SceneObject& o = root.AddChild(sprite.id);
        o.SetLocalPosition(at);
        // Stores a pointer, so the sprite must outlive the scene; the fixture's members do, being
        // declared before the engine.
        o.AddComponent<SpriteRenderer>().sprite = &sprite;
        return o;
    }
    Frame Build(FrameBuilder& builder) {
        // Starts from an empty frame each time, so two results can be compared without anything
        // left from an earlier build.
        Frame frame;
        builder.Build(engine, frame);
        return frame;
    }

    Sprite red{"red", "red", "", 100, 100, 0.5f, 0.5f}, blue{"blue", "blue", "", 100, 100, 0.5f, 0.5f};
    RecordingPictures pictures;
    HeadlessHost host{60, {200, 100}};
    Engine engine{host};
};

TEST_F(FrameBuilderTest, EveryPictureOnTheScreenIsPreloadedThenAskedForOnceAFrame) {
    Open([&](SceneObject& root) {
        AddPicture(root, red, {-0.5f, 0, 0});
        AddPicture(root, blue, {0.5f, 0, 0});
        // The camera shows x from -1 to 1, so this one must be neither preloaded nor asked for;
        // "blue" is counted once a frame because of the other object.
        AddPicture(root, blue, {5, 0, 0});  // off the screen
    });
    FrameBuilder builder(pictures, false);
    Build(builder);
    Build(builder);
    EXPECT_EQ(pictures.preloaded, (std::vector<const Sprite*>{&red, &blue, &red, &blue}));
    EXPECT_EQ(pictures.asked, (std::map<const Sprite*, int>{{&red, 2}, {&blue, 2}}));
}

TEST_F(FrameBuilderTest, ConsecutivePolygonsOfOneTextureAreOnePiece) {
    Open([&](SceneObject& root) {
        // The first two centres fall on pixels 50 and 150, and each picture is 50 wide, so
        // together they span 25 to 175 across and 25 to 75 down. One pixel more on each side gives
        // the bounds checked below.
        AddPicture(root, red, {-0.5f, 0, 0});
        AddPicture(root, red, {0.5f, 0, 0});
        AddPicture(root, blue, {0, 0, 0});
        // Same texture as the first two, but the blue picture is drawn in between. Joining it to
        // them would change what lies on top, so it becomes a third piece.
        AddPicture(root, red, {0, 0.2f, 0});
    });
    FrameBuilder builder(pictures, false);
    const Frame frame = Build(builder);
    ASSERT_EQ(frame.pieces.size(), 3u);
    const auto& joined = std::get<Triangles>(frame.pieces[0]);
    EXPECT_EQ(joined.texture, FakeTexture(0));
    EXPECT_EQ(joined.vertices.size(), 8u);
    // Two triangles for each picture; the second picture's indices are the first's moved up by its
    // four vertices.
    EXPECT_EQ(joined.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Both pictures, with a pixel to spare on each side.
    EXPECT_EQ(joined.bounds, (PixelRect{24, 24, 152, 52}));
    EXPECT_EQ(std::get<Triangles>(frame.pieces[1]).texture, FakeTexture(1));
    EXPECT_EQ(std::get<Triangles>(frame.pieces[2]).texture, FakeTexture(0));
}

TEST_F(FrameBuilderTest, WhereRectanglesAreCopiedOnlyUprightAndQuarterTurnedOnesAre) {
    struct Case {
        const char* what;
        float degrees;
        Vec3 scale;
        bool copied;
        // The sign is the reverse of the scene's: a turn of 90 degrees to the left is a copy at
        // -90.
        double angle;
        bool mirroredAcross;
    };
    const Case cases[] = {
        {"upright", 0, {1, 1, 1}, true, 0, false},
        {"mirrored", 0, {-1, 1, 1}, true, 0, true},
        {"a quarter to the left", 90, {1, 1, 1}, true, -90, false},
        {"a quarter to the right", -90, {1, 1, 1}, true, 90, false},
        {"an eighth", 45, {1, 1, 1}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Registers and loads the "Test" screen anew for each case, so only this case's picture is
        // in the scene.
        Open([&](SceneObject& root) {
            SceneObject& o = AddPicture(root, red, {0, 0, 0});
            o.SetLocalRotation(FromEuler({0, 0, c.degrees}));
            o.SetLocalScale(c.scale);
        });
        // The second argument turns copies on; with false, as in the tests above, every picture
        // becomes triangles.
        FrameBuilder builder(pictures, true);
        const Frame frame = Build(builder);
        ASSERT_EQ(frame.pieces.size(), 1u);
        // Null when the piece is triangles, as expected for the eighth turn, which no copy can
        // show; the remaining checks are then skipped.
        const Copy* copy = std::get_if<Copy>(&frame.pieces[0]);
        ASSERT_EQ(copy != nullptr, c.copied);
        if (!copy) continue;
        EXPECT_EQ(copy->angle, c.angle);
        EXPECT_EQ(copy->mirroredAcross, c.mirroredAcross);
        EXPECT_EQ(copy->source, (PixelRect{0, 0, 50, 50}));
        // The centre of the screen is pixel (100, 50), and half of 50 taken off each way gives
        // (75, 25). Mirroring and quarter turns leave this square where it is.
        EXPECT_EQ(copy->target, (ScreenRect{75, 25, 50, 50}));
    }
}

TEST_F(FrameBuilderTest, FramesAreTheSameUntilWhatTheyShowChanges) {
    SceneObject* moved = nullptr;
    // The builder runs inside Open, so the pointer is set by the time the loop uses it.
    Open([&](SceneObject& root) { moved = &AddPicture(root, red, {0, 0, 0}); });
    for (bool copies : {false, true}) {
        SCOPED_TRACE(copies ? "copies" : "triangles");
        FrameBuilder builder(pictures, copies);
        const Frame first = Build(builder);
        EXPECT_EQ(Build(builder), first);
        // A tenth of a pixel shows in triangles; a copy at its texture's size lands on whole pixels.
        moved->SetLocalPosition({0.001f, 0, 0});
        // 0.001 units is 0.1 pixel, so the frames should be equal exactly when copies are in use.
        EXPECT_EQ(Build(builder) == first, copies);
        // Two whole pixels, which both ways of drawing must show.
        moved->SetLocalPosition({0.02f, 0, 0});
        EXPECT_FALSE(Build(builder) == first);
        moved->SetLocalPosition({0, 0, 0});
        EXPECT_EQ(Build(builder), first);
        Color& tint = moved->GetComponent<SpriteRenderer>()->color;
        const Color was = tint;
        tint.a = 0.5f;
        EXPECT_FALSE(Build(builder) == first);
        // Puts the colour back so that the second pass of the loop starts from the same scene as
        // the first.
        tint = was;
    }
}

}  // namespace
}  // namespace sprout
