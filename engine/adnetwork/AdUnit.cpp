/*
 * Takes advert units through their states: a load is asked for, answered after a delay, and the
 * advert is then shown and closed. StartLoad fixes the outcome at once and Step delivers it when
 * the network's clock reaches the ready time; in other states Step hands the time to Advance,
 * which drives an open page and the video's reward. Banners appear as soon as they load, while
 * full-screen adverts wait for Show and must first claim the screen from the network. Listeners
 * may act on the unit from inside an event, so its state is settled before the event fires.
 */
#include "engine/adnetwork/AdUnit.h"

#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <sstream>

namespace engine {

namespace {

// Loads answer on the frame whose clock reaches their time; sums of frame
// lengths drift by a few ulps, which must not cost a whole frame.
constexpr double kTimeSlack = 1e-6;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

// Stream formatting drops trailing zeros, so the log reads "8" or "2.5" where std::to_string would
// give "8.000000".
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
    }
    return "advert";
}

AdUnit::AdUnit(AdNetwork& owner, AdKind unitKind, std::string id)
    : network(&owner), kind(unitKind), unitId(std::move(id)) {}

AdUnit::~AdUnit() = default;

// Final: StartLoad and Show refuse a destroyed unit, and a load still under way is never answered
// because Step completes only the Loading state.
void AdUnit::Destroy() {
    if (state == State::Destroyed) return;
    TearDown();
    state = State::Destroyed;
}

// Asking again while loading or loaded is allowed and starts over: the outcome is drawn anew and
// the unit has to wait out the full delay.
void AdUnit::StartLoad(const AdRequest& request) {
    const std::string name = AdKindName(kind);
    if (state == State::Destroyed) {
        Log::Warning("AdNetwork: load of a destroyed " + name + " ignored");
        return;
    }
    if (state == State::Showing) {
        Log::Warning("AdNetwork: the " + name + " is on the screen; load ignored");
        return;
    }
    if (network == nullptr) {
        Log::Warning("AdNetwork: the network is gone; " + name + " load ignored");
        return;
    }
    lastRequest = request;
    pendingError = network->DrawLoadOutcome(*this);
    // Fixed when the load is asked: at time 10 with a delay of 1 the answer comes on the first
    // Step at 11, even if the settings change meanwhile.
    loadReadyAt = network->Now() + network->Settings().loadDelay;
    state = State::Loading;
    Log::Info("AdNetwork: loading " + name + " unit " + Quoted(unitId) + " (" + request.Describe() + ")");
}

void AdUnit::Step(double now) {
    if (state != State::Loading) {
        Advance(now);
        return;
    }
    if (now + kTimeSlack < loadReadyAt) return;
    const std::string name = AdKindName(kind);
    if (pendingError.empty()) {
        // The state and OnLoadSucceeded come before the event, so a listener can call Show at once
        // and a banner's strip already exists.
        state = State::Loaded;
        Log::Info("AdNetwork: " + name + " unit " + Quoted(unitId) + " loaded");
        OnLoadSucceeded();
        onLoaded.Invoke();
    } else {
        // Moved to a local because a listener may start a new load, which overwrites
        // `pendingError`.
        const std::string error = std::move(pendingError);
        pendingError.clear();
        // Set before the listeners run; set afterwards, it would wipe out the Loading state of a
        // retry started by one of them.
        state = State::Idle;
        Log::Info("AdNetwork: " + name + " unit " + Quoted(unitId) + " failed to load: " + error);
        onFailedToLoad.Invoke(error);
    }
}

// Banner

BannerView::BannerView(AdNetwork& owner, std::string id, BannerPosition where)
    : AdUnit(owner, AdKind::Banner, std::move(id)), position(where) {}

// Torn down here because the base destructor runs too late to reach the banner's own part.
BannerView::~BannerView() { TearDown(); }

void BannerView::Load(const AdRequest& request) { StartLoad(request); }

void BannerView::Show() {
    if (GetState() == State::Destroyed) {
        Log::Warning("AdNetwork: show of a destroyed banner ignored");
        return;
    }
    visible = true;
    ApplyVisibility();
}

// Lasts until the next successful load, which makes the banner visible again.
void BannerView::Hide() {
    visible = false;
    ApplyVisibility();
}

bool BannerView::IsVisible() const {
    SceneObject* object = strip.Get();
    return object != nullptr && object->ActiveSelf();
}

// A strip that is still alive is kept on a reload, along with the name it was built with. The tap
// handler holds a weak pointer, so the strip neither keeps the unit alive nor calls one that is
// gone.
void BannerView::OnLoadSucceeded() {
    visible = true;
    if (!strip.IsAlive() && Network() != nullptr) {
        std::weak_ptr<AdUnit> weak = weak_from_this();
        strip = &BuildBannerStrip(Network()->OverlayScene(), position, Network()->Art(), [weak] {
            if (auto self = weak.lock()) static_cast<BannerView&>(*self).Tapped();
        }, AdNetwork::NextHouseAdvert());
    }
    ApplyVisibility();
}

// Returns early when nothing would change, so the log records only real switches.
void BannerView::ApplyVisibility() {
    SceneObject* object = strip.Get();
    if (object == nullptr || object->ActiveSelf() == visible) return;
    object->SetActive(visible);
    Log::Info(std::string("AdNetwork: banner ") + (visible ? "shown" : "hidden"));
}

