/*
 * Runs the dressing room's panel. A lit tab sets cStep, and item taps and the reset entry go
 * through kCategories to the matching change method of DressupGame. The save button moves gameType
 * from "dress" to "chooseBG" to "shot", hiding itself on a press and coming back from a timed
 * routine. Backgrounds, pets and effects are cycled by 1-based numbers, with locks kept in two
 * maps that video rewards open. The game is looked up on first enable, so methods that use gameC
 * check it for null.
 */
#include "games/dressup/DressupUI.h"

#include "ads/PluginManagerAD.h"
#include "audio/AudioPlayer.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "base/ScheduleManager.h"
#include "games/dressup/DressupGame.h"
#include "model/ModelDress.h"
#include "lists/ListHints.h"
#include "lists/ScrollView.h"
#include "pages/UI_ChoicePage.h"
#include "photo/ShotPage.h"

#include <vector>

using namespace engine;

namespace {

// A lit tab slides to x = -30 and an unlit one back to 0.
constexpr float kToggleOut = -30;
constexpr double kToggleTime = 0.5;

// Missing parts arrive here as null and are ignored, so callers need no check of their own.
void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

// Shared by the quit button and the last save press.
void ToGameChoice() {
    if (ResourcesManager* manager = ResourcesManager::Instance())
        manager->ChangeScene("choosegame", true, GameData::Instance().isshowADs(true));
    else Log::Warning("DressupUI: no ResourcesManager, so no way back to the game choice");
}

} // namespace

// Indexed by pet number minus one, so the order must follow the pets in the scene: pet 4 plays
// "snowman".
const char* const DressupUI::kPetSounds[kPets] = {"cat", "dog", "fox", "snowman", "horse"};

// The order fixes the slots of categoryLists and tabs. Each name serves as tab name, list name and
// value of cStep, so all three must agree.
const std::array<DressupUI::Category, DressupUI::kCategoryCount> DressupUI::kCategories = {{
    {"skirt", &DressupGame::ChangeSkirt},
    {"shoes", &DressupGame::ChangeShoes},
    {"wing", &DressupGame::ChangeWing},
    {"crown", &DressupGame::ChangeCrown},
    {"stick", &DressupGame::ChangeStick},
}};

// Rows are found by gameType, not by position; a state without a row would leave the save button
// hidden after a press.
const std::array<DressupUI::SaveStep, 3> DressupUI::kSaveSteps = {{
    {"dress", &DressupUI::EndDressing},
    {"chooseBG", &DressupUI::FixPhotoSet},
    {"shot", &DressupUI::LeaveForGameChoice},
}};

// An unknown name gives kCategories.size(), which is out of range, so callers must compare before
// indexing.
size_t DressupUI::IndexOf(const std::string& name) {
    size_t i = 0;
    while (i < kCategories.size() && name != kCategories[i].name) ++i;
    return i;
}

ScrollView* DressupUI::List(const std::string& name) const {
    const size_t i = IndexOf(name);
    return i < categoryLists.size() ? categoryLists[i].Get() : nullptr;
}

// Numbers start at 1, so pet 1 is allpets[0]. DressupGame fills that vector when it is first
// enabled; until then each number gives null.
SceneObject* DressupUI::Pet(int num) const {
    DressupGame* game = gameC.Get();
    if (game == nullptr || num < 1 || num > static_cast<int>(game->allpets.size())) return nullptr;
    return game->allpets[num - 1].Get();
}

SceneObject* DressupUI::Effect(int num) const {
    DressupGame* game = gameC.Get();
    if (game == nullptr || num < 1 || num > static_cast<int>(game->allParts.size())) return nullptr;
    return game->allParts[num - 1].Get();
}

