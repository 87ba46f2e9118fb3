/*
 * Shows a seven-day streak of rewards and pays today's amount once, single or double. When the
 * page first shows, the stored day and time of the last claim decide which day is today, or hide
 * the page; only then are the cells, the video button and the reward listener set up. The Claim
 * press and the ad reward both end in Grant, where the open flag lets just the first one through
 * and the streak is stored. The opener must set ReceiveAction before that, since Grant stores the
 * claim with or without it.
 */
#include "pages/UI_dailybonus.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "base/StoredTime.h"
#include "pages/PageText.h"

#include <cmath>

using namespace engine;

namespace {

constexpr const char* kPage = "UI_dailybonus";
constexpr int kClaims[UI_dailybonus::kDays] = {10, 20, 50, 80, 100, 150, 300};
constexpr double kDaySeconds = 24.0 * 3600.0;

void SetActiveAt(SceneObject& cell, const char* child, bool active) {
    if (SceneObject* part = cell.Find(child)) part->SetActive(active);
    else Log::Warning(std::string(kPage) + ": day cell \"" + cell.Name() + "\" has no \"" + child + "\"");
}

} // namespace

// The range check keeps the index inside the table: day 4 reads kClaims[3] and gives 80, or 160
// through VideoAmount, while day 0 or 8 gives 0.
int UI_dailybonus::ClaimAmount(int day) { return day >= 1 && day <= kDays ? kClaims[day - 1] : 0; }

int UI_dailybonus::VideoAmount(int day) { return 2 * ClaimAmount(day); }

SceneObject* UI_dailybonus::Cell(int day) const { return Object().Find(std::to_string(day)); }

void UI_dailybonus::OnFirstEnabled() {
    // The texts must come before the day rule: SetTexts blanks the text of the seventh cell, which
    // ApplyDayRule may fill again.
    SetTexts();
    // On false the page has hidden itself. Leaving here keeps open false and the listener
    // unattached, so neither a press nor a reward can grant anything.
    if (!ApplyDayRule()) return;
    ShowCells();
    KeyValueStore& store = Platform::Get().Store();
    bool offersVideo = false;
    if (SceneObject* video = Object().Find("ADBtn")) {
        // The first page to get this far finds 0, hides the button and stores 1, so later pages
        // offer the video.
        offersVideo = store.GetInt(kFirstKey, 0) != 0;
        if (offersVideo) {
            Tweens::Scale(*video, 1.1f, 0.5).SetLoops(-1, LoopType::Yoyo);
        } else {
            video->SetActive(false);
            store.SetInt(kFirstKey, 1);
        }
    } else {
        Log::Warning(std::string(kPage) + ": the page has no \"ADBtn\"");
    }
    // The line speaks of a video only where the page has the video button.
    SetPageTextByKey(Object(), "txt", offersVideo ? kVideoLineKey : kClaimLineKey, kPage);
    // Grant does nothing until this is set, so it is set before a reward can be heard.
    open = true;
    rewards.Start(RewardListener::Handler::Bind(this, &UI_dailybonus::OnRewardRewarded), kPage);
}

void UI_dailybonus::OnDestroyed() {
    rewards.Stop();
    ReceiveAction = nullptr;
}

void UI_dailybonus::SetTexts() {
    SceneObject& page = Object();
    SetPageTextByKey(page, "txt_title", "DailyBonus", kPage);
    SetPageTextByKey(page, "getBtn/txt", "Claim", kPage);
    for (int day = 1; day <= kDays; ++day) {
        const std::string cell = std::to_string(day);
        SetPageTextByKey(page, cell + "/txt", "Day" + cell, kPage);
        SetPageText(page, cell + "/txtcoin", std::to_string(ClaimAmount(day)), kPage);
    }
    // The last day shows its treasure instead of a number.
    SetPageText(page, "7/txtcoin", "", kPage);
}

