/*
 * Drives the makeup panel: paged category buttons, item lists, tool icons and the save and photo
 * steps. A category is either worn, so that a tapped item goes straight onto the model, or
 * painted, so that the item is loaded into MakeupGame's painters and put on by a stroke. cChoose
 * holds the category pressed last, and the list handlers depend on it to know what a tap means.
 * Finished strokes come back from MakeupGame through ShowTimesAD. Saving takes two presses, told
 * apart by currentStep: the first keeps the makeup and opens the camera, the second leaves for the
 * next scene.
 */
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
// Passed to GenerateDiamond both after the first save and on every eighth GetDiamond call.
constexpr int kVisitPrize = 3;

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

void ChangeTo(const std::string& scene, bool withAds) {
    if (ResourcesManager* manager = ResourcesManager::Instance()) manager->ChangeScene(scene, true, withAds);
    else Log::Warning("MakeupUI: no ResourcesManager, so no way to \"" + scene + "\"");
}

// The sparkles of a finished stroke, by the part word the play root reports.
struct Sparkle {
    // Compared with the part word of MakeupGame's steps, so the two tables must agree on spelling.
    const char* part;
    const char* particle;
    Ref<SpriteRenderer> ModelDress::*left;
    Ref<SpriteRenderer> ModelDress::*right;
};

// The eyebrow tool reports "eye", so its sparkles appear at eyeL and eyeR. The mouth has no row
// because its stroke reports nothing.
const Sparkle kSparkles[] = {
    {"eye", "Particle/Mockup/BlinheartSmall", &ModelDress::eyeL, &ModelDress::eyeR},
    {"eyeliner", "Particle/Mockup/BlinStarSmall", &ModelDress::eyelinerL, &ModelDress::eyelinerR},
    {"eyeshadow", "Particle/Mockup/BlinStarSmall", &ModelDress::eyeshadowL, &ModelDress::eyeshadowR},
    {"eyelash", "Particle/Mockup/BlinStarSmall", &ModelDress::eyelashL, &ModelDress::eyelashR},
    {"blusher", "Particle/Mockup/BlinStarSmall", &ModelDress::blushL, &ModelDress::blushR},
    {"jembrush", "Particle/Mockup/BlinStarSmall", &ModelDress::jembrushL, &ModelDress::jembrushR},
};

} // namespace

// A name here is matched against the category button, the list under "allscroll" and, for painted
// categories, the pointer hint, the MakeupGame tool and the start of the paint's name. A null wear
// method is what marks a category as painted. The position of a row is also its index in hints.
// The lips are absent, having two lists of their own under the page strip.
const std::array<MakeupUI::Category, MakeupUI::kCategoryCount> MakeupUI::kCategories = {{
    {"eye", &MakeupUI::eye, &ModelDress::ChangeEye},
    {"eyebrow", &MakeupUI::eyebrow, nullptr},
    {"eyeliner", &MakeupUI::eyeliner, nullptr},
    {"eyeshadow", &MakeupUI::eyeshadow, nullptr},
    {"blusher", &MakeupUI::blush, nullptr},
    {"jembrush", &MakeupUI::jembrush, nullptr},
    {"necklace", &MakeupUI::necklace, &ModelDress::ChangeNecklace},
    {"earrings", &MakeupUI::earring, &ModelDress::ChangeEarrings},
    {"eyelash", &MakeupUI::eyelash, nullptr},
}};

const MakeupUI::Category* MakeupUI::CategoryNamed(const std::string& name) {
    for (const Category& category : kCategories)
        if (name == category.name) return &category;
    return nullptr;
}

// An unknown name counts as not painted, so a button without a category loads no paint and shows
// no hint.
bool MakeupUI::IsPainted(const std::string& category) {
    const Category* found = CategoryNamed(category);
    return found != nullptr && found->wear == nullptr;
}

void MakeupUI::OnCreated() {
    ItemLockPanel::OnCreated();
    unlockKeyWord = "makeupDinamondLock";
    allScroll = parts.Need("allscroll");
    allFun = parts.Need("allfun");
    ContentTrans = parts.Need("allfun/Content");
    pointerTrans = parts.Need("allfun/Content/funpointerdown");
    BtnLeft = parts.Need("leftBtn");
    BtnRight = parts.Need("rightBtn");
    StepBtnTrans = parts.Need("steps");
    SaveBtn = parts.Need("SaveBtn");
    CamBtn = parts.Need("CamBtn");
    shotPageTrans = parts.Need("shotPage");
    // The dots are named by page number from "0", which lets TurnTo compare a dot's index with
    // cStep directly.
    for (size_t i = 0; i < pageDots.size() && StepBtnTrans.IsAlive(); ++i)
        pageDots[i] = parts.Need<ui::Toggle>(*StepBtnTrans.Get(), std::to_string(i));
    if (SceneObject* lists = allScroll.Get()) ComposeLists(*lists);
    if (SceneObject* content = ContentTrans.Get()) {
        lipstick = parts.Need<ScrollView>(*content, "lipstick");
        blinglip = parts.Need<ScrollView>(*content, "blinglip");
    }
    for (ScrollView* list : {lipstick.Get(), blinglip.Get()})
        if (list != nullptr) list->ManualInit();
}

