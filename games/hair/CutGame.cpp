/*
 * Runs the play side of a hair salon, finding the model's hair, the four hand tools and the perm
 * machine in the scene and changing the hair as they are used. A drag goes through BeginDrag,
 * PartDrag and EndDrag, which puts the tool back or sends it through StartWork and, after a tween,
 * Finish. Meanwhile HairIn and HairOut keep chooseHair, the piece EndDrag hands to the tool. The
 * perm machine is its own chain from SetChoosePerm to PermDone, each step started by the end of
 * the last tween. Both chains switch touches off through SetTouches, and SaveHairData finally
 * records the visible look.
 */
#include "games/hair/CutGame.h"

#include "audio/AudioPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "games/hair/CutGameUI.h"
#include "games/hair/HairCollider.h"
#include "model/ModelDress.h"
#include "lists/ScrollView.h"
#include "photo/ShotFun.h"

#include <iterator>
#include <utility>

using namespace engine;

// The four hand tools. Each is dragged from its icon onto a strand and let go
// there; it then works for its time (its move, twice from the start), the
// strand changes and the icon comes back. Let go away from the hair, it just
// goes back to its icon.
struct CutGame::ToolStep {
    const char* name;             // the tool under "allfun"; its trigger child is name + "Col"
    Ref<SpriteDrag> CutGame::*drag; // the field the panel reads
    const char* effect;           // its child shown while it works
    const char* sound;            // played as it starts work, when it has one sound
    int sounds;                   // else one of "hair1" ... "hair<sounds>" at random
    Vec3 move;
    // The length of one pass of the move. StartWork plays two passes, so a row with 0.5 works for
    // one second and a row with 1 for two.
    double seconds;
    void (*work)(HairCollider& strand, const CutGame& game);
    bool counts; // towards the prize of every tenth use
};

namespace {

using Step = CutGame::ToolStep;

// The order of the rows is the order of the tools array, which FindTools fills by index. A row
// without a sound name needs a sounds count of at least 1. The lambdas capture nothing, so that
// they fit the plain function pointer; the wand's style and the comb's colour are therefore read
// from the game when the work is done.
const Step kTools[] = {
    {"shear", &CutGame::shearDrag, "hair", "haircut", 0, {-1, 0, 0}, 0.5,
     [](HairCollider& strand, const CutGame&) { strand.CutHair(); }, true},
    {"pilatory", &CutGame::pilatoryDrag, "part", "hairlong", 0, {0, 1, 0}, 0.5,
     [](HairCollider& strand, const CutGame&) { strand.AddHair(); }, true},
    {"hair", &CutGame::hairDrag, "part", nullptr, 5, {0, 1, 0}, 1,
     [](HairCollider& strand, const CutGame& game) { strand.ChangeHair(game.HairTypeNum); }, true},
    {"comb", &CutGame::combDrag, "part", nullptr, 3, {0, 1, 0}, 1,
     [](HairCollider& strand, const CutGame& game) { strand.ChangeHairColor(game.hairColor); }, false},
};

AudioPlayer& Audio() { return AudioPlayer::Instance(); }

// Accepts null so that callers can pass a part the scene lacks; the helpers below lean on this
// instead of checking for themselves.
SpriteRenderer* RendererOf(SceneObject* object) {
    return object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
}

// Puts the named sprite on the renderer; an empty name clears it.
void ShowSprite(SpriteRenderer* renderer, const std::string& name) {
    if (renderer == nullptr) return;
    // The sprite is assigned before it is checked, so a name that finds nothing leaves the
    // renderer empty as well as logging the warning.
    renderer->sprite = name.empty() ? nullptr : ResourecesSearcher::Instance().GetSprite(name);
    if (!name.empty() && !renderer->sprite) Log::Warning("CutGame: no sprite \"" + name + "\"");
}

void ShowSprite(SceneObject* object, const std::string& name) { ShowSprite(RendererOf(object), name); }

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// An empty string means that nothing is shown; SaveHairData uses this to tell whether a hair top
// is on.
std::string SpriteName(SceneObject* object) {
    const SpriteRenderer* renderer = RendererOf(object);
    return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
}

// The strand's own tint: a strand under a tool shows red, which is not its colour.
Color TintOf(SceneObject* object) {
    // The fallbacks run from the collider's remembered colour to the renderer's current one, and
    // to the default blond when there is no object or no renderer.
    if (object == nullptr) return hairData::kDefaultColor;
    if (const auto* collider = object->GetComponent<HairCollider>()) return collider->startColor;
    const SpriteRenderer* renderer = RendererOf(object);
    return renderer != nullptr ? renderer->color : hairData::kDefaultColor;
}

void CrossFade(Animator* animator, const char* state) {
    if (animator != nullptr) animator->CrossFade(state, 0.01f);
}

// The upper bound is one past the last sound: a row with 5 sounds passes 1 and 6, for "hair1" to
// "hair5".
std::string SoundOf(const Step& step) {
    if (step.sound != nullptr) return step.sound;
    return "hair" + std::to_string(Random::Range(1, step.sounds + 1));
}

// This order is the index into a half's segments and strands and into the table in SaveHalf. Index
// 0 is also the segment SethairBang hides, so reordering the names would break both.
constexpr const char* kSegments[] = {"q", "z", "h"}; // front, middle, back

} // namespace

