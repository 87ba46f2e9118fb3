/*
 * Drives the salon's panel: a strip of tool slots turned page by page, the side lists for colours,
 * perm bottles, tops and fringes, and the buttons for saving, photos and leaving. Pressing an icon
 * hides it and hands the drag to CutGame, which calls ShowCFunTrans when the tool is done. List
 * clicks go straight to CutGame, with isbrush and hairBangeType remembering what the next press
 * means. Turning to the last page leads to the save button, whose first press records the hair and
 * whose second changes the scene.
 */
#include "games/hair/CutGameUI.h"

#include "ads/PluginManagerAD.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "base/ScheduleManager.h"
#include "games/hair/CutGame.h"
#include "lists/ListHints.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"
#include "pages/UI_ChoicePage.h"
#include "photo/ShotPage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

using namespace engine;

namespace {

constexpr Vec2 kInView{0, 0};
// Lists wait this far to the side, and SlideList moves them between here and kInView.
constexpr Vec2 kOutOfView{200, 0};
constexpr Vec2 kIconRest{0, 100};
constexpr Vec2 kIconRaised{0, 150};
constexpr float kItemFit = 116; // list pictures fill a box this wide inside their tile

void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

void ChangeTo(const std::string& scene, bool withAds) {
    if (ResourcesManager* manager = ResourcesManager::Instance()) manager->ChangeScene(scene, true, withAds);
    else Log::Warning("CutGameUI: no ResourcesManager, so no way to \"" + scene + "\"");
}

// The slots of the strip the panel reaches by name, each with the icon or button that bears its "choose".
struct NamedSlot {
    // The name of the slot object itself, which SlotNamed compares; the icon path beside it starts
    // from the strip.
    const char* name;
    const char* icon;
};
constexpr NamedSlot kSlots[] = {{"shear", "shear/main"},       {"pilatory", "pilatory/main"}, {"hair1", "hair1/main"},
                                {"hair2", "hair2/main"},       {"hair3", "hair3/main"},       {"hair4", "hair4/main"},
                                {"hair5", "hair5/main"},       {"hair6", "hair6/main"},       {"comb", "comb/comb"},
                                {"machine", "machine/machine"}, {"hairtop", "hairtop/hairtop"}, {"hairbang", "hairbang/hairbang"}};

// The slot highlighted when the strip arrives at a page; the last two pages highlight nothing.
constexpr const char* kArrivalHighlight[] = {"shear", "hair1", "hair4"};

// The highlight of an icon: its own child, or beside it when the icon sits in a button.
SceneObject* FindChoose(SceneObject* icon) {
    // Returns null when neither place has a highlight, which the callers accept.
    if (icon == nullptr) return nullptr;
    if (SceneObject* own = icon->Find("choose")) return own;
    return icon->Parent() != nullptr ? icon->Parent()->Find("choose") : nullptr;
}

} // namespace

void CutGameUI::OnCreated() {
    ItemLockPanel::OnCreated();
    // Set before the lists are found, because ListenToLocks runs within FindLists.
    unlockKeyWord = "hairDinamondLock";
    FindParts();
    FindLists();
}

void CutGameUI::FindParts() {
    const std::pair<Ref<SceneObject> CutGameUI::*, const char*> places[] = {
        {&CutGameUI::allScroll, "allScroll"},       {&CutGameUI::funScroll, "funscroll"},
        {&CutGameUI::contentTrans, "funscroll/Content"}, {&CutGameUI::StepBtnTrans, "steps"},
        {&CutGameUI::rightBtn, "rightBtn"},         {&CutGameUI::leftBtn, "leftBtn"},
        {&CutGameUI::shotPageTrans, "shotPage"},    {&CutGameUI::saveBtn, "SaveBtn"},
        {&CutGameUI::camBtn, "CamBtn"}};
    for (auto [field, path] : places) this->*field = parts.Need(path);
    if (SceneObject* steps = StepBtnTrans.Get())
        for (int page = 0; page <= kLastPage; ++page)
            stepToggles.emplace_back(parts.Need<ui::Toggle>(*steps, std::to_string(page)));
    if (SceneObject* strip = contentTrans.Get()) FindStrip(*strip);
}