// The first pass initialises whatever lists are present and gives them one shared click handler; a
// click does not say which list it came from, so ItemClick goes by cChoose. The second pass finds
// the lists again by category name. Only painted categories get a hint, and the slots of worn ones
// stay empty.
void MakeupUI::ComposeLists(SceneObject& lists) {
    for (size_t i = 0; i < lists.ChildCount(); ++i) {
        auto* list = lists.Child(i)->GetComponent<ScrollView>();
        if (list == nullptr) continue;
        list->ManualInit();
        list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &MakeupUI::ItemClick));
    }
    for (size_t i = 0; i < kCategories.size(); ++i) {
        const Category& category = kCategories[i];
        this->*category.list = parts.Need<ScrollView>(lists, category.name);
        if (category.wear != nullptr) continue;
        if (SceneObject* pointers = pointerTrans.Get()) hints[i] = parts.Need(*pointers, category.name);
    }
}

// Tries the possible moves in a fixed order and returns the first that fits. The panel's own
// buttons come first because they need no target; the moves after them are skipped while her head
// has no place on the screen.
std::optional<HintMove> MakeupUI::NextMove() {
    if (auto button = PanelButtonHint(Object())) return button;
    const auto face = ModelHeadOnScreen(gameC.Get());
    if (!face) return std::nullopt;
    // A tool that shows goes over her face; else a list's first item (a lip pulled out to her);
    // else a category of the page; else the next page.
    SceneObject* pages = ContentTrans.Get();
    for (size_t i = 0; pages != nullptr && i < pages->ChildCount(); ++i) {
        // A page may hold only category buttons and no tools.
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

// Joins the panel to the play root and to the events of its lists. The lip lists hear a drag
// instead of a click, because a lip is pulled straight out of its list and becomes the mouth tool.
void MakeupUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    gameC = Engine::Current().FindComponent<MakeupGame>();
    // The idle hint keeps these callbacks, so they hold a Ref and answer with no hint once the
    // panel is gone.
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
    // The token is kept because OnDestroyed needs it to take this one listener off again.
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get()))
        shotPageQuitToken = shotPage->onQuit.Add(Delegate<void()>::Bind(this, &MakeupUI::ShotPageClosed));
    StartRoutine(InitializedScroll(allScroll));
}

// The listener is bound to this panel, so it is removed before the panel goes; otherwise a later
// quit of the shot page could call into a destroyed object.
void MakeupUI::OnDestroyed() {
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get())) shotPage->onQuit.Remove(shotPageQuitToken);
    ItemLockPanel::OnDestroyed();
}

void MakeupUI::LipTriggerLock(ScrollView* list, int item, int kind) { VideoTriggerLock(list, item, kind); }

ScrollView* MakeupUI::ListOf(const std::string& category) const {
    const Category* found = CategoryNamed(category);
    return found != nullptr ? (this->*found->list).Get() : nullptr;
}

// Walks the children themselves instead of the hints array, so a pointer that belongs to no
// category is hidden too.
void MakeupUI::HideHints() {
    if (SceneObject* pointers = pointerTrans.Get())
        for (size_t i = 0; i < pointers->ChildCount(); ++i) pointers->Child(i)->SetActive(false);
}

// CategoryNamed returns a pointer into kCategories, so subtracting the array's start gives the row
// number, which is also the hint's slot. For a worn category the slot is empty and nothing is
// shown.
void MakeupUI::ShowHint(const std::string& tool) {
    if (const Category* category = CategoryNamed(tool))
        SetActive(hints[static_cast<size_t>(category - kCategories.data())].Get(), true);
}

// cChoose is kept, so hiding twice does no harm and the category is still known afterwards.
void MakeupUI::HideCurrentList() {
    if (ScrollView* list = ListOf(cChoose)) list->Object().SetActive(false);
}

