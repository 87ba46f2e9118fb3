#pragma once

#include "engine/adnetwork/AdUnit.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

class AdArt;
class SceneObject;
class Sprite;

// One of the app maker's own games, which the stand-in network shows in place
// of a stranger's advert.
struct HouseAdvert {
    std::string name;                       // shown big
    std::string line;                       // one line about it
    std::shared_ptr<Sprite> picture;        // the game's picture
    // A tap on the advert; `page` is the advert's page, for what opens over it (a grown-up gate).
    std::function<void(SceneObject& page)> onTap;
};
// The next house advert to show, or none.
using HouseAdvertSource = std::function<std::optional<HouseAdvert>()>;

struct AdNetworkSettings {
    double fillRate = 1;          // share of loads that bring an advert, 0 to 1
    double loadDelay = 1;         // real seconds from a load to its answer
    std::uint64_t seed = 1;       // of the fill draw, so a run can be repeated exactly
    double closeButtonDelay = 3;  // real seconds before a full-screen advert can be closed, at most 5
    double videoLength = 8;       // real seconds a rewarded video plays before it pays
    AdReward reward{"coins", 1};
};

// A local advert network standing in for a real one: units load after a delay
// or fail at the fill rate, adverts are pages over the game drawn on their own
// top canvas, and every step is logged as a device would report it. It runs
// on real time, stepped by the frame loop, so a paused game still sees its
// adverts count down; tests step it through the engine's clock.
class AdNetwork final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Services; }
    // Children's apps must let an advert be closed within this many seconds.
    static constexpr double kMaxCloseButtonDelay = 5;

    explicit AdNetwork(Engine& owner);
    ~AdNetwork() override;
    static AdNetwork& Get() { return Engine::Current().Get<AdNetwork>(); }

    // Replaces the behaviour (values out of range are clamped, with a log line);
    // a different seed restarts the fill draw.
    void Configure(const AdNetworkSettings& value);
    const AdNetworkSettings& Settings() const { return settings; }

    // Starts the network for an app; loads asked before fail.
    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized; }
    // Recorded and logged; like a device without that option, the game keeps running under an advert.
    void SetAppPausedWhileShowing(bool value);
    bool AppPausedWhileShowing() const { return pauseWhileShowing; }

    std::shared_ptr<BannerView> CreateBanner(std::string unitId, BannerPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
    // The one rewarded-video object, shared by every caller.
    std::shared_ptr<RewardedVideoAd> SharedRewardedVideo();

    // Where every network's adverts come from: the app's own games. Process-wide,
    // as the URL opener is; without a source an advert shows only its "Ad" card.
    static void SetHouseAdverts(HouseAdvertSource source);
    static std::optional<HouseAdvert> NextHouseAdvert();

    // The next load of any unit fails with this error (tests and demos).
    void ForceNextLoadFailure(std::string error = "no fill (forced)");
    // True while a full-screen advert covers the game.
    bool IsShowingFullScreen() const { return fullScreenUnit != nullptr; }
    // Loads asked for so far.
    int LoadCount() const { return loadCount; }

    void OnPhase(FramePhase phase) override;

private:
    friend class AdUnit;
    friend class BannerView;
    friend class FullScreenAd;

    // The error of a load asked now, decided at once; empty when it will succeed.
    std::string DrawLoadOutcome(const AdUnit& unit);
    void Track(const std::shared_ptr<AdUnit>& unit);
    // Claims the screen for a full-screen advert; false if another one holds it.
    bool ClaimFullScreen(const AdUnit& unit);
    void ReleaseFullScreen(const AdUnit& unit);
    AdArt& Art();
    // Seconds of real time since the engine started: the network's clock.
    double Now() const { return engine->Time().unscaledTime; }
    Scene& OverlayScene() { return engine->PersistentScene(); }

    Engine* engine;
    AdNetworkSettings settings;
    std::mt19937_64 random;
    bool initialized = false;
    bool pauseWhileShowing = false;
    int loadCount = 0;
    std::vector<std::string> forcedFailures;
    std::vector<std::weak_ptr<AdUnit>> units;
    std::shared_ptr<RewardedVideoAd> rewardedVideo;
    const AdUnit* fullScreenUnit = nullptr;
    std::unique_ptr<AdArt> art;
};

} // namespace engine
