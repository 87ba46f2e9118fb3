/*
 * Drives a panel of named lists found under one parent object. OnCreated builds each list it
 * finds, hooks up its lock and item events and adds an entry to chosen; both taps and drags of
 * items end in ItemClick, which swaps backgrounds and moves the list's tick. OnFirstEnabled starts
 * the routines that need lists already measured.
 */
#include "lists/ListTestUI.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "base/ResourecesSearcher.h"
#include "lists/ScrollView.h"

#include <cstring>

using namespace engine;

namespace {

constexpr const char* kTick = "item_tick";

} // namespace

void ListTestUI::OnCreated() {
    ItemLockPanel::OnCreated();
    unlockKeyWord = "listtestDinamondLock";
    allScroll = Object().Find("allScroll");
    if (!allScroll) {
        Log::Warning("ListTestUI: the panel has no \"allScroll\"");
        return;
    }
    const Ref<ListTestUI> self = this;
    for (const char* name : kListNames) {
        ScrollView* list = List(name);
        if (list == nullptr) {
            Log::Warning(std::string("ListTestUI: no list \"") + name + "\"");
            continue;
        }
        list->ManualInit();
        if (std::strcmp(name, kVideoOnlyList) == 0) ListenToVideoLocks(*list);
        else ListenToLocks(*list);
        const Ref<ScrollView> ref = list;
        list->OnItemClicked.Add([self, ref](int item, int previous) {
            if (ListTestUI* panel = self.Get()) panel->ItemClick(ref.Get(), item, previous);
        });
        list->OnItemBeginDrag.Add([self, ref](int item, Vec3, int previous) {
            if (ListTestUI* panel = self.Get()) panel->ItemClick(ref.Get(), item, previous);
        });
        // The tick starts empty; ItemClick makes it when an item of this list is first chosen.
        chosen.push_back({ref, {}});
    }
}

void ListTestUI::OnFirstEnabled() {
    ItemLockPanel::OnFirstEnabled();
    StartRoutine(InitializedScroll(allScroll));
    StartRoutine(RevealFirstList());
}

Routine ListTestUI::RevealFirstList() {
    const Ref<ScrollView> list = List(kListNames[0]);
    // A missing or destroyed list ends the wait too, so the routine cannot hang on it. Sizing must
    // come first, since ScrollFromEnd works from the content's length.
    co_await Until([list] { return !list.IsAlive() || list->IsSized(); });
    if (ScrollView* shown = list.Get()) shown->ScrollFromEnd(1);
}

ScrollView* ListTestUI::List(const char* name) const {
    SceneObject* parent = allScroll.Get();
    SceneObject* object = parent != nullptr ? parent->Find(name) : nullptr;
    return object != nullptr ? object->GetComponent<ScrollView>() : nullptr;
}

void ListTestUI::ItemClick(ScrollView* list, int item, int previous) {
    if (list == nullptr) return;
    AudioPlayer::Instance().PlayUIButtonSound();
    // -1 means nothing was chosen before. When the same item is chosen twice, it is set to
    // "choose_1" here and back to "choose_2" below, so it ends up marked.
    if (previous != -1) {
        if (ScrollItem* before = list->GetItem(previous)) before->ChangeBackground("choose_1");
    }
    ScrollItem* now = list->GetItem(item);
    if (now == nullptr) return;
    now->ChangeBackground("choose_2");
    for (Chosen& entry : chosen) {
        if (entry.list.Get() != list) continue;
        SceneObject* tick = entry.tick.Get();
        // The tick is a child of the chosen tile, so rebuilding the list destroys it with the
        // tile; the Ref then gives nullptr and a new tick is made.
        if (tick == nullptr) {
            tick = &now->LaidOut().CreateChild("chosen");
            auto& image = tick->AddComponent<ui::Image>();
            image.sprite = ResourecesSearcher::Instance().GetSprite(kTick);
            image.raycastTarget = false;
            if (image.sprite) image.SetNativeSize();
            entry.tick = tick;
        }
        tick->SetParent(&now->LaidOut(), false);
        // The corner of the tile, clear of the lock badge at the bottom.
        const Vec2 size = ui::RectTransform::On(now->LaidOut()).Size();
        // Half the tile less 26 on each axis: a tile of 200 by 160 puts the tick at (74, 54).
        ui::RectTransform::On(*tick).SetAnchoredPosition({size.x * 0.5f - 26, size.y * 0.5f - 26});
        tick->SetLocalScale({1, 1, 1});
    }
}
