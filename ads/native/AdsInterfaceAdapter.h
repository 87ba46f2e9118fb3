/*
 * Declares one text getter per ad id for Google, CSJ and Vungle; NativePlugin.cpp answers the CSJ
 * and Vungle names with empty text, so callers must be ready for an empty id.
 */
#pragma once

#include "base/Singleton.h"

#include <string>

// Reads the ad unit ids from the native plug-in.
class AdsInterfaceAdapter : public Singleton<AdsInterfaceAdapter> {
public:
    std::string GetGoogleAppID();
    std::string GetGoogleBannerID();
    std::string GetGoogleInterstitialID();
    std::string GetGoogleRewardID();
    std::string GetCSJBannerID();
    std::string GetCSJInterstitialID();
    std::string GetCSJRewardID();
    std::string GetCSJFullVedioID();
    std::string GetCSJSplashID();
    std::string GetVungleAppID();
    std::string GetVungleInterstitialID();
    std::string GetVungleRewardID();
};