// The depth is set to zero after the conversion, which keeps a tool on the play plane whatever
// depth the camera gives back. Without a main camera the result is the origin.
Vec3 CutGame::FingerInWorld() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return {};
    const Vec2 finger = Input::Get().PointerPosition();
    Vec3 world = camera->ScreenToWorldPoint({finger.x, finger.y, 0});
    world.z = 0;
    return world;
}

void CutGame::OnCreated() {
    GameContainer::OnCreated();
    // The parts come first, because both listening steps walk the references that FindParts fills.
    FindParts();
    ListenToTools();
    ListenToStrands();
}

void CutGame::FindParts() {
    const std::pair<Ref<SceneObject> CutGame::*, const char*> places[] = {
        {&CutGame::blinTrans, "BlinUI"}, {&CutGame::shotCon, "shotFun"}, {&CutGame::heart, "heart"},
        {&CutGame::modelTrans, "model"}, {&CutGame::funTrans, "allfun"}, {&CutGame::permTrans, "permroot/perm"}};
    // The loop has to run before the rest of the method, since the perm, model and tool lookups
    // below start from the fields it sets.
    for (auto [field, path] : places) this->*field = parts.Need(path);
    if (SceneObject* perm = permTrans.Get()) {
        bottle1Trans = parts.Need(*perm, "bottle1");
        bottle2Trans = parts.Need(*perm, "bottle2");
        light = parts.Need<Animator>(*perm, "light");
        smoke = parts.Need(*perm, "smoke");
    }
    if (SceneObject* model = modelTrans.Get()) FindHair(*model);
    FindTools();
}

void CutGame::FindHair(SceneObject& model) {
    // Every visit starts from the salon's own hair, never from the last saved look.
    if (auto* dress = model.GetComponent<ModelDress>()) dress->DressHair(hairData{});
    hairTrans = parts.Need(model, "hair");
    if (SceneObject* single = hairTrans.Get()) hairBack = parts.Need(*single, "hairbg");
    hairLTrans = parts.Need(model, "hairL");
    hairRTrans = parts.Need(model, "hairR");
    const char* faceParts[] = {"eyebrowL", "eyebrowR", "mouth"};
    for (int i = 0; i < 3; ++i) faces[i] = parts.Need<SpriteRenderer>(model, faceParts[i]);
    SceneObject* halfObjects[] = {hairLTrans.Get(), hairRTrans.Get()};
    for (int h = 0; h < 2; ++h) {
        // A missing half leaves its references empty, and the methods that use them later skip
        // empty ones.
        if (halfObjects[h] == nullptr) continue;
        SceneObject& half = *halfObjects[h];
        Half& into = halves[h];
        for (int i = 0; i < 3; ++i) {
            into.segments[i] = parts.Need(half, kSegments[i]);
            into.strands[i] = parts.Need(half, std::string(kSegments[i]) + "/hair");
        }
        into.top = parts.Need(half, "hairtop");
    }
    if (SceneObject* left = hairLTrans.Get()) halves[0].bang = parts.Need(*left, "hairbang");
    // Tops and fringes are drawn to be tinted: they start in her hair's own blond.
    for (SceneObject* part : {halves[0].top.Get(), halves[1].top.Get(), halves[0].bang.Get()})
        if (SpriteRenderer* renderer = RendererOf(part)) renderer->color = hairData::kDefaultColor;
}

