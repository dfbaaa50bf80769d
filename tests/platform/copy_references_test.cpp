// Copying an object: component references that pointed into the original's tree point into the copy's,
// to the same component of the same object, and every other reference stays as it was.
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace sprout {
namespace {

// What the references point at.
class Mark : public Behaviour {
    SPROUT_COMPONENT(Mark)
};

SPROUT_REGISTER(Mark) {}

// Holds component references of every shape a layout can give.
class ReferenceHolder : public Behaviour {
    SPROUT_COMPONENT(ReferenceHolder)
public:
    ComponentRef<Mark> self;     // on its own object
    ComponentRef<Mark> child;    // on a child, behind another component
    ComponentRef<Mark> outside;  // on an object outside the copied tree
    ComponentRef<Mark> unset;
    Array<ComponentRef<Mark>> list = Array<ComponentRef<Mark>>::New();
};

SPROUT_REGISTER(ReferenceHolder) {
    type.Field("self", &ReferenceHolder::self)
        .Field("child", &ReferenceHolder::child)
        .Field("outside", &ReferenceHolder::outside)
        .Field("unset", &ReferenceHolder::unset)
        .Field("list", &ReferenceHolder::list);
}

// The second Mark of `object` (the first is there to show that the index is kept).
Mark* SecondMark(SceneObject& object) { return static_cast<Mark*>(object.Components()[1].get()); }

TEST(CopyReferences, PointIntoTheCopyAtTheSameComponentAndLeaveTheRestAlone) {
    HeadlessHost host;
    Engine engine(host);
    engine.AddScreen("T", [](SceneObject& root) {
        SceneObject& outside = root.AddChild("Outside");
        outside.AddComponent<Mark>();
        SceneObject& templ = root.AddChild("Template");
        ReferenceHolder& holder = templ.AddComponent<ReferenceHolder>();
        Mark& own = templ.AddComponent<Mark>();
        SceneObject& badge = templ.AddChild("Badge");
        badge.AddComponent<Mark>();
        badge.AddComponent<Mark>();
        holder.self = &own;
        holder.child = SecondMark(badge);
        holder.outside = outside.GetComponent<Mark>();
        holder.list = Array<ComponentRef<Mark>>({SecondMark(badge), outside.GetComponent<Mark>(), nullptr});
    });
    engine.LoadScreen("T");
    host.Step(engine);

    SceneObject& templ = *engine.FindPath("Template");
    SceneObject& copy = engine.Copy(templ, {1, 0, 0}, Identity());
    const ReferenceHolder& original = *templ.GetComponent<ReferenceHolder>();
    const ReferenceHolder& copied = *copy.GetComponent<ReferenceHolder>();
    Mark* outsideMark = engine.FindPath("Outside")->GetComponent<Mark>();

    EXPECT_EQ(&copied.self.Get(), SecondMark(copy)) << "its own object's Mark, second after the holder";
    EXPECT_EQ(&copied.child.Get(), SecondMark(copy.Child(0)));
    EXPECT_EQ(&copied.outside.Get(), outsideMark);
    EXPECT_FALSE(copied.unset.Alive());
    ASSERT_EQ(copied.list.size(), 3u);
    EXPECT_EQ(&copied.list.at(0).Get(), SecondMark(copy.Child(0)));
    EXPECT_EQ(&copied.list.at(1).Get(), outsideMark);
    EXPECT_FALSE(copied.list.at(2).Alive());

    EXPECT_EQ(&original.self.Get(), SecondMark(templ)) << "the original is untouched";
    EXPECT_EQ(&original.child.Get(), SecondMark(templ.Child(0)));
    EXPECT_EQ(&original.list.at(0).Get(), SecondMark(templ.Child(0)));
}

}  // namespace
}  // namespace sprout
