/*
 * Runs the spa visit from a table of steps, each row naming a tool, its targets and what follows
 * it. Scene paths are resolved once on creation; after that a press on a shelf icon or a list item
 * goes through TakeUp, and the tool's drag events reach BeginDrag, PartDrag and EndDrag together
 * with its row. EndDrag calls Complete once IsDone agrees, and Complete pays, ticks the step off
 * and announces the next one. Drying and brushing end by a timer instead. The steps share held
 * (the tool in use), choosefun (the shelf object pressed last) and dueStep (the step announced and
 * not yet finished).
 */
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

// Takes null, so callers can pass the Get() of a part the scene may lack without testing it first.
void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// An empty sprite leaves the old picture in place, so a name that finds no sprite does not blank
// the object.
void SetSprite(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite) {
    if (renderer != nullptr && sprite) renderer->sprite = sprite;
}

void SetSprite(SceneObject* object, const std::shared_ptr<Sprite>& sprite) {
    if (object != nullptr) SetSprite(object->GetComponent<SpriteRenderer>(), sprite);
}

} // namespace

// StopLoops goes through this list when the scene is destroyed. A tool's loop is otherwise stopped
// by its release or its timer, so one missing here would play on if the scene closed in mid-drag.
const char* const SpaGame::kLoops[7] = {"shu", "shampoo", "water", "dry", "mo", "shua", "model_hum"};

void SpaGame::OnCreated() {
    GameContainer::OnCreated();
    NeedParts();
    NeedStepParts();
}

// The parts of the scene the steps share; a row's own parts are NeedStepParts'.
void SpaGame::NeedParts() {
    // Pairs each field with its path, so a new shared part needs one row here and no further code.
    // The paths must match the scene's object names exactly.
    const std::pair<Ref<SceneObject>*, const char*> objects[] = {
        {&shotCon, "shotFun"},
        {&funTrans, "allFun"},
        {&cleanTrans, "clean"},
        {&allChoose, "allchoose"},
        {&modelTrans, "model"},
        {&blinTrans, "BlinUI"},
        {&heart, "heart"},
        {&hairL, "model/hairL"},
        {&hairR, "model/hairR"},
        {&hairpoint, "model/hairpoint"},
        {&herHead, "model/head"},
        {&hairWater, "model/hairpoint/water"},
        {&foamTargets, "clean/bubble"},
        {&cleanApron, "clean/apron"},
        {&apronTip, "clean/apron/tip"},
        {&hooded, "clean/hair"},
        {&hoodedTip, "clean/hair/tip"},
        {&foamModel, "allFun/shampoo/bubble"},
        {&foamPicture, "allFun/shampoo/bubble/main"},
    };
    for (const auto& [field, path] : objects) *field = parts.Need(path);
    const std::pair<Ref<SpriteRenderer>*, const char*> pictures[] = {
        {&hairFront, "model/hairpoint/hair"},
        {&hairBack, "model/hairpoint/hair_back"},
        {&hairDrops, "model/hairpoint/water"},
        {&eyebrowL, "model/eyebrowL"},
        {&eyebrowR, "model/eyebrowR"},
        {&mouth, "model/mouth"},
        {&hoodPicture, "clean/hair/hood"},
    };
    for (const auto& [field, path] : pictures) *field = parts.Need<SpriteRenderer>(path);
    apronTouch = parts.Need<SpriteTouch>("clean/apron");
    hoodedTouch = parts.Need<SpriteTouch>("clean/hair");
    waterStream = parts.Need<Animator>("clean/water");
    // The scene numbers these from 1 and the arrays from 0: sparkles[0] is "clean/perfume/1".
    // SetPerfume allows for the same shift when it picks a perfume part.
    for (size_t i = 0; i < sparkles.size(); ++i) sparkles[i] = parts.Need("clean/perfume/" + std::to_string(i + 1));
    for (size_t i = 0; i < perfumeParts.size(); ++i)
        perfumeParts[i] = parts.Need("allFun/perfume/part/" + std::to_string(i + 1));
}

// Turns each table row into resolved scene parts. For the tool "dryer" the drag comes from
// "allFun/dryer" and, if the row has a touch, the icon from "allchoose/dryer" with its "choose"
// and "right" children.
void SpaGame::NeedStepParts() {
    steps.clear();
    for (const SpaStep& row : Steps()) {
        StepParts& step = steps.emplace_back();
        // The address of the row is kept, not a copy, so the table behind Steps() must live as
        // long as this component.
        step.step = &row;
        const std::string tool = std::string("allFun/") + row.tool;
        this->*row.drag = parts.Need<SpriteDrag>(tool);
        // Passes the index and not the address of the step: steps is still growing here, and a
        // later emplace_back may move its elements.
        if (SpriteDrag* drag = (this->*row.drag).Get()) Wire(*drag, steps.size() - 1);
        // A row without a touch has no place on the shelf. Its icon, choose, right and touch stay
        // empty, and EndDrag uses the empty touch to tell that there is no icon to bring back.
        if (row.touch != nullptr) {
            const std::string icon = std::string("allchoose/") + row.tool;
            step.icon = parts.Need(icon);
            step.choose = parts.Need(icon + "/choose");
            step.right = parts.Need(icon + "/right");
            step.touch = parts.Need<SpriteTouch>(std::string("allchoose/") + row.touch);
        }
        step.aim = parts.Need(std::string("model/") + row.aim);
        if (row.shows != nullptr) step.shows = parts.Need(tool + "/" + row.shows);
        if (row.puts != nullptr) step.puts = parts.Need(std::string("clean/") + row.puts);
        // The targets array has a fixed size; entries with a null path are spare, and IsDone
        // passes over them.
        for (size_t i = 0; i < row.targets.size(); ++i)
            if (row.targets[i].path != nullptr) step.targets[i] = parts.Need(std::string("clean/") + row.targets[i].path);
    }
}

