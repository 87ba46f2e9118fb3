#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>

class PluginManagerAD;

// A page's hold on the ad manager's OnRewardRewarded while the page is open.
// Stopping it (or destroying it) detaches the handler at once, so a reward
// that arrives after the page closed grants nothing.
class RewardListener {
public:
    using Handler = engine::Delegate<void(const std::string&)>;

    RewardListener() = default;
    ~RewardListener() { Stop(); }
    RewardListener(const RewardListener&) = delete;
    RewardListener& operator=(const RewardListener&) = delete;

    // Attaches handler to the ad manager; logs one line for `page` when there is none.
    void Start(Handler handler, const char* page);
    void Stop();
    bool IsListening() const { return ads.IsAlive(); }

    // Asks for a rewarded video named `reward`, with an interstitial in its place when none is ready.
    static void ShowVideo(const std::string& reward, const char* page);

private:
    engine::Ref<PluginManagerAD> ads;
    engine::EventToken token;
};
