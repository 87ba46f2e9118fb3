/*
 * Instantiates object templates written as JSON and checks the scene objects that come out: the
 * tree, the component fields, the references and the event handlers. The fixture registers three
 * small components by name, since templates and messages reach fields and methods through those
 * names, and it serves as the asset source for templates that use others. LogCapture counts the
 * lines logged, so a test can tell a clean build from one that skipped something.
 */
#include "EngineFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

enum class Kind { None = 0, Diamond = 1, Video = 2 };

// Nested value inside a component field: DescribeFields names its members for the reader, so a
// JSON list of objects can fill Panel::rules. The enum is written as its number, 1 giving
// Kind::Diamond.
struct LockRule {
    Kind type = Kind::None;
    std::vector<int> lockNumbers;
    static void DescribeFields(StructFields<LockRule>& f) {
        f.Field("type", &LockRule::type).Field("lockNumbers", &LockRule::lockNumbers);
    }
};

// Has one field of each kind the templates set here: text, numbers, vector, colour, list of
// structs, and references to an object and to a component. Its handlers append to `clicks`, so a
// test sees the order of the calls as well as their arguments.
class Panel : public Component {
public:
    std::string title;
    int count = 0;
    float speed = 1;
    Vec3 offset;
    Color tint;
    std::vector<LockRule> rules;
    Ref<SceneObject> content;
    Ref<Panel> other;
    std::vector<std::string> clicks;
    bool createdSawChildren = false;

    void NextBtnClick(SceneObject* button) { clicks.push_back("next:" + (button ? button->Name() : "none")); }
    void Plain() { clicks.push_back("plain"); }
    void Amount(int value) { clicks.push_back("amount:" + std::to_string(value)); }

protected:
    // Looks for a grandchild from inside the hook. The flag turns true only if the children
    // already exist when OnCreated runs, so it would catch hooks fired while the tree is still
    // being built.
    void OnCreated() override { createdSawChildren = Object().Find("list/Content") != nullptr; }
};

// A button-like component raising an event that templates wire.
class Clicker : public Component {
public:
    Event<> onClick;
    // Carries a bool, while the template wires it to Panel::Amount, which takes an int. The
    // binding's own "number" is what the handler receives: Invoke(true) ends up as "amount:300".
    Event<bool> onValueChanged;
};

class Shouter : public Component {
public:
    int heard = 0;
    void OnDown() { ++heard; }
};

class TemplateTest : public salon_test::EngineTest {
protected:
    // Runs before each test against the one shared registry, so the same three names are
    // registered again every time. A field or handler left out here cannot be reached from JSON,
    // whatever the class declares.
    void SetUp() override {
        auto& registry = ComponentRegistry::Instance();
        registry.Register<Panel>("Panel")
            .Field("title", &Panel::title)
            .Field("count", &Panel::count)
            .Field("speed", &Panel::speed)
            .Field("offset", &Panel::offset)
            .Field("tint", &Panel::tint)
            .Field("rules", &Panel::rules)
            .Field("content", &Panel::content)
            .Field("other", &Panel::other)
            .Handler("NextBtnClick", &Panel::NextBtnClick)
            .Handler("Plain", &Panel::Plain)
            .Handler("Amount", &Panel::Amount);
        registry.Register<Clicker>("Clicker").Field("onClick", &Clicker::onClick).Field("onValueChanged",
                                                                                        &Clicker::onValueChanged);
        registry.Register<Shouter>("Shouter").Handler("OnDown", &Shouter::OnDown);
    }

    // Finds templates by name in a map the test fills, and has no sprites, textures or materials
    // to give. The pointer from FindTemplate is borrowed from the map's shared_ptr, so the entry
    // must stay in place while an instantiation uses it.
    struct Assets final : AssetResolver {
        std::map<std::string, std::shared_ptr<ObjectTemplate>> templates;
        std::shared_ptr<Sprite> FindSprite(const std::string&) override { return nullptr; }
        std::shared_ptr<Texture> FindTexture(const std::string&) override { return nullptr; }
        std::shared_ptr<Material> FindMaterial(const std::string&) override { return nullptr; }
        const ObjectTemplate* FindTemplate(const std::string& name) override {
            auto it = templates.find(name);
            return it == templates.end() ? nullptr : it->second.get();
        }
    } assets;
};

