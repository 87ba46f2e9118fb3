#include "games/spa/SpaGame.h"

#include "audio/AudioPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/PressRouter.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameData.h"
#include "frame/PlayPlane.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "base/ScheduleManager.h"
#include "games/spa/SpaGameUI.h"
#include "games/spa/SpacleanCollider.h"
#include "lists/ListHints.h"
#include "lists/ScrollView.h"
#include "photo/ShotFun.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

AudioPlayer& Audio() { return AudioPlayer::Instance(); }

std::shared_ptr<Sprite> SpriteNamed(const std::string& name) { return ResourecesSearcher::Instance().GetSprite(name); }

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

void SetSprite(SceneObject* object, const std::shared_ptr<Sprite>& sprite) {
    if (object == nullptr || !sprite) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

// The icons whose touch sits on a child of the same name.
bool IsNested(const std::string& name) {
    return name == "shampoo" || name == "condi" || name == "cream" || name == "blush";
}

} // namespace

const char* const SpaGame::kLoops[7] = {"shu", "shampoo", "water", "dry", "mo", "shua", "model_hum"};

void SpaGame::OnCreated() {
    GameContainer::OnCreated();
    shotCon = Find("shotFun");
    funTrans = Find("allFun");
    cleanTrans = Find("clean");
    allChoose = Find("allchoose");
    modelTrans = Find("model");
    blinTrans = Find("BlinUI");
    struct Tool {
        Ref<SpriteDrag>* field;
        const char* name;
    };
    const Tool tools[] = {{&apronDrag, "apron"},   {&combDrag, "comb"},         {&shampooDrag, "shampoo"},
                          {&sprayDrag, "spray"},   {&condiDrag, "condi"},       {&spraycondi, "spraycondi"},
                          {&dryerDrag, "dryer"},   {&haircomb, "haircomb"},     {&hoodDrag, "hood"},
                          {&creamDrag, "cream"},   {&spraycream, "spraycream"}, {&blushDrag, "blush"},
                          {&perfumeDrag, "perfume"}};
    SceneObject* fun = funTrans.Get();
    for (const Tool& tool : tools) {
        SceneObject* object = fun != nullptr ? fun->Find(tool.name) : nullptr;
        *tool.field = object != nullptr ? object->GetComponent<SpriteDrag>() : nullptr;
        if (!tool.field->IsAlive()) Log::Warning(std::string("SpaGame: no drag tool \"allFun/") + tool.name + "\"");
    }
    if (fun == nullptr) return;
    const Ref<SpaGame> self = this;
    for (size_t i = 0; i < fun->ChildCount(); ++i) {
        auto* drag = fun->Child(i)->GetComponent<SpriteDrag>();
        if (drag == nullptr) continue;
        drag->onBeginDrag.Add([self](SpriteDrag* d) { if (SpaGame* g = self.Get()) g->BeginDrag(d); });
        drag->onDrag.Add([self](SpriteDrag* d) { if (SpaGame* g = self.Get()) g->PartDrag(d); });
        drag->onEndDrag.Add([self](SpriteDrag* d) { if (SpaGame* g = self.Get()) g->EndDrag(d); });
    }
}

void SpaGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    gameUI = Engine::Current().FindComponent<SpaGameUI>();
    if (!gameUI) Log::Warning("SpaGame: no spa panel, so no lists, diamonds or save button");
    // She comes to the spa with her hair down: the spa's own hair replaces the strands.
    if (SceneObject* model = modelTrans.Get()) {
        SetActive(model->Find("hairL"), false);
        SetActive(model->Find("hairR"), false);
        SetActive(model->Find("hairpoint"), true);
        SetHairSprite("hair", "spa_hair");
        SetHairSprite("hair_back", "hair4_back");
        SetHairSprite("water", "spa_water_normal");
        SetActive(Find("hairpoint/water"), false);
    }
    if (SceneObject* shelf = allChoose.Get()) shelfX = shelf->LocalPosition().x;
    if (SceneObject* apron = Icon("apron")) {
        const Vec3 at = apron->LocalPosition();
        Tweens::MoveLocal(*apron, {at.x, -3.4f, at.z}, 0.5);
    }
    Audio().PlayBgMusic("bgm_spa");
}

