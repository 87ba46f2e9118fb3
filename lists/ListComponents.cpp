/*
 * Registers six component types under string names, each with the base, fields and handlers that
 * can be reached by name. ScrollView exposes the most; the item and helper types expose little,
 * because the list fills them from code. RegisterListComponents does all of it in one run of
 * chained calls and keeps no state of its own.
 */
#include "lists/ListComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "lists/ItemLockPanel.h"
#include "lists/ListTestUI.h"
#include "lists/LoopViewHelper.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"

void RegisterListComponents(engine::ComponentRegistry& registry) {
    // The strings repeat the member spellings exactly, odd ones such as "defaultBackgrdound"
    // included, so renaming a member does not rename the key. UnLock takes an item number counted
    // from 1, and ScrollFromEnd takes a time in seconds.
    registry.Register<ScrollView>("ScrollView")
        .Base<engine::ui::ScrollRect>()
        .Field("canDrag", &ScrollView::canDrag)
        .Field("canScroll", &ScrollView::canScroll)
        .Field("canClick", &ScrollView::canClick)
        .Field("texturesName", &ScrollView::texturesName)
        .Field("startIndex", &ScrollView::startIndex)
        .Field("itemCount", &ScrollView::itemCount)
        .Field("hasBackground", &ScrollView::hasBackground)
        .Field("defaultBackgrdound", &ScrollView::defaultBackgrdound)
        .Field("offset", &ScrollView::offset)
        .Field("BackgroundDifferent", &ScrollView::BackgroundDifferent)
        .Field("BackgroundSpriteName", &ScrollView::BackgroundSpriteName)
        .Field("lockOffset", &ScrollView::lockOffset)
        .Field("rankCount", &ScrollView::rankCount)
        .Field("Loop", &ScrollView::Loop)
        .Field("lockBeans", &ScrollView::lockBeans)
        .Field("deltaPixel", &ScrollView::deltaPixel)
        .Field("dragAngle", &ScrollView::dragAngle)
        .Handler("ManualInit", &ScrollView::ManualInit)
        .Handler("ScrollFromEnd", &ScrollView::ScrollFromEnd)
        .Handler("UnLock", &ScrollView::UnLock)
        .Handler("UnlockAll", &ScrollView::UnlockAll)
        .Handler("ResetView", &ScrollView::ResetView)
        .Handler("SetScrollViewEnabled", &ScrollView::SetScrollViewEnabled);
    registry.Register<ItemImage>("ItemImage").Base<engine::ui::Image>();
    // No fields are listed: ScrollView::Build sets them in code right after ItemFactory creates
    // the item.
    registry.Register<ScrollItem>("ScrollItem")
        .Handler("ToGray", &ScrollItem::ToGray)
        .Handler("ToColor", &ScrollItem::ToColor)
        .Handler("Unlock", &ScrollItem::Unlock)
        .Handler("ChangeBackground", &ScrollItem::ChangeBackground);
    registry.Register<LoopViewHelper>("LoopViewHelper");
    registry.Register<ItemLockPanel>("ItemLockPanel")
        .Base<CommonUI>()
        .Field("lockNum", &ItemLockPanel::lockNum)
        .Field("ADStr", &ItemLockPanel::ADStr)
        .Field("unlockKeyWord", &ItemLockPanel::unlockKeyWord)
        .Handler("ADReward", &ItemLockPanel::ADReward);
    // Whatever unlockKeyWord held before, ListTestUI::OnCreated assigns its own value.
    registry.Register<ListTestUI>("ListTestUI").Base<ItemLockPanel>();
}
