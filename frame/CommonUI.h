#pragma once

#include "engine/core/Handle.h"
#include "base/UIContainer.h"

namespace engine::ui {
class Text;
}

// The panel root of every game scene with the diamond counter: its child
// "diamond" shows the stored count in "diamond/txt", and "diamond/pos" holds
// the inactive icon "pos/diamond" that the flying diamonds are copied from
// and the point where they land. Derived panels call these hooks first.
class CommonUI : public UIContainer {
public:
    engine::Ref<engine::SceneObject> diamondTrans;
    engine::Ref<engine::ui::Text> diamondTxt;

    // The counter shows the stored count.
    void RefreshGold();
    // Adds tempNum to the stored diamonds at once (unless it is -1) and flies
    // three diamonds to the counter, which shows the new count as each lands.
    void GenerateDiamond(int tempNum = -1);

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;

private:
    void FlyOne(engine::SceneObject& pos, engine::SceneObject& icon);
    void Landed(engine::SceneObject& pos);
};
