#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "lists/ItemLockPanel.h"

#include <vector>

class ScrollView;

// The panel of the list test scene: a row, a column, a grid and a looping
// row under "allScroll", with diamond and video locks, the price labels of
// bought-for-diamonds items and a mark on the chosen item of each list.
class ListTestUI final : public ItemLockPanel {
public:
    static constexpr const char* kListNames[4] = {"list_h", "list_v", "list_grid", "list_loop"};
    // The column only sells for videos.
    static constexpr const char* kVideoOnlyList = "list_v";

    // Marks the tapped (or dragged) item as chosen and the previous one as ordinary.
    void ItemClick(ScrollView* list, int item, int previous);
    // The list of that name under "allScroll", or nullptr.
    ScrollView* List(const char* name) const;

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;

private:
    struct Chosen {
        engine::Ref<ScrollView> list;
        engine::Ref<engine::SceneObject> tick;
    };
    engine::Routine RevealFirstList();

    engine::Ref<engine::SceneObject> allScroll;
    std::vector<Chosen> chosen;
};
