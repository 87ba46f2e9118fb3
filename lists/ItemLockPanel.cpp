/*
 * Opens locked list items for diamonds or for a rewarded video. A list's lock event enters through
 * TriggerLock or VideoTriggerLock, which show a question page; her answer continues in
 * SpendDiamonds or WatchForItem. Diamond purchases are written to the platform store and read back
 * by InitializedScroll, while a video unlock is not stored. lockScroll and lockNum carry the video
 * request until ADReward arrives. Answers come later, so callbacks hold Refs and look up the panel
 * and list again.
 */
#include "lists/ItemLockPanel.h"

#include "ads/PluginManagerAD.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"
#include "pages/ADPageUI.h"
#include "pages/UI_ChoicePage.h"

#include <vector>

using namespace engine;

namespace {

// Compared with the plain int that OnTriggerLock delivers, so the values must match the lists'
// lock data. TriggerLock ignores other kinds.
enum LockKind { kDiamondLock = 1, kVideoLock = 2 };

// Serves both as the key of the shared label object and as the name of each placed copy.
constexpr const char* kPriceLabel = "txt";

} // namespace

void ItemLockPanel::OnFirstEnabled() {
    CommonUI::OnFirstEnabled();
    PluginManagerAD* manager = PluginManagerAD::Instance();
    if (manager == nullptr) {
        Log::Warning("ItemLockPanel: no advert manager, so video locks cannot open");
        return;
    }
    // Remembered so that OnDestroyed removes the handler from the very manager it was added to. If
    // that manager has gone first, the Ref is empty and there is nothing to remove.
    ads = manager;
    rewardToken = manager->OnRewardRewarded.Add(Delegate<void(const std::string&)>::Bind(this, &ItemLockPanel::ADReward));
}

void ItemLockPanel::OnDestroyed() {
    if (PluginManagerAD* manager = ads.Get()) manager->OnRewardRewarded.Remove(rewardToken);
    ads = nullptr;
    rewardToken = {};
}

void ItemLockPanel::ListenToLocks(ScrollView& list) {
    list.OnTriggerLock.Add(Delegate<void(ScrollView*, int, int)>::Bind(this, &ItemLockPanel::TriggerLock));
}

void ItemLockPanel::ListenToVideoLocks(ScrollView& list) {
    list.OnTriggerLock.Add(Delegate<void(ScrollView*, int, int)>::Bind(this, &ItemLockPanel::VideoTriggerLock));
}

void ItemLockPanel::TriggerLock(ScrollView* list, int index, int kind) {
    if (list == nullptr) {
        Log::Warning("ItemLockPanel: a lock without its list is ignored");
        return;
    }
    if (kind == kVideoLock) AskForVideo(list, index);
    else if (kind == kDiamondLock) BuyWithDiamonds(*list, index);
}

void ItemLockPanel::VideoTriggerLock(ScrollView* list, int index, int) {
    if (list == nullptr) {
        Log::Warning("ItemLockPanel: a lock without its list is ignored");
        return;
    }
    AskForVideo(list, index);
}

std::shared_ptr<Sprite> ItemLockPanel::PictureOf(const ScrollView& list, int index) {
    const ScrollItem* item = list.GetItem(index);
    const ItemImage* picture = item != nullptr ? item->Picture() : nullptr;
    return picture != nullptr ? picture->sprite : nullptr;
}

void ItemLockPanel::AskForVideo(ScrollView* list, int index) {
    const Ref<ItemLockPanel> panel = this;
    const Ref<ScrollView> asked = list;
    AskInPictures(&Object(), UI_ChoicePage::Kind::Video, PictureOf(*list, index), [panel, asked, index] {
        if (ItemLockPanel* self = panel.Get()) self->WatchForItem(asked.Get(), index);
    }, "ItemLockPanel");
}

void ItemLockPanel::WatchForItem(ScrollView* list, int index) {
    if (list == nullptr) return;
    // Stored before the video is requested, because the reward brings back only a name. A newer
    // request overwrites an older one, so a reward opens the item asked for last.
    lockScroll = list;
    lockNum = index;
    if (PluginManagerAD* manager = PluginManagerAD::Instance()) manager->ShowRewardAD(ADStr, true);
    else Log::Warning("ItemLockPanel: no advert manager, so no video");
}

void ItemLockPanel::BuyWithDiamonds(ScrollView& list, int index) {
    // Already paid for (its list was not restored yet): open it without charging again.
    if (IsBought(list, index)) {
        list.UnLock(index);
        return;
    }
    const Ref<ItemLockPanel> panel = this;
    const Ref<ScrollView> asked = &list;
    AskInPictures(&Object(), UI_ChoicePage::Kind::Diamonds, PictureOf(list, index), [panel, asked, index] {
        ItemLockPanel* self = panel.Get();
        ScrollView* shown = asked.Get();
        if (self != nullptr && shown != nullptr) self->SpendDiamonds(*shown, index);
    }, "ItemLockPanel");
}

