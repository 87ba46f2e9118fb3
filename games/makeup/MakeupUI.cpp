#include "games/makeup/MakeupUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frame/GameData.h"
#include "frame/PlayPlane.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "games/makeup/MakeupGame.h"
#include "model/ModelDress.h"
#include "lists/ListHints.h"
#include "lists/ScrollView.h"
#include "photo/ShotPage.h"

using namespace engine;

namespace {

constexpr double kCelebration = 2; // seconds from the first save press to the camera
constexpr int kVisitPrize = 3;

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

void ChangeTo(const std::string& scene, bool withAds) {
    if (ResourcesManager* manager = ResourcesManager::Instance()) manager->ChangeScene(scene, true, withAds);
    else Log::Warning("MakeupUI: no ResourcesManager, so no way to \"" + scene + "\"");
}

ScrollView* ListAt(SceneObject* parent, const char* name) {
    SceneObject* object = parent != nullptr ? parent->Find(name) : nullptr;
    auto* list = object != nullptr ? object->GetComponent<ScrollView>() : nullptr;
    if (list == nullptr) Log::Warning(std::string("MakeupUI: no list \"") + name + "\"");
    return list;
}

// The sparkles of a finished stroke, by the part word the play root reports.
struct Sparkle {
    const char* part;
    const char* particle;
    Ref<SpriteRenderer> ModelDress::*left;
    Ref<SpriteRenderer> ModelDress::*right;
};

const Sparkle kSparkles[] = {
    {"eye", "Particle/Mockup/BlinheartSmall", &ModelDress::eyeL, &ModelDress::eyeR},
    {"eyeliner", "Particle/Mockup/BlinStarSmall", &ModelDress::eyelinerL, &ModelDress::eyelinerR},
    {"eyeshadow", "Particle/Mockup/BlinStarSmall", &ModelDress::eyeshadowL, &ModelDress::eyeshadowR},
    {"eyelash", "Particle/Mockup/BlinStarSmall", &ModelDress::eyelashL, &ModelDress::eyelashR},
    {"blusher", "Particle/Mockup/BlinStarSmall", &ModelDress::blushL, &ModelDress::blushR},
    {"jembrush", "Particle/Mockup/BlinStarSmall", &ModelDress::jembrushL, &ModelDress::jembrushR},
};

} // namespace

bool MakeupUI::IsPainted(const std::string& category) {
    return category == "eyebrow" || category == "eyeliner" || category == "eyeshadow" || category == "eyelash" ||
           category == "blusher" || category == "jembrush";
}

SceneObject* MakeupUI::Child(const std::string& path) const {
    SceneObject* found = Object().Find(path);
    if (found == nullptr) Log::Warning("MakeupUI: the panel has no \"" + path + "\"");
    return found;
}

void MakeupUI::OnCreated() {
    ItemLockPanel::OnCreated();
    unlockKeyWord = "makeupDinamondLock";
    allScroll = Child("allscroll");
    ContentTrans = Child("allfun/Content");
    SceneObject* content = ContentTrans.Get();
    pointerTrans = content != nullptr ? content->Find("funpointerdown") : nullptr;
    BtnLeft = Child("leftBtn");
    BtnRight = Child("rightBtn");
    StepBtnTrans = Child("steps");
    shotPageTrans = Child("shotPage");
    if (SceneObject* lists = allScroll.Get()) {
        for (size_t i = 0; i < lists->ChildCount(); ++i) {
            auto* list = lists->Child(i)->GetComponent<ScrollView>();
            if (list == nullptr) continue;
            list->ManualInit();
            list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &MakeupUI::ItemClick));
        }
    }
    SceneObject* lists = allScroll.Get();
    const std::pair<Ref<ScrollView>*, const char*> categories[] = {
        {&eye, "eye"},           {&eyebrow, "eyebrow"}, {&eyeliner, "eyeliner"}, {&eyeshadow, "eyeshadow"},
        {&blush, "blusher"},     {&jembrush, "jembrush"}, {&necklace, "necklace"}, {&earring, "earrings"},
        {&eyelash, "eyelash"}};
    for (const auto& [field, name] : categories) *field = ListAt(lists, name);
    lipstick = ListAt(content, "lipstick");
    blinglip = ListAt(content, "blinglip");
    for (ScrollView* list : {lipstick.Get(), blinglip.Get()})
        if (list != nullptr) list->ManualInit();
}