void CutGame::FindTools() {
    // Adding a row to kTools without enlarging the tools array, or the other way round, stops the
    // build here rather than leaving a tool without its row.
    static_assert(std::size(kTools) == std::tuple_size_v<decltype(tools)>);
    SceneObject* fun = funTrans.Get();
    if (fun == nullptr) return;
    for (size_t i = 0; i < tools.size(); ++i) {
        const Step& step = kTools[i];
        // The row is static data, so the pointer stays good for as long as the scene lives.
        tools[i].step = &step;
        SpriteDrag* drag = parts.Need<SpriteDrag>(*fun, step.name);
        // Writes through the row's member pointer, so that for the row "shear" the field shearDrag
        // is set. It is written even when the lookup gave null.
        this->*step.drag = drag;
        if (drag == nullptr) continue;
        tools[i].area = parts.Need(drag->Object(), std::string(step.name) + "Col");
        tools[i].effect = parts.Need(drag->Object(), step.effect);
    }
    if (SpriteDrag* comb = combDrag.Get()) combColour = parts.Need<SpriteRenderer>(comb->Object(), "color");
}

void CutGame::ListenToTools() {
    SceneObject* fun = funTrans.Get();
    if (fun == nullptr) return;
    const Ref<CutGame> self = this;
    // Looks at the direct children of "allfun", so a drag component nested deeper gets no
    // listeners here.
    for (size_t i = 0; i < fun->ChildCount(); ++i) {
        auto* drag = fun->Child(i)->GetComponent<SpriteDrag>();
        if (drag == nullptr) continue;
        // The callbacks hold a Ref rather than a bare this, and do nothing once the scene object
        // is gone.
        drag->onBeginDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->BeginDrag(d); });
        drag->onDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->PartDrag(d); });
        drag->onEndDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->EndDrag(d); });
    }
}

void CutGame::ListenToStrands() {
    // The shared model carries no tool logic: the salon puts a collider on each
    // strand, on both hair tops and on the fringe (hidden until one is chosen).
    for (const Half& half : halves) {
        std::vector<SceneObject*> pieces;
        for (const Ref<SceneObject>& strand : half.strands) pieces.push_back(strand.Get());
        pieces.push_back(half.top.Get());
        // The right half has no fringe, so this adds a null there, which the loop below passes
        // over.
        pieces.push_back(half.bang.Get());
        for (SceneObject* part : pieces) {
            if (part == nullptr) continue;
            auto* collider = part->GetComponent<HairCollider>();
            // A collider already on the piece is reused, which avoids two of them reporting the
            // same touch.
            if (collider == nullptr) collider = &part->AddComponent<HairCollider>();
            ListenTo(*collider);
        }
    }
}

void CutGame::ListenTo(HairCollider& collider) {
    const Ref<CutGame> self = this;
    collider.onHairIn.Add([self](SceneObject* t) { if (CutGame* g = self.Get()) g->HairIn(t); });
    collider.onHairOut.Add([self](SceneObject* t) { if (CutGame* g = self.Get()) g->HairOut(t); });
}

void CutGame::OnFirstEnabled() {
    GameContainer::OnFirstEnabled();
    gameUI = Engine::Current().FindComponent<CutGameUI>();
    if (!gameUI) Log::Warning("CutGame: no hair panel, so no tools, lists or save button");
    Audio().PlayBgMusic("bgm_cut");
}

// Covers leaving in the middle of a drag, a tool's work or a perm, when the step that would switch
// touches back on may not come.
void CutGame::OnDisabled() {
    if (uiOff) SetTouches(true);
}

