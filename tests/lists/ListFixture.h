#pragma once

#include "PanelFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "lists/ListComponents.h"
#include "lists/ScrollView.h"

#include <string>
#include <vector>

namespace salon_test {

// Lists built the way the content builds them, over a common package with
// small item pictures: "it_1".."it_12" (80 x 60), tiles "tile", "choose_1",
// "choose_2" (100 x 100) and the lock icons "lock_d", "lock_v". The pointer is
// scripted and goes through the real event system.
class ListTest : public PanelTest {
protected:
    engine::ScriptedInput* script = nullptr;
    engine::ui::Canvas* screen = nullptr;

    // What the list told its listeners, in order.
    struct Heard {
        std::string what; // "click", "drag", "lock"
        int item = 0;
        int other = 0;    // the previous item, or the lock kind
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;

    void SetUp() override {
        for (int i = 1; i <= 12; ++i) extraSprites.push_back({"it_" + std::to_string(i), 80, 60});
        for (const char* tile : {"tile", "choose_1", "choose_2"}) extraSprites.push_back({tile, 100, 100});
        extraSprites.push_back({"lock_d", 40, 20});
        extraSprites.push_back({"lock_v", 30, 30});
        PanelTest::SetUp();
        RegisterListComponents(engine::ComponentRegistry::Instance());
        screen = canvas->GetComponent<engine::ui::Canvas>();
        script = &engine->Get<engine::Input>().Script();
    }

    struct ListSpec {
        bool horizontal = true;
        int count = 6;
        engine::Vec2 view{400, 120};
        float spacing = 10;
        int rankCount = 1;
        bool loop = false;
        bool background = false;
        std::vector<LockBean> locks;
        std::string name = "list";
    };

    static LockBean Rule(ScrollView::LockType type, std::vector<int> numbers = {}, int index = 0,
                         const char* icon = "lock_d") {
        LockBean bean;
        bean.lockType = type;
        bean.lockNumbers = std::move(numbers);
        bean.lockIndex = index;
        bean.lockSprite = ResourecesSearcher::Instance().GetSprite(icon);
        return bean;
    }

    // A list object with "Viewport/Content" at the centre of parent (the canvas by default),
    // not yet built: tests set more fields, then call ManualInit.
    ScrollView& MakeList(const ListSpec& spec, engine::SceneObject* parent = nullptr) {
        using namespace engine::ui;
        auto root = engine::SceneObject::Create(spec.name);
        RectTransform::On(*root).SetSizeDelta(spec.view);
        engine::SceneObject& view = root->CreateChild("Viewport");
        RectTransform::On(view).StretchToParent();
        view.AddComponent<Image>().color = engine::Color(1, 1, 1, 0);
        view.AddComponent<RectMask>();
        engine::SceneObject& content = view.CreateChild("Content");
        RectTransform::On(content);
        auto& list = root->AddComponent<ScrollView>();
        list.horizontal = spec.horizontal;
        list.vertical = !spec.horizontal;
        list.texturesName = "it_";
        list.startIndex = 1;
        list.itemCount = spec.count;
        list.rankCount = spec.rankCount;
        list.Loop = spec.loop;
        list.lockBeans = spec.locks;
        list.lockOffset = {0, -20};
        if (spec.background) {
            list.hasBackground = true;
            list.defaultBackgrdound = ResourecesSearcher::Instance().GetSprite("tile");
        }
        if (spec.rankCount > 1) {
            auto& grid = content.AddComponent<GridLayout>();
            grid.spacing = {spec.spacing, spec.spacing};
        } else if (spec.horizontal) {
            content.AddComponent<HorizontalLayout>().spacing = spec.spacing;
        } else {
            content.AddComponent<VerticalLayout>().spacing = spec.spacing;
        }
        (parent != nullptr ? *parent : *canvas).AddChild(std::move(root));
        return list;
    }

    // Builds the list and steps until its content has its size.
    ScrollView& Built(ScrollView& list) {
        list.ManualInit();
        for (int i = 0; i < 30 && !list.IsSized(); ++i) Step();
        EXPECT_TRUE(list.IsSized()) << "the list never got its size";
        Step(); // the layout places the items
        return list;
    }
    ScrollView& BuiltList(const ListSpec& spec) { return Built(MakeList(spec)); }

    void Listen(ScrollView& list) {
        list.OnItemClicked.Add([this](int item, int previous) { heard.push_back({"click", item, previous}); });
        list.OnItemBeginDrag.Add([this](int item, engine::Vec3, int previous) { heard.push_back({"drag", item, previous}); });
        list.OnTriggerLock.Add([this](ScrollView*, int item, int kind) { heard.push_back({"lock", item, kind}); });
    }

    engine::Vec2 ScreenOf(const engine::SceneObject& object) const { return screen->WorldToScreen(object.Position()); }
    engine::Vec2 ScreenOfItem(ScrollView& list, int n) { return ScreenOf(list.GetItem(n)->Object()); }

    // Press, a straight move by `by` over `frames` frames, release.
    void Touch(engine::Vec2 at, engine::Vec2 by, int frames = 3) {
        script->Press(at);
        if (by != engine::Vec2{}) script->MoveTo(at + by, frames);
        script->Release();
        Step(frames + 3);
    }
    void Tap(engine::Vec2 at) { Touch(at, {}); }

    static engine::Vec2 ContentAt(const ScrollView& list) { return list.content->GetAnchoredPosition(); }
};

} // namespace salon_test