std::optional<HintMove> MakeupUI::NextMove() {
    if (auto button = PanelButtonHint(Object())) return button;
    const auto face = ModelHeadOnScreen(gameC.Get());
    if (!face) return std::nullopt;
    // A tool that shows goes over her face; else a list's first item (a lip pulled out to her);
    // else a category of the page; else the next page.
    SceneObject* pages = ContentTrans.Get();
    for (size_t i = 0; pages != nullptr && i < pages->ChildCount(); ++i) {
        SceneObject* tools = pages->Child(i)->Find("tools");
        for (size_t k = 0; tools != nullptr && k < tools->ChildCount(); ++k)
            if (auto move = CarryHint(*tools->Child(k), *face); move && HintTouchable(*move)) return move;
    }
    for (SceneObject* lists : {allScroll.Get(), pages}) {
        if (lists == nullptr) continue;
        if (auto move = ShownListHint(*lists, *face)) return move;
    }
    for (size_t i = 0; pages != nullptr && i < pages->ChildCount(); ++i)
        if (auto category = FirstTappable(pages->Child(i), "tools")) return category;
    auto next = TapHintOn(BtnRight.Get());
    return next && HintTouchable(*next) ? next : std::nullopt;
}

void MakeupUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    gameC = Engine::Current().FindComponent<MakeupGame>();
    const Ref<MakeupUI> self = this;
    AddIdleHint(
        Object(), [self] { return self ? self->NextMove() : std::nullopt; },
        [self] { return self ? ModelHeadOnScreen(self->gameC.Get()) : std::nullopt; });
    if (!gameC) Log::Warning("MakeupUI: no makeup table, so the lists lead nowhere");
    if (ScrollView* list = lipstick.Get())
        list->OnItemBeginDrag.Add(Delegate<void(int, Vec3, int)>::Bind(this, &MakeupUI::lipstickBeginDrag));
    if (ScrollView* list = blinglip.Get())
        list->OnItemBeginDrag.Add(Delegate<void(int, Vec3, int)>::Bind(this, &MakeupUI::blinglipBeginDrag));
    for (ScrollView* list : {lipstick.Get(), blinglip.Get()})
        if (list != nullptr) list->movementType = ui::ScrollRect::MovementType::Clamped;
    // Only the lists open now hear their locks; the others' locked items stay shut.
    if (SceneObject* lists = allScroll.Get())
        for (size_t i = 0; i < lists->ChildCount(); ++i) {
            SceneObject* child = lists->Child(i);
            auto* list = child->GetComponent<ScrollView>();
            if (list != nullptr && child->ActiveInHierarchy()) ListenToLocks(*list);
        }
    for (ScrollView* list : {lipstick.Get(), blinglip.Get()})
        if (list != nullptr)
            list->OnTriggerLock.Add(Delegate<void(ScrollView*, int, int)>::Bind(this, &MakeupUI::LipTriggerLock));
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get()))
        shotPageQuitToken = shotPage->onQuit.Add(Delegate<void()>::Bind(this, &MakeupUI::ShotPageClosed));
    StartRoutine(InitializedScroll(allScroll));
}

void MakeupUI::OnDestroyed() {
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get())) shotPage->onQuit.Remove(shotPageQuitToken);
    ItemLockPanel::OnDestroyed();
}

void MakeupUI::LipTriggerLock(ScrollView* list, int item, int kind) { VideoTriggerLock(list, item, kind); }

ScrollView* MakeupUI::ListOf(const std::string& category) const {
    SceneObject* lists = allScroll.Get();
    SceneObject* list = lists != nullptr ? lists->Find(category) : nullptr;
    return list != nullptr ? list->GetComponent<ScrollView>() : nullptr;
}

void MakeupUI::HideHints() {
    if (SceneObject* hints = pointerTrans.Get())
        for (size_t i = 0; i < hints->ChildCount(); ++i) hints->Child(i)->SetActive(false);
}

void MakeupUI::ShowHint(const std::string& tool) {
    if (SceneObject* hints = pointerTrans.Get()) SetActive(hints->Find(tool), true);
}

void MakeupUI::HideCurrentList() {
    if (ScrollView* list = ListOf(cChoose)) list->Object().SetActive(false);
}