void SpaGame::OnDestroyed() {
    StopLoops();
    ScheduleManager::UnScheduleAll();
}

SceneObject* SpaGame::Find(const std::string& name) const {
    SceneObject* found = Object().Find(name);
    if (found == nullptr) {
        const size_t slash = name.find('/');
        if (slash == std::string::npos) {
            found = Object().FindDescendant(name);
        } else if (SceneObject* first = Object().FindDescendant(name.substr(0, slash))) {
            found = first->Find(name.substr(slash + 1));
        }
    }
    return found;
}

SceneObject* SpaGame::Clean(const std::string& path) const {
    SceneObject* clean = cleanTrans.Get();
    return clean != nullptr ? clean->Find(path) : nullptr;
}

SceneObject* SpaGame::Icon(const std::string& name) const {
    SceneObject* shelf = allChoose.Get();
    return shelf != nullptr ? shelf->Find(name) : nullptr;
}

SceneObject* SpaGame::Hair() const {
    SceneObject* model = modelTrans.Get();
    return model != nullptr ? model->Find("hairpoint") : nullptr;
}

void SpaGame::SetHairSprite(const std::string& child, const std::string& sprite) {
    SceneObject* hair = Hair();
    SetSprite(hair != nullptr ? hair->Find(child) : nullptr, SpriteNamed(sprite));
}

SpriteDrag* SpaGame::HeldTool() const {
    SpriteDrag* tool = held.Get();
    return tool != nullptr && tool->IsDragging() ? tool : nullptr;
}

SpriteDrag* SpaGame::ToolOf(const std::string& name) const {
    const std::pair<const char*, const Ref<SpriteDrag>*> tools[] = {
        {"apron", &apronDrag}, {"comb", &combDrag},           {"shampoo", &shampooDrag}, {"spray", &sprayDrag},
        {"condi", &condiDrag}, {"spraycondi", &spraycondi},   {"dryer", &dryerDrag},     {"haircomb", &haircomb},
        {"cream", &creamDrag}, {"spraycream", &spraycream},   {"blush", &blushDrag}};
    for (const auto& [tool, drag] : tools)
        if (name == tool) return drag->Get();
    return nullptr;
}

void SpaGame::TakeUp(SpriteDrag& tool, Vec3 world) {
    tool.Object().SetPosition(world);
    tool.Object().SetActive(true);
    held = &tool;
    tool.OnPointerDown();
}

void SpaGame::ChooseSpriteClick(SpriteTouch* st) {
    // One finger, one tool: a second touch while a tool is held is ignored.
    if (st == nullptr || HeldTool() != nullptr) return;
    SpriteDrag* tool = ToolOf(st->Object().Name());
    if (tool == nullptr) return;
    SceneObject& icon = st->Object();
    choosefun = &icon;
    const Vec3 at = icon.Position();
    icon.SetActive(false);
    TakeUp(*tool, {at.x, at.y, tool->Object().Position().z});
}

void SpaGame::ShowIcon() { SetActive(choosefun.Get(), true); }

void SpaGame::SetTouch(const std::string& icon, bool on) {
    SceneObject* object = Icon(icon);
    if (object != nullptr && IsNested(icon) && icon.find('/') == std::string::npos) object = object->Find(icon);
    auto* touch = object != nullptr ? object->GetComponent<SpriteTouch>() : nullptr;
    if (touch != nullptr) touch->canTouch = on;
    else Log::Warning("SpaGame: no touch on the icon \"" + icon + "\"");
}

void SpaGame::ShowCstep(const std::string& cName) {
    SceneObject* icon = Icon(cName);
    if (icon == nullptr) return;
    dueStep = cName;
    const Vec3 at = icon->LocalPosition();
    Tweens::MoveLocal(*icon, {at.x, at.y + 0.7f, at.z}, 0.5);
    icon->SetLocalEulerAngles({0, 0, 0});
    Tweens::Rotate(*icon, 15, 0.25).SetLoops(4, LoopType::Yoyo);
    SetActive(icon->Find("choose"), true);
}

