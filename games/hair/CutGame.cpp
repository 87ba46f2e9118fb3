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

using namespace engine;

namespace {

AudioPlayer& Audio() { return AudioPlayer::Instance(); }

SpriteRenderer* RendererOf(SceneObject* object) {
    return object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
}

// Puts the named sprite on the object; an empty name clears it.
void ShowSprite(SceneObject* object, const std::string& name) {
    SpriteRenderer* renderer = RendererOf(object);
    if (renderer == nullptr) return;
    renderer->sprite = name.empty() ? nullptr : ResourecesSearcher::Instance().GetSprite(name);
    if (!name.empty() && !renderer->sprite) Log::Warning("CutGame: no sprite \"" + name + "\"");
}

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

std::string SpriteName(SceneObject* object) {
    const SpriteRenderer* renderer = RendererOf(object);
    return renderer != nullptr && renderer->sprite ? renderer->sprite->Name() : std::string();
}

// The strand's own tint: a strand under a tool shows red, which is not its colour.
Color TintOf(SceneObject* object) {
    if (object == nullptr) return hairData::kDefaultColor;
    if (const auto* collider = object->GetComponent<HairCollider>()) return collider->startColor;
    const SpriteRenderer* renderer = RendererOf(object);
    return renderer != nullptr ? renderer->color : hairData::kDefaultColor;
}

void CrossFade(SceneObject* object, const char* state) {
    if (object == nullptr) return;
    if (auto* animator = object->GetComponent<Animator>()) animator->CrossFade(state, 0.01f);
}

} // namespace

Vec3 CutGame::FingerInWorld() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return {};
    const Vec2 finger = Input::Get().PointerPosition();
    Vec3 world = camera->ScreenToWorldPoint({finger.x, finger.y, 0});
    world.z = 0;
    return world;
}

SceneObject* CutGame::Find(const std::string& path) const {
    SceneObject* found = Object().Find(path);
    // The content may hang an object under a holder of its own ("permroot/perm").
    if (found == nullptr && path.find('/') == std::string::npos) found = Object().FindDescendant(path);
    if (found == nullptr) Log::Warning("CutGame: the scene has no \"" + path + "\"");
    return found;
}

