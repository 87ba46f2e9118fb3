/*
 * Keeps a banner, an interstitial and a rewarded video supplied by turning the network's events
 * into new requests. Init sets up the network and the shared video; the first requests come from
 * PluginManagerAD once IsInited is true. From then on a failed load or a close schedules the next
 * request, and for the banner so does a show. Banner and interstitial are new objects at each
 * request, while the video is one shared object loaded again and again, so its handlers are added
 * once and taken off in Release. Shows, closes and rewards go out through the events of BaseAds.
 */
#include "ads/GoogleMobileAdsScript.h"

#include "ads/native/AdsInterface.h"
#include "engine/core/Log.h"
#include "base/SalonConfig.h"


using engine::Log;

namespace {

// The argument types are deduced from the method, so a handler whose signature differs from its
// event's fails to compile.
template <class... A>
engine::Delegate<void(A...)> Bound(GoogleMobileAdsScript* self, void (GoogleMobileAdsScript::*method)(A...)) {
    return engine::Delegate<void(A...)>::Bind(self, method);
}

// Adds the handler and remembers how to take it off again.
template <class... A>
void AttachTo(engine::Event<A...>& event, GoogleMobileAdsScript* self, void (GoogleMobileAdsScript::*method)(A...),
              std::vector<std::function<void()>>& detachers) {
    const engine::EventToken token = event.Add(Bound(self, method));
    // Holds the event by reference, so it may run only while the object owning the event is alive;
    // the token is copied.
    detachers.push_back([&event, token] { event.Remove(token); });
}

} // namespace

void GoogleMobileAdsScript::Init() {
    engine::AdNetwork& network = engine::AdNetwork::Get();
    // The stand-in network's behaviour comes from the settings file; a real network decides it itself.
    engine::AdNetworkSettings behaviour = network.Settings();
    behaviour.fillRate = SalonConfig::Current().adFillRate;
    behaviour.loadDelay = SalonConfig::Current().adLoadDelay;
    network.Configure(behaviour);

    const std::string appId = AdsInterface::Instance().GetGoogleAppID();
    network.SetAppPausedWhileShowing(true);
    Log::Info("Admob广告.appId: " + appId);
    network.Initialize(appId);

    rewardBasedVideo = network.SharedRewardedVideo();
    // PluginManagerAD waits for this flag before it requests anything, so without a shared video
    // no banner or interstitial is requested either.
    IsInited = rewardBasedVideo != nullptr;
    if (!rewardBasedVideo) return;
    // Attached here and not in RequestRewardBasedVideo: that method loads the same object each
    // time, and adding handlers there would make each event arrive once more per load.
    AttachTo(rewardBasedVideo->onLoaded, this, &GoogleMobileAdsScript::HandleRewardBasedVideoLoaded, videoDetachers);
    AttachTo(rewardBasedVideo->onFailedToLoad, this, &GoogleMobileAdsScript::HandleRewardBasedVideoFailedToLoad, videoDetachers);
    AttachTo(rewardBasedVideo->onFailedToShow, this, &GoogleMobileAdsScript::HandleRewardBasedVideoFailedToShow, videoDetachers);
    AttachTo(rewardBasedVideo->onOpened, this, &GoogleMobileAdsScript::HandleRewardBasedVideoOpened, videoDetachers);
    AttachTo(rewardBasedVideo->onStarted, this, &GoogleMobileAdsScript::HandleRewardBasedVideoStarted, videoDetachers);
    AttachTo(rewardBasedVideo->onRewarded, this, &GoogleMobileAdsScript::HandleRewardBasedVideoRewarded, videoDetachers);
    AttachTo(rewardBasedVideo->onClosed, this, &GoogleMobileAdsScript::HandleRewardBasedVideoClosed, videoDetachers);
    AttachTo(rewardBasedVideo->onLeftApplication, this, &GoogleMobileAdsScript::HandleRewardBasedVideoLeftApplication, videoDetachers);
}

void GoogleMobileAdsScript::Release() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    bannerView.reset();
    interstitial.reset();
    if (rewardBasedVideo) {
        // Must come before the reset, since the detachers refer to events inside the video object.
        // Without them the shared video would go on calling a destroyed adapter.
        for (auto& detach : videoDetachers) detach();
        videoDetachers.clear();
        rewardBasedVideo.reset();
    }
}

// The numbering changes on the way in: 1 is stored as 0, anything else as 1. A banner already made
// does not move; the value is read at the next RequestBanner.
void GoogleMobileAdsScript::SetBannerPos(int posType) { bannerPos = posType == 1 ? 0 : 1; }

