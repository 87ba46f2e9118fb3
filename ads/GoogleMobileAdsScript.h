#pragma once

#include "ads/BaseAds.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The adapter of the AdMob network: one banner, one interstitial and the
// shared rewarded video. Each unit is loaded at start, loaded again after
// every show or failure, and its shows, closes and rewards are reported
// through the callbacks of BaseAds. Ad unit ids come from AdsInterface.
class GoogleMobileAdsScript : public BaseAds {
public:
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedVideoAd> rewardBasedVideo;
    bool isBannerLoaded = false;
    // Asks for test adverts.
    bool testAD = false;
    // 0 top, 1 bottom.
    int bannerPos = 1;
    // The game wants the banner on the screen.
    bool isShowBanner = false;

    void Init() override;
    // 1 (top) puts the banner at the top; any other value at the bottom.
    void SetBannerPos(int posType);
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // Shows the banner and asks for a fresh one 2 s later.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    bool IsBannerLoaded() const;
    bool IsInterstitialLoaded() const;
    bool IsRewardLoaded() const;

protected:
    void Release() override;

private:
    // Takes our handlers off the shared video object, which outlives this adapter.
    std::vector<std::function<void()>> videoDetachers;
    engine::AdRequest CreateAdRequest() const;
    // Runs the operation once, that many seconds of game time from now.
    void Schedule(double seconds, void (GoogleMobileAdsScript::*operation)());
    engine::Routine RunLater(double seconds, void (GoogleMobileAdsScript::*operation)());

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialFailedToShow(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoFailedToShow(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
};
