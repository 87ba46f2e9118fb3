#include "ads/PluginManagerAD.h"

#include "ads/GoogleMobileAdsScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "base/SalonConfig.h"

#include <cmath>

using engine::Log;

namespace {

template <class T>
engine::Delegate<void()> Bound(T* self, void (T::*method)()) {
    return engine::Delegate<void()>::Bind(self, method);
}

constexpr double kBannerRetry = 2;
constexpr double kBannerRefresh = 30;

double GameNow() { return engine::Engine::Current().Time().gameTime; }

std::string WholeSeconds(double seconds) { return std::to_string(static_cast<long long>(std::floor(seconds))); }

} // namespace

const char* PluginManagerAD::TypeName(AdsType type) {
    switch (type) {
    case AdsType::Admob: return "Admob";
    case AdsType::CSJ: return "CSJ";
    case AdsType::Vungle: return "Vungle";
    }
    return "Unknown";
}

void PluginManagerAD::OnCreated() {
    interstitialGap = SalonConfig::Current().interstitialGap;
    lastAdvertEnd = GameNow();
    // A call waiting for a finger belongs to its moment: a new scene is a new moment.
    sceneToken = engine::Engine::Current().sceneLoaded.Add(
        engine::Delegate<void(engine::Scene&)>::Bind(this, &PluginManagerAD::SceneLoaded));
    adsPriority = {{1, AdsType::Admob}, {2, AdsType::CSJ}, {3, AdsType::Vungle}};
    if (!admob) return;
    auto& adapter = Object().AddComponent<GoogleMobileAdsScript>();
    googleads = &adapter;
    adapter.SetBannerPos(static_cast<int>(bannerPos));
}

void PluginManagerAD::OnFirstEnabled() {
    // Routines run only once the component is live, right after its creation.
    if (googleads) StartRoutine(StartAdmob());
}

void PluginManagerAD::OnDestroyed() {
    if (!sceneToken.IsNull()) engine::Engine::Current().sceneLoaded.Remove(sceneToken);
    sceneToken = {};
}

void PluginManagerAD::SceneLoaded(engine::Scene&) {
    // The call belonged to the moment it was made in: a new scene is a new moment.
    if (interstitialWaits) Log::Info("PluginManagerAD: the interstitial that waited for a finger is dropped: the scene changed");
    interstitialWaits = false;
}

void PluginManagerAD::OnFrame() {
    if (!interstitialWaits || engine::Input::Get().PointerHeld()) return;
    interstitialWaits = false;
    ShowInterstitialAtBreak();
}

engine::Routine PluginManagerAD::StartAdmob() {
    co_await engine::NextFrame();
    co_await engine::Until([this] {
        const GoogleMobileAdsScript* adapter = googleads.Get();
        return adapter != nullptr && adapter->IsInited;
    });
    GoogleMobileAdsScript* adapter = googleads.Get();
    adapter->OnInterstitialClosed.Add(Bound(this, &PluginManagerAD::InterstitialClosed));
    adapter->OnRewardClosed.Add(Bound(this, &PluginManagerAD::RewardClosed));
    adapter->OnRewardRewarded.Add(Bound(this, &PluginManagerAD::RewardRewarded));
    adapter->OnInterstitialShowed.Add(Bound(this, &PluginManagerAD::InterstitialShowed));
    adapter->OnRewardShowed.Add(Bound(this, &PluginManagerAD::RewardShowed));
    adapter->RequestBanner();
    adapter->RequestInterstitial();
    adapter->RequestRewardBasedVideo();
}

void PluginManagerAD::SetPriority(AdsType type, int priority) {
    adsPriority.erase(priority);
    adsPriority[priority] = type;
}

bool PluginManagerAD::Walk(LoadedTest isLoaded, const char* logPrefix) const {
    const int count = static_cast<int>(adsPriority.size());
    for (int k = 1; k <= count; ++k) {
        // Priorities set from outside may leave gaps; a missing place is skipped.
        auto it = adsPriority.find(k);
        if (it == adsPriority.end()) continue;
        if (logPrefix != nullptr) Log::Info(std::string(logPrefix) + TypeName(it->second));
        const GoogleMobileAdsScript* adapter = googleads.Get();
        if (it->second == AdsType::Admob && admob && adapter != nullptr && (adapter->*isLoaded)()) return true;
    }
    return false;
}