void ItemLockPanel::SpendDiamonds(ScrollView& list, int index) {
    // Asked again although BuyWithDiamonds has checked: the item may have been bought while the
    // question page was open, and must not be charged twice.
    if (IsBought(list, index)) {
        list.UnLock(index);
        return;
    }
    GameData& data = GameData::Instance();
    // Exactly 300 diamonds suffice and leave 0; with 299 the offer page opens instead. The
    // purchase is not resumed after that page, so she has to press the lock again.
    if (data.GetDiamondNum() < kItemPrice) {
        OfferDiamonds();
        return;
    }
    // The key goes first: whatever stops the game halfway, the child keeps either the diamonds or the item.
    Platform::Get().Store().SetInt(UnlockKey(list, index), 1);
    data.ChangeDiamondNum(-kItemPrice);
    RefreshGold();
    list.UnLock(index);
}

void ItemLockPanel::OfferDiamonds() {
    ADPageUI* page = UIManager::Instance().OpenPage<ADPageUI>(&UIManager::ShowADPage, &Object());
    if (page == nullptr) return;
    const Ref<ItemLockPanel> panel = this;
    page->onADPageClosed = [panel](int count) {
        // Credited before the panel is looked up, so the diamonds count even if the panel was
        // destroyed while the page was open. Only the call on the panel depends on it.
        GameData::Instance().ChangeDiamondNum(count);
        if (ItemLockPanel* self = panel.Get()) self->GenerateDiamond(-1);
    };
}

void ItemLockPanel::ADReward(const std::string& name) {
    // Several rewards share one event, so names other than ADStr are passed over.
    if (name != ADStr) return;
    if (ScrollView* list = lockScroll.Get()) list->UnLock(lockNum);
}

std::string ItemLockPanel::UnlockKey(const ScrollView& list, int index) const {
    // Item 7 of a list named "List" with the word "hairDinamondLock" is stored as
    // "ListhairDinamondLock7". Renaming the list object or changing the word detaches purchases
    // already saved.
    return list.Object().Name() + unlockKeyWord + std::to_string(index);
}

bool ItemLockPanel::IsBought(const ScrollView& list, int index) const {
    // A key never written reads as 0, which means not bought.
    return Platform::Get().Store().GetInt(UnlockKey(list, index), 0) == 1;
}

// A coroutine that can stay suspended over many frames, so the parent is taken as a Ref by value
// and not as a reference that could dangle.
Routine ItemLockPanel::InitializedScroll(Ref<SceneObject> listParent) {
    SceneObject* parent = listParent.Get();
    if (parent == nullptr) {
        Log::Warning("ItemLockPanel: no list parent, so no bought items are restored");
        co_return;
    }
    std::vector<ScrollView*> found;
    parent->GetComponentsInChildren(found);
    // The raw pointers become Refs before the first wait, since a later list may be destroyed
    // while an earlier one is still building.
    const std::vector<Ref<ScrollView>> lists(found.begin(), found.end());
    for (const Ref<ScrollView>& ref : lists) {
        // A list that builds nothing never reports ready; waiting on it would leave the later lists locked.
        if (!ref.IsAlive() || ref->itemCount <= 0) continue;
        // The wait also ends when the list dies; otherwise the routine would hang and the
        // remaining lists would stay unrestored. That is why the list is looked up again
        // afterwards.
        co_await Until([ref] { return !ref.IsAlive() || ref->isInitDone; });
        ScrollView* list = ref.Get();
        if (list == nullptr) continue;
        OnListReady(*list);
        if (list->lockBeans.empty()) continue;
        // A copy, so the loop's iterators stay valid even if unlocking alters the list's
        // lockBeans.
        const std::vector<int> numbers = list->lockBeans.front().lockNumbers;
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
            if (IsBought(*list, *n)) list->UnLock(*n);
            else PutPriceLabel(*list, *n);
        }
    }
}

void ItemLockPanel::PutPriceLabel(ScrollView& list, int index) {
    ScrollItem* item = list.GetItem(index);
    // An item that is not built, is already open or has no "lock" child gets no label.
    SceneObject* lock = item != nullptr && item->isLocked ? item->Object().Find("lock") : nullptr;
    if (lock == nullptr) return;
    auto label = ResourecesSearcher::Instance().GetCommonObject(kPriceLabel);
    if (!label) return;
    SearcherAssets assets;
    auto tree = label->Clone(assets);
    if (!tree) return;
    tree->SetName(kPriceLabel);
    // The lock object takes ownership of the copy here, so everything after this works through the
    // returned reference.
    SceneObject& placed = lock->AddChild(std::move(tree));
    placed.SetLocalScale({1, 1, 1});
    ui::RectTransform::On(placed).SetAnchoredPosition({-14, 4});
    placed.SetActive(true);
}