void DressupUI::OnCreated() {
    // Set before the base call, so the key is already in place when ItemLockPanel::OnCreated runs.
    unlockKeyWord = "dressDinamondLock";
    ItemLockPanel::OnCreated();
    allScroll = parts.Need("allscroll");
    BtnReset = parts.Need("ResetBtn");
    BgLockTrans = parts.Need("BGLock");
    PetLockTrans = parts.Need("petLock");
    shotPageTrans = parts.Need("shotPage");
    chooseTrans = parts.Need("choose");
    SaveBtn = parts.Need("SaveBtn");
    CamBtn = parts.Need("CamBtn");
    BgBtn = parts.Need("BgBtn");
    for (size_t i = 0; i < kCategories.size(); ++i) {
        // Tab and list bear the same name, so each is searched under its own parent.
        if (allScroll.IsAlive()) categoryLists[i] = parts.Need<ScrollView>(*allScroll.Get(), kCategories[i].name);
        if (chooseTrans.IsAlive()) tabs[i] = parts.Need<ui::Toggle>(*chooseTrans.Get(), kCategories[i].name);
    }
    // One category at a time, and always one: a lit tab stays lit when tapped again.
    if (SceneObject* choose = chooseTrans.Get()) {
        auto& group = choose->AddComponent<ui::ToggleGroup>();
        for (const Ref<ui::Toggle>& tab : tabs)
            if (ui::Toggle* toggle = tab.Get()) toggle->SetGroup(&group);
    }
    for (ScrollView* list : Lists()) {
        list->ManualInit();
        // All lists share one handler, which is told item numbers but not the list; it relies on
        // cStep naming the lit one.
        list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &DressupUI::ItemClicked));
    }
}

// The lists switched on under "allscroll", by their own flags: while the panel is
// being created nothing is active in the hierarchy yet.
std::vector<ScrollView*> DressupUI::Lists() const {
    std::vector<ScrollView*> found;
    SceneObject* lists = allScroll.Get();
    if (lists == nullptr) return found;
    for (size_t i = 0; i < lists->ChildCount(); ++i) {
        SceneObject* child = lists->Child(i);
        auto* list = child != nullptr && child->ActiveSelf() ? child->GetComponent<ScrollView>() : nullptr;
        if (list != nullptr) found.push_back(list);
    }
    return found;
}

std::optional<HintMove> DressupUI::NextMove() {
    if (auto button = PanelButtonHint(Object())) return button;
    // The photo set's buttons once they show, else something to wear from the list that shows.
    if (auto set = FirstTappable(BgBtn.Get())) return set;
    // Without a head position or a list root there is no garment move to offer, and the result is
    // empty.
    const auto head = ModelHeadOnScreen(gameC.Get());
    SceneObject* lists = allScroll.Get();
    return head && lists != nullptr ? ShownListHint(*lists, *head) : std::nullopt;
}

void DressupUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    // The hint callbacks hold a Ref and test it, so a call after the panel is gone returns nothing
    // instead of touching it.
    const Ref<DressupUI> self = this;
    AddIdleHint(
        Object(), [self] { return self ? self->NextMove() : std::nullopt; },
        [self] { return self ? ModelHeadOnScreen(self->gameC.Get()) : std::nullopt; });
    StartRoutine(InitializedScroll(allScroll));
    // Looked up before ShowBackground, whose load callback puts the picture on this game's
    // renderer.
    gameC = Engine::Current().FindComponent<DressupGame>();
    if (!gameC.IsAlive()) Log::Warning("DressupUI: no dressing room, so the lists dress nobody");
    // The photo set's first place waits under the room, so it is there the moment the room goes.
    ShowBackground(1);
    // Dressing up gets time of its own before the photo can be taken.
    SetActive(SaveBtn.Get(), false);
    ScheduleManager::Schedule(ScheduleManager::Action::Bind(this, &DressupUI::ShowSaveBtn), kSaveDelay, false, 0);
    for (ScrollView* list : Lists()) ListenToLocks(*list);
    // The token is kept so that OnDestroyed can take the handler off again; the shot page would
    // otherwise hold a delegate to a destroyed panel.
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get()))
        shotPageQuitToken = shotPage->onQuit.Add(Delegate<void()>::Bind(this, &DressupUI::ShotPageClosed));
}