void CutGameUI::FindStrip(SceneObject& strip) {
    for (const NamedSlot& named : kSlots) parts.Need(strip, std::string(named.icon) + "/choose");
    combIcon = parts.Need(strip, "comb/comb/main");
    combSwatch = parts.Need<ui::Image>(strip, "comb/comb/main/bg");
    // The slots are kept in the order of the strip, which is also the order in which NextMove
    // offers their tools.
    for (size_t i = 0; i < strip.ChildCount(); ++i) {
        SceneObject* slot = strip.Child(i);
        SceneObject* icon = slot->Child(0);
        // Not every slot has a highlight (the last page's picture, the lock) or a "main"
        // icon a waiting child could carry (the comb, the machine, the buttons): both may be missing.
        slots.push_back({slot, icon, FindChoose(icon), slot->Find("main")});
    }
}

void CutGameUI::FindLists() {
    const std::pair<Ref<ScrollView>*, const char*> lists[] = {{&hairtopScroll, "allScroll/hairtop"},
                                                              {&hairbangScroll, "allScroll/hairbang"},
                                                              {&colorScroll, "allScroll/colorScroll"},
                                                              {&machineScroll, "allScroll/machine"}};
    for (auto [field, path] : lists) {
        *field = parts.Need<ScrollView>(path);
        // The lists are started by hand here; SetUpLists later waits for isInitDone before it
        // touches their items.
        if (ScrollView* list = field->Get()) list->ManualInit();
    }
    if (SceneObject* parent = allScroll.Get()) {
        std::vector<ScrollView*> all;
        parent->GetComponentsInChildren(all);
        for (ScrollView* list : all) ListenToLocks(*list);
    }
}

// Picks the next hint for an idle child, taking the first candidate that applies. Without a head
// to carry a tool to there is no hint beyond the panel's own buttons, and a tool or arrow that
// can't be touched at the moment is passed over.
std::optional<HintMove> CutGameUI::NextMove() {
    if (auto button = PanelButtonHint(Object())) return button;
    const auto head = ModelHeadOnScreen(gameC.Get());
    if (!head) return std::nullopt;
    // A list that shows: its first item; else a hand tool of the page onto her hair; else the
    // page's tab that opens a list; else the next page.
    if (SceneObject* lists = allScroll.Get())
        if (auto move = ShownListHint(*lists, *head)) return move;
    for (const Slot& slot : slots) {
        SceneObject* tool = slot.main.Get();
        if (tool == nullptr) continue;
        if (auto move = CarryHint(*tool, *head); move && HintTouchable(*move)) return move;
    }
    if (auto tab = FirstTappable(contentTrans.Get())) return tab;
    auto next = TapHintOn(rightBtn.Get());
    return next && HintTouchable(*next) ? next : std::nullopt;
}

void CutGameUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    RefreshGold();
    // The scene is looked up when the panel is first enabled; the handlers below check the
    // reference again on each use, so the panel still opens without it.
    gameC = Engine::Current().FindComponent<CutGame>();
    if (!gameC) Log::Warning("CutGameUI: no hair scene, so the tools and lists lead nowhere");
    if (ScrollView* list = colorScroll.Get()) list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &CutGameUI::ColorClick));
    if (ScrollView* list = machineScroll.Get())
        list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &CutGameUI::machineClick));
    // Tops and fringes share one handler, which tells them apart by hairBangeType and not by the
    // list that was clicked.
    for (ScrollView* list : {hairtopScroll.Get(), hairbangScroll.Get()})
        if (list != nullptr) list->OnItemClicked.Add(Delegate<void(int, int)>::Bind(this, &CutGameUI::HairClick));
    StartRoutine(SetUpLists());
    const Ref<CutGameUI> self = this;
    AddIdleHint(
        Object(), [self] { return self ? self->NextMove() : std::nullopt; },
        [self] { return self ? ModelHeadOnScreen(self->gameC.Get()) : std::nullopt; });
    // The scissors begin raised and highlighted to match the first page, without the swing
    // Highlight would add.
    if (const Slot* shear = SlotNamed("shear"); shear != nullptr && shear->icon) {
        ui::RectTransform::On(*shear->icon.Get()).SetAnchoredPosition(kIconRaised);
        SetActive(shear->choose.Get(), true);
    }
    // This callback captures a bare this, so its token is kept and OnDestroyed removes it;
    // otherwise the shot page could call into a panel that is gone.
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get()))
        shotPageQuitToken = shotPage->onQuit.Add([this] { ShotPageQuitClick(nullptr); });
    StartRoutine(InitializedScroll(allScroll));
}

