/*
 * Holds one set of settings for the whole process and reads an ini file over it. Each current
 * value is passed as the default, so a key the file lacks changes nothing. Numbers out of range
 * are clamped or reset, and unusable text is refused with a warning.
 */
#include "frame/base/SalonConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"

#include <algorithm>

SalonConfig& SalonConfig::Current() {
    static SalonConfig config;
    return config;
}

void SalonConfig::Read(const engine::IniFile& f) {
    isChild = f.GetBool("game.grownup", isChild);
    bundleID = f.GetString("game.store_id", bundleID);
    catalogueHost = f.GetString("game.catalogue_host", catalogueHost);
    siteHost = f.GetString("web.site_host", siteHost);
    storeHost = f.GetString("web.store_host", storeHost);
    gateAgeMin = f.GetInt("gate.age_min", gateAgeMin);
    gateAgeMax = f.GetInt("gate.age_max", gateAgeMax);
    // The bounds are tested as a pair once both are read: a minimum of 40 with a maximum of 30
    // resets both.
    if (gateAgeMin > gateAgeMax) {
        engine::Log::Warning("Settings: gate.age_min is above gate.age_max; keeping 18 and 100");
        gateAgeMin = 18;
        gateAgeMax = 100;
    }
    // Read into a local first, so a key of the wrong length never replaces the current one.
    const std::string key = f.GetString("content.cipher_key", cipherKey);
    if (key.size() == 4) cipherKey = key;
    else engine::Log::Warning("Settings: content.cipher_key must have 4 characters; keeping the default");
    googleAppId = f.GetString("ads.app_id", googleAppId);
    bannerId = f.GetString("ads.banner_id", bannerId);
    interstitialId = f.GetString("ads.interstitial_id", interstitialId);
    rewardId = f.GetString("ads.rewarded_id", rewardId);
    adFillRate = std::clamp(f.GetDouble("ads.fill_rate", adFillRate), 0.0, 1.0);
    adLoadDelay = std::max(0.0, f.GetDouble("ads.load_delay", adLoadDelay));
    // The current flag is turned into its word as the default, so a missing key passes the test
    // and gives the same flag back.
    const std::string permission = f.GetString("device.storage_permission", storagePermission ? "grant" : "refuse");
    if (permission == "grant" || permission == "refuse") storagePermission = permission == "grant";
    else engine::Log::Warning("Settings: device.storage_permission must be grant or refuse");
}