// Paths start at the object that holds the component: "list/Content" is a grandchild of UI and "."
// is UI itself. An empty "target" means the template's root, which is how the button on "next"
// reaches the Panel on UI. Only the first onClick binding names a fixed "object".
constexpr const char* kPanel = R"({
  "name": "UI",
  "components": [
    {"type": "Panel", "title": "Spa", "count": 3, "speed": 0.5, "offset": [1, 2], "tint": "#FF8000",
     "rules": [{"type": 1, "lockNumbers": [2, 4]}, {"type": 2, "lockNumbers": [7]}],
     "content": "list/Content", "other": "."}
  ],
  "children": [
    {"name": "list", "position": [0, -2, 0], "children": [{"name": "Content", "active": false}]},
    {"name": "next", "scale": 2, "components": [
      {"type": "Clicker",
       "onClick": [{"target": "", "component": "Panel", "method": "NextBtnClick", "object": "list"},
                   {"target": "", "component": "Panel", "method": "NextBtnClick"},
                   {"target": "", "component": "Panel", "method": "Plain"}],
       "onValueChanged": [{"target": "", "component": "Panel", "method": "Amount", "number": 300}]}
    ]}
  ]
})";

TEST_F(TemplateTest, CloneBuildsTheTreeSetsFieldsAndWiresHandlers) {
    auto tmpl = ObjectTemplate::Parse("UI", kPanel);
    ASSERT_TRUE(tmpl);
    // Starts before the instantiation, so that a single complaint about this well-formed template
    // fails the test.
    LogCapture log;
    SceneObject* ui = Instantiate(*tmpl, nullptr, assets);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(log.Lines(), 0) << log.Text();

    Panel* panel = ui->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->createdSawChildren) << "hooks run only once the whole tree is built";
    EXPECT_EQ(panel->title, "Spa");
    EXPECT_EQ(panel->count, 3);
    EXPECT_FLOAT_EQ(panel->speed, 0.5f);
    // Two numbers were given for three axes, and the missing z stays 0.
    EXPECT_EQ(panel->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(panel->tint, Color::FromBytes(255, 128, 0));
    ASSERT_EQ(panel->rules.size(), 2u);
    EXPECT_EQ(panel->rules[0].type, Kind::Diamond);
    EXPECT_EQ(panel->rules[1].lockNumbers, std::vector<int>{7});
    EXPECT_EQ(panel->content.Get(), ui->Find("list/Content"));
    EXPECT_EQ(panel->other.Get(), panel);
    EXPECT_FALSE(ui->Find("list/Content")->ActiveSelf());
    // The template gives the scale as the single number 2, which has to reach the y axis as well.
    EXPECT_FLOAT_EQ(ui->Find("next")->LocalScale().y, 2);

    auto* clicker = ui->Find("next")->GetComponent<Clicker>();
    clicker->onClick.Invoke();
    clicker->onValueChanged.Invoke(true);
    // A fixed object is passed as given; without one the button passes its own object.
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"next:list", "next:next", "plain", "amount:300"}));
}

// The used template brings title "price" and count 300, and the using one names Panel again with
// count 600 only. The result is one Panel rather than two, with the count replaced and the title
// kept.
TEST_F(TemplateTest, TemplatesUseOtherTemplatesAndOverrideTheirFields) {
    assets.templates["Common/label"] = ObjectTemplate::Parse("Common/label", R"({
      "name": "txt", "components": [{"type": "Panel", "title": "price", "count": 300, "content": "icon"}],
      "children": [{"name": "icon"}]})");
    auto tmpl = ObjectTemplate::Parse("Game", R"({"name": "Game", "children": [
      {"template": "Common/label", "name": "price", "components": [{"type": "Panel", "count": 600}]}]})");
    SceneObject* game = Instantiate(*tmpl, nullptr, assets);
    Panel* label = game->Find("price")->GetComponent<Panel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->title, "price");
    EXPECT_EQ(label->count, 600);
    EXPECT_EQ(label->content.Get(), game->Find("price/icon")) << "paths inside a used template start at its root";
    EXPECT_EQ(game->Find("price")->GetComponents<Panel>().size(), 1u);
}