void CutGameUI::OnDestroyed() {
    if (ShotPage* shotPage = ShotPageOn(shotPageTrans.Get())) shotPage->onQuit.Remove(shotPageQuitToken);
    ScheduleManager::UnScheduleAll();
    ItemLockPanel::OnDestroyed();
}

// Waits for the lists one after another, as their items can't be coloured or fitted before they
// exist. Each wait also ends when its list is missing, or the routine would stay there and the
// lists after it would go without their setup.
Routine CutGameUI::SetUpLists() {
    co_await Until([this] { return colorScroll.Get() == nullptr || colorScroll->isInitDone; });
    if (ScrollView* list = colorScroll.Get()) {
        const GameData& data = GameData::Instance();
        // Items are numbered from 1, and the item number is also the colour number given to
        // GetHairColor.
        for (int n = 1; n <= list->itemCount; ++n)
            if (ScrollItem* item = list->GetItem(n))
                if (ItemImage* picture = item->Picture()) picture->color = data.GetHairColor(n);
        FitPictures(list);
    }
    co_await Until([this] { return machineScroll.Get() == nullptr || machineScroll->isInitDone; });
    FitPictures(machineScroll.Get());
    co_await Until([this] { return hairbangScroll.Get() == nullptr || hairbangScroll->isInitDone; });
    AddResetButton(hairbangScroll.Get());
    co_await Until([this] { return hairtopScroll.Get() == nullptr || hairtopScroll->isInitDone; });
    AddResetButton(hairtopScroll.Get());
}

void CutGameUI::FitPictures(ScrollView* list) {
    if (list == nullptr) return;
    // Swatches are drawn small and the tops and fringes at the model's size: each is fitted to its tile.
    for (int n = 1; n <= list->itemCount; ++n) {
        ScrollItem* item = list->GetItem(n);
        ItemImage* picture = item != nullptr ? item->Picture() : nullptr;
        if (picture == nullptr || !picture->sprite) continue;
        const Vec2 size = picture->sprite->PixelSize();
        // The longer side decides, which keeps the proportions: a picture of 232 by 100 is scaled
        // by 0.5 to 116 by 50, and one of 58 by 40 by 2 to 116 by 80.
        const float fit = kItemFit / std::max(size.x, size.y);
        picture->Object().SetLocalScale({fit, fit, 1});
    }
}

