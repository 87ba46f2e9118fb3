/*
 * Fills the process-wide settings from an ini file. Read first collects warnings about keys it
 * doesn't know, then takes each setting with the present value as fallback, so an absent key
 * changes nothing. Values out of range are clamped, reset or left as they were, each with a
 * warning. The warnings are logged together at the end.
 */
#include "base/SalonConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

// Built on the first call; later callers share the same object, so a change made through the
// reference is seen everywhere.
SalonConfig& SalonConfig::Current() {
    static SalonConfig config;
    return config;
}

namespace {

// Every key the file may hold; anything else is a typo worth a warning.
constexpr const char* kKnownKeys[] = {
    "game.grownup",   "game.store_id",     "game.catalogue_host", "web.site_host",     "web.store_host",
    "gate.age_min",   "gate.age_max",      "content.cipher_key",  "ads.app_id",        "ads.banner_id",
    "ads.interstitial_id", "ads.rewarded_id", "ads.fill_rate",    "ads.load_delay",    "ads.interstitial_gap",
    "device.storage_permission",
};

bool IsKnownKey(const std::string& key) {
    return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys), [&](const char* known) { return key == known; });
}

// Trims the six decimals of std::to_string: 1.0 gives "1.000000", then "1.", then "1". The point
// stops the trimming, so 0 comes out as "0" and not as empty text.
std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

void SalonConfig::Read(const engine::IniFile& f) {
    const std::string& file = f.Label();
    std::vector<std::string> warnings;
    std::string unknownSection; // the last one named, so a whole unknown section is one warning
    for (const std::string& key : f.Keys()) {
        if (IsKnownKey(key)) continue;
        // A key without a dot gives the whole key as its section; the test below then reports it
        // by itself.
        const std::string section = key.substr(0, key.find('.'));
        const bool sectionKnown = std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys), [&](const char* known) {
            // The added dot makes the match cover a whole section name: "ad" doesn't match
            // "ads.app_id".
            return std::string_view(known).starts_with(section + ".");
        });
        if (sectionKnown || key.find('.') == std::string::npos) {
            warnings.push_back(file + ": unknown setting \"" + key + "\" is ignored (the README lists every key)");
        } else if (section != unknownSection) {
            // Only the last section is remembered, so the keys of one unknown section must follow
            // each other to share a warning.
            unknownSection = section;
            warnings.push_back(file + ": unknown section [" + section + "] is ignored (the README lists every key)");
        }
    }
    isChild = f.GetBool("game.grownup", isChild);
    bundleID = f.GetString("game.store_id", bundleID);
    catalogueHost = f.GetString("game.catalogue_host", catalogueHost);
    siteHost = f.GetString("web.site_host", siteHost);
    storeHost = f.GetString("web.store_host", storeHost);
    // A fresh object holds the built-in values, whatever this one has taken on by now.
    const SalonConfig defaults;
    gateAgeMin = f.GetInt("gate.age_min", gateAgeMin);
    gateAgeMax = f.GetInt("gate.age_max", gateAgeMax);
    // The ages are checked and replaced as a pair. With age_min 120 and no age_max, 120 is above
    // 100, so both return to 18 and 100. The warning is built before the reset because it quotes
    // the rejected numbers.
    if (gateAgeMin < 0 || gateAgeMax < 0 || gateAgeMin > gateAgeMax) {
        warnings.push_back(file + ": gate.age_min and gate.age_max must be ages with age_min at most age_max (" +
                           std::to_string(gateAgeMin) + " and " + std::to_string(gateAgeMax) + " are not); using " +
                           std::to_string(defaults.gateAgeMin) + " and " + std::to_string(defaults.gateAgeMax));
        gateAgeMin = defaults.gateAgeMin;
        gateAgeMax = defaults.gateAgeMax;
    }
    const std::string key = f.GetString("content.cipher_key", cipherKey);
    if (key.size() == 4) {
        // The source is noted only when the key really changes; a file that repeats the present
        // key leaves cipherKeyFrom alone. The comparison must come before the assignment.
        if (key != cipherKey) cipherKeyFrom = file;
        cipherKey = key;
    } else {
        warnings.push_back(file + ": content.cipher_key must have 4 characters; using the shipped key");
    }
    googleAppId = f.GetString("ads.app_id", googleAppId);
    bannerId = f.GetString("ads.banner_id", bannerId);
    interstitialId = f.GetString("ads.interstitial_id", interstitialId);
    rewardId = f.GetString("ads.rewarded_id", rewardId);
    const double fill = f.GetDouble("ads.fill_rate", adFillRate);
    // A rate of 1.5 becomes 1; the value as read is kept apart so that the difference can trigger
    // the warning.
    adFillRate = std::clamp(fill, 0.0, 1.0);
    if (fill != adFillRate) {
        warnings.push_back(file + ": ads.fill_rate must be from 0 to 1; using " + Number(adFillRate));
    }
    const double delay = f.GetDouble("ads.load_delay", adLoadDelay);
    adLoadDelay = std::max(0.0, delay);
    if (delay < 0) warnings.push_back(file + ": ads.load_delay cannot be negative; using 0");
    const double gap = f.GetDouble("ads.interstitial_gap", interstitialGap);
    interstitialGap = std::max(0.0, gap);
    if (gap < 0) warnings.push_back(file + ": ads.interstitial_gap cannot be negative; using 0");
    // The present choice is passed as a word, so an absent key goes through the same check and
    // keeps its value.
    const std::string permission = f.GetString("device.storage_permission", storagePermission ? "grant" : "refuse");
    if (permission == "grant" || permission == "refuse") storagePermission = permission == "grant";
    else warnings.push_back(file + ": device.storage_permission must be grant or refuse; keeping " +
                            (storagePermission ? "grant" : "refuse"));
    engine::LogBounded(warnings, "warnings about " + file);
}