void SpaGame::FinishStep(const std::string& finishStep) {
    if (dueStep == finishStep) dueStep.clear();
    SetTouch(finishStep, false);
    SceneObject* icon = Icon(finishStep);
    SetActive(icon != nullptr ? icon->Find("right") : nullptr, true);
    SceneObject* touched = choosefun.Get();
    if (touched != nullptr && IsNested(touched->Name()) && touched->Parent() != allChoose.Get()) touched = touched->Parent();
    if (touched != nullptr) {
        const Vec3 at = touched->LocalPosition();
        Tweens::MoveLocal(*touched, {at.x, at.y - 0.7f, at.z}, 0.5);
        SetActive(touched->Find("choose"), false);
    }
    Later(0.5, [this, finishStep] {
        if (finishStep == "comb" || finishStep == "spray" || finishStep == "spraycondi") {
            TurnPage();
        } else if (finishStep == "haircomb") {
            for (const char* name : {"dryer", "haircomb"}) SetActive(Icon(name), false);
        } else if (finishStep == "blush") {
            for (const char* name : {"cream", "spraycream", "blush"}) SetActive(Icon(name), false);
        }
    });
}

namespace {

// The shelf icon's own touch: on the icon, or on its child of the same name.
SpriteTouch* TouchOf(SceneObject& icon) {
    SceneObject* toucher = IsNested(icon.Name()) ? icon.Find(icon.Name()) : &icon;
    return toucher != nullptr ? toucher->GetComponent<SpriteTouch>() : nullptr;
}

} // namespace

std::optional<Vec2> SpaGame::HerHead() const {
    SceneObject* head = Find("model/head");
    return head != nullptr ? ScreenCentreOf(*head) : std::nullopt;
}

std::optional<HintMove> SpaGame::ItemToHer(ScrollView& list, int item) {
    const auto to = HerHead();
    return to ? DragItemHint(list, item, *to) : std::nullopt;
}

std::optional<HintMove> SpaGame::NextMove() {
    if (HeldTool() != nullptr) return std::nullopt;
    SpaGameUI* panel = gameUI.Get();
    // The hood goes on before the face is done; then the due tool; at the end what she wears
    // comes off with a tap, and the perfume is the last.
    const SceneObject* hooded = Clean("hair");
    if (ScrollView* hoods = panel != nullptr ? panel->hoodScroll.Get() : nullptr;
        hoods != nullptr && hoods->Object().ActiveInHierarchy() && (hooded == nullptr || !hooded->ActiveSelf()) &&
        dueStep == "cream") {
        if (auto move = ItemToHer(*hoods, 1)) return move;
    }
    if (SceneObject* icon = dueStep.empty() ? nullptr : Icon(dueStep)) {
        SpriteTouch* touch = TouchOf(*icon);
        SceneObject* place = Find(dueStep == "apron" ? "model/body" : dueStep == "blush" ? "model/blushL" : "model/head");
        const auto to = place != nullptr ? ScreenCentreOf(*place) : std::nullopt;
        if (touch != nullptr && touch->canTouch && to) return CarryPictureHint(touch->Object(), *to);
    }
    for (const char* worn : {"apron", "hair/hood"}) {
        SceneObject* target = Clean(worn);
        SceneObject* toucher = target != nullptr && std::string(worn) == "hair/hood" ? Clean("hair") : target;
        const auto* touch = toucher != nullptr ? toucher->GetComponent<SpriteTouch>() : nullptr;
        if (touch == nullptr || !touch->canTouch || !toucher->ActiveInHierarchy()) continue;
        if (const auto at = ScreenCentreOf(*target)) return HintMove::Tap(*at, nullptr);
    }
    if (ScrollView* perfumes = panel != nullptr ? panel->perfumeScroll.Get() : nullptr;
        perfumes != nullptr && perfumes->Object().ActiveInHierarchy())
        return ItemToHer(*perfumes, 1);
    return std::nullopt;
}