// Puts a button that takes the decoration off at the head of a top or fringe list. The pictures
// are fitted and tinted first, so they are right even when the button can't be made.
void CutGameUI::AddResetButton(ScrollView* list) {
    if (list == nullptr) return;
    FitPictures(list);
    // The tops and fringes are drawn to be tinted; the list shows them in the salon's blond.
    for (int n = 1; n <= list->itemCount; ++n)
        if (ScrollItem* item = list->GetItem(n))
            if (ItemImage* picture = item->Picture()) picture->color = hairData::kDefaultColor;
    ui::RectTransform* rect = list->content.Get();
    SceneObject* content = rect != nullptr ? &rect->Object() : nullptr;
    const auto reset = ResourecesSearcher::Instance().GetObject("ResetBtn");
    if (content == nullptr || !reset) {
        Log::Warning("CutGameUI: no reset button for the list \"" + list->Object().Name() + "\"");
        return;
    }
    SearcherAssets assets;
    SceneObject* button = Instantiate(*reset, content, assets);
    if (button == nullptr) return;
    // The copy lives in the list, so its press is wired here rather than in its template.
    if (auto* press = button->GetComponent<ui::Button>()) {
        const Ref<CutGameUI> self = this;
        press->onClick.Add([self] { if (CutGameUI* panel = self.Get()) panel->ResetBtnClick(nullptr); });
    }
    button->SetAsFirstSibling();
    button->SetLocalScale({1, 1, 1});
    button->SetActive(true);
    // The content grows by 100 to make room for the added button.
    rect->SetSize({rect->Size().x, rect->Size().y + 100});
}

// Called by CutGame when a tool has finished or was let go away from the hair. It brings back the
// icon that TakeUp or HairDown hid, together with its highlight.
void CutGameUI::ShowCFunTrans() {
    SceneObject* icon = cfunTrans.Get();
    if (icon == nullptr) return;
    icon->SetActive(true);
    SetActive(ChooseOf(icon), true);
}

// Returns a pointer into slots, or null for an unknown name. It holds only while the vector isn't
// changed, and FindStrip is what fills it.
const CutGameUI::Slot* CutGameUI::SlotNamed(const std::string& name) const {
    for (const Slot& slot : slots)
        if (slot.slot && slot.slot->Name() == name) return &slot;
    return nullptr;
}

const CutGameUI::Slot* CutGameUI::SlotOf(const SceneObject* icon) const {
    if (icon == nullptr) return nullptr;
    // A match on the parent lets a caller pass a part inside the icon: with an icon "comb/comb",
    // its child "main" leads to the same slot.
    for (const Slot& slot : slots)
        if (slot.icon && (slot.icon.Get() == icon || slot.icon.Get() == icon->Parent())) return &slot;
    return nullptr;
}

SceneObject* CutGameUI::ChooseOf(const SceneObject* icon) const {
    const Slot* slot = SlotOf(icon);
    return slot != nullptr ? slot->choose.Get() : nullptr;
}

// Brings the strip back to rest and then raises one slot, so no two slots stay highlighted. A name
// that matches no slot still resets the others.
void CutGameUI::showChoosePos(const std::string& name) {
    for (const Slot& slot : slots) {
        SceneObject* icon = slot.icon.Get();
        // The lock is left alone, since the reset below would show again a lock that a reward has
        // removed.
        if (!slot.slot || icon == nullptr || slot.slot->Name() == "Lock") continue;
        // A swing still running would go on turning the icon after its rotation has been reset.
        Tweens::Kill(*icon);
        if (icon->GetComponent<ui::RectTransform>() != nullptr) ui::RectTransform::On(*icon).SetAnchoredPosition(kIconRest);
        icon->SetLocalEulerAngles({0, 0, 0});
        icon->SetActive(true);
        SetActive(slot.choose.Get(), false);
    }
    if (const Slot* slot = SlotNamed(name)) Highlight(*slot, name);
}

void CutGameUI::Highlight(const Slot& slot, const std::string& name) {
    SceneObject* icon = slot.icon.Get();
    if (icon == nullptr) return;
    ui::RectTransform::On(*icon).SetAnchoredPosition(kIconRaised);
    const bool shear = name == "shear";
    icon->SetLocalEulerAngles({0, 0, shear ? -90.0f : 0.0f});
    // Four passes back and forth of half a second each swing the icon for two seconds and end
    // where they began. The scissors rest at -90 degrees and turn to -105, the others from 0 to
    // 15, so the swing is 15 degrees for both.
    Tweens::Rotate(*icon, shear ? -105.0f : 15.0f, 0.5).SetLoops(4, LoopType::Yoyo);
    SetActive(slot.choose.Get(), true);
}