void DressupUI::OnDestroyed() {
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get())) shotPage->onQuit.Remove(shotPageQuitToken);
    ItemLockPanel::OnDestroyed();
}

// Puts a copy of the reset entry at the top of a finished list. The copy is wired here in code,
// and the content must grow by its height, or the last items would lose that much room.
void DressupUI::OnListReady(ScrollView& list) {
    SceneObject* content = list.content.IsAlive() ? &list.content->Object() : nullptr;
    auto entry = ResourecesSearcher::Instance().GetObject("ResetBtn");
    if (content == nullptr || !entry) return;
    SearcherAssets assets;
    std::unique_ptr<SceneObject> tree = entry->Clone(assets);
    if (!tree) return;
    SceneObject& reset = content->AddChild(std::move(tree));
    reset.SetAsFirstSibling();
    reset.SetLocalScale({1, 1, 1});
    reset.SetActive(true);
    if (auto* button = reset.GetComponent<ui::Button>())
        button->onClick.Add(Delegate<void()>::Bind(this, &DressupUI::ResetPressed));
    ui::RectTransform& rect = *list.content.Get();
    // Only the height changes: content 900 high becomes 1020.
    rect.SetSizeDelta(rect.SizeDelta() + Vec2{0, kResetHeight});
    // Every list builds while shown (out of sight); once built, only the lit tab's list stays.
    if (list.Object().Name() != cStep) list.Object().SetActive(false);
}

void DressupUI::ShowSaveBtn() { SetActive(SaveBtn.Get(), true); }

void DressupUI::mainToggleChanged(SceneObject* toggleObject) {
    if (toggleObject == nullptr) return;
    const auto* toggle = toggleObject->GetComponent<ui::Toggle>();
    if (toggle == nullptr) return;
    // Stops a slide still running; otherwise two tweens would pull the tab's x in opposite
    // directions after quick taps.
    Tweens::Kill(*toggleObject);
    ui::RectTransform& rect = ui::RectTransform::On(*toggleObject);
    const bool on = toggle->IsOn();
    Tweens::AnchorPos(rect, Vec2{on ? kToggleOut : 0, rect.GetAnchoredPosition().y}, kToggleTime);
    ScrollView* list = List(toggleObject->Name());
    if (list == nullptr) return;
    if (on) {
        // Lists are built out of sight, so the chosen one is moved into place here.
        ui::RectTransform::On(list->Object()).SetAnchoredPosition({0, 0});
        cStep = toggleObject->Name();
    }
    // A tab going dark hides its own list and leaves cStep alone, so it does not matter which of
    // two switching tabs reports first.
    list->Object().SetActive(on);
}

void DressupUI::ChangeBy(const std::string& step, int num) {
    DressupGame* game = gameC.Get();
    const size_t i = IndexOf(step);
    // Calls the category's member function on the game; an unknown step does nothing, and -1 means
    // take off.
    if (game != nullptr && i < kCategories.size()) (game->*kCategories[i].change)(num);
}

void DressupUI::ItemClicked(int item, int previous) {
    // Sparkles and diamonds count separately: sparkles come on taps 5, 10, 15, diamonds on 8, 16,
    // and both together on tap 40.
    if (++clickNum >= kSparkleEvery) {
        clickNum = 0;
        UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
    }
    Getdiamond();
    AudioPlayer::Instance().PlaySound("hair" + std::to_string(Random::Range(1, 6)));
    ChangeBy(cStep, item);
    if (ScrollView* list = List(cStep)) {
        // The old item is unmarked before the new one is marked, so if both are the same item it
        // ends with "choose_2". A previous of -1 means there is none to unmark.
        if (previous != -1)
            if (ScrollItem* before = list->GetItem(previous)) before->ChangeBackground("choose_1");
        if (ScrollItem* tapped = list->GetItem(item)) tapped->ChangeBackground("choose_2");
    }
}