void CutGame::OnDestroyed() {
    // Whatever was at work, the next scene's buttons must answer the child.
    if (uiOff) SetTouches(true);
}

// The event system is shared with the rest of the program, so uiOff records that this scene
// switched it off. IsBusy, SetChoosePerm and the two leaving hooks read that flag; changing the
// event system directly would leave them with a wrong answer.
void CutGame::SetTouches(bool on) {
    uiOff = !on;
    if (ui::EventSystem* events = ui::EventSystem::Find()) events->SetEnabled(on);
}

// Makes the newly touched piece the chosen one and gives the previous one its own colour back, so
// that one piece at a time is marked as the target.
void CutGame::HairIn(SceneObject* strand) {
    if (strand == nullptr) return;
    SceneObject* before = chooseHair.Get();
    if (before != nullptr && before != strand)
        if (auto* collider = before->GetComponent<HairCollider>()) collider->ChangeStartColor();
    // Removing the strand before appending it keeps the list free of duplicates and moves a
    // repeated entry to the end. Dead references are dropped in the same pass.
    std::erase_if(underTool, [strand](const Ref<SceneObject>& s) { return !s.IsAlive() || s.Get() == strand; });
    underTool.emplace_back(strand);
    chooseHair = strand;
}

// Leaving a piece that isn't the chosen one only shortens the list. If a tool enters A, then B,
// and leaves B, the list goes from A, B to A; A becomes the choice again and is marked as touched.
void CutGame::HairOut(SceneObject* strand) {
    std::erase_if(underTool, [strand](const Ref<SceneObject>& s) { return !s.IsAlive() || s.Get() == strand; });
    if (strand == nullptr || chooseHair.Get() != strand) return;
    // A tool drawn across one strand onto another keeps the one it is still over.
    chooseHair = nullptr;
    if (underTool.empty()) return;
    chooseHair = underTool.back();
    if (auto* collider = underTool.back()->GetComponent<HairCollider>()) collider->ShowTouched();
}

void CutGame::Changefacial(int tempNum) {
    const std::string n = std::to_string(tempNum);
    ShowSprite(faces[0].Get(), "eyebrow" + n);
    ShowSprite(faces[1].Get(), "eyebrow" + n);
    ShowSprite(faces[2].Get(), "mouth" + n);
}

void CutGame::BeginDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    SetTouches(false);
    Changefacial(2);
}

void CutGame::PartDrag(SpriteDrag* drag) {
    SceneObject* blin = blinTrans.Get();
    if (drag == nullptr || blin == nullptr) return;
    // The "BlinUI" object follows the tool for as long as it is dragged; EndDrag hides it.
    blin->SetPosition(drag->Object().Position());
    blin->SetActive(true);
}

// Null is refused at once, because a tool whose drag was not found also holds null in its field
// and would otherwise match.
const CutGame::Tool* CutGame::ToolOf(const SpriteDrag* drag) const {
    if (drag == nullptr) return nullptr;
    for (const Tool& tool : tools)
        if (tool.step != nullptr && (this->*tool.step->drag).Get() == drag) return &tool;
    return nullptr;
}

void CutGame::ShowCFunTrans() {
    if (CutGameUI* panel = gameUI.Get()) panel->ShowCFunTrans();
}

// Decides what a release means. Touches come back on first, so a drag that belongs to no row
// leaves the panel usable; StartWork switches them off again if there is work to do.
void CutGame::EndDrag(SpriteDrag* drag) {
    SetActive(blinTrans.Get(), false);
    SetTouches(true);
    const Tool* tool = ToolOf(drag);
    if (tool == nullptr) return;
    // The trigger is switched off while the tool works, so its movement doesn't pick up further
    // strands. PutBack and Finish switch it on again for the next drag.
    SetActive(tool->area.Get(), false);
    // The strand is taken now: its area's exit notice, due at the next step, must not lose it.
    const Ref<SceneObject> strand = chooseHair;
    // A strand that was hidden while the tool was over it counts as no strand.
    if (strand.Get() == nullptr || !strand->ActiveInHierarchy()) PutBack(*drag, *tool);
    else StartWork(*drag, *tool, strand);
}

