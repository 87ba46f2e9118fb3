/*
 * Sends messages by name to one object that carries two listening components and a deaf one, and
 * checks how many handlers ran and what they received. The handlers are registered under string
 * names before the test body, and SendMessage finds them through those names. What they heard is
 * kept as text, so calls and arguments are compared together.
 */
#include "EngineFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A value handlers receive by name, as a touch dispatcher sends them.
struct Touch {
    Vec2 position;
    Ref<SceneObject> pressObject;
};

class Strand : public Component {
public:
    std::vector<std::string> heard;
    void OnDown(const Touch& touch) {
        heard.push_back("down at " + std::to_string(static_cast<int>(touch.position.x)) + " on " +
                        (touch.pressObject ? touch.pressObject->Name() : "none"));
    }
    void OnUp() { heard.push_back("up"); }
};

// Registered without a handler, so it must add nothing to the count SendMessage returns.
class Quiet : public Component {};

class MessageTest : public salon_test::EngineTest {
protected:
    void SetUp() override {
        auto& registry = ComponentRegistry::Instance();
        registry.Register<Strand>("Strand").Handler("OnDown", &Strand::OnDown).Handler("OnUp", &Strand::OnUp);
        registry.Register<Quiet>("Quiet");
    }
};

TEST_F(MessageTest, AMessageCallsTheNamedHandlerOfEveryComponentThatHasOneWithItsValue) {
    auto& object = SceneNow().CreateObject("hair_q");
    auto& first = object.AddComponent<Strand>();
    object.AddComponent<Quiet>();
    auto& second = object.AddComponent<Strand>();

    HandlerArgument argument;
    argument.value = Touch{{320, 10}, &object};
    EXPECT_EQ(SendMessage(object, "OnDown", argument), 2);
    EXPECT_EQ(SendMessage(object, "OnUp"), 2);
    EXPECT_EQ(SendMessage(object, "OnClick"), 0) << "an object without the handler ignores the message";
    const std::vector<std::string> expected{"down at 320 on hair_q", "up"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    // The handler still runs without a value: it sees a Touch whose position is zero and whose
    // pressObject is null, hence "0" and "none".
    EXPECT_EQ(SendMessage(object, "OnDown", HandlerArgument{}), 2);
    EXPECT_EQ(first.heard.back(), "down at 0 on none") << "a message without the value passes a default one";
}

} // namespace