void BannerView::Tapped() {
    Log::Info("AdNetwork: banner tapped; a device would open the advertiser's page in the browser now");
    // Keeps the unit alive through all three events, even if a listener drops the last other
    // reference to it.
    auto keep = shared_from_this();
    onOpened.Invoke();
    onLeftApplication.Invoke();
    onClosed.Invoke();
}

void BannerView::TearDown() {
    if (SceneObject* object = strip.Get(); object != nullptr && !object->IsDestroyed()) engine::Destroy(object);
    strip = {};
}

// Full screen

FullScreenAd::FullScreenAd(AdNetwork& owner, AdKind unitKind, std::string id)
    : AdUnit(owner, unitKind, std::move(id)) {}

FullScreenAd::~FullScreenAd() { TearDown(); }

// The claim is the last check because succeeding takes the screen; made earlier, a later refusal
// would leave the screen held with no page to give it back.
void FullScreenAd::Show() {
    auto keep = shared_from_this();
    const std::string name = AdKindName(Kind());
    std::string refusal;
    if (GetState() != State::Loaded) refusal = "the advert is not loaded";
    else if (Network() == nullptr) refusal = "the network is gone";
    else if (!Network()->ClaimFullScreen(*this)) refusal = "another advert is on the screen";
    if (!refusal.empty()) {
        Log::Info("AdNetwork: " + name + " failed to show: " + refusal);
        onFailedToShow.Invoke(refusal);
        return;
    }
    SetState(State::Showing);
    openedAt = Network()->Now();
    const AdNetworkSettings& settings = Network()->Settings();
    std::weak_ptr<AdUnit> weak = weak_from_this();
    const std::optional<HouseAdvert> house = AdNetwork::NextHouseAdvert();
    page = std::make_unique<AdPage>(Network()->OverlayScene(), Kind(), settings, Network()->Art(), [weak] {
        if (auto self = weak.lock()) static_cast<FullScreenAd&>(*self).CloseRequested();
    }, house);
    if (house) Log::Info("AdNetwork: the " + name + " shows the house advert \"" + house->name + "\"");
    const std::string playing =
        Kind() == AdKind::RewardedVideo ? " playing for " + NumberText(settings.videoLength) + " s;" : " on the screen;";
    Log::Info("AdNetwork: " + name + playing + " its close button shows after " +
              NumberText(settings.closeButtonDelay) + " s");
    onOpened.Invoke();
    // An onOpened listener may have destroyed the advert, and then a video must not report that it
    // started.
    if (GetState() == State::Showing) OnShown();
}

void FullScreenAd::Advance(double now) {
    if (page) page->Update(ShownSeconds(now), RewardPaid());
}

// Requests before the close button is out are ignored. The unit ends up Idle, so it needs a new
// load before it can be shown again.
void FullScreenAd::CloseRequested() {
    if (GetState() != State::Showing || !page || !page->CloseButtonShown()) return;
    auto keep = shared_from_this();
    TearDown();
    SetState(State::Idle);
    const bool unpaid = Kind() == AdKind::RewardedVideo && !RewardPaid();
    Log::Info(std::string("AdNetwork: ") + AdKindName(Kind()) + (unpaid ? " closed before its end; no reward" : " closed"));
    onClosed.Invoke();
}

// An open page doubles as the sign that this unit holds the screen; without one there is nothing
// to release, so repeated calls do nothing.
void FullScreenAd::TearDown() {
    if (!page) return;
    page.reset();
    if (Network() != nullptr) Network()->ReleaseFullScreen(*this);
}

InterstitialAd::InterstitialAd(AdNetwork& owner, std::string id)
    : FullScreenAd(owner, AdKind::Interstitial, std::move(id)) {}

void InterstitialAd::Load(const AdRequest& request) { StartLoad(request); }

RewardedVideoAd::RewardedVideoAd(AdNetwork& owner, std::string id)
    : FullScreenAd(owner, AdKind::RewardedVideo, std::move(id)) {}

// While a video is on the screen its unit id and paid flag are left alone; otherwise a refused
// load could make the running video pay twice.
void RewardedVideoAd::Load(const AdRequest& request, const std::string& id) {
    if (GetState() == State::Showing) {
        StartLoad(request); // refused, and logged
        return;
    }
    SetUnitId(id);
    rewardPaid = false;
    StartLoad(request);
}

void RewardedVideoAd::OnShown() { onStarted.Invoke(); }

// Pays once, on the first step at or past the video's length. The flag is set and the page redrawn
// before the event, so listeners see the reward message in place. The reward is copied because a
// listener may reconfigure the network, and the method returns right after the event because a
// listener may also have destroyed the advert.
void RewardedVideoAd::Advance(double now) {
    if (GetState() == State::Showing && Network() != nullptr && !rewardPaid &&
        ShownSeconds(now) + kTimeSlack >= Network()->Settings().videoLength) {
        rewardPaid = true;
        FullScreenAd::Advance(now);
        const AdReward reward = Network()->Settings().reward;
        Log::Info("AdNetwork: rewarded video played to the end; paying " + NumberText(reward.amount) + " " + reward.type);
        auto keep = shared_from_this();
        onRewarded.Invoke(reward);
        return;
    }
    FullScreenAd::Advance(now);
}

} // namespace engine
