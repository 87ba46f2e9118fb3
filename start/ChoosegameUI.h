#pragma once

#include "frame/CommonUI.h"

#include <utility>
#include <vector>

// The game choice: a big button for each play scene, named after the game
// scene it opens, the back button, the diamond counter, and the daily bonus
// one second after the page opens when a day has passed since the last one.
class ChoosegameUI : public CommonUI {
public:
    static constexpr const char* kDailyBonusTimeKey = "dailybonusTime";
    static constexpr double kDailyCheckDelay = 1;

    // Opens the game scene named by the pressed button.
    void GameBtnClick(engine::SceneObject* button);
    // Back to the start page.
    void QuitBtnClick(engine::SceneObject* button);
    // Opens the album of the child's photos over this page (her own photos: no gate).
    void AlbumBtnClick(engine::SceneObject* button);
    // Opens the daily bonus under this panel's parent when it is due.
    void CheckDailyBonus();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    // Cancels every pending scheduled run, so the check never fires in another scene.
    void OnDestroyed() override;

private:
    engine::Ref<engine::SceneObject> firstGame; // the button a waiting child is shown
    engine::Ref<engine::SceneObject> albumBtn;
    // Each game button's text and the key it shows.
    std::vector<std::pair<engine::Ref<engine::ui::Text>, const char*>> labels;
};