void DressupUI::Getdiamond() {
    if (++diamondN >= kDiamondsEvery) {
        diamondN = 0;
        GenerateDiamond(kPrize);
    }
}

// Adapter for the cloned entry's onClick, whose delegate takes no argument.
void DressupUI::ResetPressed() { ResetBtnClick(nullptr); }

void DressupUI::ResetBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // DressupGame turns -1 into skirt_1 or shoes_0, and into no sprite for wing, crown and stick.
    ChangeBy(cStep, -1);
}

void DressupUI::SaveBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Hidden until the next state is ready, so quick taps cannot skip one.
    if (button != nullptr) button->SetActive(false);
    for (const SaveStep& step : kSaveSteps)
        if (gameType == step.gameType) {
            (this->*step.press)();
            // Leaving at once is essential: EndDressing has just set gameType to "chooseBG", so a
            // continued loop would match the next row and run FixPhotoSet in the same press.
            return;
        }
}

void DressupUI::EndDressing() {
    SetActive(allScroll.Get(), false);
    SetActive(chooseTrans.Get(), false);
    if (DressupGame* game = gameC.Get()) SetActive(game->BGBackdrop.Get(), false);
    // The state moves on at once, but the save button stays hidden until ToBackground has waited,
    // so the next press meets a finished photo set.
    gameType = "chooseBG";
    StartRoutine(ToBackground());
}

void DressupUI::FixPhotoSet() {
    DressupGame* game = gameC.Get();
    // A choice still locked falls back to number 1. With pet 3 showing and PetLock[3] false, the
    // lock sign and pet 3 go and pet 1 comes.
    if (!BGLock[cbgNum]) {
        SetActive(BgLockTrans.Get(), false);
        ShowBackground(1);
    }
    if (!PetLock[cPetNum]) {
        SetActive(PetLockTrans.Get(), false);
        SetActive(Pet(cPetNum), false);
        SetActive(Pet(1), true);
    }
    if (game != nullptr) SetActive(game->model.IsAlive() ? &game->model->Object() : nullptr, true);
    SetActive(BgBtn.Get(), false);
    ShowCamera(CamBtn.Get(), shotPageTrans.Get());
    gameType = "shot";
    // A locked background may have faded her out in ChangeBG, so she is faded back in for the
    // photo.
    if (game != nullptr) game->SetShowModel(true);
    UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
    StartRoutine(ToShot());
}

void DressupUI::LeaveForGameChoice() { ToGameChoice(); }

Routine DressupUI::ToBackground() {
    co_await Wait(kToBackground);
    SetActive(SaveBtn.Get(), true);
    GenerateDiamond(kPrize);
    SetActive(BgBtn.Get(), true);
    // Pet and effect 1 match the starting cPetNum and cPartNum, so the first change hides exactly
    // what is shown here.
    SetActive(Pet(1), true);
    SetActive(Effect(1), true);
}

Routine DressupUI::ToShot() {
    co_await Wait(kToShot);
    SetActive(SaveBtn.Get(), true);
}

void DressupUI::ChangeBG(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Steps through 1 to 7 and wraps: 6 gives 7, and 7 % 7 + 1 gives 1.
    cbgNum = cbgNum % kBackgrounds + 1;
    ShowBackground(cbgNum);
    DressupGame* game = gameC.Get();
    // A locked background is previewed without the model.
    const bool open = BGLock[cbgNum];
    SetActive(BgLockTrans.Get(), !open);
    if (game != nullptr) game->SetShowModel(open);
}

