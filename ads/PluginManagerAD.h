#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "base/ComponentSingleton.h"

#include <map>
#include <string>
#include <vector>

class GoogleMobileAdsScript;

// Decides which network serves each banner, interstitial and rewarded video
// by a priority list (1 is tried first) and turns the networks' callbacks
// into the game's advert events. Only AdMob is connected; CSJ and Vungle
// entries never serve. Placed in the first scene and kept for the run.
//
// Interstitials the game asks for on its own follow the children's-app rules:
// never under a held finger (the call waits for the release, and is dropped
// when the scene changes first), and at least interstitialGap seconds of play
// apart, counted from the launch and from the close of the last full-screen
// advert. A call the rules hold back shows nothing, as when none is loaded.
// Rewarded videos, and the interstitial shown in place of a missing one, are
// the child's own choice and are not held back.
class PluginManagerAD : public ComponentSingleton<PluginManagerAD> {
public:
    enum class AdsType { Admob = 0, CSJ = 1, Vungle = 2 };
    enum class BannerType { Admob = 0, CSJ = 1 };
    enum class BannerPos { Top = 1, Bottom = 2 };

    // Networks switched on; only admob is read.
    bool csjad = true;
    bool admob = true;
    bool vungle = true;
    BannerPos bannerPos = BannerPos::Bottom;
    // Least seconds of play between two interstitials; from the settings file when created.
    double interstitialGap = 180;

    engine::Event<> OnAdShowFailed;
    engine::Event<> OnRewardClosed;
    // Carries the reward name of the request it answers; each requester acts only on its own name.
    engine::Event<const std::string&> OnRewardRewarded;
    engine::Event<> OnInterstitialClosed;
    engine::Event<> OnInterstitialShowed;
    engine::Event<> OnRewardShowed;

    // The AdMob adapter on this object; none when admob is off.
    engine::Ref<GoogleMobileAdsScript> googleads;
    BannerType curBannerType = BannerType::Admob;
    // The reward name of the rewarded request whose advert is showing; empty
    // once it paid, closed early or could not be shown.
    std::string currentName;
    std::map<int, AdsType> adsPriority;

    // "Admob", "CSJ" or "Vungle".
    static const char* TypeName(AdsType type);

    // Puts `type` at `priority`, replacing whatever was there.
    void SetPriority(AdsType type, int priority);
    // Shows a banner when one is loaded and re-shows it every 30 s; until then retries every 2 s.
    void ShowBanner();
    // Stops the re-runs and hides the banner.
    void HideBanner();
    // Shows an interstitial at a natural break: after the release of a held
    // finger, and only once the gap has passed; otherwise, or when none is
    // loaded, raises OnAdShowFailed.
    void ShowInterstitial();
    // Game times at which the interstitials the game asked for opened, this run.
    const std::vector<double>& InterstitialTimes() const { return interstitialTimes; }
    // Seconds of play since the launch or the close of the last full-screen advert.
    double PlaySinceLastAdvert() const;
    // Shows a rewarded video for the reward `name`; without one, an interstitial
    // (when withInterstitial) that grants the reward when it closes. When
    // neither can be shown, OnAdShowFailed and nothing is owed.
    void ShowRewardAD(const std::string& name, bool withInterstitial);

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    using LoadedTest = bool (GoogleMobileAdsScript::*)() const;

    // True when an entry of the priority walk has the unit loaded; each visit
    // is logged after `logPrefix` when one is given.
    bool Walk(LoadedTest isLoaded, const char* logPrefix) const;
    // Shows a loaded interstitial; false when none is.
    bool ShowInterstitialPage();
    // The gap rule, then the interstitial; OnAdShowFailed when it shows nothing.
    void ShowInterstitialAtBreak();
    void AdvertEnded();
    void SceneLoaded(engine::Scene& scene);
    engine::Routine StartAdmob();
    engine::Routine ShowBannerLater(double seconds);

    void InterstitialClosed();
    void RewardClosed();
    void RewardRewarded();
    void InterstitialShowed();
    void RewardShowed();

    engine::RoutineId bannerRerun;
    bool standIn = false; // the interstitial up was shown in place of the video for currentName
    bool interstitialWaits = false; // asked for under a held finger: shown at the release
    double lastAdvertEnd = 0;       // game time of the launch or of the last full-screen advert's close
    std::vector<double> interstitialTimes;
    engine::EventToken sceneToken;
};