// Moves a tool from its icon to the finger. A busy scene is refused before anything changes, so an
// icon isn't hidden for a tool that can't come.
void CutGameUI::TakeUp(SpriteDrag* tool, SceneObject* icon, const std::string& slot) {
    CutGame* game = gameC.Get();
    if (tool == nullptr || icon == nullptr || game == nullptr || game->IsBusy()) return;
    tool->Object().SetLocalPosition(CutGame::FingerInWorld());
    tool->Object().SetActive(true);
    // The finger went down on the panel, so the tool is told of the press itself in order to
    // follow it.
    tool->OnPointerDown();
    showChoosePos(slot);
    cfunTrans = icon;
    // This must come after showChoosePos, which switches the icons of the strip on again; the
    // other way round the icon would stay visible beside its tool.
    icon->SetActive(false);
}

void CutGameUI::ShearDown(SceneObject* icon) {
    if (CutGame* game = gameC.Get()) TakeUp(game->shearDrag.Get(), icon, "shear");
}

void CutGameUI::PilatoryDown(SceneObject* icon) {
    if (CutGame* game = gameC.Get()) TakeUp(game->pilatoryDrag.Get(), icon, "pilatory");
}

void CutGameUI::HairDown(SceneObject* icon) {
    CutGame* game = gameC.Get();
    SceneObject* slot = icon != nullptr ? icon->Parent() : nullptr;
    // The busy check is made here because SetHairDrag returns nothing, and the icon must not be
    // hidden for a wand that was refused.
    if (game == nullptr || slot == nullptr || game->IsBusy()) return;
    const std::string& name = slot->Name();
    // Accepts exactly "hair1" to "hair6" and takes the last character as the style, so "hair3"
    // gives 3. A name such as "hairtop" fails on its length.
    if (name.size() != 5 || name.compare(0, 4, "hair") != 0 || name[4] < '1' || name[4] > '6') return;
    game->SetHairDrag(name[4] - '0');
    showChoosePos(name);
    cfunTrans = icon;
    icon->SetActive(false);
}

void CutGameUI::CombDown(SceneObject* icon) {
    CutGame* game = gameC.Get();
    if (game == nullptr || icon == nullptr) return;
    // The comb can be picked up once a colour has been chosen. Until then a press opens the colour
    // list instead; ColorClick sets the flag and machineBtnClick clears it.
    if (isbrush) {
        TakeUp(game->combDrag.Get(), icon, "comb");
        return;
    }
    // Null keeps ColourMode from doing its own highlighting, which would go by the button's name;
    // the slot is named directly on the next line.
    ColourMode(nullptr);
    showChoosePos("comb");
    SetActive(ChooseOf(icon), true);
}

// The list stays active while it is out of view, and just its anchored position is animated.
void CutGameUI::SlideList(ScrollView* list, bool inView) {
    if (list == nullptr) return;
    Tweens::AnchorPos(ui::RectTransform::On(list->Object()), inView ? kInView : kOutOfView, 0.3);
}

// Switches the panel to colouring: the colour list comes in, the machine goes up empty, and the
// two halves replace the one-piece hair.
void CutGameUI::ColourMode(SceneObject* button) {
    // One list at the edge at a time: an open top or fringe list would cover the colours.
    HideDecorationLists();
    SlideList(colorScroll.Get(), true);
    SlideList(machineScroll.Get(), false);
    if (CutGame* game = gameC.Get()) {
        game->ResetPerm();
        // The strands come back as they were left, cuts, styles and colours.
        game->ShowSingleHair(true, false);
    }
    if (button == nullptr) return;
    showChoosePos(button->Name());
    SetActive(ChooseOf(button), true);
}

void CutGameUI::combBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    ColourMode(button);
}