// The tool's drag events go to the handlers with its row.
void SpaGame::Wire(SpriteDrag& drag, size_t row) {
    // The handlers hold a Ref and look it up on each event, so an event that arrives after this
    // component is gone does nothing.
    const Ref<SpaGame> self = this;
    drag.onBeginDrag.Add([self, row](SpriteDrag* d) { if (SpaGame* g = self.Get(); g && d) g->BeginDrag(g->steps[row], *d); });
    drag.onDrag.Add([self, row](SpriteDrag* d) { if (SpaGame* g = self.Get(); g && d) g->PartDrag(g->steps[row], *d); });
    drag.onEndDrag.Add([self, row](SpriteDrag* d) { if (SpaGame* g = self.Get(); g && d) g->EndDrag(g->steps[row], *d); });
}

// Finds a row by its tool name, or gives nullptr. The pointer leads into steps, so it holds until
// NeedStepParts fills that list again.
const SpaGame::StepParts* SpaGame::StepNamed(const std::string& name) const {
    for (const StepParts& step : steps)
        if (name == step.step->tool) return &step;
    return nullptr;
}

void SpaGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    gameUI = Engine::Current().FindComponent<SpaGameUI>();
    if (!gameUI) Log::Warning("SpaGame: no spa panel, so no lists, diamonds or save button");
    // She comes to the spa with her hair down: the spa's own hair replaces the strands.
    if (modelTrans.Get() != nullptr) {
        SetActive(hairL.Get(), false);
        SetActive(hairR.Get(), false);
        SetActive(hairpoint.Get(), true);
        SetSprite(hairFront.Get(), SpriteNamed("spa_hair"));
        SetSprite(hairBack.Get(), SpriteNamed("hair4_back"));
        SetSprite(hairDrops.Get(), SpriteNamed("spa_water_normal"));
        SetActive(hairWater.Get(), false);
    }
    // Remembers where the shelf should rest. TurnPage counts on from this value and not from the
    // shelf's momentary place.
    if (SceneObject* shelf = allChoose.Get()) shelfX = shelf->LocalPosition().x;
    // The apron's icon slides in directly, without ShowCstep, so this leaves dueStep and the
    // choose mark as they were.
    if (const StepParts* first = StepNamed("apron"); first != nullptr && first->icon) {
        SceneObject& icon = *first->icon.Get();
        const Vec3 at = icon.LocalPosition();
        Tweens::MoveLocal(icon, {at.x, -3.4f, at.z}, 0.5);
    }
    Audio().PlayBgMusic("bgm_spa");
}

// The audio player is a shared instance that does not go away with this scene, so a loop still
// running has to be stopped by hand.
void SpaGame::OnDestroyed() {
    StopLoops();
    ScheduleManager::UnScheduleAll();
}

// held alone is not enough: TakeUp and BeginDrag set it, but a tool counts as held just while it
// is really being dragged. A leftover reference therefore does not block the next pick-up.
SpriteDrag* SpaGame::HeldTool() const {
    SpriteDrag* tool = held.Get();
    return tool != nullptr && tool->IsDragging() ? tool : nullptr;
}

// The finger went down on an icon or a list item, not on the tool, so the press is handed on by
// calling OnPointerDown. The tool is placed and shown first, so that its drag starts under the
// finger.
void SpaGame::TakeUp(SpriteDrag& tool, Vec3 world) {
    tool.Object().SetPosition(world);
    tool.Object().SetActive(true);
    held = &tool;
    tool.OnPointerDown();
}

// Finds the row whose touch was pressed, hides the pressed object and puts the tool in its place.
// A row without its tool is skipped before anything is hidden, so the icon does not vanish with
// nothing to carry.
void SpaGame::ChooseSpriteClick(SpriteTouch* st) {
    // One finger, one tool: a second touch while a tool is held is ignored.
    if (st == nullptr || HeldTool() != nullptr) return;
    for (const StepParts& step : steps) {
        SpriteDrag* tool = (this->*step.step->drag).Get();
        if (step.touch.Get() != st || tool == nullptr) continue;
        SceneObject& icon = st->Object();
        // This is the object that carries the touch, which need not be the row's icon. ShowIcon
        // brings this same object back, and FinishStep compares against it.
        choosefun = &icon;
        const Vec3 at = icon.Position();
        icon.SetActive(false);
        // Takes x and y from the icon but keeps the tool's own z: an icon at (2, -3, 0) and a tool
        // at z -1 give (2, -3, -1).
        TakeUp(*tool, {at.x, at.y, tool->Object().Position().z});
        return;
    }
}

