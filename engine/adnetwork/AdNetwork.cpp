/*
 * Simulates an advert network locally: it creates advert units, decides whether their loads
 * succeed, and lets one unit at a time hold the full screen. Units are tracked by weak pointers,
 * so callers decide how long they live, except for the shared rewarded video, which the network
 * also owns. Each Tweens phase steps the live units, and the destructor ends those that remain.
 */
#include "engine/adnetwork/AdNetwork.h"

#include "engine/adnetwork/AdPage.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// value within [low, high]; a value outside (or not a number) is replaced, with a log line.
double Checked(const char* name, double value, double current, double low, double high) {
    // Tested before clamping because a NaN would pass through std::clamp. Infinity also keeps the
    // current value rather than moving to a limit.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("AdNetwork: ") + name + " is not a number; keeping " + NumberText(current));
        return current;
    }
    const double clamped = std::clamp(value, low, high);
    if (clamped != value) {
        Log::Warning(std::string("AdNetwork: ") + name + " " + NumberText(value) + " is out of range; using " +
                     NumberText(clamped));
    }
    return clamped;
}

// One source serves the whole program, not each network. Holding it in a function builds it on
// first use, whatever the order of static initialisation.
HouseAdvertSource& HouseAdverts() {
    static HouseAdvertSource source;
    return source;
}

} // namespace

void AdNetwork::SetHouseAdverts(HouseAdvertSource source) { HouseAdverts() = std::move(source); }

std::optional<HouseAdvert> AdNetwork::NextHouseAdvert() {
    const HouseAdvertSource& source = HouseAdverts();
    return source ? source() : std::nullopt;
}

// The generator is seeded from the default settings, so settings must be declared before random in
// the class.
AdNetwork::AdNetwork(Engine& owner) : engine(&owner), random(settings.seed) {}

AdNetwork::~AdNetwork() {
    // Callers may keep their units past the engine: they end with it and answer nothing more.
    for (auto& weak : units) {
        if (auto unit = weak.lock()) {
            unit->Destroy();
            // Cleared after Destroy, so a unit that outlives the network holds no pointer to it.
            unit->network = nullptr;
        }
    }
}

void AdNetwork::Configure(const AdNetworkSettings& value) {
    AdNetworkSettings next = value;
    next.fillRate = Checked("fill rate", value.fillRate, settings.fillRate, 0, 1);
    next.loadDelay = Checked("load delay", value.loadDelay, settings.loadDelay, 0, 3600);
    next.closeButtonDelay =
        Checked("close button delay", value.closeButtonDelay, settings.closeButtonDelay, 0, kMaxCloseButtonDelay);
    next.videoLength = Checked("video length", value.videoLength, settings.videoLength, 0, 600);
    next.reward.amount = Checked("reward amount", value.reward.amount, settings.reward.amount, 0, 1e9);
    // Compared before settings is replaced. Applying the same seed again continues the random
    // sequence instead of restarting it.
    if (next.seed != settings.seed) random.seed(next.seed);
    settings = next;
}

void AdNetwork::Initialize(const std::string& appId) {
    if (appId.empty()) Log::Warning("AdNetwork: started without an app id; a device would refuse to serve adverts");
    initialized = true;
    Log::Info("AdNetwork: started for app \"" + appId + "\" (local network: fill rate " +
              NumberText(settings.fillRate) + ", load delay " + NumberText(settings.loadDelay) + " s)");
}

void AdNetwork::SetAppPausedWhileShowing(bool value) {
    pauseWhileShowing = value;
    Log::Info(std::string("AdNetwork: pause the app while an advert shows: ") + (value ? "on" : "off") +
              " (a phone's option; here the game keeps running under the advert)");
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(std::string unitId, BannerPosition position) {
    auto unit = std::make_shared<BannerView>(*this, std::move(unitId), position);
    Track(unit);
    Log::Info("AdNetwork: banner view for unit \"" + unit->UnitId() + "\" at the " +
              (position == BannerPosition::Top ? "top" : "bottom"));
    return unit;
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(std::string unitId) {
    auto unit = std::make_shared<InterstitialAd>(*this, std::move(unitId));
    Track(unit);
    return unit;
}

std::shared_ptr<RewardedVideoAd> AdNetwork::SharedRewardedVideo() {
    if (!rewardedVideo) {
        // The id starts empty, and while it stays so DrawLoadOutcome answers "no ad unit id".
        rewardedVideo = std::make_shared<RewardedVideoAd>(*this, std::string());
        Track(rewardedVideo);
    }
    return rewardedVideo;
}

void AdNetwork::ForceNextLoadFailure(std::string error) {
    // An empty string means success in DrawLoadOutcome, so a forced failure needs some text.
    if (error.empty()) error = "no fill (forced)";
    Log::Info("AdNetwork: the next load will fail with \"" + error + "\"");
    forcedFailures.push_back(std::move(error));
}

std::string AdNetwork::DrawLoadOutcome(const AdUnit& unit) {
    ++loadCount;
    // Forced failures come first, oldest first, one per load, even before the network is started.
    // They use up no random number.
    if (!forcedFailures.empty()) {
        std::string error = std::move(forcedFailures.front());
        forcedFailures.erase(forcedFailures.begin());
        return error;
    }
    if (!initialized) return "the network is not started";
    if (unit.UnitId().empty()) return "no ad unit id";
    // The shift leaves 53 bits, which a double holds exactly, scaled to [0, 1). A fill rate of 0
    // therefore never fills and 1 always does; at 0.75 a draw of 0.8 is "no fill".
    const double draw = static_cast<double>(random() >> 11) * 0x1.0p-53;
    return draw < settings.fillRate ? std::string() : std::string("no fill");
}

void AdNetwork::Track(const std::shared_ptr<AdUnit>& unit) {
    // Pruning at each addition keeps dead entries from piling up.
    std::erase_if(units, [](const std::weak_ptr<AdUnit>& w) { return w.expired(); });
    units.push_back(unit);
}

bool AdNetwork::ClaimFullScreen(const AdUnit& unit) {
    // Claiming again by the current holder succeeds.
    if (fullScreenUnit != nullptr && fullScreenUnit != &unit) return false;
    fullScreenUnit = &unit;
    return true;
}

void AdNetwork::ReleaseFullScreen(const AdUnit& unit) {
    // A release from a unit that isn't the holder changes nothing.
    if (fullScreenUnit == &unit) fullScreenUnit = nullptr;
}

AdArt& AdNetwork::Art() {
    if (!art) art = std::make_unique<AdArt>();
    return *art;
}

void AdNetwork::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    // Callbacks may make or drop units: step a snapshot, each kept alive while it runs.
    std::vector<std::shared_ptr<AdUnit>> live;
    live.reserve(units.size());
    for (auto& weak : units) {
        if (auto unit = weak.lock()) live.push_back(std::move(unit));
    }
    // One time reading serves the whole pass. Units made by a callback are not in the snapshot, so
    // they are first stepped in a later pass.
    const double now = Now();
    for (auto& unit : live) unit->Step(now);
}

} // namespace engine