// The streak is read from the last claim: the day claimed and when. Opening
// the page stores nothing of it, so a page left without a claim changes nothing.
bool UI_dailybonus::ApplyDayRule() {
    KeyValueStore& store = Platform::Get().Store();
    const DateTime now = Time::Now();
    if (store.GetString(kTimeKey).empty()) {
        // First run: as if day 1 had been claimed two days ago, so the streak starts at day 1.
        store.SetInt(kDayKey, 1);
        store.SetString(kTimeKey, StoredTime::Format(now.AddSeconds(-2 * kDaySeconds)));
    }
    currentDay = store.GetInt(kDayKey, 0);
    const std::string stored = store.GetString(kTimeKey);
    const auto lastClaim = StoredTime::Parse(stored);
    // Stands for a missed day when the stored time cannot be read: 2 leads to the restart branch
    // below.
    long long days = 2;
    if (lastClaim) {
        // Counts full spans of 24 hours, not calendar dates. A claim 23 hours ago gives 0 and
        // hides the page, 30 hours gives 1 and carries the streak on, and 48 hours gives 2 and
        // restarts it. A last claim lying in the future, as after the clock was set back, gives a
        // negative count and also hides the page.
        days = static_cast<long long>(std::floor(StoredTime::SecondsBetween(*lastClaim, now) / kDaySeconds));
    } else {
        // An unreadable time cannot prove a streak: start again, as after a missed day.
        Log::Warning(std::string(kPage) + ": unreadable \"" + kTimeKey + "\" \"" + stored + "\", starting at day 1");
    }
    if (days <= 0) {
        Log::Info(std::to_string(days) + "=====");
        Object().SetActive(false);
        return false;
    }
    if (days == 1) {
        // The store holds the day last claimed: 3 makes today day 4, and the 0 stored after day 7
        // makes it day 1.
        currentDay += 1;
        // Any other stored number is brought back to day 1, so currentDay always names a real cell
        // and a real amount from here on.
        if (currentDay < 1 || currentDay > kDays) currentDay = 1;
        if (currentDay == kDays) SetPageText(Object(), "7/txtcoin", "1000", kPage);
    } else {
        currentDay = 1;
    }
    Log::Info("============OffsetDay===" + std::to_string(days));
    return true;
}

void UI_dailybonus::ShowCells() {
    for (int day = 1; day <= kDays; ++day) {
        SceneObject* cell = Cell(day);
        if (cell == nullptr) {
            Log::Warning(std::string(kPage) + ": the page has no day cell \"" + std::to_string(day) + "\"");
            continue;
        }
        // Exactly one of the three marks is on in each cell. With currentDay 3, cells 1 and 2 show
        // "right", cell 3 shows "3" and cells 4 to 7 show "2".
        SetActiveAt(*cell, "2", day > currentDay);
        SetActiveAt(*cell, "3", day == currentDay);
        SetActiveAt(*cell, "right", day < currentDay);
        if (day != currentDay) continue;
        if (auto* button = cell->GetComponent<ui::Button>()) button->interactable = true;
        // An even number of yoyo loops brings the cell back to its own size at the end.
        Tweens::Scale(*cell, 1.1f, 0.5).SetLoops(8, LoopType::Yoyo);
    }
}

void UI_dailybonus::MarkTodayClaimed() {
    if (SceneObject* cell = Cell(currentDay)) {
        SetActiveAt(*cell, "2", false);
        SetActiveAt(*cell, "3", false);
        SetActiveAt(*cell, "right", true);
    }
    AudioPlayer::Instance().PlaySound("coin2");
}

void UI_dailybonus::GetbtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    Grant(ClaimAmount(currentDay));
}

void UI_dailybonus::ADBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Nothing is granted yet. The page stays open while the video is asked for, and the double
    // amount comes only through OnRewardRewarded; a Claim press before that takes the single
    // amount and stops the listener.
    RewardListener::ShowVideo(rewardStr, kPage);
}

void UI_dailybonus::OnRewardRewarded(const std::string& name) {
    // A reward of another name was asked for elsewhere, and letting it through would use up
    // today's claim.
    if (name != rewardStr || !rewards.IsListening()) return;
    Grant(VideoAmount(currentDay));
}

void UI_dailybonus::Grant(int amount) {
    if (!open) return;
    // Cleared before any other step, so a second press or a reward that arrives during the payment
    // stops at the line above.
    open = false;
    MarkTodayClaimed();
    KeyValueStore& store = Platform::Get().Store();
    // A day-7 claim ends the streak: the next day is day 1 again.
    store.SetInt(kDayKey, currentDay == kDays ? 0 : currentDay);
    // Day and time are stored before the opener is paid, so a bonus page opened from its callback
    // already finds today claimed and hides.
    store.SetString(kTimeKey, StoredTime::Format(Time::Now()));
    rewards.Stop();
    // The callback runs from a local copy because OnDestroyed clears the member, which could
    // otherwise happen while it is still running.
    auto receive = std::move(ReceiveAction);
    ReceiveAction = nullptr;
    if (receive) receive(amount);
    Destroy(&Object());
}