void SpaGame::ShowIcon() { SetActive(choosefun.Get(), true); }

void SpaGame::SetTouch(const StepParts& step, bool on) {
    if (SpriteTouch* touch = step.touch.Get()) touch->canTouch = on;
    else Log::Warning(std::string("SpaGame: no touch on the icon \"") + step.step->tool + "\"");
}

// Announces a step: makes it due, lifts and wobbles its icon and shows its choose mark. It does
// not open the icon to touch; Complete does that through the row's opens.
void SpaGame::ShowCstep(const std::string& cName) {
    const StepParts* step = StepNamed(cName);
    SceneObject* icon = step != nullptr ? step->icon.Get() : nullptr;
    if (icon == nullptr) return;
    dueStep = cName;
    const Vec3 at = icon->LocalPosition();
    Tweens::MoveLocal(*icon, {at.x, at.y + 0.7f, at.z}, 0.5);
    // Set upright first, so that a tilt left by an earlier wobble does not become the new rest
    // angle.
    icon->SetLocalEulerAngles({0, 0, 0});
    // Four yoyo legs of 0.25 seconds swing out, back, out and back, one second in all. An odd
    // number would leave the icon tilted.
    Tweens::Rotate(*icon, 15, 0.25).SetLoops(4, LoopType::Yoyo);
    SetActive(step->choose.Get(), true);
}

// Closes a step: no more touch, a tick on the icon, and the raised icon goes down again. An
// unknown name is logged and changes nothing.
void SpaGame::FinishStep(const std::string& finishStep) {
    const StepParts* step = StepNamed(finishStep);
    if (step == nullptr) {
        Log::Warning("SpaGame: no step \"" + finishStep + "\" to finish");
        return;
    }
    // Cleared just for the step that is due, so finishing another one does not wipe out an
    // announcement already made.
    if (dueStep == finishStep) dueStep.clear();
    SetTouch(*step, false);
    // The tick is also state: OnFrame passes over ticked icons, and TurnPage hides them after the
    // slide.
    SetActive(step->right.Get(), true);
    // The icon touched last sinks (the touch of the nested four sits on a child of the icon).
    for (const StepParts& shelf : steps) {
        SceneObject* icon = shelf.icon.Get();
        if (icon == nullptr || choosefun.Get() == nullptr || shelf.touch.Get() == nullptr ||
            &shelf.touch->Object() != choosefun.Get())
            continue;
        // Takes back the 0.7 that ShowCstep added: an icon resting at y -4.1 rises to -3.4 and
        // sinks to -4.1 again.
        const Vec3 at = icon->LocalPosition();
        Tweens::MoveLocal(*icon, {at.x, at.y - 0.7f, at.z}, 0.5);
        SetActive(shelf.choose.Get(), false);
    }
    const SpaStep* row = step->step;
    // Waits the 0.5 seconds the icon needs to sink before the shelf moves or icons vanish. Null
    // entries in hidesIcons are spare places.
    Later(0.5, [this, row] {
        if (row->turnsPage) TurnPage();
        for (const char* name : row->hidesIcons)
            if (const StepParts* gone = name != nullptr ? StepNamed(name) : nullptr) SetActive(gone->icon.Get(), false);
    });
}

std::optional<Vec2> SpaGame::HerHead() const {
    SceneObject* head = herHead.Get();
    return head != nullptr ? ScreenCentreOf(*head) : std::nullopt;
}

std::optional<HintMove> SpaGame::ItemToHer(ScrollView& list, int item) {
    const auto to = HerHead();
    return to ? DragItemHint(list, item, *to) : std::nullopt;
}

