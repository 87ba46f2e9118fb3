/*
 * Checks how trigger areas notice each other and how they answer point queries. Areas are compared
 * at fixed steps of 0.02 seconds; a pair that starts or stops overlapping is reported to listeners
 * on both objects, which Recorder turns into text. Tests place areas with Box and Circle, attach a
 * Recorder with Listen, then change something and run FixedStep, since notices come with a step
 * and not with the change itself. Shape tests and point queries read geometry directly and run no
 * step. PointQueryTest adds layers and sorting orders to decide which area is found first.
 */
#include "EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes what it hears as "enter other" / "exit other" (with " gone" when the other is destroyed).
class Recorder : public Component, public TriggerListener {
public:
    std::vector<std::string> heard;
    // Optional hook, run after the enter is recorded, so the entry stands even if the hook
    // destroys the other object.
    std::function<void(TriggerArea&)> onEnter;

    void OnTriggerEnter(TriggerArea& other) override {
        heard.push_back("enter " + other.Object().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(const TriggerExit& exit) override {
        // The name comes from the notice and not from the other object, which may already be
        // destroyed.
        heard.push_back("exit " + exit.otherName + (exit.OtherGone() ? " gone" : ""));
    }
};

class TriggerTest : public salon_test::EngineTest {
protected:
    TriggerArea& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto& object = SceneNow().CreateObject(name);
        object.SetPosition(Vec3(at));
        auto& area = object.AddComponent<TriggerArea>();
        area.size = size;
        return area;
    }
    TriggerArea& Circle(const std::string& name, Vec2 at, float radius) {
        // Starts as a one-unit box; once the shape is changed, the radius counts and the size no
        // longer matters.
        TriggerArea& area = Box(name, at);
        area.shape = AreaShape::Circle;
        area.radius = radius;
        return area;
    }
    // The listener goes on the object, so it hears about every area that object carries, not just
    // the one passed in.
    static Recorder& Listen(TriggerArea& area) { return area.Object().AddComponent<Recorder>(); }

    // One fixed step and a little: a frame of 0.02 s runs exactly one.
    void FixedStep(int count = 1) { Step(count, 0.02); }
};

TEST_F(TriggerTest, AnAreaThatMovesInStaysAndLeavesGivesOneEnterAndOneExitToBothSides) {
    TriggerArea& target = Box("target", {0, 0});
    TriggerArea& tool = Circle("comb", {-3, 0}, 0.5f);
    Recorder& atTarget = Listen(target);
    Recorder& atTool = Listen(tool);

    // The box reaches 0.5 and the circle 0.5, so they overlap while x is between -1 and 1. That is
    // at least seven steps in a row, yet a single enter is expected.
    for (float x = -3; x <= 3.01f; x += 0.25f) {
        tool.Object().SetPosition({x, 0, 0});
        FixedStep();
    }
    EXPECT_EQ(atTarget.heard, (std::vector<std::string>{"enter comb", "exit comb"}));
    EXPECT_EQ(atTool.heard, (std::vector<std::string>{"enter target", "exit target"}));
}

TEST_F(TriggerTest, OverlapsAreSeenAtTheFixedStepNotBefore) {
    TriggerArea& target = Box("target", {0, 0});
    Recorder& heard = Listen(target);
    Box("tool", {0.2f, 0});
    Step(1, 0.01); // half a fixed step: no step has run
    EXPECT_TRUE(heard.heard.empty());
    // The two frames of 0.01 add up to one fixed step, and the overlap present since the start is
    // reported now.
    Step(1, 0.01);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter tool"}));
}

TEST_F(TriggerTest, AnAreaTurnedOffOrRemovedWhileInsideProducesOneExit) {
    struct Case {
        const char* how;
        std::function<void(TriggerArea&)> leave;
        const char* expected;
    };
    // Every way out gives one exit. Only destruction marks the other side as gone; a disabled or
    // hidden area still exists.
    const std::vector<Case> cases = {
        {"component disabled", [](TriggerArea& a) { a.SetEnabled(false); }, "exit tool"},
        {"object hidden", [](TriggerArea& a) { a.Object().SetActive(false); }, "exit tool"},
        {"parent hidden", [](TriggerArea& a) { a.Object().Parent()->SetActive(false); }, "exit tool"},
        {"component destroyed", [](TriggerArea& a) { DestroyNow(&a); }, "exit tool gone"},
        {"object destroyed now", [](TriggerArea& a) { DestroyNow(&a.Object()); }, "exit tool gone"},
        {"object destroyed at frame end", [](TriggerArea& a) { Destroy(&a.Object()); }, "exit tool gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The tool hangs below a parent so that one case can hide it through the parent, and
        // cleanup can reach it whether or not it was destroyed.
        auto& holder = SceneNow().CreateObject("holder");
        auto& toolObject = holder.CreateChild("tool");
        auto& tool = toolObject.AddComponent<TriggerArea>();
        TriggerArea& target = Box("target", {0.3f, 0.3f});
        Recorder& heard = Listen(target);
        FixedStep();
        ASSERT_EQ(heard.heard, (std::vector<std::string>{"enter tool"}));

        c.leave(tool);
        // Three steps, so that a repeated exit would show, and so that an object destroyed at
        // frame end is really gone.
        FixedStep(3);
        EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter tool", c.expected}));
        DestroyNow(&holder);
        DestroyNow(&target.Object());
        // Lets a step run on the emptied scene before the next case builds its own objects.
        FixedStep();
    }
}

TEST_F(TriggerTest, HandlersMayDestroyAndDisableAreasWhileNoticesAreDelivered) {
    TriggerArea& target = Box("target", {0, 0}, {4, 4});
    Recorder& heard = Listen(target);
    std::vector<TriggerArea*> tools;
    // All four tools share one spot inside the target, so they also overlap each other and many
    // notices are pending when the first handler runs.
    for (int i = 0; i < 4; ++i) tools.push_back(&Box("tool" + std::to_string(i), {0, 0}));
    for (TriggerArea* t : tools) Listen(*t);

    // The first enter the target hears destroys every tool and disables the target's own area.
    heard.onEnter = [&](TriggerArea&) {
        // The pointers dangle after this loop, so the hook must not run twice. It does not,
        // because the other tools are gone before their enters are delivered.
        for (TriggerArea* t : tools) DestroyNow(&t->Object());
        target.SetEnabled(false);
    };
    LogCapture log;
    FixedStep(3);
    // Tools destroyed before their enter was delivered are never announced, so
    // they have no exit either; the one that was announced leaves as gone.
    ASSERT_EQ(heard.heard.size(), 2u);
    // Which tool is announced first is left open; the exit must name the same one. Dropping the 6
    // characters of "enter " leaves that name.
    ASSERT_EQ(heard.heard[0].rfind("enter tool", 0), 0u);
    EXPECT_EQ(heard.heard[1], "exit " + heard.heard[0].substr(6) + " gone");
    // The tools are destroyed and the target is disabled, and a disabled area is not counted.
    EXPECT_EQ(Physics2D::Get().AreaCount(), 0u);
    EXPECT_EQ(log.Lines(), 0) << log.Text();
}

TEST_F(TriggerTest, AreasOnOneObjectDoNotTouchEachOtherAndEachPairIsReportedOnce) {
    TriggerArea& first = Box("pair", {0, 0});
    auto& second = first.Object().AddComponent<TriggerArea>();
    second.shape = AreaShape::Circle;
    Recorder& own = Listen(first);
    Recorder& other = Listen(Box("other", {0.2f, 0}));
    FixedStep(2);
    // Two areas of "pair" touch "other": two pairs, and nothing between the two areas of "pair".
    EXPECT_EQ(own.heard, (std::vector<std::string>{"enter other", "enter other"}));
    EXPECT_EQ(other.heard, (std::vector<std::string>{"enter pair", "enter pair"}));
    // The two areas share a centre and so do overlap, but areas of the same object never count as
    // a pair.
    EXPECT_FALSE(Physics2D::Get().AreTouching(first, second));
    EXPECT_TRUE(Physics2D::Get().AreTouching(second, *other.GetComponent<TriggerArea>()));
}

TEST_F(TriggerTest, ExitsTellTheNameAndTagTheOtherHadWhenTheyMet) {
    TriggerArea& strand = Box("strand", {0, 0});
    Recorder& heard = Listen(strand);
    TriggerArea& tool = Box("shearCol", {0, 0});
    tool.Object().tag = "hairtool";
    std::string tagSeen;
    struct TagReader : Component, TriggerListener {
        std::string* out = nullptr;
        void OnTriggerEnter(TriggerArea& other) override { *out = other.Tag(); }
        // Appends to what the enter stored, so the final text proves that both notices carried the
        // tag, the second after the tool was destroyed.
        void OnTriggerExit(const TriggerExit& exit) override { *out += "/" + exit.otherTag; }
    };
    // The strand now has two listeners, a Recorder and a TagReader, and both are told about the
    // tool.
    strand.Object().AddComponent<TagReader>().out = &tagSeen;
    FixedStep();
    DestroyNow(&tool.Object());
    FixedStep();
    EXPECT_EQ(tagSeen, "hairtool/hairtool");
    EXPECT_EQ(heard.heard.back(), "exit shearCol gone");
}

TEST(Shapes, OverlapAndContainmentAreExact) {
    const Affine identity = Affine::Identity();
    const Affine turned = Affine::FromTrs({0, 0, 0}, {0, 0, 45}, {1, 1, 1});
    const WorldShape unitBox = WorldShape::Box(identity, {0, 0}, {2, 2}); // from -1 to 1
    const WorldShape diamond = WorldShape::Box(turned, {0, 0}, {2, 2});   // corners at ±1.414 on the axes
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // The near misses are pairs whose bounding boxes overlap. From (1.6, 1.6) to the corner (1, 1)
    // is about 0.85, more than the radius 0.8; from (1.5, 1.5) it is about 0.71, less than 0.75.
    // The diamond holds points with |x| + |y| up to 1.414, so a box starting at (1, 1) misses it,
    // while one starting at x = 1.4 meets its tip. Shapes that just touch count as overlapping.
    const std::vector<Case> cases = {
        {"circles touching", WorldShape::Circle({0, 0}, 1), WorldShape::Circle({2, 0}, 1), true},
        {"circles apart", WorldShape::Circle({0, 0}, 1), WorldShape::Circle({2.01f, 0}, 1), false},
        {"circle beside the box's corner, inside its bounds", WorldShape::Circle({1.6f, 1.6f}, 0.8f), unitBox, false},
        {"circle reaching the corner", WorldShape::Circle({1.5f, 1.5f}, 0.75f), unitBox, true},
        {"circle inside the box", WorldShape::Circle({0.2f, 0.1f}, 0.1f), unitBox, true},
        {"boxes sharing an edge", unitBox, WorldShape::Box(identity, {2, 0}, {2, 2}), true},
        {"turned box near the corner of a straight one", diamond,
         WorldShape::Box(identity, {1.3f, 1.3f}, {0.6f, 0.6f}), false},
        {"turned box's point into a straight one", diamond, WorldShape::Box(identity, {1.8f, 0}, {0.8f, 0.8f}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        // The shapes are of different kinds in some cases, so the answer must not depend on which
        // comes first.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
    EXPECT_TRUE(ShapeContains(diamond, {1.4f, 0}));
    EXPECT_FALSE(ShapeContains(diamond, {0.9f, 0.9f})); // inside the bounds, outside the turned box
    // A point exactly on the corner counts as inside.
    EXPECT_TRUE(ShapeContains(unitBox, {1, -1}));
}

TEST_F(TriggerTest, AreasFollowTheirObjectsWorldTransform) {
    auto& parent = SceneNow().CreateObject("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 3, 1});
    auto& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 1, 0}); // world (12, 3)
    auto& box = child.AddComponent<TriggerArea>();
    box.offset = {0.5f, 0};  // world centre (13, 3)
    box.size = {1, 1};       // world 2 x 3
    // The box spans x 12 to 14 and y 1.5 to 4.5, so the three points test just inside its corner,
    // past its right side and past its top.
    EXPECT_TRUE(box.OverlapPoint({13.9f, 4.4f}));
    EXPECT_FALSE(box.OverlapPoint({14.1f, 3}));
    EXPECT_FALSE(box.OverlapPoint({13, 4.6f}));

    box.shape = AreaShape::Circle;
    box.radius = 1; // grows with the larger scale: 3
    // The circle reaches from x = 10 to 16 around (13, 3).
    EXPECT_TRUE(box.OverlapPoint({15.9f, 3}));
    EXPECT_FALSE(box.OverlapPoint({16.1f, 3}));

    // The child's scaled place (2, 3) turns into (-3, 2) from the parent, and the scaled offset
    // (1, 0) into (0, 1), so the circle's centre is now (7, 3). The old centre is 6 away, beyond
    // the radius of 3.
    parent.SetLocalEulerAngles({0, 0, 90}); // the child now sits at (7, 2) and its offset points up
    EXPECT_TRUE(box.OverlapPoint({7, 3}));
    EXPECT_FALSE(box.OverlapPoint({13, 3}));
}

class PointQueryTest : public TriggerTest {
protected:
    // An area at the origin on a layer, drawn at a sorting order (none: no sprite renderer).
    TriggerArea& At(const std::string& name, int layer, std::optional<int> order) {
        TriggerArea& area = Box(name, {0, 0});
        area.Object().layer = layer;
        // Without a renderer an area has no sorting order, and the query test expects it behind
        // the drawn ones.
        if (order) area.Object().AddComponent<SpriteRenderer>().sortingOrder = *order;
        return area;
    }
    static std::vector<std::string> Names(const std::vector<TriggerArea*>& areas) {
        std::vector<std::string> out;
        for (TriggerArea* a : areas) out.push_back(a->Object().Name());
        return out;
    }
};

TEST_F(PointQueryTest, TheTopmostAreaComesFirstAndMasksLeaveLayersOut) {
    At("plain", 0, std::nullopt);
    At("low", 1, 5);
    At("high", 2, 10);
    At("highLater", 3, 10);
    Box("elsewhere", {5, 5});

    // Higher sorting orders come first. The two areas at order 10 are settled by age, the later
    // one first, and the area without a renderer comes last.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f})),
              (std::vector<std::string>{"highLater", "high", "low", "plain"}));
    struct Case {
        uint32_t mask;
        const char* first;
    };
    // Each mask drops the layer that won the case before, so the next area down must come up.
    for (const Case& c : std::vector<Case>{{kAllLayers, "highLater"},
                                           {LayerBit(0) | LayerBit(1) | LayerBit(2), "high"},
                                           {LayerBit(0) | LayerBit(1), "low"},
                                           {LayerBit(0), "plain"}}) {
        TriggerArea* hit = Physics2D::OverlapPoint({0.1f, 0.1f}, c.mask);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Object().Name(), c.first);
    }
    // No area is on layer 4, and no box covers (2.5, 2.5): those at the origin reach 0.5 and the
    // other starts at 4.5.
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, LayerBit(4)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2.5f}), nullptr);
}

TEST_F(PointQueryTest, DisabledAreasAreNotFound) {
    TriggerArea& top = At("top", 0, 10);
    At("under", 0, 1);
    top.SetEnabled(false);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"under"}));
    // The component is switched on again first, so that hiding the object is the only reason left
    // for the area not to be found.
    top.SetEnabled(true);
    top.Object().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->Object().Name(), "under");
}

} // namespace
