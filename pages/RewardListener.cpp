/*
 * Holds at most one handler on the ad manager's reward event. Start detaches any earlier one
 * first, and the token from Add is what Stop needs to remove it.
 */
#include "pages/RewardListener.h"

#include "ads/PluginManagerAD.h"
#include "engine/core/Log.h"

using namespace engine;

void RewardListener::Start(Handler handler, const char* page) {
    Stop();
    PluginManagerAD* manager = PluginManagerAD::Instance();
    if (manager == nullptr) {
        Log::Warning(std::string(page) + ": no advert manager, so no video rewards");
        return;
    }
    ads = manager;
    token = manager->OnRewardRewarded.Add(std::move(handler));
}

void RewardListener::Stop() {
    // The manager may be gone already; then only the local state is cleared, so Stop can be
    // repeated.
    if (PluginManagerAD* manager = ads.Get()) manager->OnRewardRewarded.Remove(token);
    ads = nullptr;
    token = {};
}

void RewardListener::ShowVideo(const std::string& reward, const char* page) {
    if (PluginManagerAD* manager = PluginManagerAD::Instance()) manager->ShowRewardAD(reward, true);
    else Log::Warning(std::string(page) + ": no advert manager, so no video");
}
