/*
 * Lists the advert and native-bridge component types in the registry, binding each text name to a
 * member, so that content can set the fields and messages can reach the handlers by name.
 */
#include "ads/AdsComponents.h"

#include "ads/GameManager.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/PluginManagerAD.h"
#include "ads/native/PluginManager.h"
#include "engine/core/ComponentRegistry.h"

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<PluginManagerAD>("PluginManagerAD")
        .Field("csjad", &PluginManagerAD::csjad)
        .Field("admob", &PluginManagerAD::admob)
        .Field("vungle", &PluginManagerAD::vungle)
        .Field("bannerPos", &PluginManagerAD::bannerPos)
        .Handler("ShowBanner", &PluginManagerAD::ShowBanner)
        .Handler("HideBanner", &PluginManagerAD::HideBanner)
        .Handler("ShowInterstitial", &PluginManagerAD::ShowInterstitial);
    // isChild and bundleID come from the settings file, not from the content.
    registry.Register<GameManager>("GameManager").Field("projectID", &GameManager::projectID);
    registry.Register<GoogleMobileAdsScript>("GoogleMobileAdsScript").Field("testAD", &GoogleMobileAdsScript::testAD);
    // The text name and the C++ name are separate: the message "onPermissionGranted" ends up in
    // OnPermissionGranted, so renaming the method must leave the string as it is.
    registry.Register<PluginManager>("PluginManager")
        .Handler("onPermissionGranted", &PluginManager::OnPermissionGranted)
        .Handler("onPermissionDenied", &PluginManager::OnPermissionDenied)
        .Handler("QuitGame", &PluginManager::QuitGame);
}