void CutGameUI::machineBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideDecorationLists();
    SlideList(colorScroll.Get(), false);
    SlideList(machineScroll.Get(), true);
    if (CutGame* game = gameC.Get())
        if (SceneObject* perm = game->permTrans.Get()) {
            const Vec3 at = perm->LocalPosition();
            // The machine comes down to 7.5, one unit above the height where it works, and waits
            // there for its bottles. CutGame lowers it the rest of the way when the second one is
            // in.
            Tweens::MoveLocal(*perm, {at.x, 7.5f, at.z}, 0.5);
        }
    // Leaving the colours puts the comb down, so its next press opens the colour list again.
    isbrush = false;
    showChoosePos("machine");
    SetActive(ChooseOf(button), true);
}

// Takes a colour for the comb. The number goes to the scene for the strand, and the colour itself
// goes to the icon's swatch and the dragged comb, so that the three agree.
void CutGameUI::ColorClick(int item, int previous) {
    CutGame* game = gameC.Get();
    if (game == nullptr || item < 1) return;
    game->SetHairColor(item);
    isbrush = true;
    const Color colour = GameData::Instance().GetHairColor(item);
    if (ui::Image* swatch = combSwatch.Get()) swatch->color = colour;
    game->TintComb(colour);
    if (SceneObject* icon = combIcon.Get()) {
        auto& rect = ui::RectTransform::On(*icon);
        const Vec2 at = rect.GetAnchoredPosition();
        // Two passes back and forth make the icon hop to 55 and return to the height it had.
        Tweens::AnchorPos(rect, {at.x, 55}, 0.5).SetLoops(2, LoopType::Yoyo);
    }
    MarkChosen(colorScroll.Get(), item, previous);
}

void CutGameUI::machineClick(int item, int) {
    // The previous item doesn't matter here, as bottles aren't marked as chosen; SetChoosePerm
    // itself turns down a number below 1 or a press while the scene is busy.
    if (CutGame* game = gameC.Get()) game->SetChoosePerm(item);
}

void CutGameUI::MarkChosen(ScrollView* list, int item, int previous) {
    if (list == nullptr) return;
    // A previous item of -1 means that nothing was chosen before. The old item is unmarked first,
    // so clicking the same item twice still leaves it marked.
    if (previous != -1)
        if (ScrollItem* before = list->GetItem(previous)) before->ChangeBackground("choose_1");
    if (ScrollItem* now = list->GetItem(item)) now->ChangeBackground("choose_2");
}

// Opens the top or the fringe list and closes the other three. Any type but "hairtop" opens the
// fringes here, while HairClick and ResetBtnClick compare both names exactly.
void CutGameUI::OpenDecorations(SceneObject* button, const std::string& type) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button != nullptr) {
        showChoosePos(button->Name());
        SetActive(ChooseOf(button), true);
    }
    // Remembered for the clicks to come, since neither the item handler nor the reset button is
    // told which list it belongs to.
    hairBangeType = type;
    ScrollView* shown = type == "hairtop" ? hairtopScroll.Get() : hairbangScroll.Get();
    ScrollView* other = type == "hairtop" ? hairbangScroll.Get() : hairtopScroll.Get();
    if (other != nullptr) other->Object().SetActive(false);
    SlideList(colorScroll.Get(), false);
    SlideList(machineScroll.Get(), false);
    if (shown == nullptr) return;
    // These lists are placed at once and switched on, unlike the colour and machine lists, which
    // slide in.
    ui::RectTransform::On(shown->Object()).SetAnchoredPosition(kInView);
    shown->Object().SetActive(true);
    shown->ScrollFromEnd(1);
}

void CutGameUI::hairTopBtnClick(SceneObject* button) { OpenDecorations(button, "hairtop"); }

void CutGameUI::hairBangBtnClick(SceneObject* button) { OpenDecorations(button, "hairbang"); }

void CutGameUI::HairClick(int item, int previous) {
    CutGame* game = gameC.Get();
    if (game == nullptr) return;
    ScrollView* list = nullptr;
    if (hairBangeType == "hairbang") {
        game->SethairBang(item);
        list = hairbangScroll.Get();
    } else if (hairBangeType == "hairtop") {
        game->SethairTop(item);
        list = hairtopScroll.Get();
    }
    // With an unknown type the list is still null, and MarkChosen then does nothing.
    MarkChosen(list, item, previous);
}

