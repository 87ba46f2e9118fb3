#pragma once

#include "base/Singleton.h"

#include <string>

// The ad unit ids the game loads with. They come from the native plug-in
// through AdsInterfaceAdapter (which also offers the unconnected networks'
// ids); a platform without the plug-in would answer "".
class AdsInterface : public Singleton<AdsInterface> {
public:
    std::string GetGoogleAppID();
    std::string GetGoogleBannerID();
    std::string GetGoogleInterstitialID();
    std::string GetGoogleRewardID();
};