void CutGame::PutBack(SpriteDrag& drag, const Tool& tool) {
    chooseHair = nullptr;
    Changefacial(1);
    drag.Object().SetActive(false);
    SetActive(tool.area.Get(), true);
    ShowCFunTrans();
}

// Holds the tool and the panel until the move has ended. The tool can't be dragged, working names
// it, and touches are off; Finish undoes these three.
void CutGame::StartWork(SpriteDrag& drag, const Tool& tool, Ref<SceneObject> strand) {
    SetTouches(false);
    // The strand loses its touched tint before the work begins, so that the change is seen in its
    // own colour.
    if (auto* collider = strand->GetComponent<HairCollider>()) collider->ChangeStartColor();
    drag.canDrag = false;
    working = &drag;
    SetActive(tool.effect.Get(), true);
    Audio().PlaySound(SoundOf(*tool.step));
    SceneObject& object = drag.Object();
    // The target is worked out from where the tool was let go, so the movement is relative to the
    // release point and not to the icon.
    const Vec3 to = object.LocalPosition() + tool.step->move;
    const Ref<CutGame> self = this;
    const Ref<SpriteDrag> ref = &drag;
    const Tool* row = &tool;
    // With two loops that restart, the tool jumps back to the release point and makes the same
    // move again. The row pointer leads into this object's tools array, so it may be used only
    // after the check that the game still exists.
    Tweens::MoveLocal(object, to, tool.step->seconds).SetLoops(2, LoopType::Restart).OnEnd([self, ref, row, strand](TweenEnd) {
        CutGame* game = self.Get();
        SpriteDrag* worked = ref.Get();
        if (game != nullptr && worked != nullptr) game->Finish(*worked, *row, strand);
    });
}

// Restores the tool before touching the hair, so the tool is usable again even if the strand has
// gone in the meantime. In that case nothing is changed and nothing counts towards the prize.
void CutGame::Finish(SpriteDrag& drag, const Tool& tool, Ref<SceneObject> strand) {
    SetTouches(true);
    working = nullptr;
    drag.Object().SetActive(false);
    SetActive(tool.effect.Get(), false);
    drag.canDrag = true;
    SetActive(tool.area.Get(), true);
    bool counts = false;
    if (SceneObject* chosen = strand.Get()) {
        if (auto* collider = chosen->GetComponent<HairCollider>()) {
            tool.step->work(*collider, *this);
            counts = tool.step->counts;
        }
    }
    // The choice is cleared only if it is still the strand just worked on; a different piece
    // chosen since then is kept.
    if (chooseHair.Get() == strand.Get()) chooseHair = nullptr;
    ShowCFunTrans();
    Changefacial(1);
    if (counts) GetHairDiamond();
}

void CutGame::GetHairDiamond() {
    // The test comes before the increment: nine uses take the counter from 0 to 9, and the tenth
    // finds 9, pays and starts again from 0.
    if (sethairNum >= kUsesPerPrize - 1) {
        sethairNum = 0;
        Pay(kPrize);
        return;
    }
    ++sethairNum;
}

// With a panel the prize goes through its own diamond routine; without one the amount is added to
// the game data directly, so the prize isn't lost.
void CutGame::Pay(int diamonds) {
    if (CutGameUI* panel = gameUI.Get()) panel->GenerateDiamond(diamonds);
    else GameData::Instance().ChangeDiamondNum(diamonds);
}

void CutGame::TintComb(const Color& colour) {
    if (SpriteRenderer* renderer = combColour.Get()) renderer->color = colour;
}

void CutGame::ShowHeart() { SetActive(heart.Get(), true); }

