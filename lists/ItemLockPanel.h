#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/CommonUI.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class PluginManagerAD;
class ScrollView;

// The panel side of the item-lock contract, shared by every panel that owns
// lists. Lock kind 1 is a diamond lock: 300 diamonds open the item for good,
// recorded under the unlock key (list object name + unlockKeyWord + number).
// Lock kind 2 is a video lock: a rewarded video named ADStr opens the item
// for the life of the panel. Either way the child first sees the question
// page (the item, its ▶ or its price, and ✕): nothing is spent and no video
// starts without her answer. Derived panels call these hooks first.
class ItemLockPanel : public CommonUI {
public:
    static constexpr int kItemPrice = 300;

    // The pending video lock: the list and the item the last video request was for.
    engine::Ref<ScrollView> lockScroll;
    int lockNum = 1;
    std::string ADStr = "ScrollLock";
    // The panel's word in its unlock keys ("hairDinamondLock", "makeupDinamondLock", ...).
    std::string unlockKeyWord;

    // The full lock handler: kind 2 offers a video, kind 1 the price in diamonds (or more diamonds).
    void TriggerLock(ScrollView* list, int index, int kind);
    // The video-only lock handler: every kind offers a video.
    void VideoTriggerLock(ScrollView* list, int index, int kind);
    // The advert manager's reward; panels with rewards of their own test those names first.
    virtual void ADReward(const std::string& name);
    // Adds TriggerLock (or VideoTriggerLock) to the list's OnTriggerLock.
    void ListenToLocks(ScrollView& list);
    void ListenToVideoLocks(ScrollView& list);

    // Restores bought items of each active list under listParent, in hierarchy
    // order: waits for each list's first measured item, opens bought numbers of
    // its first rule and puts the price label on the others.
    engine::Routine InitializedScroll(engine::Ref<engine::SceneObject> listParent);

    // The unlock key of one item of one list.
    std::string UnlockKey(const ScrollView& list, int index) const;
    // Bought for diamonds before.
    bool IsBought(const ScrollView& list, int index) const;

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;
    // Called for each list as soon as it reports isInitDone, before its items are restored.
    virtual void OnListReady(ScrollView&) {}

    // The item's picture, for the question page; none when the item is not built.
    static std::shared_ptr<engine::Sprite> PictureOf(const ScrollView& list, int index);

private:
    void AskForVideo(ScrollView* list, int index);
    void WatchForItem(ScrollView* list, int index);
    void BuyWithDiamonds(ScrollView& list, int index);
    void SpendDiamonds(ScrollView& list, int index);
    void OfferDiamonds();
    void PutPriceLabel(ScrollView& list, int index);

    engine::Ref<PluginManagerAD> ads;
    engine::EventToken rewardToken;
};
