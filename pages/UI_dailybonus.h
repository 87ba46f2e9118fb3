#pragma once

#include "engine/core/Component.h"
#include "pages/RewardListener.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

// The daily-bonus page: seven day cells, a Claim button for today's amount and
// a video button for double. Consecutive claimed days advance the streak; a
// missed day starts it again at day 1. The opener's ReceiveAction adds the
// diamonds granted.
class UI_dailybonus : public engine::Component {
public:
    static constexpr const char* kDayKey = "dailybonusDay";     // the streak day last claimed (0 after day 7)
    static constexpr const char* kTimeKey = "dailybonusTime";   // time of the last claim
    static constexpr const char* kFirstKey = "firstDailybonus"; // 1 once a page was shown without video
    static constexpr const char* kVideoLineKey = "rewardmore"; // the line of a page with the video button
    static constexpr const char* kClaimLineKey = "rewardtoday"; // the line of a page without it
    static constexpr int kDays = 7;

    int currentDay = 0;                     // the day shown as today, 1 to 7
    std::function<void(int)> ReceiveAction; // called with the diamonds granted
    std::string rewardStr = "Reward";       // this page's reward name

    // The Claim amount of a day; 0 outside 1 to 7.
    static int ClaimAmount(int day);
    // The amount after a video: double the Claim amount.
    static int VideoAmount(int day);

    // Grants today's amount and closes the page.
    void GetbtnClick(engine::SceneObject* button);
    // Asks for a rewarded video, with an interstitial in its place when none is ready.
    void ADBtnClick(engine::SceneObject* button);
    // The ad manager's reward: this page's name grants double and closes the page.
    void OnRewardRewarded(const std::string& name);

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    void SetTexts();
    // Sets currentDay from the stored streak; false when the page hid itself.
    bool ApplyDayRule();
    void ShowCells();
    void MarkTodayClaimed();
    // Stores the claim, hands over the diamonds and closes the page, once.
    void Grant(int amount);
    engine::SceneObject* Cell(int day) const;

    RewardListener rewards; // while the page is open
    bool open = false;      // shown and not yet claimed
};