void SpaGame::OnFrame() {
    GameContainer::OnFrame();
    const Input& input = Input::Get();
    if (!input.PointerWentDown() || HeldTool() != nullptr || dueStep.empty()) return;
    const Vec2 finger = input.PointerPosition();
    if (ui::EventSystem* events = ui::EventSystem::Find(); events != nullptr && events->Raycast(finger) != nullptr) return;
    SceneObject* shelf = allChoose.Get();
    if (shelf == nullptr) return;
    const Vec3 world = ScreenToPlayPlane({finger.x, finger.y, 0});
    for (size_t i = 0; i < shelf->ChildCount(); ++i) {
        SceneObject& icon = *shelf->Child(i);
        if (!icon.ActiveInHierarchy() || icon.Name() == dueStep) continue;
        const SceneObject* tick = icon.Find("right");
        SpriteTouch* touch = TouchOf(icon);
        if ((tick != nullptr && tick->ActiveSelf()) || touch == nullptr || touch->canTouch) continue;
        if (PressHitsObject(touch->Object(), {world.x, world.y})) {
            NotYet();
            return;
        }
    }
}

void SpaGame::NotYet() {
    Audio().PlaySound("notyet");
    SceneObject* due = Icon(dueStep);
    if (due == nullptr) return;
    SetActive(due->Find("choose"), true);
    // The hop grows the icon from its own size and back; a hop cut short by the next tap ends
    // at that size first, so taps never leave an icon larger than it was laid out.
    if (hop.IsRunning()) {
        hop.Kill();
        if (SceneObject* last = Icon(hopIcon)) last->SetLocalScale(hopRest);
    }
    hopIcon = due->Name();
    hopRest = due->LocalScale();
    hop = Tweens::Scale(*due, hopRest * 1.25f, 0.15).SetLoops(2, LoopType::Yoyo);
}

void SpaGame::TurnPage() {
    SceneObject* shelf = allChoose.Get();
    if (shelf == nullptr) return;
    shelfX -= kPageWidth;
    const Vec3 at = shelf->LocalPosition();
    Tweens::MoveLocal(*shelf, {shelfX, at.y, at.z}, 1);
    // The ticked tools of the page just left slide out with it; on a wide
    // screen they would stay in the corner, under her feet, so they go.
    Later(1, [this] {
        SceneObject* icons = allChoose.Get();
        if (icons == nullptr) return;
        for (size_t i = 0; i < icons->ChildCount(); ++i) {
            SceneObject& icon = *icons->Child(i);
            const SceneObject* tick = icon.Find("right");
            if (tick != nullptr && tick->ActiveSelf()) icon.SetActive(false);
        }
    });
}

Routine SpaGame::After(double seconds, std::function<void()> action) {
    co_await Wait(seconds);
    action();
}

// Owned by this component, so a delayed step never runs after the scene is gone.
void SpaGame::Later(double seconds, std::function<void()> action) { StartRoutine(After(seconds, std::move(action))); }

void SpaGame::Changefacial(int tempNum) {
    const std::string n = std::to_string(tempNum);
    SceneObject* model = modelTrans.Get();
    if (model == nullptr) return;
    SetSprite(model->FindDescendant("eyebrowL"), SpriteNamed("eyebrow" + n));
    SetSprite(model->FindDescendant("eyebrowR"), SpriteNamed("eyebrow" + n));
    SetSprite(model->FindDescendant("mouth"), SpriteNamed("mouth" + n));
}

void SpaGame::Celebrate() { UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0}); }

void SpaGame::Pay(int diamonds) {
    if (SpaGameUI* panel = gameUI.Get()) panel->GenerateDiamond(diamonds);
    else GameData::Instance().ChangeDiamondNum(diamonds);
}

void SpaGame::StopLoops() {
    for (const char* loop : kLoops) Audio().StopMusicByPath(loop);
}

void SpaGame::StopSway() {
    sway.Kill();
    if (SceneObject* hair = Hair()) hair->SetLocalEulerAngles({0, 0, 0});
}

