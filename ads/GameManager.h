#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

// The game's global settings object: the grown-up flag and store id (from the
// settings file), the rating state, the last tap and its sparkle, and the
// interstitial switch, which a remote switch document may turn off. Placed in
// the first scene; it keeps itself across scene changes.
class GameManager : public engine::Component {
public:
    static constexpr const char* kEvaluteKey = "Evalute";          // 1: never offer the rating page again
    static constexpr const char* kIntervalTimeKey = "intervalTime"; // when the player left for the store
    // A return from the store counts as a visit only after more than this many seconds away.
    static constexpr double kStoreVisitSeconds = 4;

    // The one instance, or nullptr before the first scene has made it.
    static GameManager* Instance();

    // Links that leave the app go through the grown-up gate.
    bool isChild = false;
    // The app's package id in the store.
    std::string bundleID;
    // The return check is armed: the player left for the store from the rating page.
    bool isshowEvalute = false;
    // Address of the remote switch document.
    std::string txtUrl;
    // This app's id in that document.
    std::string projectID;
    // Interstitials allowed.
    bool isshowCSJ = true;
    // The last tap, in world units.
    engine::Vec3 partPos;
    // Shows the sparkle of a tap at a world point; set by whoever places this
    // object, since the panel manager sits above it.
    std::function<void(engine::Vec3)> showTapSparkle;

    bool GetisShwoCSJ() const { return isshowCSJ; }

    // Fetches the switch document at txtUrl and applies this app's entry:
    // interstitials on or off, and the network priorities. A missing,
    // unreadable or malformed document changes nothing.
    engine::Routine SetShowCSJAD();
    // The switch document's address on a catalogue host (https; plain http only
    // for a loopback host, for tests and local servers); "" when unusable.
    static std::string SwitchUrl(const std::string& host);
    // The maker's server from the settings' host, without a trailing "/": https,
    // or http on the loopback only; empty (logged) when the host is unusable.
    static std::string ServerUrl(const std::string& host);
    // Applies a switch document's text as SetShowCSJAD does; false when it changed nothing.
    bool ApplySwitchDocument(const std::string& body);

    // Arms the return check: stores "intervalTime" = now.
    void SetisShowEvalute();
    // The return check, run whenever the app regains focus: back after more
    // than kStoreVisitSeconds in all, the player counts as a rater and the
    // rating page stops for good; back sooner, the check stays armed.
    void OnAppFocused();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<GameManager> instance;
    engine::EventToken focusToken;
};