void CutGame::SetHairDrag(int hairNum) {
    SpriteDrag* wand = hairDrag.Get();
    // A wand that is being dragged or any tool still at work blocks a new one, since changing the
    // style now would alter what Finish applies.
    if (wand == nullptr || wand->IsDragging() || working.Get() != nullptr) return;
    ShowSprite(&wand->Object(), "ui_hair" + std::to_string(hairNum));
    wand->Object().SetPosition(FingerInWorld());
    wand->Object().SetActive(true);
    // The press landed on the panel's icon and not on the wand, so the drag is started by hand
    // once the wand is under the finger.
    wand->OnPointerDown();
    HairTypeNum = hairNum;
}

// Whether this is the first or the second bottle is read from the sprite on the first holder, so
// ClearBottles is what makes the machine ready for a new pair.
void CutGame::SetChoosePerm(int tempPerm) {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr || tempPerm < 1 || uiOff) return;
    Audio().PlaySound("pinzi");
    const std::string bottle = "ui_bottle" + std::to_string(tempPerm);
    const SpriteRenderer* first = RendererOf(bottle1Trans.Get());
    if (first == nullptr || !first->sprite) {
        ShowSprite(bottle1Trans.Get(), bottle);
        // Bottle n stands for colours 2n and 2n - 1, so bottle 3 gives 6 and 5. The assignment
        // also throws away the colours of the previous perm.
        machineColorNum = {2 * tempPerm, 2 * tempPerm - 1};
        return;
    }
    machineColorNum.push_back(2 * tempPerm);
    machineColorNum.push_back(2 * tempPerm - 1);
    ShowSprite(bottle2Trans.Get(), bottle);
    if (CutGameUI* panel = gameUI.Get()) panel->SlideList(panel->machineScroll.Get(), false);
    SetTouches(false);
    // An earlier move of the machine, such as the one that brings it into view, may still be
    // running and would pull against this one.
    Tweens::Kill(*perm);
    const Vec3 at = perm->LocalPosition();
    const Ref<CutGame> self = this;
    Tweens::MoveLocal(*perm, {at.x, kPermDown, at.z}, 1).OnEnd([self](TweenEnd) {
        if (CutGame* game = self.Get()) game->PermDown();
    });
}

void CutGame::PermDown() {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr) return;
    Audio().PlaySound("pinzistart");
    CrossFade(light.Get(), "light");
    SetActive(smoke.Get(), true);
    const Ref<CutGame> self = this;
    // Six loops of half a second make the machine shake for three seconds before PermShake
    // follows.
    Tweens::Shake(*perm, 0.5, 0.1f, 10, 90, true).SetLoops(kPermShakes, LoopType::Yoyo).OnEnd([self](TweenEnd) {
        if (CutGame* game = self.Get()) game->PermShake();
    });
}

void CutGame::PermShake() {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr) return;
    Audio().PlaySound("hairfinish");
    CrossFade(light.Get(), "normal");
    if (!machineColorNum.empty()) {
        // One of the four collected colours is drawn by index. Bottles 1 and 3 leave 2, 1, 6 and 5
        // to choose from; the same bottle twice leaves its two colours, each listed twice.
        const int v = machineColorNum[static_cast<size_t>(Random::Range(0, static_cast<int>(machineColorNum.size())))];
        const std::string name = "haircolor_" + std::to_string(v);
        ShowSprite(hairTrans.Get(), name);
        // The back layer uses the same name with "_h" added, so every colour needs both sprites.
        ShowSprite(hairBack.Get(), name + "_h");
        ShowSingleHair(false, true);
    }
    UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
    SetActive(smoke.Get(), false);
    const Vec3 at = perm->LocalPosition();
    const Ref<CutGame> self = this;
    Tweens::MoveLocal(*perm, {at.x, kPermAway, at.z}, 1).OnEnd([self](TweenEnd) {
        if (CutGame* game = self.Get()) game->PermDone();
    });
}

void CutGame::PermDone() {
    // The bottles are cleared before touches return, so the next press finds an empty first holder
    // and starts a new pair.
    ClearBottles();
    SetTouches(true);
}

void CutGame::ClearBottles() {
    ShowSprite(bottle1Trans.Get(), "");
    ShowSprite(bottle2Trans.Get(), "");
}