// The button's picture hops up and settles a little raised; a fresh choice also lights it.
void MakeupUI::Bounce(SceneObject* button, bool sparkle) {
    // The buttons are the layout's to place and draw: one without a picture "main" (and its "blin") does not hop.
    SceneObject* main = button != nullptr ? button->Find("main") : nullptr;
    if (main == nullptr) return;
    // A hop may still be running from the last press. It is stopped and the picture put back to
    // zero, so that repeated presses start from the same place and do not add up.
    Tweens::Kill(*main);
    ui::RectTransform& rect = ui::RectTransform::On(*main);
    rect.SetAnchoredPosition({0, 0});
    const Ref<SceneObject> ref = main;
    // The picture rises to 100 in half a second and sinks to 30 in another half, so "blin" lights
    // about one second after the press. The picture is held by Ref because it may be gone by the
    // time either step ends.
    Tweens::AnchorPos(rect, {0, 100}, 0.5).OnComplete([ref, sparkle] {
        SceneObject* picture = ref.Get();
        if (picture == nullptr) return;
        Tweens::AnchorPos(ui::RectTransform::On(*picture), {0, 30}, 0.5).OnComplete([ref, sparkle] {
            SceneObject* done = ref.Get();
            if (sparkle && done != nullptr) SetActive(done->Find("blin"), true);
        });
    });
}

// Switches category in two halves: the old button, list and hint are put away while chooseBtnTrans
// and cChoose still name them, and only then are both overwritten. Going from "blusher" to
// "eyeshadow" closes the blusher list, opens the eyeshadow list and loads eyeshadow_1. A worn
// category stops after opening its list.
void MakeupUI::ChooseBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    // The button last pressed settles back, if it has a picture that hops (see Bounce).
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
    // Pressing a painted category loads item 1 each time, so coming back to a category replaces
    // the item picked there before.
    if (MakeupGame* game = gameC.Get()) game->SetDrawTex(1, cChoose);
    ShowHint(cChoose);
    Bounce(button, true);
}

// Acts on the category in cChoose. A worn item goes on the model at once and counts towards
// ShowPart; a painted one is only loaded, and the hint and the hop point to the tool that must now
// be carried.
void MakeupUI::ItemClick(int item, int previous) {
    const Category* category = CategoryNamed(cChoose);
    if (category == nullptr) return;
    if (category->wear != nullptr) {
        MakeupGame* game = gameC.Get();
        if (ModelDress* model = game != nullptr ? game->model.Get() : nullptr) (model->*category->wear)(item);
        ShowPart();
    } else {
        if (MakeupGame* game = gameC.Get()) game->SetDrawTex(item, cChoose);
        ShowHint(cChoose);
        Bounce(chooseBtnTrans.Get(), false);
    }
    ScrollView* list = (this->*category->list).Get();
    if (list == nullptr) return;
    // A previous of -1 means that no item was marked before. The old mark is cleared before the
    // new one is set, so when both are the same item it ends up marked with "choose_2".
    if (previous != -1)
        if (ScrollItem* before = list->GetItem(previous)) before->ChangeBackground("choose_1");
    if (ScrollItem* tapped = list->GetItem(item)) tapped->ChangeBackground("choose_2");
}

// Turns a press on a strip icon into a carried tool. The icon's name must be the tool's name, as
// "eyebrow" is for both. An unknown name is ignored.
void MakeupUI::FunPointerDown(SceneObject* trans) {
    MakeupGame* game = gameC.Get();
    if (trans == nullptr || game == nullptr) return;
    // One finger, one tool: a second press while a tool is carried is ignored.
    if (game->HeldTool() != nullptr) return;
    SpriteDrag* drag = game->ToolNamed(trans->Name());
    if (drag == nullptr) return;
    SceneObject* tool = &drag->Object();
    const Vec2 finger = Input::Get().PointerPosition();
    // The tool is placed under the finger while still hidden, so it does not show up at its last
    // position first.
    tool->SetPosition(ScreenToPlayPlane({finger.x, finger.y, 0}));
    tool->SetActive(true);
    // The press landed on the icon and not on the tool, so it is handed on to the tool's drag
    // here.
    drag->OnPointerDown();
}

// Does for a lip pulled from its list what FunPointerDown does for a strip icon. The test for a
// held tool comes before SetMouthTex, so a second pull cannot swap the paint of a lip already
// being carried. The paint must be loaded before the drag starts, since BeginDrag gives the mouth
// no default item.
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