// Seven faults make the seven lines: the unknown component, the count that is no number, the
// unknown field "colour", the path that leads nowhere, the missing template, the template that
// contains itself, and the child that is just 42. The good title beside the bad fields is still
// set.
TEST_F(TemplateTest, BadItemsAreSkippedWithOneLineEachAndTheRestIsBuilt) {
    assets.templates["Loop"] = ObjectTemplate::Parse("Loop", R"({"name": "loop", "children": [{"template": "Loop"}]})");
    auto tmpl = ObjectTemplate::Parse("Bad", R"({"name": "root", "children": [
      {"name": "a", "components": [{"type": "NoSuchComponent"}, {"type": "Panel", "count": "many", "colour": 1,
                                     "title": "kept", "content": "missing/path"}]},
      {"template": "Nowhere"},
      {"template": "Loop"},
      42
    ]})");
    // Created after both Parse calls, so the count covers only what Instantiate logs.
    LogCapture log;
    SceneObject* root = Instantiate(*tmpl, nullptr, assets);
    ASSERT_NE(root, nullptr);
    Panel* panel = root->Find("a")->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "kept");
    // The refused value leaves the field at the default from the class, 0.
    EXPECT_EQ(panel->count, 0);
    EXPECT_EQ(log.Lines(), 7) << log.Text();
    EXPECT_TRUE(log.Contains("NoSuchComponent"));
    EXPECT_TRUE(log.Contains("Panel.count"));
    EXPECT_TRUE(log.Contains("missing/path"));
    EXPECT_TRUE(log.Contains("inside itself"));

    // Text that is not JSON gives no template, and neither does valid JSON whose top level is a
    // list instead of an object.
    EXPECT_FALSE(ObjectTemplate::Parse("x", "{not json"));
    EXPECT_FALSE(ObjectTemplate::Parse("x", "[1, 2]"));
}

// SendMessage returns how many handlers it called: two for the two Shouters, while the Panel has
// no OnDown and is passed over without being counted. The references `a` and `b` are read after
// more components were added, so adding one must not move the others.
TEST_F(TemplateTest, MessagesCallTheNamedHandlerOnEveryComponentThatHasOne) {
    SceneObject& o = SceneNow().CreateObject("o");
    auto& a = o.AddComponent<Shouter>();
    auto& b = o.AddComponent<Shouter>();
    o.AddComponent<Panel>();
    EXPECT_EQ(SendMessage(o, "OnDown"), 2);
    EXPECT_EQ(SendMessage(o, "OnUp"), 0);
    EXPECT_EQ(a.heard + b.heard, 2);
}

TEST_F(TemplateTest, HandlerWhoseObjectIsGoneDoesNothing) {
    auto tmpl = ObjectTemplate::Parse("UI", kPanel);
    SceneObject* ui = Instantiate(*tmpl, nullptr, assets);
    auto* clicker = ui->Find("next")->GetComponent<Clicker>();
    auto* panel = ui->GetComponent<Panel>();
    // The button leaves the panel's tree first, and then only the Panel component is destroyed.
    // That keeps the Clicker alive with three onClick bindings whose receiver no longer exists.
    ui->Find("next")->SetParent(nullptr);
    DestroyNow(panel);
    LogCapture log;
    clicker->onClick.Invoke(); // the panel is gone: nothing is called, nothing crashes
    EXPECT_EQ(log.Lines(), 3) << "one line for each binding that finds nothing to call";
    // Runs a whole frame with the panel gone, in case something still holds on to it.
    Step();
}

} // namespace