// Tries the hints in order of urgency and returns the first that can be shown: hood, due tool,
// worn things, perfume. Nothing is hinted while a tool is being dragged.
std::optional<HintMove> SpaGame::NextMove() {
    if (HeldTool() != nullptr) return std::nullopt;
    SpaGameUI* panel = gameUI.Get();
    // The hood goes on before the face is done; then the due tool; at the end what she wears
    // comes off with a tap, and the perfume is the last.
    const SceneObject* hoodedHair = hooded.Get();
    // Brushed brings in the hood list and makes the cream due at the same moment, so the hood has
    // to be tested before the due tool. It stops being hinted once the hooded hair is active.
    if (ScrollView* hoods = panel != nullptr ? panel->hoodScroll.Get() : nullptr;
        hoods != nullptr && hoods->Object().ActiveInHierarchy() && (hoodedHair == nullptr || !hoodedHair->ActiveSelf()) &&
        dueStep == "cream") {
        if (auto move = ItemToHer(*hoods, 1)) return move;
    }
    if (const StepParts* due = dueStep.empty() ? nullptr : StepNamed(dueStep); due != nullptr && due->icon) {
        SpriteTouch* touch = due->touch.Get();
        const auto to = due->aim ? ScreenCentreOf(*due->aim.Get()) : std::nullopt;
        // A step can be due before its icon is open to touch; such an icon is not hinted, since
        // pressing it would not pick up the tool.
        if (touch != nullptr && touch->canTouch && to) return CarryPictureHint(touch->Object(), *to);
    }
    // The apron is tapped where it is; the hood is tapped on the hooded hair, which carries its touch.
    const std::pair<SceneObject*, SpriteTouch*> worn[] = {{cleanApron.Get(), apronTouch.Get()},
                                                          {hoodPicture ? &hoodPicture->Object() : nullptr, hoodedTouch.Get()}};
    for (const auto& [target, touch] : worn) {
        // OfferTakeOff sets canTouch and the click handlers clear it, so a thing drops out of the
        // hints as soon as it is tapped.
        if (target == nullptr || touch == nullptr || !touch->canTouch || !touch->Object().ActiveInHierarchy()) continue;
        if (const auto at = ScreenCentreOf(*target)) return HintMove::Tap(*at, nullptr);
    }
    if (ScrollView* perfumes = panel != nullptr ? panel->perfumeScroll.Get() : nullptr;
        perfumes != nullptr && perfumes->Object().ActiveInHierarchy())
        return ItemToHer(*perfumes, 1);
    return std::nullopt;
}

// Answers a press on an icon whose turn has not come. It needs a fresh press, no tool in the hand,
// a due step to point to, and no UI under the finger.
void SpaGame::OnFrame() {
    GameContainer::OnFrame();
    const Input& input = Input::Get();
    if (!input.PointerWentDown() || HeldTool() != nullptr || dueStep.empty()) return;
    const Vec2 finger = input.PointerPosition();
    if (ui::EventSystem* events = ui::EventSystem::Find(); events != nullptr && events->Raycast(finger) != nullptr) return;
    if (allChoose.Get() == nullptr) return;
    const Vec3 world = ScreenToPlayPlane({finger.x, finger.y, 0});
    for (const StepParts& step : steps) {
        const SceneObject* icon = step.icon.Get();
        SpriteTouch* touch = step.touch.Get();
        // The due icon is told by its object name, so that name has to equal the step name held in
        // dueStep.
        if (icon == nullptr || !icon->ActiveInHierarchy() || icon->Name() == dueStep) continue;
        const SceneObject* tick = step.right.Get();
        // Ticked icons are finished and touchable ones answer by themselves, which leaves just the
        // ones still waiting.
        if ((tick != nullptr && tick->ActiveSelf()) || touch == nullptr || touch->canTouch) continue;
        if (PressHitsObject(touch->Object(), {world.x, world.y})) {
            NotYet();
            // One press gives one answer, even where two icons overlap.
            return;
        }
    }
}

void SpaGame::NotYet() {
    Audio().PlaySound("notyet");
    const StepParts* step = StepNamed(dueStep);
    SceneObject* due = step != nullptr ? step->icon.Get() : nullptr;
    if (due == nullptr) return;
    SetActive(step->choose.Get(), true);
    // The hop grows the icon from its own size and back; a hop cut short by the next tap ends
    // at that size first, so taps never leave an icon larger than it was laid out.
    if (hop.IsRunning()) {
        hop.Kill();
        if (SceneObject* last = hopIcon.Get()) last->SetLocalScale(hopRest);
    }
    hopIcon = due;
    // Read after the restore above: taken in mid-hop, the enlarged size would become the new rest
    // size.
    hopRest = due->LocalScale();
    // Two legs of 0.15 seconds: an icon at scale 0.8 grows to 1.0 and is back at 0.8 after 0.3
    // seconds.
    hop = Tweens::Scale(*due, hopRest * 1.25f, 0.15).SetLoops(2, LoopType::Yoyo);
}

void SpaGame::TurnPage() {
    SceneObject* shelf = allChoose.Get();
    if (shelf == nullptr) return;
    // Counted from the stored goal, so a turn that starts while the last one is still sliding ends
    // exactly two pages on, not somewhere in between.
    shelfX -= kPageWidth;
    const Vec3 at = shelf->LocalPosition();
    Tweens::MoveLocal(*shelf, {shelfX, at.y, at.z}, 1);
    // The ticked tools of the page just left slide out with it; on a wide
    // screen they would stay in the corner, under her feet, so they go.
    Later(1, [this] {
        for (const StepParts& step : steps) {
            const SceneObject* tick = step.right.Get();
            if (tick != nullptr && tick->ActiveSelf()) SetActive(step.icon.Get(), false);
        }
    });
}

// The action is taken by value, because the coroutine runs on after its caller has returned and a
// reference would then dangle.
Routine SpaGame::After(double seconds, std::function<void()> action) {
    co_await Wait(seconds);
    action();
}