void PluginManagerAD::ShowBanner() {
    StopRoutine(bannerRerun);
    bannerRerun = {};
    if (Walk(&GoogleMobileAdsScript::IsBannerLoaded, nullptr)) {
        curBannerType = BannerType::Admob;
        googleads->ShowBanner();
        bannerRerun = StartRoutine(ShowBannerLater(kBannerRefresh));
    } else {
        bannerRerun = StartRoutine(ShowBannerLater(kBannerRetry));
    }
}

engine::Routine PluginManagerAD::ShowBannerLater(double seconds) {
    co_await engine::Wait(seconds);
    // This run is no longer pending: ShowBanner must not stop it from inside.
    bannerRerun = {};
    ShowBanner();
}

void PluginManagerAD::HideBanner() {
    StopRoutine(bannerRerun);
    bannerRerun = {};
    if (curBannerType == BannerType::Admob && googleads) googleads->HideBanner();
}

bool PluginManagerAD::ShowInterstitialPage() {
    if (!Walk(&GoogleMobileAdsScript::IsInterstitialLoaded, "ShowInterstitial======>>>>> ")) return false;
    googleads->ShowInterstitial();
    return true;
}

double PluginManagerAD::PlaySinceLastAdvert() const { return GameNow() - lastAdvertEnd; }

void PluginManagerAD::ShowInterstitial() {
    // An interstitial of its own pays nothing: a reward is only for the advert shown for it.
    currentName.clear();
    standIn = false;
    if (engine::Input::Get().PointerHeld()) {
        // Never under a finger still on a tool, an item or a button: it waits for the release.
        if (!interstitialWaits) Log::Info("PluginManagerAD: the interstitial waits for the finger to let go");
        interstitialWaits = true;
        return;
    }
    ShowInterstitialAtBreak();
}

void PluginManagerAD::ShowInterstitialAtBreak() {
    const double since = PlaySinceLastAdvert();
    if (since < interstitialGap) {
        Log::Info("PluginManagerAD: no interstitial: " + WholeSeconds(since) + " s of play since " +
                  (interstitialTimes.empty() ? "the launch" : "the last advert") + ", at least " +
                  WholeSeconds(interstitialGap) + " s apart");
        OnAdShowFailed.Invoke();
        return;
    }
    if (!ShowInterstitialPage()) {
        OnAdShowFailed.Invoke();
        return;
    }
    interstitialTimes.push_back(GameNow());
}

void PluginManagerAD::AdvertEnded() { lastAdvertEnd = GameNow(); }

void PluginManagerAD::ShowRewardAD(const std::string& name, bool withInterstitial) {
    currentName = name;
    standIn = false;
    if (Walk(&GoogleMobileAdsScript::IsRewardLoaded, "ShowRewardAD======>>>>> ")) {
        googleads->ShowRewardBasedVideo();
        return;
    }
    if (withInterstitial && ShowInterstitialPage()) {
        standIn = true;
        return;
    }
    // Nothing was shown, so nothing is owed: a later advert must not pay for this request.
    currentName.clear();
    OnAdShowFailed.Invoke();
}

void PluginManagerAD::RewardRewarded() {
    // Cleared before the raise, so a handler that asks for the next reward keeps its name.
    const std::string name = std::move(currentName);
    currentName.clear();
    standIn = false;
    OnRewardRewarded.Invoke(name);
}

void PluginManagerAD::InterstitialClosed() {
    AdvertEnded();
    if (standIn && !currentName.empty()) RewardRewarded();
    standIn = false;
    OnInterstitialClosed.Invoke();
}

void PluginManagerAD::InterstitialShowed() { OnInterstitialShowed.Invoke(); }
void PluginManagerAD::RewardShowed() { OnRewardShowed.Invoke(); }
void PluginManagerAD::RewardClosed() {
    AdvertEnded();
    // A video closed before its end has paid nothing and never will.
    currentName.clear();
    OnRewardClosed.Invoke();
}