// The button's picture hops up and settles a little raised; a fresh choice also lights it.
void MakeupUI::Bounce(SceneObject* button, bool sparkle) {
    SceneObject* main = button != nullptr ? button->Find("main") : nullptr;
    if (main == nullptr) return;
    Tweens::Kill(*main);
    ui::RectTransform& rect = ui::RectTransform::On(*main);
    rect.SetAnchoredPosition({0, 0});
    const Ref<SceneObject> ref = main;
    Tweens::AnchorPos(rect, {0, 100}, 0.5).OnComplete([ref, sparkle] {
        SceneObject* picture = ref.Get();
        if (picture == nullptr) return;
        Tweens::AnchorPos(ui::RectTransform::On(*picture), {0, 30}, 0.5).OnComplete([ref, sparkle] {
            SceneObject* done = ref.Get();
            if (sparkle && done != nullptr) SetActive(done->Find("blin"), true);
        });
    });
}

void MakeupUI::ChooseBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    if (SceneObject* before = chooseBtnTrans.Get())
        if (SceneObject* main = before->Find("main")) {
            Tweens::Kill(*main);
            ui::RectTransform::On(*main).SetAnchoredPosition({0, 0});
            SetActive(main->Find("blin"), false);
        }
    HideCurrentList();
    HideHints();
    cChoose = button->Name();
    chooseBtnTrans = button;
    if (ScrollView* list = ListOf(cChoose)) {
        ui::RectTransform::On(list->Object()).SetAnchoredPosition({0, 0});
        list->Object().SetActive(true);
        list->ScrollFromEnd(1);
    }
    if (!IsPainted(cChoose)) return;
    if (MakeupGame* game = gameC.Get()) game->SetDrawTex(1, cChoose);
    ShowHint(cChoose);
    Bounce(button, true);
}

void MakeupUI::ItemClick(int item, int previous) {
    if (cChoose == "eye" || cChoose == "earrings" || cChoose == "necklace") {
        MakeupGame* game = gameC.Get();
        if (ModelDress* model = game != nullptr ? game->model.Get() : nullptr) {
            if (cChoose == "eye") model->ChangeEye(item);
            else if (cChoose == "earrings") model->ChangeEarrings(item);
            else model->ChangeNecklace(item);
        }
        ShowPart();
    } else if (IsPainted(cChoose)) {
        if (MakeupGame* game = gameC.Get()) game->SetDrawTex(item, cChoose);
        ShowHint(cChoose);
        Bounce(chooseBtnTrans.Get(), false);
    }
    ScrollView* list = ListOf(cChoose);
    if (list == nullptr) return;
    if (previous != -1)
        if (ScrollItem* before = list->GetItem(previous)) before->ChangeBackground("choose_1");
    if (ScrollItem* tapped = list->GetItem(item)) tapped->ChangeBackground("choose_2");
}

void MakeupUI::FunPointerDown(SceneObject* trans) {
    MakeupGame* game = gameC.Get();
    SceneObject* tools = game != nullptr ? game->funTrans.Get() : nullptr;
    if (trans == nullptr || tools == nullptr) return;
    // One finger, one tool: a second press while a tool is carried is ignored.
    if (game->HeldTool() != nullptr) return;
    SceneObject* tool = tools->Find(trans->Name());
    auto* drag = tool != nullptr ? tool->GetComponent<SpriteDrag>() : nullptr;
    if (drag == nullptr) return;
    const Vec2 finger = Input::Get().PointerPosition();
    tool->SetPosition(ScreenToPlayPlane({finger.x, finger.y, 0}));
    tool->SetActive(true);
    drag->OnPointerDown();
}

void MakeupUI::LipBeginDrag(int item, Vec3 position, const std::string& lipType) {
    MakeupGame* game = gameC.Get();
    SpriteDrag* drag = game != nullptr ? game->mouthDrag.Get() : nullptr;
    if (drag == nullptr || game->HeldTool() != nullptr) return;
    game->SetMouthTex(item, lipType);
    SceneObject& tool = drag->Object();
    tool.SetPosition(ScreenToPlayPlane(position));
    if (auto* renderer = tool.GetComponent<SpriteRenderer>())
        if (auto sprite = ResourecesSearcher::Instance().GetSprite("ui_" + lipType + std::to_string(item)))
            renderer->sprite = sprite;
    tool.SetActive(true);
    drag->OnPointerDown();
}

void MakeupUI::lipstickBeginDrag(int item, Vec3 position, int) { LipBeginDrag(item, position, "lipstick"); }
void MakeupUI::blinglipBeginDrag(int item, Vec3 position, int) { LipBeginDrag(item, position, "blinglip"); }

