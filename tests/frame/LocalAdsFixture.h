#pragma once

#include "ads/AdsComponents.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/PluginManagerAD.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "base/SalonConfig.h"

#include <gtest/gtest.h>

namespace salon_test {

// Adds the advert manager on the local network to a panel fixture: units
// load 0.5 s after they are asked for, videos play 6 s, close buttons show
// after 3 s. Every unit is loaded when SetUp returns.
template <class Base>
class WithLocalAds : public Base {
protected:
    PluginManagerAD* ads = nullptr;

    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adLoadDelay = 0.5;
        RegisterAdsComponents(engine::ComponentRegistry::Instance());
        engine::AdNetworkSettings network;
        network.closeButtonDelay = 3;
        network.videoLength = 6;
        this->engine->template Get<engine::AdNetwork>().Configure(network);
        Base::SetUp();
        auto object = engine::SceneObject::Create("Ads");
        ads = &object->template AddComponent<PluginManagerAD>();
        this->SceneNow().Add(std::move(object));
        this->StepSeconds(1);
    }
    void TearDown() override {
        Base::TearDown();
        SalonConfig::Current() = SalonConfig{};
    }

    // Presses the advert page's close button.
    void CloseAdvert() {
        engine::SceneObject* close = this->engine->FindObject(engine::AdObjects::kCloseButton);
        ASSERT_NE(close, nullptr) << "no advert on the screen";
        close->template GetComponent<engine::ui::Button>()->onClick.Invoke();
        this->Step();
    }
    // Shows the loaded video and lets it end, so the next request finds none.
    void UseUpTheVideo() {
        ads->ShowRewardAD("test", true);
        this->StepSeconds(6);
        CloseAdvert();
        ASSERT_FALSE(ads->googleads->IsRewardLoaded());
    }
};

} // namespace salon_test