// Called when the panel turns to the colours. It also drops a single bottle that was waiting for
// its partner.
void CutGame::ResetPerm() {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr) return;
    const Vec3 at = perm->LocalPosition();
    Tweens::MoveLocal(*perm, {at.x, kPermAway, at.z}, 0.5);
    CrossFade(light.Get(), "normal");
    ClearBottles();
}

void CutGame::ShowSingleHair(bool isshow, bool isshowhair) {
    SetActive(hairLTrans.Get(), isshow);
    SetActive(hairRTrans.Get(), isshow);
    SetActive(hairTrans.Get(), isshowhair);
}

// Both halves get the same sprite, and -1 gives an empty name, which ShowSprite takes as clearing
// it.
void CutGame::SethairTop(int hairtopnum) {
    Audio().PlaySound("hairchoose");
    const std::string name = hairtopnum == -1 ? std::string() : "hairtop_" + std::to_string(hairtopnum);
    for (const Half& half : halves) ShowSprite(half.top.Get(), name);
}

// The fringe object hangs on the left half, yet it replaces the front segments of both halves.
// They are hidden rather than changed, so -1 brings them back as they were.
void CutGame::SethairBang(int hairbangnum) {
    Audio().PlaySound("hairchoose");
    SceneObject* bang = halves[0].bang.Get();
    const bool on = hairbangnum != -1;
    if (on) ShowSprite(bang, "hairbang_" + std::to_string(hairbangnum));
    SetActive(bang, on);
    for (const Half& half : halves) SetActive(half.segments[0].Get(), !on);
}

void CutGame::SaveHairData() {
    hairData record;
    SceneObject* single = hairTrans.Get();
    // The one-piece hair excludes the rest of the record: when it shows, its sprite name and the
    // machine flag are saved and the method ends, leaving the other fields at their defaults.
    if (single != nullptr && single->ActiveInHierarchy()) {
        record.isMachineColor = true;
        record.machineHair = SpriteName(single);
        GameData::Instance().cHair = record;
        return;
    }
    SaveHalf(halves[0], 0, record);
    SaveHalf(halves[1], 1, record);
    SceneObject* leftTop = halves[0].top.Get();
    // A top is recognised by its sprite, as SethairTop clears the sprite, while the fringe below
    // is recognised by its active flag, as SethairBang switches the object.
    if (const std::string top = SpriteName(leftTop); !top.empty()) {
        record.hairtop = top;
        record.hairLtopColor = TintOf(leftTop);
        if (SceneObject* rightTop = halves[1].top.Get()) record.hairRtopcolor = TintOf(rightTop);
    }
    SceneObject* bang = halves[0].bang.Get();
    if (bang != nullptr && bang->ActiveSelf()) {
        record.hairbang = SpriteName(bang);
        record.hairbangColor = TintOf(bang);
    }
    GameData::Instance().cHair = record;
}

// The length of a strand is the vertical scale of its segment, while sprite and tint come from the
// strand inside it. A missing segment leaves its fields at their defaults.
void CutGame::SaveHalf(const Half& half, int index, hairData& record) const {
    struct Field {
        std::string* sprite;
        float* size;
        Color* tint;
    };
    // Rows are the left and right half, columns the order of kSegments; the pointers lead into the
    // caller's record, so writing through them fills it.
    const Field fields[2][3] = {{{&record.hairLQ, &record.hairLQSize, &record.hairLQColor},
                                 {&record.hairLZ, &record.hairLZSize, &record.hairLZColor},
                                 {&record.hairLH, &record.hairLHSize, &record.hairLHColor}},
                                {{&record.hairRQ, &record.hairRQSize, &record.hairRQColor},
                                 {&record.hairRZ, &record.hairRZSize, &record.hairRZColor},
                                 {&record.hairRH, &record.hairRHSize, &record.hairRHColor}}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* segment = half.segments[i].Get();
        if (segment == nullptr) continue;
        SceneObject* strand = half.strands[i].Get();
        *fields[index][i].sprite = SpriteName(strand);
        *fields[index][i].size = segment->LocalScale().y;
        *fields[index][i].tint = TintOf(strand);
    }
}

std::shared_ptr<Texture> CutGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "CutGame"); }
