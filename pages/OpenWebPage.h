#pragma once

#include "base/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

// Opens the game's links in the system browser through the engine's URL opener
// (http and https only; tests replace it with engine::SetUrlOpener).
// Hosts come from the settings file. While links need the grown-up gate, a
// page opens only while a grown-up's passed check is being answered.
class OpenWebPage : public Singleton<OpenWebPage> {
public:
    static OpenWebPage& instance() { return Instance(); }

    // Opens url; nothing for an empty one, nor (logged) while links need the gate and no grown-up passed it.
    void OpenPage(const std::string& url);
    // The game's page in the store, by its bundle id.
    void OpenEvaluationAppstore();
    void OpenPrivacyPolicy();
    void OpenServiceTerms();
    // Sharing has no effect on any platform; the share buttons call it anyway.
    void ShareToAll(const std::string& text, const std::vector<std::uint8_t>& bytes);

    static std::string StoreUrl();
    // The store page of any app id (escaped) on the settings' store host; "" (logged) when none can be made.
    static std::string StorePageUrl(const std::string& id);
    static std::string PrivacyPolicyUrl();
    static std::string ServiceTermsUrl();
};