void CutGame::OnCreated() {
    GameContainer::OnCreated();
    blinTrans = Find("BlinUI");
    shotCon = Find("shotFun");
    modelTrans = Find("model");
    funTrans = Find("allfun");
    permTrans = Find("perm");
    if (SceneObject* perm = permTrans.Get()) {
        bottle1Trans = perm->Find("bottle1");
        bottle2Trans = perm->Find("bottle2");
    }
    if (SceneObject* model = modelTrans.Get()) {
        hairTrans = model->Find("hair");
        hairLTrans = model->Find("hairL");
        hairRTrans = model->Find("hairR");
        // Every visit starts from the salon's own hair, never from the last saved look.
        if (auto* dress = model->GetComponent<ModelDress>()) dress->DressHair(hairData{});
        // Tops and fringes are drawn to be tinted: they start in her hair's own blond.
        for (const char* part : {"hairL/hairtop", "hairR/hairtop", "hairL/hairbang"})
            if (SpriteRenderer* renderer = RendererOf(model->Find(part))) renderer->color = hairData::kDefaultColor;
    }
    SceneObject* fun = funTrans.Get();
    const std::pair<Ref<SpriteDrag>*, const char*> tools[] = {
        {&shearDrag, "shear"}, {&pilatoryDrag, "pilatory"}, {&hairDrag, "hair"}, {&combDrag, "comb"}};
    for (auto [field, name] : tools) {
        SceneObject* tool = fun != nullptr ? fun->Find(name) : nullptr;
        *field = tool != nullptr ? tool->GetComponent<SpriteDrag>() : nullptr;
        if (!field->IsAlive()) Log::Warning(std::string("CutGame: no hand tool \"allfun/") + name + "\"");
    }
    if (fun != nullptr) {
        const Ref<CutGame> self = this;
        for (size_t i = 0; i < fun->ChildCount(); ++i) {
            auto* drag = fun->Child(i)->GetComponent<SpriteDrag>();
            if (drag == nullptr) continue;
            drag->onBeginDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->BeginDrag(d); });
            drag->onDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->PartDrag(d); });
            drag->onEndDrag.Add([self](SpriteDrag* d) { if (CutGame* g = self.Get()) g->EndDrag(d); });
        }
    }
    // The shared model carries no tool logic: the salon puts a collider on each
    // strand, on both hair tops and on the fringe (hidden until one is chosen).
    for (SceneObject* half : {hairLTrans.Get(), hairRTrans.Get()}) {
        if (half == nullptr) continue;
        std::vector<SceneObject*> pieces;
        for (const char* segment : {"q", "z", "h"})
            if (SceneObject* strand = half->Find(std::string(segment) + "/hair")) pieces.push_back(strand);
        for (const char* decoration : {"hairtop", "hairbang"})
            if (SceneObject* part = half->Find(decoration)) pieces.push_back(part);
        for (SceneObject* part : pieces) {
            auto* collider = part->GetComponent<HairCollider>();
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

void CutGame::OnDisabled() {
    if (uiOff) SetTouches(true);
}

void CutGame::OnDestroyed() {
    // Whatever was at work, the next scene's buttons must answer the child.
    if (uiOff) SetTouches(true);
}

void CutGame::SetTouches(bool on) {
    uiOff = !on;
    if (ui::EventSystem* events = ui::EventSystem::Find()) events->SetEnabled(on);
}

void CutGame::HairIn(SceneObject* strand) {
    if (strand == nullptr) return;
    SceneObject* before = chooseHair.Get();
    if (before != nullptr && before != strand)
        if (auto* collider = before->GetComponent<HairCollider>()) collider->ChangeStartColor();
    std::erase_if(underTool, [strand](const Ref<SceneObject>& s) { return !s.IsAlive() || s.Get() == strand; });
    underTool.emplace_back(strand);
    chooseHair = strand;
}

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
    SceneObject* model = modelTrans.Get();
    if (model == nullptr) return;
    const std::string n = std::to_string(tempNum);
    for (const char* part : {"eyebrowL", "eyebrowR"}) ShowSprite(model->Find(part), "eyebrow" + n);
    ShowSprite(model->Find("mouth"), "mouth" + n);
}

void CutGame::BeginDrag(SpriteDrag* drag) {
    if (drag == nullptr) return;
    SetTouches(false);
    Changefacial(2);
}

void CutGame::PartDrag(SpriteDrag* drag) {
    SceneObject* blin = blinTrans.Get();
    if (drag == nullptr || blin == nullptr) return;
    blin->SetPosition(drag->Object().Position());
    blin->SetActive(true);
}

SceneObject* CutGame::ToolCollider(const SpriteDrag& tool) const {
    return tool.Object().Find(tool.Object().Name() + "Col");
}

SceneObject* CutGame::ToolEffect(const SpriteDrag& tool) const {
    return tool.Object().Find(&tool == shearDrag.Get() ? "hair" : "part");
}

void CutGame::ShowCFunTrans() {
    if (CutGameUI* panel = gameUI.Get()) panel->ShowCFunTrans();
}

void CutGame::EndDrag(SpriteDrag* drag) {
    SetActive(blinTrans.Get(), false);
    SetTouches(true);
    if (drag == nullptr) return;
    const bool handTool = drag == shearDrag.Get() || drag == pilatoryDrag.Get() || drag == hairDrag.Get() ||
                          drag == combDrag.Get();
    if (!handTool) return;
    SceneObject& tool = drag->Object();
    SetActive(ToolCollider(*drag), false);
    // The strand is taken now: its area's exit notice, due at the next step, must not lose it.
    const Ref<SceneObject> strand = chooseHair;
    SceneObject* chosen = strand.Get();
    if (chosen == nullptr || !chosen->ActiveInHierarchy()) {
        chooseHair = nullptr;
        Changefacial(1);
        tool.SetActive(false);
        SetActive(ToolCollider(*drag), true);
        ShowCFunTrans();
        return;
    }
    SetTouches(false);
    if (auto* collider = chosen->GetComponent<HairCollider>()) collider->ChangeStartColor();
    drag->canDrag = false;
    working = drag;
    const Vec3 at = tool.LocalPosition();
    Vec3 to = at;
    double seconds = 1;
    if (drag == shearDrag.Get()) {
        SetActive(ToolEffect(*drag), true);
        Audio().PlaySound("haircut");
        to.x -= 1;
        seconds = 0.5;
    } else if (drag == pilatoryDrag.Get()) {
        Audio().PlaySound("hairlong");
        SetActive(ToolEffect(*drag), true);
        to.y += 1;
        seconds = 0.5;
    } else {
        SetActive(ToolEffect(*drag), true);
        const int sounds = drag == hairDrag.Get() ? 5 : 3;
        Audio().PlaySound("hair" + std::to_string(Random::Range(1, sounds + 1)));
        to.y += 1;
    }
    const Ref<CutGame> self = this;
    const Ref<SpriteDrag> ref = drag;
    Tweens::MoveLocal(tool, to, seconds).SetLoops(2, LoopType::Restart).OnEnd([self, ref, strand](TweenEnd) {
        CutGame* game = self.Get();
        SpriteDrag* worked = ref.Get();
        if (game != nullptr && worked != nullptr) game->Finish(*worked, strand);
    });
}

void CutGame::Finish(SpriteDrag& drag, Ref<SceneObject> strand) {
    SetTouches(true);
    working = nullptr;
    drag.Object().SetActive(false);
    SetActive(ToolEffect(drag), false);
    drag.canDrag = true;
    SetActive(ToolCollider(drag), true);
    bool counts = false;
    if (SceneObject* chosen = strand.Get()) {
        if (auto* collider = chosen->GetComponent<HairCollider>()) {
            if (&drag == shearDrag.Get()) collider->CutHair();
            else if (&drag == pilatoryDrag.Get()) collider->AddHair();
            else if (&drag == hairDrag.Get()) collider->ChangeHair(HairTypeNum);
            else collider->ChangeHairColor(hairColor);
            counts = &drag != combDrag.Get();
        }
    }
    if (chooseHair.Get() == strand.Get()) chooseHair = nullptr;
    ShowCFunTrans();
    Changefacial(1);
    if (counts) GetHairDiamond();
}

void CutGame::GetHairDiamond() {
    if (sethairNum >= kUsesPerPrize - 1) {
        sethairNum = 0;
        Pay(kPrize);
        return;
    }
    ++sethairNum;
}

void CutGame::Pay(int diamonds) {
    if (CutGameUI* panel = gameUI.Get()) panel->GenerateDiamond(diamonds);
    else GameData::Instance().ChangeDiamondNum(diamonds);
}

void CutGame::SetHairDrag(int hairNum) {
    SpriteDrag* wand = hairDrag.Get();
    if (wand == nullptr || wand->IsDragging() || working.Get() != nullptr) return;
    ShowSprite(&wand->Object(), "ui_hair" + std::to_string(hairNum));
    wand->Object().SetPosition(FingerInWorld());
    wand->Object().SetActive(true);
    wand->OnPointerDown();
    HairTypeNum = hairNum;
}

void CutGame::SetChoosePerm(int tempPerm) {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr || tempPerm < 1 || uiOff) return;
    Audio().PlaySound("pinzi");
    const std::string bottle = "ui_bottle" + std::to_string(tempPerm);
    const SpriteRenderer* first = RendererOf(bottle1Trans.Get());
    if (first == nullptr || !first->sprite) {
        ShowSprite(bottle1Trans.Get(), bottle);
        machineColorNum = {2 * tempPerm, 2 * tempPerm - 1};
        return;
    }
    machineColorNum.push_back(2 * tempPerm);
    machineColorNum.push_back(2 * tempPerm - 1);
    ShowSprite(bottle2Trans.Get(), bottle);
    if (CutGameUI* panel = gameUI.Get()) panel->SlideList(panel->machineScroll.Get(), false);
    SetTouches(false);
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
    CrossFade(perm->Find("light"), "light");
    SetActive(perm->Find("smoke"), true);
    const Ref<CutGame> self = this;
    Tweens::Shake(*perm, 0.5, 0.1f, 10, 90, true).SetLoops(kPermShakes, LoopType::Yoyo).OnEnd([self](TweenEnd) {
        if (CutGame* game = self.Get()) game->PermShake();
    });
}