void SpaGame::BeginDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    held = drag;
    const std::string& tool = drag->Object().Name();
    auto loop = [](const char* sound) { Audio().PlayMusic(sound, 1, true); };
    SceneObject& object = drag->Object();
    if (tool == "comb") {
        loop("shu");
    } else if (tool == "shampoo" || tool == "condi") {
        loop("shampoo");
        Changefacial(2);
        hasBubbleAt = false;
    } else if (tool == "spray" || tool == "spraycondi") {
        loop("water");
        SetActive(object.Find("water"), true);
        if (SceneObject* water = Clean("water")) {
            water->SetActive(true);
            if (auto* animator = water->GetComponent<Animator>()) animator->CrossFade("flow", 0.01f);
        }
    } else if (tool == "dryer") {
        loop("dry");
        Changefacial(2);
        SetActive(object.Find("part"), true);
        if (SceneObject* hair = Hair()) {
            StopSway();
            sway = Tweens::Rotate(*hair, 0.6f, 0.5).SetLoops(-1, LoopType::Yoyo);
        }
        StopRoutine(dryerSeq);
        dryerSeq = StartRoutine(DryTimer());
    } else if (tool == "haircomb") {
        loop("shu");
        SetActive(object.Find("part"), true);
        // Started once: picking the brush up again does not put the finish off.
        if (seq.IsNull()) seq = StartRoutine(BrushTimer());
    } else if (tool == "cream") {
        loop("mo");
        Changefacial(2);
    } else if (tool == "spraycream") {
        loop("water");
        SetActive(object.Find("water"), true);
    } else if (tool == "blush") {
        loop("shua");
    } else if (tool == "perfume") {
        loop("model_hum");
        SetActive(object.Find("part"), true);
    }
}

void SpaGame::PartDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    if (SceneObject* blin = blinTrans.Get()) {
        blin->SetPosition(drag->Object().Position());
        blin->SetActive(true);
    }
    if (drag->Object().Name() != "shampoo") return;
    // A bubble every little way the finger travels: a stroke or two over the hair fills it with foam.
    const Vec3 at = drag->Object().Position();
    if (hasBubbleAt && Vec2{at.x - lastBubbleAt.x, at.y - lastBubbleAt.y}.Length() < kBubbleSpacing) return;
    lastBubbleAt = at;
    hasBubbleAt = true;
    GenerateBubble();
}

bool SpaGame::AllTreated(const std::string& target, bool treated) const {
    SceneObject* parent = Clean(target);
    if (parent == nullptr) return false;
    const auto matches = [treated](const SceneObject& object) {
        const auto* collider = object.GetComponent<SpacleanCollider>();
        return collider != nullptr && collider->isCol == treated;
    };
    // A target with its own collider is one target; otherwise its children are.
    if (parent->GetComponent<SpacleanCollider>() != nullptr) return matches(*parent);
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const SceneObject* child = parent->Child(i);
        if (child->IsDestroyed() || child->GetComponent<SpacleanCollider>() == nullptr) continue;
        if (!matches(*child)) return false;
    }
    return true;
}

