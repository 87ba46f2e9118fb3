#pragma once

#include <string>

namespace engine {
class IniFile;
}

// The values of the settings file (the README lists every key). The program
// fills them at start; everything else reads them from here.
struct SalonConfig {
    // [game]
    bool isChild = true;                           // grownup: links go through the grown-up gate
    std::string bundleID = "com.sunnysalon.game";  // store_id: the app's page in the store
    std::string catalogueHost;                     // catalogue_host: the more-games server; empty for none
    // [web]
    std::string siteHost = "www.sunnysalon.example";  // site_host: the maker's web site (privacy, terms)
    std::string storeHost = "play.google.com";        // store_host: the store whose app page "Rate Us" opens
    // [gate]
    int gateAgeMin = 18;                           // age_min: youngest age that passes the gate
    int gateAgeMax = 100;                          // age_max: oldest believable age
    // [content]
    std::string cipherKey = "Rwmt";                // cipher_key: key of the scene-information entries
    std::string cipherKeyFrom;                     // the settings file that set cipher_key; empty: the shipped key
    // [ads]
    std::string googleAppId = "sunny-salon-local";
    std::string bannerId = "local-banner";
    std::string interstitialId = "local-interstitial";
    std::string rewardId = "local-rewarded";
    double adFillRate = 1.0;                       // fill_rate: share of ad loads that succeed, 0 to 1
    double adLoadDelay = 1.0;                      // load_delay: seconds an ad takes to load
    double interstitialGap = 180;                  // interstitial_gap: least seconds of play between interstitials
    // [device]
    bool storagePermission = true;                 // storage_permission: grant or refuse

    // Process-wide, not per run: the program reads the file once, before it makes any engine.
    static SalonConfig& Current();
    // Reads the values present in the file over the defaults.
    void Read(const engine::IniFile& file);
};