void CutGame::PermShake() {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr) return;
    Audio().PlaySound("hairfinish");
    CrossFade(perm->Find("light"), "normal");
    if (!machineColorNum.empty()) {
        const int v = machineColorNum[static_cast<size_t>(Random::Range(0, static_cast<int>(machineColorNum.size())))];
        const std::string name = "haircolor_" + std::to_string(v);
        SceneObject* single = hairTrans.Get();
        ShowSprite(single, name);
        ShowSprite(single != nullptr ? single->Find("hairbg") : nullptr, name + "_h");
        ShowSingleHair(false, true);
    }
    UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
    SetActive(perm->Find("smoke"), false);
    const Vec3 at = perm->LocalPosition();
    const Ref<CutGame> self = this;
    Tweens::MoveLocal(*perm, {at.x, kPermAway, at.z}, 1).OnEnd([self](TweenEnd) {
        if (CutGame* game = self.Get()) game->PermDone();
    });
}

void CutGame::PermDone() {
    ClearBottles();
    SetTouches(true);
}

void CutGame::ClearBottles() {
    ShowSprite(bottle1Trans.Get(), "");
    ShowSprite(bottle2Trans.Get(), "");
}

void CutGame::ResetPerm() {
    SceneObject* perm = permTrans.Get();
    if (perm == nullptr) return;
    const Vec3 at = perm->LocalPosition();
    Tweens::MoveLocal(*perm, {at.x, kPermAway, at.z}, 0.5);
    CrossFade(perm->Find("light"), "normal");
    ClearBottles();
}

