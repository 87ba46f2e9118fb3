#pragma once

#include "engine/adnetwork/AdRequest.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork;
class AdPage;
class SceneObject;

enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class BannerPosition { Top, Bottom };

// "banner", "interstitial" or "rewarded video", for log lines.
const char* AdKindName(AdKind kind);
// A number as a person writes it ("1", "0.5"), for log lines.
std::string NumberText(double value);

// What a rewarded video pays when it has played to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

// One advert unit of the local network. A load is answered after the
// network's delay, with the advert or with an error; the answer and
// everything after it come through the events, raised from the frame loop
// on the main thread. Units are made by AdNetwork and shared with the caller;
// dropping the last reference takes the advert off the screen, and a unit
// kept past its network is destroyed with it.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdKind Kind() const { return kind; }
    const std::string& UnitId() const { return unitId; }
    State GetState() const { return state; }
    // True when an advert is loaded and not yet shown (a banner stays loaded while it shows).
    bool IsLoaded() const { return state == State::Loaded; }
    // The options of the last load.
    const AdRequest& LastRequest() const { return lastRequest; }
    // Ends the unit: its advert leaves the screen and it loads nothing more.
    void Destroy();

    Event<> onLoaded;
    Event<const std::string&> onFailedToLoad; // the network's error text
    Event<> onOpened;
    Event<> onClosed;
    Event<> onLeftApplication;

protected:
    AdUnit(AdNetwork& owner, AdKind unitKind, std::string id);
    // Asks the network for an advert; the answer comes after the load delay.
    void StartLoad(const AdRequest& request);
    void SetUnitId(std::string id) { unitId = std::move(id); }
    void SetState(State value) { state = value; }
    AdNetwork* Network() const { return network; }
    // A load has succeeded, before onLoaded is raised.
    virtual void OnLoadSucceeded() {}
    // Moves what is on the screen on to this moment of the network's clock.
    virtual void Advance(double) {}
    // The unit is ending: take its advert off the screen.
    virtual void TearDown() {}

private:
    friend class AdNetwork;
    void Step(double now);

    AdNetwork* network; // cleared when the network goes first
    AdKind kind;
    std::string unitId;
    State state = State::Idle;
    AdRequest lastRequest;
    double loadReadyAt = 0; // the network's clock when the pending load answers
    std::string pendingError; // empty: the pending load will succeed
};

// A strip at the top or bottom of the screen. Like a device's network, it
// shows itself as soon as an advert has loaded; Hide takes it away again.
// Tapping it opens the advertiser's page (logged, the app stays).
class BannerView final : public AdUnit {
public:
    BannerView(AdNetwork& owner, std::string id, BannerPosition where);
    ~BannerView() override;

    // Asks for an advert; it shows itself when it comes.
    void Load(const AdRequest& request);
    // Puts the strip on the screen, now or once an advert has loaded.
    void Show();
    // Takes the strip off the screen.
    void Hide();
    BannerPosition Position() const { return position; }
    // True while the strip is on the screen.
    bool IsVisible() const;
    // The strip's object while it exists (for tests and autoplay), or nullptr.
    SceneObject* StripObject() const { return strip.Get(); }

private:
    void OnLoadSucceeded() override;
    void TearDown() override;
    void Tapped();
    void ApplyVisibility();

    BannerPosition position;
    bool visible = false;
    Ref<SceneObject> strip;
};

// A full-screen advert: a page over the game until its close button is pressed.
class FullScreenAd : public AdUnit {
public:
    ~FullScreenAd() override;

    // Covers the game with the advert page; without a loaded advert, onFailedToShow.
    void Show();
    Event<const std::string&> onFailedToShow;

protected:
    FullScreenAd(AdNetwork& owner, AdKind unitKind, std::string id);
    // The page is up and onOpened has been raised.
    virtual void OnShown() {}
    virtual bool RewardPaid() const { return false; }
    // Seconds of the network's clock since the page opened.
    double ShownSeconds(double now) const { return now - openedAt; }
    void Advance(double now) override;
    void TearDown() override;

private:
    void CloseRequested();

    std::unique_ptr<AdPage> page;
    double openedAt = 0;
};

// An advert between two moments of the game.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(AdNetwork& owner, std::string id);
    // Asks for an advert; each advert shows once.
    void Load(const AdRequest& request);
};

// A video that pays its reward when it has played to the end; closed
// earlier, it pays nothing.
class RewardedVideoAd final : public FullScreenAd {
public:
    RewardedVideoAd(AdNetwork& owner, std::string id);

    // Asks for a video of the unit `id`; each video shows once.
    void Load(const AdRequest& request, const std::string& id);
    Event<> onStarted;
    Event<const AdReward&> onRewarded;

private:
    void OnShown() override;
    bool RewardPaid() const override { return rewardPaid; }
    void Advance(double now) override;

    bool rewardPaid = false;
};

} // namespace engine