// Owned by this component, so a delayed step never runs after the scene is gone.
void SpaGame::Later(double seconds, std::function<void()> action) { StartRoutine(After(seconds, std::move(action))); }

// One number picks the whole expression: 2 gives "eyebrow2" on both brows and "mouth2". BeginDrag
// uses 2 for tools that pull, and Complete returns to 1 when she is pleased.
void SpaGame::Changefacial(int tempNum) {
    const std::string n = std::to_string(tempNum);
    if (modelTrans.Get() == nullptr) return;
    SetSprite(eyebrowL.Get(), SpriteNamed("eyebrow" + n));
    SetSprite(eyebrowR.Get(), SpriteNamed("eyebrow" + n));
    SetSprite(mouth.Get(), SpriteNamed("mouth" + n));
}

void SpaGame::Celebrate() { UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0}); }

// Without a panel the diamonds go straight to the game data, so the reward is still paid.
void SpaGame::Pay(int diamonds) {
    if (SpaGameUI* panel = gameUI.Get()) panel->GenerateDiamond(diamonds);
    else GameData::Instance().ChangeDiamondNum(diamonds);
}

void SpaGame::StopLoops() {
    for (const char* loop : kLoops) Audio().StopMusicByPath(loop);
}

// The sway runs without end and may be cut at any angle, so the hair is set upright after the
// tween is killed.
void SpaGame::StopSway() {
    sway.Kill();
    if (SceneObject* hair = hairpoint.Get()) hair->SetLocalEulerAngles({0, 0, 0});
}

// Common start of every tool. The row decides what happens, and its own onBegin runs last, with
// the sound, face and shown part already in place.
void SpaGame::BeginDrag(const StepParts& step, SpriteDrag& drag) {
    held = &drag;
    const SpaStep& row = *step.step;
    if (row.loop != nullptr) Audio().PlayMusic(row.loop, 1, true);
    if (row.pulls) Changefacial(2);
    // Forgets the last bubble spot, so the first movement of a new stroke tries for a bubble at
    // once, wherever the previous stroke ended.
    if (row.foams) hasBubbleAt = false;
    SetActive(step.shows.Get(), true);
    if (row.onBegin != nullptr) (this->*row.onBegin)();
}

void SpaGame::PartDrag(const StepParts& step, SpriteDrag& drag) {
    if (SceneObject* blin = blinTrans.Get()) {
        blin->SetPosition(drag.Object().Position());
        blin->SetActive(true);
    }
    if (!step.step->foams) return;
    // A bubble every little way the finger travels: a stroke or two over the hair fills it with foam.
    const Vec3 at = drag.Object().Position();
    if (hasBubbleAt && Vec2{at.x - lastBubbleAt.x, at.y - lastBubbleAt.y}.Length() < kBubbleSpacing) return;
    // Stored before GenerateBubble decides, so the distance is measured from the last attempt,
    // including one that missed the hair.
    lastBubbleAt = at;
    hasBubbleAt = true;
    GenerateBubble();
}

// Tells whether every collider of a target has isCol equal to treated. With children at true,
// true, false, asking for true fails on the third. A missing target fails, while a parent whose
// direct children carry no collider passes.
bool SpaGame::AllTreated(SceneObject* target, bool treated) {
    if (target == nullptr) return false;
    const auto matches = [treated](const SceneObject& object) {
        const auto* collider = object.GetComponent<SpacleanCollider>();
        return collider != nullptr && collider->isCol == treated;
    };
    // A target with its own collider is one target; otherwise its children are.
    if (target->GetComponent<SpacleanCollider>() != nullptr) return matches(*target);
    for (size_t i = 0; i < target->ChildCount(); ++i) {
        const SceneObject* child = target->Child(i);
        if (child->IsDestroyed() || child->GetComponent<SpacleanCollider>() == nullptr) continue;
        if (!matches(*child)) return false;
    }
    return true;
}

// Decides whether a release ends the step: Always does so on each release, ByTimer leaves it to a
// timer, and WhenTargets asks every target. A target with a path but no object in the scene keeps
// the step open.
bool SpaGame::IsDone(const StepParts& step) const {
    switch (step.step->done) {
    case SpaStep::Done::Always: return true;
    case SpaStep::Done::ByTimer: return false;
    case SpaStep::Done::WhenTargets: break;
    }
    for (size_t i = 0; i < step.targets.size(); ++i)
        if (step.step->targets[i].path != nullptr && !AllTreated(step.targets[i].Get(), step.step->targets[i].treated))
            return false;
    return true;
}