engine::AdRequest GoogleMobileAdsScript::CreateAdRequest() const {
    engine::AdRequest request;
    // Applies to all three units, whatever GameManager::isChild says.
    request.childDirected = true;
    request.extras["max_ad_content_rating"] = "G";
    if (testAD) request.testDevices.push_back("SIMULATOR");
    return request;
}

// Pending calls are neither merged nor cancelled: each one starts a routine of its own.
void GoogleMobileAdsScript::Schedule(double seconds, void (GoogleMobileAdsScript::*operation)()) {
    StartRoutine(RunLater(seconds, operation));
}

// The parameters are taken by value and so are kept in the coroutine's frame, valid after Schedule
// has returned.
engine::Routine GoogleMobileAdsScript::RunLater(double seconds, void (GoogleMobileAdsScript::*operation)()) {
    co_await engine::Wait(seconds);
    (this->*operation)();
}

void GoogleMobileAdsScript::RequestBanner() {
    // Until HandleAdLoaded sets it again, PluginManagerAD finds no banner to show and retries.
    isBannerLoaded = false;
    const std::string id = AdsInterface::Instance().GetGoogleBannerID();
    Log::Info("Admob广告.bannerID: " + id);
    // The old view is destroyed first; dropping the pointer alone would skip that call.
    if (bannerView) bannerView->Destroy();
    bannerView = engine::AdNetwork::Get().CreateBanner(id, bannerPos == 0 ? engine::BannerPosition::Top
                                                                          : engine::BannerPosition::Bottom);
    Log::Info("admob广告 Smart Banner");
    // The handlers go on before Load, so a result that comes at once is not missed. The view is
    // new, so they do not pile up.
    bannerView->onLoaded.Add(Bound(this, &GoogleMobileAdsScript::HandleAdLoaded));
    bannerView->onFailedToLoad.Add(Bound(this, &GoogleMobileAdsScript::HandleAdFailedToLoad));
    bannerView->onOpened.Add(Bound(this, &GoogleMobileAdsScript::HandleAdOpened));
    bannerView->onClosed.Add(Bound(this, &GoogleMobileAdsScript::HandleAdClosed));
    bannerView->onLeftApplication.Add(Bound(this, &GoogleMobileAdsScript::HandleAdLeftApplication));
    bannerView->Load(CreateAdRequest());
}

void GoogleMobileAdsScript::RequestInterstitial() {
    const std::string id = AdsInterface::Instance().GetGoogleInterstitialID();
    Log::Info("Admob广告.InterstitialID: " + id);
    // A used interstitial is replaced, not reloaded, so its handlers are added afresh to each new
    // object.
    if (interstitial) interstitial->Destroy();
    interstitial = engine::AdNetwork::Get().CreateInterstitial(id);
    interstitial->onLoaded.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialLoaded));
    interstitial->onFailedToLoad.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialFailedToLoad));
    interstitial->onFailedToShow.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialFailedToShow));
    interstitial->onOpened.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialOpened));
    interstitial->onClosed.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialClosed));
    interstitial->onLeftApplication.Add(Bound(this, &GoogleMobileAdsScript::HandleInterstitialLeftApplication));
    interstitial->Load(CreateAdRequest());
}

void GoogleMobileAdsScript::RequestRewardBasedVideo() {
    const std::string id = AdsInterface::Instance().GetGoogleRewardID();
    Log::Info("Admob广告.RewardID: = " + id);
    // The unit id travels with the load because the shared object is not created for one unit.
    if (rewardBasedVideo) rewardBasedVideo->Load(CreateAdRequest(), id);
}

void GoogleMobileAdsScript::ShowBanner() {
    // Noted even when there is no view yet: HandleAdLoaded reads it and leaves a banner that
    // arrives later visible.
    isShowBanner = true;
    if (!bannerView) return;
    bannerView->Show();
    // At 2 s the view on screen is destroyed and a new one loads; it stays visible because
    // isShowBanner is still true.
    Schedule(2, &GoogleMobileAdsScript::RequestBanner);
}

void GoogleMobileAdsScript::HideBanner() {
    // A refresh already scheduled still runs, but the false flag makes HandleAdLoaded hide the
    // banner it brings.
    isShowBanner = false;
    if (bannerView) bannerView->Hide();
}

void GoogleMobileAdsScript::ShowInterstitial() {
    if (!IsInterstitialLoaded()) {
        Log::Info("Interstitial is not ready yet");
        return;
    }
    // Raised before Show, so listeners act before the advert opens. It reports the attempt; a
    // refusal comes separately through HandleInterstitialFailedToShow.
    OnInterstitialShowed.Invoke();
    interstitial->Show();
}