void SpaGame::EndDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    if (held.Get() == drag) held = nullptr;
    SceneObject& object = drag->Object();
    const std::string tool = object.Name();
    object.SetActive(false);
    SetActive(blinTrans.Get(), false);
    AudioPlayer& audio = Audio();
    if (tool == "apron") {
        ShowIcon();
        audio.PlaySound("put");
        SetActive(Clean("apron"), true);
        FinishStep("apron");
        SetTouch("comb", true);
        ShowCstep("comb");
    } else if (tool == "comb") {
        audio.StopMusicByPath("shu");
        ShowIcon();
        if (!AllTreated("comb", true)) return;
        audio.PlaySound("model_great");
        Pay(3);
        Changefacial(1);
        SetActive(Clean("comb"), false);
        Celebrate();
        FinishStep("comb");
        Later(0.5, [this] { ShowCstep("shampoo"); });
    } else if (tool == "shampoo") {
        audio.StopMusicByPath("shampoo");
        ShowIcon();
        if (!AllTreated("bubble", true)) return;
        FinishStep("shampoo");
        SetTouch("spray", true);
        ShowCstep("spray");
    } else if (tool == "spray") {
        audio.StopMusicByPath("water");
        ShowIcon();
        SetActive(object.Find("water"), false);
        SetHairSprite("hair", "hair_water");
        if (SceneObject* water = Clean("water"))
            if (auto* animator = water->GetComponent<Animator>()) animator->CrossFade("normal", 0.01f);
        if (!AllTreated("bubble", false)) return;
        Changefacial(1);
        SetActive(Clean("bubble"), false);
        FinishStep("spray");
        Later(0.5, [this] { ShowCstep("condi"); });
    } else if (tool == "condi") {
        audio.StopMusicByPath("shampoo");
        ShowIcon();
        if (!AllTreated("condi", true)) return;
        SetTouch("spraycondi", true);
        FinishStep("condi");
        ShowCstep("spraycondi");
    } else if (tool == "spraycondi") {
        audio.StopMusicByPath("water");
        ShowIcon();
        SetActive(object.Find("water"), false);
        SceneObject* water = Clean("water");
        if (water != nullptr)
            if (auto* animator = water->GetComponent<Animator>()) animator->CrossFade("normal", 0.01f);
        if (!AllTreated("condi", false)) return;
        Pay(3);
        // The water stays on her hair until the dryer takes it off.
        if (water != nullptr && Hair() != nullptr) water->SetParent(Hair(), true);
        Changefacial(1);
        Celebrate();
        FinishStep("spraycondi");
        Later(0.5, [this] { ShowCstep("dryer"); });
    } else if (tool == "dryer") {
        audio.StopMusicByPath("dry");
        ShowIcon();
        StopSway();
        StopRoutine(dryerSeq);
        dryerSeq = {};
        SetActive(object.Find("part"), false);
        Celebrate();
    } else if (tool == "haircomb") {
        audio.StopMusicByPath("shu");
    } else if (tool == "hood") {
        audio.PlaySound("put");
        SetActive(Hair(), false);
        SetActive(Clean("hair"), true);
        if (SpaGameUI* panel = gameUI.Get())
            if (ScrollView* list = panel->hoodScroll.Get()) list->Object().SetActive(false);
        TurnPage();
    } else if (tool == "cream") {
        audio.StopMusicByPath("mo");
        ShowIcon();
        if (!AllTreated("cream", true)) return;
        FinishStep("cream");
        SetTouch("spraycream", true);
        ShowCstep("spraycream");
    } else if (tool == "spraycream") {
        audio.StopMusicByPath("water");
        SetActive(object.Find("water"), false);
        ShowIcon();
        if (!AllTreated("cream", false)) return;
        SetTouch("blush/blush", true);
        ShowCstep("blush");
        FinishStep("spraycream");
    } else if (tool == "blush") {
        audio.StopMusicByPath("shua");
        ShowIcon();
        if (!AllTreated("blush1", true) || !AllTreated("blush2", true)) return;
        Pay(3);
        FinishStep("blush");
        for (const char* worn : {"apron", "hair"}) {
            SceneObject* target = Clean(worn);
            if (target == nullptr) continue;
            for (auto* area : target->GetComponents<TriggerArea>()) area->SetEnabled(true);
            if (auto* touch = target->GetComponent<SpriteTouch>()) touch->canTouch = true;
            SetActive(target->Find("tip"), true);
        }
        Changefacial(1);
    } else if (tool == "perfume") {
        audio.StopMusicByPath("model_hum");
        audio.PlaySound("model_wow");
        SetActive(object.Find("part"), false);
        RandomShowPerfume();
        if (SpaGameUI* panel = gameUI.Get()) panel->ShowSaveBtn();
        Log::Info("GameEnd");
    }
}

Routine SpaGame::DryTimer() {
    co_await Wait(kDryTime);
    dryerSeq = {};
    if (SpriteDrag* dryer = dryerDrag.Get(); dryer != nullptr && dryer->IsDragging()) Dried();
}

void SpaGame::Dried() {
    Audio().StopMusicByPath("dry");
    StopSway();
    if (SpriteDrag* dryer = dryerDrag.Get()) {
        if (held.Get() == dryer) held = nullptr;
        SetActive(dryer->Object().Find("part"), false);
        dryer->Object().SetActive(false);
    }
    SetActive(blinTrans.Get(), false);
    ShowIcon();
    FinishStep("dryer");
    SetTouch("haircomb", true);
    // Both the model's own drops and the stream that stayed on the hair dry off.
    if (SceneObject* hair = Hair())
        for (size_t i = 0; i < hair->ChildCount(); ++i)
            if (hair->Child(i)->Name() == "water") hair->Child(i)->SetActive(false);
    Changefacial(1);
    ShowCstep("haircomb");
}