void CutGameUI::ResetBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    CutGame* game = gameC.Get();
    if (game == nullptr) return;
    if (hairBangeType == "hairtop") game->SethairTop(-1);
    else if (hairBangeType == "hairbang") game->SethairBang(-1);
}

void CutGameUI::HideDecorationLists() {
    for (ScrollView* list : {hairtopScroll.Get(), hairbangScroll.Get()})
        if (list != nullptr) list->Object().SetActive(false);
}

// Sets the page dot at once and moves the strip for one second. The strip lies page widths to the
// left, so page 2 is at minus two widths; the height is kept.
void CutGameUI::TurnTo(int page) {
    if (page >= 0 && static_cast<size_t>(page) < stepToggles.size())
        if (ui::Toggle* dot = stepToggles[static_cast<size_t>(page)].Get()) dot->SetIsOn(true);
    SceneObject* strip = contentTrans.Get();
    if (strip == nullptr) return;
    auto& rect = ui::RectTransform::On(*strip);
    const Vec2 at = rect.GetAnchoredPosition();
    const Ref<CutGameUI> self = this;
    Tweens::AnchorPos(rect, {page * -kPageWidth, at.y}, 1).OnComplete([self, page] {
        if (CutGameUI* panel = self.Get()) panel->Arrived(page);
    });
}

void CutGameUI::Arrived(int page) {
    if (page != cStep) return; // a quicker tap has moved on already
    // Pages beyond the table leave the highlight as it was.
    if (page >= 0 && static_cast<size_t>(page) < std::size(kArrivalHighlight)) showChoosePos(kArrivalHighlight[page]);
}

void CutGameUI::RightBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideDecorationLists();
    // On the last page there is nothing further, so a late press can't run the ending below a
    // second time.
    if (cStep > kLastPage - 1) return;
    ++cStep;
    // Any page reached by going right has one before it, so the way back is shown; the last page
    // hides it again below.
    SetActive(leftBtn.Get(), true);
    TurnTo(cStep);
    // The rest is the ending of the tool pages: the prize, a full screen advert and, after a
    // delay, the save button. Both arrows go, so the child can't turn back from here.
    if (cStep != kLastPage) return;
    GenerateDiamond(kPrize);
    GameData::Instance().ShowfullScreenAD();
    SetActive(rightBtn.Get(), false);
    SetActive(leftBtn.Get(), false);
    StartRoutine(ShowSaveLater());
}

Routine CutGameUI::ShowSaveLater() {
    co_await Wait(kSaveDelay);
    SetActive(saveBtn.Get(), true);
}

void CutGameUI::LeftbtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    HideDecorationLists();
    if (cStep <= 0) return;
    --cStep;
    TurnTo(cStep);
    // The first page has nothing to its left, so the arrow disappears until RightBtnClick shows it
    // again.
    if (cStep == 0) SetActive(leftBtn.Get(), false);
}

// One button with two meanings, told apart by currentStep. In "dress" it clears the tools away and
// records the hair; in "shot" it moves on to the makeup scene. It is hidden on each press, so a
// double tap can't trigger the step twice.
void CutGameUI::SaveBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    if (currentStep == "dress") {
        button->SetActive(false);
        for (ScrollView* list : {colorScroll.Get(), machineScroll.Get()})
            if (list != nullptr) list->Object().SetActive(false);
        // The page dots go with the strip they count, or they float over her dress.
        SetActive(funScroll.Get(), false);
        SetActive(StepBtnTrans.Get(), false);
        CutGame* game = gameC.Get();
        if (game != nullptr) {
            SetActive(game->permTrans.Get(), false);
            // Hiding the lists and the machine doesn't affect the record, which is read from the
            // model's hair alone.
            game->SaveHairData();
        }
        UIManager::Instance().ShowParticle3D(Vec3{0, 0, 0});
        // Set before the celebration starts, so the button already has its second meaning when it
        // comes back.
        currentStep = "shot";
        StartRoutine(Celebrate(button));
    } else if (currentStep == "shot") {
        button->SetActive(false);
        ChangeTo("makeup", true);
    }
}