void MakeupUI::TurnTo(int step) {
    cStep = step;
    // The page's dot lights up, and only that one.
    if (SceneObject* steps = StepBtnTrans.Get())
        for (size_t i = 0; i < steps->ChildCount(); ++i)
            if (auto* toggle = steps->Child(i)->GetComponent<ui::Toggle>())
                toggle->SetIsOn(steps->Child(i)->Name() == std::to_string(cStep));
    if (SceneObject* strip = ContentTrans.Get()) {
        Tweens::Kill(*strip);
        ui::RectTransform& rect = ui::RectTransform::On(*strip);
        Tweens::AnchorPos(rect, {static_cast<float>(cStep) * -kPageWidth, rect.GetAnchoredPosition().y}, 1);
    }
}

void MakeupUI::RightBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideCurrentList();
    HideHints();
    if (cStep >= kLastPage) return;
    TurnTo(cStep + 1);
    if (cStep == 3) GameData::Instance().ShowfullScreenAD();
    SetActive(BtnLeft.Get(), true);
    if (cStep == kLastPage) {
        SetActive(BtnRight.Get(), false);
        SetActive(Child("SaveBtn"), true);
    }
}

void MakeupUI::LeftBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideHints();
    HideCurrentList();
    if (cStep <= 0) return;
    TurnTo(cStep - 1);
    SetActive(BtnRight.Get(), true);
    if (cStep == 0) SetActive(BtnLeft.Get(), false);
}

void MakeupUI::ShowPart() {
    if (++cpartNum < 4) return;
    cpartNum = 0;
    UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
}

void MakeupUI::ShowTimesAD(const std::string& part) {
    if (++cTime < 5) return;
    cTime = 0;
    MakeupGame* game = gameC.Get();
    ModelDress* model = game != nullptr ? game->model.Get() : nullptr;
    if (model == nullptr) return;
    for (const Sparkle& sparkle : kSparkles) {
        if (part != sparkle.part) continue;
        for (auto anchor : {sparkle.left, sparkle.right})
            if (SpriteRenderer* at = (model->*anchor).Get())
                UIManager::Instance().ShowParticle3D(nullptr, at->Object().Position(), sparkle.particle);
    }
}

void MakeupUI::GetDiamond() {
    if (++chooseclickNum < 8) return;
    chooseclickNum = 0;
    GenerateDiamond(kVisitPrize);
}

void MakeupUI::SaveBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    button->SetActive(false);
    if (currentStep == "dress") {
        GameData::Instance().ShowfullScreenAD();
        UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
        StartRoutine(AfterFirstSave(button));
        MakeupGame* game = gameC.Get();
        if (ModelDress* model = game != nullptr ? game->model.Get() : nullptr) GameData::Instance().cMake = model->GetcMake();
        for (const char* hidden : {"allfun", "allscroll", "leftBtn", "rightBtn"}) SetActive(Child(hidden), false);
        currentStep = "shot";
    } else if (currentStep == "shot") {
        ChangeTo("dressup", true);
    }
}

Routine MakeupUI::AfterFirstSave(Ref<SceneObject> button) {
    co_await Wait(kCelebration);
    SetActive(button.Get(), true);
    GenerateDiamond(kVisitPrize);
    ShowCamera(Child("CamBtn"), shotPageTrans.Get());
    if (MakeupGame* game = gameC.Get()) SetActive(game->Object().Find("heart"), true);
    AudioPlayer::Instance().PlaySound("heart");
}

void MakeupUI::CamBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlaySound("photo");
    UIManager::Instance().ShowShot(&Object());
    MakeupGame* game = gameC.Get();
    SaveTex = game != nullptr ? game->GetTex() : nullptr;
    ShowOnShotPage(shotPageTrans.Get(), SaveTex, button, "MakeupUI");
}

void MakeupUI::ShotPageClosed() { SetActive(Child("CamBtn"), true); }

void MakeupUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    ChangeTo("choosegame", GameData::Instance().isshowADs(true));
}

void MakeupToolIcon::OnPointerDown(ui::PointerEventData&) {
    for (SceneObject* at = &Object(); at != nullptr; at = at->Parent())
        if (auto* panel = at->GetComponent<MakeupUI>()) {
            panel->FunPointerDown(&Object());
            return;
        }
}