Routine SpaGame::BrushTimer() {
    co_await Wait(kBrushTime);
    Brushed();
}

void SpaGame::Brushed() {
    Audio().StopMusicByPath("shu");
    ShowIcon();
    if (SpriteDrag* brush = haircomb.Get()) {
        if (held.Get() == brush) held = nullptr;
        SetActive(brush->Object().Find("part"), false);
        brush->Object().SetActive(false);
    }
    SetActive(blinTrans.Get(), false);
    Audio().PlaySound("model_wow");
    FinishStep("haircomb");
    SetHairSprite("hair", "hair4");
    SetHairSprite("hair_back", "hair4_back");
    if (SceneObject* hair = Hair()) {
        for (const char* part : {"hair", "hair_back"}) {
            SceneObject* object = hair->Find(part);
            auto* renderer = object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
            if (renderer == nullptr) continue;
            renderer->color = Color{1, 1, 1, 130.0f / 255};
            Tweens::Fade(*renderer, 1, 1);
        }
    }
    Celebrate();
    Changefacial(1);
    Pay(3);
    GameData::Instance().ShowfullScreenAD();
    Later(0.5, [this] {
        if (SpaGameUI* panel = gameUI.Get())
            if (ScrollView* list = panel->hoodScroll.Get()) Tweens::AnchorPos(ui::RectTransform::On(list->Object()), {0, -415}, 0.5);
        ShowCstep("cream");
    });
}

void SpaGame::GenerateBubble() {
    SpriteDrag* shampoo = shampooDrag.Get();
    SceneObject* foam = Clean("bubble");
    if (shampoo == nullptr || foam == nullptr) return;
    const Vec2 finger = Input::Get().PointerPosition();
    const Vec3 world = ScreenToPlayPlane({finger.x, finger.y, 0});
    bool overHair = false;
    for (TriggerArea* area : Physics2D::OverlapPointAll({world.x, world.y}))
        if (area->Object().Name() == "hair") overHair = true;
    if (!overHair) return;
    SceneObject* model = shampoo->Object().Find("bubble");
    if (model == nullptr) return;
    // A copy of the shampoo's bubble: its picture, its area and its foam. It is foam the
    // shampoo has just made, so it counts as treated at once and waits only for the rinse.
    SceneObject& bubble = foam->CreateChild("bubble");
    bubble.SetPosition(shampoo->Object().Position());
    if (const auto* picture = model->GetComponent<SpriteRenderer>()) {
        auto& renderer = bubble.AddComponent<SpriteRenderer>();
        renderer.sprite = picture->sprite;
        renderer.sortingOrder = picture->sortingOrder;
    }
    if (const auto* shape = model->GetComponent<TriggerArea>()) {
        auto& area = bubble.AddComponent<TriggerArea>();
        area.shape = shape->shape;
        area.offset = shape->offset;
        area.size = shape->size;
        area.radius = shape->radius;
    }
    auto& collider = bubble.AddComponent<SpacleanCollider>();
    collider.cType = SpacleanCollider::cleanType::bubble;
    collider.isCol = true;
    if (const SceneObject* main = model->Find("main")) {
        SceneObject& copy = bubble.CreateChild("main");
        copy.SetLocalPosition(main->LocalPosition());
        copy.SetLocalScale(main->LocalScale());
        if (const auto* picture = main->GetComponent<SpriteRenderer>()) {
            auto& renderer = copy.AddComponent<SpriteRenderer>();
            renderer.sprite = picture->sprite;
            renderer.sortingOrder = picture->sortingOrder;
        }
    }
    bubble.SetLocalScale({0.01f, 0.01f, 1});
    bubble.SetActive(true);
    Tweens::Scale(bubble, 1, 0.3);
}

void SpaGame::Sethood(int item, Vec3 screenPos, int) {
    SpriteDrag* hood = hoodDrag.Get();
    if (hood == nullptr || item < 1 || HeldTool() != nullptr) return;
    const std::string n = std::to_string(item);
    SetSprite(Clean("hair/hood"), SpriteNamed("hood" + n + "_1"));
    SetSprite(&hood->Object(), SpriteNamed("ui_hood" + n));
    TakeUp(*hood, ScreenToPlayPlane(screenPos));
}

