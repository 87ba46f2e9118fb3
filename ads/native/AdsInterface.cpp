/*
 * Forwards each ad id request to AdsInterfaceAdapter and stores nothing, so every call goes
 * through AndroidHelper to the native plug-in again.
 */
#include "ads/native/AdsInterface.h"

#include "ads/native/AdsInterfaceAdapter.h"

std::string AdsInterface::GetGoogleAppID() { return AdsInterfaceAdapter::Instance().GetGoogleAppID(); }
std::string AdsInterface::GetGoogleBannerID() { return AdsInterfaceAdapter::Instance().GetGoogleBannerID(); }
std::string AdsInterface::GetGoogleInterstitialID() {
    return AdsInterfaceAdapter::Instance().GetGoogleInterstitialID();
}
std::string AdsInterface::GetGoogleRewardID() { return AdsInterfaceAdapter::Instance().GetGoogleRewardID(); }
