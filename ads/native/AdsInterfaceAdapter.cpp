/*
 * Asks the native plug-in for each ad id by method name, through AndroidHelper::CallInternal. The
 * compiler cannot check these names: one that the plug-in's internal object does not know logs a
 * warning and gives an empty string, and so does a missing plug-in object.
 */
#include "ads/native/AdsInterfaceAdapter.h"

#include "ads/native/AndroidHelper.h"

std::string AdsInterfaceAdapter::GetGoogleAppID() { return AndroidHelper::CallInternal("GetGoogleAppId"); }
std::string AdsInterfaceAdapter::GetGoogleBannerID() { return AndroidHelper::CallInternal("GetGoogleBannerId"); }
std::string AdsInterfaceAdapter::GetGoogleInterstitialID() {
    return AndroidHelper::CallInternal("GetGoogleInterstitialId");
}
std::string AdsInterfaceAdapter::GetGoogleRewardID() { return AndroidHelper::CallInternal("GetGoogleRewardId"); }
// The CSJ names end in ID where the Google and Vungle ones end in Id; the plug-in compares them
// letter for letter.
std::string AdsInterfaceAdapter::GetCSJBannerID() { return AndroidHelper::CallInternal("GetCSJBannerID"); }
std::string AdsInterfaceAdapter::GetCSJInterstitialID() { return AndroidHelper::CallInternal("GetCSJInterstitialID"); }
std::string AdsInterfaceAdapter::GetCSJRewardID() { return AndroidHelper::CallInternal("GetCSJRewardID"); }
// The spelling Vedio is part of the lookup key, so it can only change together with the comparison
// in InternalInterface::Call.
std::string AdsInterfaceAdapter::GetCSJFullVedioID() { return AndroidHelper::CallInternal("GetCSJFullVedioID"); }
std::string AdsInterfaceAdapter::GetCSJSplashID() { return AndroidHelper::CallInternal("GetCSJSplashID"); }
std::string AdsInterfaceAdapter::GetVungleAppID() { return AndroidHelper::CallInternal("GetVungleAppId"); }
std::string AdsInterfaceAdapter::GetVungleInterstitialID() {
    return AndroidHelper::CallInternal("GetVungleInterstitialId");
}
std::string AdsInterfaceAdapter::GetVungleRewardID() { return AndroidHelper::CallInternal("GetVungleRewardId"); }