// Expects a page from 0 to kLastPage; the callers check the range.
void MakeupUI::TurnTo(int step) {
    cStep = step;
    // The page's dot lights up, and only that one.
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (ui::Toggle* dot = pageDots[i].Get()) dot->SetIsOn(static_cast<int>(i) == cStep);
    if (SceneObject* strip = ContentTrans.Get()) {
        // The old slide is stopped first so that two do not pull at the strip together. The target
        // is worked out from the page number and not from where the strip is now, so page 2 ends
        // at minus two page widths even if the previous slide was cut short.
        Tweens::Kill(*strip);
        ui::RectTransform& rect = ui::RectTransform::On(*strip);
        Tweens::AnchorPos(rect, {static_cast<float>(cStep) * -kPageWidth, rect.GetAnchoredPosition().y}, 1);
    }
}

// The open list and the hints close even when there is no further page, because they are put away
// before the range check.
void MakeupUI::RightBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideCurrentList();
    HideHints();
    if (cStep >= kLastPage) return;
    TurnTo(cStep + 1);
    // Checked after TurnTo has changed cStep, so it applies on arriving at page index 3 from the
    // left; LeftBtnClick has no such step.
    if (cStep == 3) GameData::Instance().ShowfullScreenAD();
    SetActive(BtnLeft.Get(), true);
    if (cStep == kLastPage) {
        SetActive(BtnRight.Get(), false);
        SetActive(SaveBtn.Get(), true);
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

// Counts worn items over all categories together. After a reset, three taps show nothing and the
// fourth shows the particle, whether they were earrings, necklaces or eyes.
void MakeupUI::ShowPart() {
    if (++cpartNum < 4) return;
    cpartNum = 0;
    UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
}

// Counts strokes of the different tools together and celebrates only the fifth, at the place of
// that last stroke: four eyeliner strokes and then a blusher sparkle at blushL and blushR. The
// count starts again even when there is no model to show it on.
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

// Seven calls only count; the eighth gives the prize and starts the count again.
void MakeupUI::GetDiamond() {
    if (++chooseclickNum < 8) return;
    chooseclickNum = 0;
    GenerateDiamond(kVisitPrize);
}

// The pressed button is hidden at once, so it cannot be pressed again while the celebration runs.
// On the first press AfterFirstSave brings it back, and by then currentStep is "shot", so the same
// button leads on to "dressup".
void MakeupUI::SaveBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    button->SetActive(false);
    if (currentStep == "dress") {
        GameData::Instance().ShowfullScreenAD();
        UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
        StartRoutine(AfterFirstSave(button));
        MakeupGame* game = gameC.Get();
        // The makeup is read from the model into GameData here, before the camera step, so taking
        // a photo is not needed to keep it. Without a model the earlier value stays.
        if (ModelDress* model = game != nullptr ? game->model.Get() : nullptr) GameData::Instance().cMake = model->GetcMake();
        for (SceneObject* hidden : {allFun.Get(), allScroll.Get(), BtnLeft.Get(), BtnRight.Get()}) SetActive(hidden, false);
        currentStep = "shot";
    } else if (currentStep == "shot") {
        ChangeTo("dressup", true);
    }
}

// The button comes as a Ref held by value, because the routine sleeps for kCelebration seconds and
// the button may be gone when it wakes.
Routine MakeupUI::AfterFirstSave(Ref<SceneObject> button) {
    co_await Wait(kCelebration);
    SetActive(button.Get(), true);
    GenerateDiamond(kVisitPrize);
    ShowCamera(CamBtn.Get(), shotPageTrans.Get());
    if (MakeupGame* game = gameC.Get()) SetActive(game->heart.Get(), true);
    AudioPlayer::Instance().PlaySound("heart");
}

// The photo is taken from the play root; without one, SaveTex becomes null, so an earlier photo is
// not shown again by mistake.
void MakeupUI::CamBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlaySound("photo");
    UIManager::Instance().ShowShot(&Object());
    MakeupGame* game = gameC.Get();
    SaveTex = game != nullptr ? game->GetTex() : nullptr;
    ShowOnShotPage(shotPageTrans.Get(), SaveTex, button, "MakeupUI");
}

// Called by the shot page's onQuit; brings the camera button back so that another photo can be
// taken.
void MakeupUI::ShotPageClosed() { SetActive(CamBtn.Get(), true); }

void MakeupUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Whether ads go with the change is asked of GameData here, while leaving after a save always
    // passes true.
    ChangeTo("choosegame", GameData::Instance().isshowADs(true));
}

// Starts at the icon itself and climbs until the nearest MakeupUI. It passes its own object, whose
// name tells the panel which tool is meant. With no panel above it, the press does nothing.
void MakeupToolIcon::OnPointerDown(ui::PointerEventData&) {
    for (SceneObject* at = &Object(); at != nullptr; at = at->Parent())
        if (auto* panel = at->GetComponent<MakeupUI>()) {
            panel->FunPointerDown(&Object());
            return;
        }
}
