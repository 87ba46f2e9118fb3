#pragma once

#include "EngineFixture.h"

#include "ads/AdsComponents.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/PluginManagerAD.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "base/SalonConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salon_test {

// The mediation manager with its AdMob adapter over the local advert network,
// whose units load 0.5 s after they are asked for, as the settings file says.
// Video adverts play 6 s; close buttons show after 3 s. Interstitials are not
// held apart here (InterstitialRuleTest is about that rule).
class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adLoadDelay = 0.5;
        SalonConfig::Current().interstitialGap = 0;
        RegisterAdsComponents(engine::ComponentRegistry::Instance());
        engine::AdNetworkSettings network;
        network.closeButtonDelay = 3;
        network.videoLength = 6;
        Network().Configure(network);
    }
    void TearDown() override {
        EngineTest::TearDown();
        SalonConfig::Current() = SalonConfig{};
    }

    engine::AdNetwork& Network() { return engine->Get<engine::AdNetwork>(); }

    // A manager placed in the scene as the content would; its fields are set before it wakes.
    PluginManagerAD& PlaceManager(bool admob = true) {
        auto object = engine::SceneObject::Create("Ads");
        auto& manager = object->AddComponent<PluginManagerAD>();
        manager.admob = admob;
        SceneNow().Add(std::move(object));
        return manager;
    }
    // Placed, started, and every unit loaded.
    PluginManagerAD& ReadyManager() {
        PluginManagerAD& manager = PlaceManager();
        StepSeconds(1);
        return manager;
    }

    // Everything the manager raised, in order, rewards with their names.
    std::vector<std::string> events;
    void Record(PluginManagerAD& m) {
        m.OnAdShowFailed.Add([this] { events.push_back("showFailed"); });
        m.OnRewardClosed.Add([this] { events.push_back("rewardClosed"); });
        m.OnRewardRewarded.Add([this](const std::string& name) { events.push_back("rewarded " + name); });
        m.OnInterstitialClosed.Add([this] { events.push_back("interstitialClosed"); });
        m.OnInterstitialShowed.Add([this] { events.push_back("interstitialShowed"); });
        m.OnRewardShowed.Add([this] { events.push_back("rewardShowed"); });
    }

    bool PageShown() const { return engine->FindObject(engine::AdObjects::kPage) != nullptr; }
    // Presses the advert page's close button, as autoplay does.
    void PressClose() {
        engine::SceneObject* button = engine->FindObject(engine::AdObjects::kCloseButton);
        ASSERT_NE(button, nullptr) << "no close button on the screen";
        button->GetComponent<engine::ui::Button>()->onClick.Invoke();
        Step();
    }
    // Lets the page count down until it can be closed, then closes it.
    void WaitAndClose() {
        StepSeconds(3);
        PressClose();
    }
};

} // namespace salon_test