void DressupUI::ShowBackground(int num) {
    ResourcesManager* resources = ResourcesManager::Instance();
    if (resources == nullptr) return;
    // Each request takes the next number, and only the newest may set the picture. If request 2
    // finishes after request 3 was made, the counter reads 3 and the late picture is dropped.
    const int asked = ++*backgroundAsked;
    const std::weak_ptr<int> latest = backgroundAsked; // gone with the panel
    resources->LoadBackdrop("photo_" + std::to_string(num), [this, asked, latest](std::shared_ptr<Sprite> sprite) {
        const std::shared_ptr<int> now = latest.lock();
        // The callback holds a bare this, so the counter must be locked and checked before any
        // member is touched; a failed lock means the panel is gone.
        if (now == nullptr || *now != asked || sprite == nullptr) return;
        DressupGame* game = gameC.Get();
        if (SpriteRenderer* bg = game != nullptr ? game->BGSprite.Get() : nullptr) {
            bg->sprite = std::move(sprite);
            bg->SetEnabled(true);
        }
    });
}

void DressupUI::ChangePet(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The old pet is hidden before the number moves on, since afterwards cPetNum no longer names
    // it. After pet 5 comes pet 1.
    SetActive(Pet(cPetNum), false);
    cPetNum = cPetNum % kPets + 1;
    SetActive(Pet(cPetNum), true);
    SetActive(PetLockTrans.Get(), !PetLock[cPetNum]);
    AudioPlayer::Instance().PlaySound(kPetSounds[cPetNum - 1]);
}

void DressupUI::ChangePart(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    SetActive(Effect(cPartNum), false);
    // Effects have no locks, so the step is just 1 to 10 and round again.
    cPartNum = cPartNum % kEffects + 1;
    SetActive(Effect(cPartNum), true);
}

void DressupUI::BGLockBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The background as it shows behind her (each is loaded alone, so it is the renderer's).
    DressupGame* game = gameC.Get();
    const SpriteRenderer* bg = game != nullptr ? game->BGSprite.Get() : nullptr;
    OfferVideo("BGLock", bg != nullptr ? bg->sprite : nullptr);
}

void DressupUI::PetLockbtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    const SceneObject* pet = Pet(cPetNum);
    const auto* renderer = pet != nullptr ? pet->GetComponent<SpriteRenderer>() : nullptr;
    OfferVideo("PetLock", renderer != nullptr ? renderer->sprite : nullptr);
}

void DressupUI::OfferVideo(const std::string& reward, std::shared_ptr<Sprite> picture) {
    // The callback captures only the reward's name, by value, and so does not depend on the panel
    // still existing.
    AskInPictures(&Object(), UI_ChoicePage::Kind::Video, std::move(picture), [reward] {
        if (PluginManagerAD* manager = PluginManagerAD::Instance()) manager->ShowRewardAD(reward, true);
        else Log::Warning("DressupUI: no advert manager, so no video");
    }, "DressupUI");
}

// Names must match those given to OfferVideo, including case: the reward is "PetLock" while the
// scene object is "petLock". The lock opened is that of the number current when the reward
// arrives. Other names belong to the base panel.
void DressupUI::ADReward(const std::string& name) {
    if (name == "BGLock") {
        SetActive(BgLockTrans.Get(), false);
        BGLock[cbgNum] = true;
        // The opened background was previewed without her; the photo set wants her back.
        if (DressupGame* game = gameC.Get()) game->SetShowModel(true);
    } else if (name == "PetLock") {
        SetActive(PetLockTrans.Get(), false);
        PetLock[cPetNum] = true;
    } else {
        ItemLockPanel::ADReward(name);
    }
}

void DressupUI::CamBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlaySound("photo");
    DressupGame* game = gameC.Get();
    // The picture is taken before ShowShot and the shot page run, so nothing they put on screen
    // can be in it. Without a game it is null.
    SaveTex = game != nullptr ? game->GetTex() : nullptr;
    UIManager::Instance().ShowShot(&Object());
    ShowOnShotPage(shotPageTrans.Get(), SaveTex, button, "DressupUI");
}

// Bound to the shot page's onQuit; brings the camera button back for another photo.
void DressupUI::ShotPageClosed() { SetActive(CamBtn.Get(), true); }

void DressupUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    ToGameChoice();
}