void SpaGame::SetPerfume(int item, Vec3 screenPos, int) {
    SpriteDrag* perfume = perfumeDrag.Get();
    if (perfume == nullptr || item < 1 || HeldTool() != nullptr) return;
    const std::string n = std::to_string(item);
    SceneObject& tool = perfume->Object();
    SetSprite(&tool, SpriteNamed("ui_perfume" + n));
    for (int i = 1; i <= 3; ++i) SetActive(tool.Find("part/" + std::to_string(i)), i == item);
    std::vector<std::string> candidates{"perfume" + n + "_1"};
    if (item == 2) candidates.push_back("perfume" + n + "_2");
    SetAllhairPerfume(SpriteNamed(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]));
    TakeUp(*perfume, ScreenToPlayPlane(screenPos));
}

void SpaGame::SetAllhairPerfume(std::shared_ptr<Sprite> tempS) {
    SceneObject* sparkles = Clean("perfume");
    if (sparkles == nullptr) return;
    for (size_t i = 0; i < sparkles->ChildCount(); ++i) {
        SceneObject* sparkle = sparkles->Child(i);
        SetSprite(sparkle, tempS);
        sparkle->SetActive(false);
    }
}

void SpaGame::RandomShowPerfume() {
    SceneObject* sparkles = Clean("perfume");
    if (sparkles == nullptr) return;
    std::vector<int> names;
    for (int i = 1; i <= 15; ++i) names.push_back(i);
    // A partial shuffle: the first nine are drawn without repetition.
    for (int i = 0; i < kPerfumeShown; ++i) {
        const int j = Random::Range(i, static_cast<int>(names.size()));
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]);
        SetActive(sparkles->Find(std::to_string(names[static_cast<size_t>(i)])), true);
    }
}

void SpaGame::HairBack() {
    SetActive(Clean("hair"), false);
    SetActive(Hair(), true);
    Celebrate();
    Later(2, [this] {
        if (SpaGameUI* panel = gameUI.Get())
            if (ScrollView* list = panel->perfumeScroll.Get()) {
                list->Object().SetActive(true);
                Tweens::AnchorPos(ui::RectTransform::On(list->Object()), {0, -315}, 0.5);
            }
    });
}

void SpaGame::ApronSpriteClick(SpriteTouch* st) {
    if (st == nullptr) return;
    st->canTouch = false;
    SceneObject& apron = st->Object();
    SetActive(apron.Find("tip"), false);
    const Vec3 at = apron.LocalPosition();
    const Ref<SceneObject> ref = &apron;
    const Ref<SpaGame> self = this;
    Tweens::MoveLocal(apron, {at.x, at.y + 0.5f, at.z}, 0.3).OnComplete([self, ref] {
        SetActive(ref.Get(), false);
        SpaGame* game = self.Get();
        if (game == nullptr) return;
        SceneObject* hood = game->Clean("hair/hood");
        if (hood != nullptr && hood->ActiveSelf()) return;
        game->HairBack();
    });
}

void SpaGame::HoodSpriteClick(SpriteTouch* st) {
    if (st == nullptr) return;
    st->canTouch = false;
    SceneObject& hair = st->Object();
    SetActive(hair.Find("tip"), false);
    SceneObject* hood = hair.Find("hood");
    if (hood == nullptr) return;
    const Vec3 at = hood->LocalPosition();
    const Ref<SceneObject> ref = hood;
    const Ref<SpaGame> self = this;
    Tweens::MoveLocal(*hood, {at.x, at.y + 0.5f, at.z}, 0.3).OnComplete([self, ref] {
        // The hood comes off; her hair is back once the apron is off too.
        SetActive(ref.Get(), false);
        SpaGame* game = self.Get();
        if (game == nullptr) return;
        SceneObject* apron = game->Clean("apron");
        if (apron != nullptr && apron->ActiveSelf()) return;
        game->HairBack();
    });
}

std::shared_ptr<Texture> SpaGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "SpaGame"); }