// Puts the tool away on every release, finished or not. Completion is tested last, so what
// onRelease changes is already counted.
void SpaGame::EndDrag(const StepParts& step, SpriteDrag& drag) {
    if (held.Get() == &drag) held = nullptr;
    drag.Object().SetActive(false);
    SetActive(blinTrans.Get(), false);
    const SpaStep& row = *step.step;
    if (row.loop != nullptr) Audio().StopMusicByPath(row.loop);
    if (!row.lingers) {
        // Just for tools from the shelf: after a list tool choosefun still names the icon pressed
        // earlier, and that one must not reappear.
        if (step.touch) ShowIcon();
        SetActive(step.shows.Get(), false);
    }
    SetActive(step.puts.Get(), true);
    if (row.onRelease != nullptr) (this->*row.onRelease)();
    if (IsDone(step)) Complete(step);
}

// Carries out the row's results in a fixed order. The step is finished before the next is
// announced, so the tick and the cleared dueStep come first. opens and next are separate: one
// unlocks an icon, the other announces one.
void SpaGame::Complete(const StepParts& step) {
    const SpaStep& row = *step.step;
    if (row.sound != nullptr) Audio().PlaySound(row.sound);
    if (row.pays > 0) Pay(row.pays);
    if (row.onDone != nullptr) (this->*row.onDone)();
    if (row.pleased) Changefacial(1);
    if (row.clears)
        for (const Ref<SceneObject>& target : step.targets) SetActive(target.Get(), false);
    if (row.celebrates) Celebrate();
    if (row.finishes) FinishStep(row.tool);
    if (const StepParts* opened = row.opens != nullptr ? StepNamed(row.opens) : nullptr) SetTouch(*opened, true);
    if (row.next == nullptr) return;
    const std::string next = row.next;
    if (row.nextAfter > 0) Later(row.nextAfter, [this, next] { ShowCstep(next); });
    else ShowCstep(next);
}

// The shower shows its stream on her hair while it runs.
void SpaGame::Shower() {
    if (Animator* water = waterStream.Get()) {
        water->Object().SetActive(true);
        water->CrossFade("flow", 0.01f);
    }
}

// Fades the stream to its "normal" state but leaves the object active; hiding it is DryOff's work.
void SpaGame::StopShower() {
    if (Animator* water = waterStream.Get()) water->CrossFade("normal", 0.01f);
}

void SpaGame::WetHair() {
    SetSprite(hairFront.Get(), SpriteNamed("hair_water"));
    StopShower();
}

// The water stays on her hair until the dryer takes it off.
void SpaGame::WaterStays() {
    // The new parent also serves as a mark: DryOff hides the stream just when it hangs on the
    // hair.
    if (Animator* water = waterStream.Get(); water != nullptr && hairpoint.Get() != nullptr)
        water->Object().SetParent(hairpoint.Get(), true);
}

void SpaGame::StartDrying() {
    if (SceneObject* hair = hairpoint.Get()) {
        // Starts from upright with no older sway running; otherwise a second pick-up would stack
        // two endless tweens on the same hair.
        StopSway();
        sway = Tweens::Rotate(*hair, 0.6f, 0.5).SetLoops(-1, LoopType::Yoyo);
    }
    // Stops a timer left from an earlier pick-up, so that no two can finish the drying.
    StopRoutine(dryerSeq);
    dryerSeq = StartRoutine(DryTimer());
}

// Let go too early: the three seconds start afresh with the next pick-up.
void SpaGame::StopDrying() {
    StopSway();
    StopRoutine(dryerSeq);
    dryerSeq = {};
    Celebrate();
}

// Both the model's own drops and the stream that stayed on the hair dry off.
void SpaGame::DryOff() {
    SetActive(hairWater.Get(), false);
    if (Animator* water = waterStream.Get(); water != nullptr && water->Object().Parent() == hairpoint.Get())
        water->Object().SetActive(false);
}

// Started once: picking the brush up again does not put the finish off.
void SpaGame::StartBrushing() {
    if (seq.IsNull()) seq = StartRoutine(BrushTimer());
}

// Hides her own hair and the hood list, then moves the shelf on. HairBack shows the hair again at
// the end of the visit.
void SpaGame::HoodOn() {
    SetActive(hairpoint.Get(), false);
    if (SpaGameUI* panel = gameUI.Get())
        if (ScrollView* list = panel->hoodScroll.Get()) list->Object().SetActive(false);
    TurnPage();
}

// What she wears can come off now, with a tap on each.
void SpaGame::OfferTakeOff() {
    const std::pair<SceneObject*, SceneObject*> worn[] = {{cleanApron.Get(), apronTip.Get()}, {hooded.Get(), hoodedTip.Get()}};
    for (const auto& [target, tip] : worn) {
        if (target == nullptr) continue;
        // The areas and canTouch are both switched on here; a tap later takes back canTouch alone.
        for (auto* area : target->GetComponents<TriggerArea>()) area->SetEnabled(true);
        if (auto* touch = target->GetComponent<SpriteTouch>()) touch->canTouch = true;
        SetActive(tip, true);
    }
}

void SpaGame::EndOfVisit() {
    RandomShowPerfume();
    if (SpaGameUI* panel = gameUI.Get()) panel->ShowSaveBtn();
    Log::Info("GameEnd");
}