void GoogleMobileAdsScript::ShowRewardBasedVideo() {
    if (!IsRewardLoaded()) {
        Log::Info("Reward based video ad is not ready yet");
        return;
    }
    // Same order as for the interstitial: listeners first, then the video.
    OnRewardShowed.Invoke();
    rewardBasedVideo->Show();
}

// The banner's state is a flag kept by its handlers, while the other two ask the advert object and
// read false when there is none.
bool GoogleMobileAdsScript::IsBannerLoaded() const { return isBannerLoaded; }
bool GoogleMobileAdsScript::IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
bool GoogleMobileAdsScript::IsRewardLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void GoogleMobileAdsScript::HandleAdLoaded() {
    Log::Info("admob广告 HandleAdLoaded event received");
    isBannerLoaded = true;
    // A load can finish while the game does not want a banner; it is then kept loaded but hidden,
    // ready for ShowBanner.
    if (!isShowBanner && bannerView) bannerView->Hide();
}

void GoogleMobileAdsScript::HandleAdFailedToLoad(const std::string& message) {
    Log::Info("admob广告 HandleFailedToReceiveAd event received with message: " + message);
    isBannerLoaded = false;
    // Without a limit on tries: as long as loads fail, the next request follows 2 s after each
    // failure.
    Schedule(2, &GoogleMobileAdsScript::RequestBanner);
}

void GoogleMobileAdsScript::HandleAdOpened() { Log::Info("admob广告 HandleAdOpened event received"); }
void GoogleMobileAdsScript::HandleAdClosed() { Log::Info("admob广告 HandleAdClosed event received"); }
void GoogleMobileAdsScript::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }

void GoogleMobileAdsScript::HandleInterstitialLoaded() {
    Log::Info("admob广告 HandleInterstitialLoaded event received");
}

void GoogleMobileAdsScript::HandleInterstitialFailedToLoad(const std::string& message) {
    Schedule(2, &GoogleMobileAdsScript::RequestInterstitial);
    Log::Info("admob广告 HandleInterstitialFailedToLoad event received with message: " + message);
}

// Only when another advert holds the screen; the interstitial stays loaded for the next time.
void GoogleMobileAdsScript::HandleInterstitialFailedToShow(const std::string& message) {
    Log::Warning("admob广告 interstitial failed to show: " + message);
}

void GoogleMobileAdsScript::HandleInterstitialOpened() {
    Log::Info("admob广告 HandleInterstitialOpened event received");
}

void GoogleMobileAdsScript::HandleInterstitialClosed() {
    Log::Info("admob广告 HandleInterstitialClosed event received");
    // The closed advert is spent, so a replacement is requested 1 s later, independently of what
    // the listeners of the close do.
    Schedule(1, &GoogleMobileAdsScript::RequestInterstitial);
    OnInterstitialClosed.Invoke();
}

void GoogleMobileAdsScript::HandleInterstitialLeftApplication() {
    Log::Info("admob广告 HandleInterstitialLeftApplication event received");
}

void GoogleMobileAdsScript::HandleRewardBasedVideoLoaded() {
    Log::Info("admob广告 HandleRewardBasedVideoLoaded event received");
}

void GoogleMobileAdsScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("admob广告 HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    // Loads the same shared object again, so the handlers from Init serve the retry as well.
    Schedule(2, &GoogleMobileAdsScript::RequestRewardBasedVideo);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoFailedToShow(const std::string& message) {
    Log::Warning("admob广告 rewarded video failed to show: " + message);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoOpened() {
    Log::Info("admob广告 HandleRewardBasedVideoOpened event received");
}

void GoogleMobileAdsScript::HandleRewardBasedVideoStarted() {
    Log::Info("admob广告 HandleRewardBasedVideoStarted event received");
}

void GoogleMobileAdsScript::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    // The event carries no amount or type; these reach only the log. PluginManagerAD adds the name
    // of the reward it was asked for.
    OnRewardRewarded.Invoke();
    Log::Info("admob广告 HandleRewardBasedVideoRewarded event received for " + engine::NumberText(reward.amount) + " " +
              reward.type);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoClosed() {
    Log::Info("admob广告 HandleRewardBasedVideoClosed event received");
    // Raised whether or not a reward was earned. PluginManagerAD forgets the pending reward name
    // on this event, so a reward must be reported before the close to be paid under that name.
    OnRewardClosed.Invoke();
    Schedule(1, &GoogleMobileAdsScript::RequestRewardBasedVideo);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoLeftApplication() {
    Log::Info("admob广告 HandleRewardBasedVideoLeftApplication event received");
}