// Takes the button as a Ref because it is used after the wait, by which time the object may have
// gone.
Routine CutGameUI::Celebrate(Ref<SceneObject> button) {
    co_await Wait(kCelebration);
    SetActive(button.Get(), true);
    GenerateDiamond(kPrize);
    ShowCamera(camBtn.Get(), shotPageTrans.Get());
    if (CutGame* game = gameC.Get()) game->ShowHeart();
    AudioPlayer::Instance().PlaySound("heart");
}

void CutGameUI::CamBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlaySound("photo");
    UIManager::Instance().ShowShot(&Object());
    CutGame* game = gameC.Get();
    // Kept in a member as well as passed on; without a scene the texture is null.
    SaveTex = game != nullptr ? game->GetTex() : nullptr;
    ShowOnShotPage(shotPageTrans.Get(), SaveTex, button, "CutGameUI");
}

void CutGameUI::ShotPageQuitClick(SceneObject*) { SetActive(camBtn.Get(), true); }

void CutGameUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    ChangeTo("choosegame", GameData::Instance().isshowADs(true));
}

// Asks before showing a rewarded advert, with a picture of the tool it would open. The answer may
// come much later, so the callback holds Refs and checks the panel again.
void CutGameUI::HairLockBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (button == nullptr) return;
    const Ref<CutGameUI> panel = this;
    const Ref<SceneObject> lock = button;
    AskInPictures(&Object(), UI_ChoicePage::Kind::Video, LockedToolPicture(*button), [panel, lock] {
        CutGameUI* self = panel.Get();
        PluginManagerAD* manager = PluginManagerAD::Instance();
        if (self == nullptr || manager == nullptr) return;
        // The lock is noted before the advert is requested, because ADReward is given a name only
        // and needs this to know which lock to remove.
        self->hairLockTrans = lock;
        manager->ShowRewardAD("HairLock", true);
    }, "CutGameUI");
}

std::shared_ptr<Sprite> CutGameUI::LockedToolPicture(const SceneObject& lock) const {
    // The lock lies over the tool it shuts, at the same place along the strip.
    const SceneObject* strip = lock.Parent();
    const auto* lockRect = lock.GetComponent<ui::RectTransform>();
    if (strip == nullptr || lockRect == nullptr) return nullptr;
    for (size_t i = 0; i < strip->ChildCount(); ++i) {
        const SceneObject* slot = strip->Child(i);
        const auto* rect = slot->GetComponent<ui::RectTransform>();
        if (slot == &lock || rect == nullptr || slot->ChildCount() == 0) continue;
        // Positions count as the same within one unit, so small layout differences don't matter.
        // With a lock at 300, a slot at 300.5 matches and one at 302 doesn't.
        if (std::abs(rect->GetAnchoredPosition().x - lockRect->GetAnchoredPosition().x) > 1) continue;
        // The first slot that matches decides, and if its first child has no image the result is
        // null rather than a further search.
        const auto* image = slot->Child(0)->GetComponent<ui::Image>();
        return image != nullptr ? image->sprite : nullptr;
    }
    return nullptr;
}

void CutGameUI::ADReward(const std::string& name) {
    // This is the name HairLockBtnClick passes to the advert, so the two must stay equal. Rewards
    // with other names belong to the locked list items and go to the base class.
    if (name == "HairLock") {
        SetActive(hairLockTrans.Get(), false);
        // Forgotten after use, so that a repeated reward can't act on an old lock.
        hairLockTrans = nullptr;
        return;
    }
    ItemLockPanel::ADReward(name);
}