Routine SpaGame::DryTimer() {
    co_await Wait(kDryTime);
    // Cleared before Dried runs: this routine is at its end, and code called from there must not
    // find it and try to stop it.
    dryerSeq = {};
    if (SpriteDrag* dryer = dryerDrag.Get(); dryer != nullptr && dryer->IsDragging()) Dried();
}

// A timer has done a tool's step with the tool still out: it goes back, as on a release.
void SpaGame::PutDown(const StepParts& step) {
    if (SpriteDrag* tool = (this->*step.step->drag).Get()) {
        if (held.Get() == tool) held = nullptr;
        SetActive(step.shows.Get(), false);
        tool->Object().SetActive(false);
    }
    SetActive(blinTrans.Get(), false);
}

// Time and not a release ends this step, so Complete is called directly. The icon is brought back
// first, because FinishStep ticks it and lets it sink.
void SpaGame::Dried() {
    const StepParts* step = StepNamed("dryer");
    Audio().StopMusicByPath("dry");
    StopSway();
    PutDown(*step);
    ShowIcon();
    Complete(*step);
}

// Does not ask whether the brush is still held, unlike DryTimer: the step ends kBrushTime after
// the first pick-up even if the brush was put down meanwhile.
Routine SpaGame::BrushTimer() {
    co_await Wait(kBrushTime);
    Brushed();
}

// Ends the brushing without Complete, so the sound, the three diamonds and the next step are
// written out here, and the matching fields of the table row have no effect on this path.
void SpaGame::Brushed() {
    Audio().StopMusicByPath("shu");
    ShowIcon();
    PutDown(*StepNamed("haircomb"));
    Audio().PlaySound("model_wow");
    FinishStep("haircomb");
    SetSprite(hairFront.Get(), SpriteNamed("hair4"));
    SetSprite(hairBack.Get(), SpriteNamed("hair4_back"));
    for (SpriteRenderer* renderer : {hairFront.Get(), hairBack.Get()}) {
        if (renderer == nullptr) continue;
        // The new hair starts at about half opacity (130 of 255) and fades to full in one second,
        // so the change of picture is softened.
        renderer->color = Color{1, 1, 1, 130.0f / 255};
        Tweens::Fade(*renderer, 1, 1);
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

// Adds one bubble of foam if the finger is over an area named "hair". The finger decides whether
// it appears, but the bubble is placed at the bottle's position.
void SpaGame::GenerateBubble() {
    SpriteDrag* shampoo = shampooDrag.Get();
    SceneObject* targets = foamTargets.Get();
    SceneObject* model = foamModel.Get();
    if (shampoo == nullptr || targets == nullptr || model == nullptr) return;
    const Vec2 finger = Input::Get().PointerPosition();
    const Vec3 world = ScreenToPlayPlane({finger.x, finger.y, 0});
    bool overHair = false;
    for (TriggerArea* area : Physics2D::OverlapPointAll({world.x, world.y}))
        if (area->Object().Name() == "hair") overHair = true;
    if (!overHair) return;
    // A copy of the shampoo's bubble: its picture, its area and its foam. It is foam the
    // shampoo has just made, so it counts as treated at once and waits only for the rinse.
    SceneObject& bubble = targets->CreateChild("bubble");
    bubble.SetPosition(shampoo->Object().Position());
    if (const auto* picture = model->GetComponent<SpriteRenderer>()) {
        auto& renderer = bubble.AddComponent<SpriteRenderer>();
        renderer.sprite = picture->sprite;
        renderer.sortingOrder = picture->sortingOrder;
    }
    // The area is rebuilt field by field, so a property set on the model beyond these four does
    // not reach the bubbles.
    if (const auto* shape = model->GetComponent<TriggerArea>()) {
        auto& area = bubble.AddComponent<TriggerArea>();
        area.shape = shape->shape;
        area.offset = shape->offset;
        area.size = shape->size;
        area.radius = shape->radius;
    }
    // The collider sits on the bubble itself, a direct child of the foam targets, which is the
    // level AllTreated looks at.
    auto& collider = bubble.AddComponent<SpacleanCollider>();
    collider.cType = SpacleanCollider::cleanType::bubble;
    collider.isCol = true;
    if (const SceneObject* main = foamPicture.Get()) {
        SceneObject& copy = bubble.CreateChild("main");
        copy.SetLocalPosition(main->LocalPosition());
        copy.SetLocalScale(main->LocalScale());
        if (const auto* picture = main->GetComponent<SpriteRenderer>()) {
            auto& renderer = copy.AddComponent<SpriteRenderer>();
            renderer.sprite = picture->sprite;
            renderer.sortingOrder = picture->sortingOrder;
        }
        collider.foam = &copy;
    }
    // Starts almost invisible and grows to full size in 0.3 seconds.
    bubble.SetLocalScale({0.01f, 0.01f, 1});
    bubble.SetActive(true);
    Tweens::Scale(bubble, 1, 0.3);
}

// Items count from 1. Item 3 puts "hood3_1" on the worn hood and "ui_hood3" on the tool in the
// hand, so what she wears later matches what was dragged.
void SpaGame::Sethood(int item, Vec3 screenPos, int) {
    SpriteDrag* hood = hoodDrag.Get();
    if (hood == nullptr || item < 1 || HeldTool() != nullptr) return;
    const std::string n = std::to_string(item);
    SetSprite(hoodPicture.Get(), SpriteNamed("hood" + n + "_1"));
    SetSprite(&hood->Object(), SpriteNamed("ui_hood" + n));
    TakeUp(*hood, ScreenToPlayPlane(screenPos));
}

void SpaGame::SetPerfume(int item, Vec3 screenPos, int) {
    SpriteDrag* perfume = perfumeDrag.Get();
    if (perfume == nullptr || item < 1 || HeldTool() != nullptr) return;
    const std::string n = std::to_string(item);
    SetSprite(&perfume->Object(), SpriteNamed("ui_perfume" + n));
    // Shows the one part that belongs to the bottle: item 3 turns on index 2 and turns the others
    // off.
    for (size_t i = 0; i < perfumeParts.size(); ++i) SetActive(perfumeParts[i].Get(), static_cast<int>(i) + 1 == item);
    std::vector<std::string> candidates{"perfume" + n + "_1"};
    if (item == 2) candidates.push_back("perfume" + n + "_2");
    // Item 2 has two possible pictures and the others have one. The drawn number is used as an
    // index, so Range must leave out its upper end.
    SetAllhairPerfume(SpriteNamed(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]));
    TakeUp(*perfume, ScreenToPlayPlane(screenPos));
}

// Gives every sparkle the new picture and hides it; RandomShowPerfume turns some of them on later.
void SpaGame::SetAllhairPerfume(std::shared_ptr<Sprite> tempS) {
    for (const Ref<SceneObject>& sparkle : sparkles) {
        SetSprite(sparkle.Get(), tempS);
        SetActive(sparkle.Get(), false);
    }
}

void SpaGame::RandomShowPerfume() {
    std::array<int, kSparkles> names{};
    for (int i = 0; i < kSparkles; ++i) names[static_cast<size_t>(i)] = i;
    // A partial shuffle: the first nine are drawn without repetition.
    for (int i = 0; i < kPerfumeShown; ++i) {
        // Drawing from i upward leaves earlier picks alone: if i is 0 and j is 4, sparkle index 4
        // is shown and slot 0 is not drawn again. kPerfumeShown must not exceed kSparkles.
        const int j = Random::Range(i, kSparkles);
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]);
        SetActive(sparkles[static_cast<size_t>(names[static_cast<size_t>(i)])].Get(), true);
    }
}

