/*
 * Builds the https addresses of the store, privacy and terms pages and hands them to the engine's
 * URL opener. A builder that cannot make an address logs the reason and returns an empty string,
 * which OpenPage ignores, so callers in between need no check of their own. The store, privacy and
 * terms buttons all end in OpenPage, the one place here where the gate is checked.
 */
#include "pages/OpenWebPage.h"

#include "ads/GameManager.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "base/SalonConfig.h"
#include "pages/GateLink.h"
#include "pages/ParentalGate.h"

#include <cstdio>

namespace {

// The store's query value: anything beyond the unreserved characters is escaped.
std::string QueryValue(const std::string& text) {
    std::string out;
    // Reading the bytes as unsigned keeps those above 127 from going negative, which would print
    // as eight hex digits. UTF-8 text is escaped byte by byte, so é becomes %C3%A9.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null: a space becomes
            // "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// "" for a host that would not make a plain https address (the settings file is hand-written).
std::string HostUrl(const std::string& host, const std::string& path) {
    // The refused characters would end the host early or, as '@' does, turn the text before it
    // into a user name; without them, path starts right after the host.
    const bool usable = !host.empty() && host.find_first_of("/?#@ \t\\") == std::string::npos;
    if (!usable) {
        engine::Log::Warning("OpenWebPage: \"" + host + "\" is not a host name; nothing opens");
        return "";
    }
    return "https://" + host + path;
}

} // namespace

std::string OpenWebPage::StoreUrl() {
    const GameManager* manager = GameManager::Instance();
    const std::string& id = manager != nullptr ? manager->bundleID : SalonConfig::Current().bundleID;
    return StorePageUrl(id);
}

std::string OpenWebPage::StorePageUrl(const std::string& id) {
    if (id.empty()) {
        engine::Log::Warning("OpenWebPage: no store id; the store page does not open");
        return "";
    }
    const std::string base = HostUrl(SalonConfig::Current().storeHost, "/store/apps/details");
    // A refused host must stay an empty string: with the query added it would no longer be empty,
    // and OpenPage would try to open it.
    return base.empty() ? "" : base + "?id=" + QueryValue(id);
}

std::string OpenWebPage::PrivacyPolicyUrl() { return HostUrl(SalonConfig::Current().siteHost, "/privacy-policy/"); }

std::string OpenWebPage::ServiceTermsUrl() { return HostUrl(SalonConfig::Current().siteHost, "/service-terms/"); }

void OpenWebPage::OpenPage(const std::string& url) {
    if (url.empty()) return;
    // Fail closed: whatever page forgot the gate, no link leaves the game unless a grown-up is answering it.
    if (LinksNeedGate() && !ParentalGate::GrownUpAnswering()) {
        engine::Log::Warning("OpenWebPage: " + url + " is not opened: links out of the game wait for the grown-up gate");
        return;
    }
    engine::OpenUrl(url);
}

void OpenWebPage::OpenEvaluationAppstore() { OpenPage(StoreUrl()); }

void OpenWebPage::OpenPrivacyPolicy() { OpenPage(PrivacyPolicyUrl()); }

void OpenWebPage::OpenServiceTerms() { OpenPage(ServiceTermsUrl()); }

void OpenWebPage::ShareToAll(const std::string&, const std::vector<std::uint8_t>&) {}