void CutGame::ShowSingleHair(bool isshow, bool isshowhair) {
    SetActive(hairLTrans.Get(), isshow);
    SetActive(hairRTrans.Get(), isshow);
    SetActive(hairTrans.Get(), isshowhair);
}

void CutGame::SethairTop(int hairtopnum) {
    Audio().PlaySound("hairchoose");
    const std::string name = hairtopnum == -1 ? std::string() : "hairtop_" + std::to_string(hairtopnum);
    for (SceneObject* half : {hairLTrans.Get(), hairRTrans.Get()})
        if (half != nullptr) ShowSprite(half->Find("hairtop"), name);
}

void CutGame::SethairBang(int hairbangnum) {
    Audio().PlaySound("hairchoose");
    SceneObject* left = hairLTrans.Get();
    SceneObject* bang = left != nullptr ? left->Find("hairbang") : nullptr;
    const bool on = hairbangnum != -1;
    if (on) ShowSprite(bang, "hairbang_" + std::to_string(hairbangnum));
    SetActive(bang, on);
    for (SceneObject* half : {left, hairRTrans.Get()})
        if (half != nullptr) SetActive(half->Find("q"), !on);
}

void CutGame::SaveHairData() {
    hairData record;
    SceneObject* single = hairTrans.Get();
    if (single != nullptr && single->ActiveInHierarchy()) {
        record.isMachineColor = true;
        record.machineHair = SpriteName(single);
        GameData::Instance().cHair = record;
        return;
    }
    struct Field {
        std::string* sprite;
        float* size;
        Color* tint;
    };
    const Field left[] = {{&record.hairLQ, &record.hairLQSize, &record.hairLQColor},
                          {&record.hairLZ, &record.hairLZSize, &record.hairLZColor},
                          {&record.hairLH, &record.hairLHSize, &record.hairLHColor}};
    const Field right[] = {{&record.hairRQ, &record.hairRQSize, &record.hairRQColor},
                           {&record.hairRZ, &record.hairRZSize, &record.hairRZColor},
                           {&record.hairRH, &record.hairRHSize, &record.hairRHColor}};
    const char* segments[] = {"q", "z", "h"};
    for (auto [half, fields] : {std::pair{hairLTrans.Get(), left}, std::pair{hairRTrans.Get(), right}}) {
        if (half == nullptr) continue;
        for (int i = 0; i < 3; ++i) {
            SceneObject* segment = half->Find(segments[i]);
            if (segment == nullptr) continue;
            SceneObject* strand = segment->Find("hair");
            *fields[i].sprite = SpriteName(strand);
            *fields[i].size = segment->LocalScale().y;
            *fields[i].tint = TintOf(strand);
        }
    }
    SceneObject* leftHalf = hairLTrans.Get();
    SceneObject* leftTop = leftHalf != nullptr ? leftHalf->Find("hairtop") : nullptr;
    if (const std::string top = SpriteName(leftTop); !top.empty()) {
        record.hairtop = top;
        record.hairLtopColor = TintOf(leftTop);
        if (SceneObject* rightHalf = hairRTrans.Get()) record.hairRtopcolor = TintOf(rightHalf->Find("hairtop"));
    }
    SceneObject* bang = leftHalf != nullptr ? leftHalf->Find("hairbang") : nullptr;
    if (bang != nullptr && bang->ActiveSelf()) {
        record.hairbang = SpriteName(bang);
        record.hairbangColor = TintOf(bang);
    }
    GameData::Instance().cHair = record;
}

std::shared_ptr<Texture> CutGame::GetTex() { return FullScreenPhoto(shotCon.Get(), "CutGame"); }