// Reached from whichever of apron and hood comes off last. The perfume list follows two seconds
// later, which leaves time for the celebration.
void SpaGame::HairBack() {
    SetActive(hooded.Get(), false);
    SetActive(hairpoint.Get(), true);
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
    // Closed before the tween starts, so a second tap during the 0.3 seconds cannot start it
    // again.
    st->canTouch = false;
    SceneObject& worn = st->Object();
    SetActive(apronTip.Get(), false);
    const Vec3 at = worn.LocalPosition();
    const Ref<SceneObject> ref = &worn;
    const Ref<SpaGame> self = this;
    Tweens::MoveLocal(worn, {at.x, at.y + 0.5f, at.z}, 0.3).OnComplete([self, ref] {
        SetActive(ref.Get(), false);
        SpaGame* game = self.Get();
        if (game == nullptr) return;
        const SpriteRenderer* hood = game->hoodPicture.Get();
        // The later of the two restores the hair. If the hood is tapped 0.1 seconds after the
        // apron, the apron ends first, sees the hood still active and stops; the hood then finds
        // the apron gone and calls HairBack.
        if (hood != nullptr && hood->Object().ActiveSelf()) return;
        game->HairBack();
    });
}

// The touch sits on the hooded hair, but just the hood picture is lifted and hidden. The hair
// beneath stays until HairBack hides the whole group.
void SpaGame::HoodSpriteClick(SpriteTouch* st) {
    if (st == nullptr) return;
    st->canTouch = false;
    SetActive(hoodedTip.Get(), false);
    SceneObject* hood = hoodPicture ? &hoodPicture->Object() : nullptr;
    if (hood == nullptr) return;
    const Vec3 at = hood->LocalPosition();
    // The tween may end after the scene has gone, so both objects are held as Refs and looked up
    // again at that point.
    const Ref<SceneObject> ref = hood;
    const Ref<SpaGame> self = this;
    Tweens::MoveLocal(*hood, {at.x, at.y + 0.5f, at.z}, 0.3).OnComplete([self, ref] {
        // The hood comes off; her hair is back once the apron is off too.
        SetActive(ref.Get(), false);
        SpaGame* game = self.Get();
        if (game == nullptr) return;
        SceneObject* apron = game->cleanApron.Get();
        if (apron != nullptr && apron->ActiveSelf()) return;
        game->HairBack();
    });
}

std::shared_ptr<Texture> SpaGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "SpaGame"); }
