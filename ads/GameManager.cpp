/*
 * Keeps the single settings object and runs two flows that share nothing but that object. In the
 * first, a checked host gives an address, the document fetched from it is parsed, and this
 * project's entry sets the interstitial flag and the priorities in PluginManagerAD. In the second,
 * the time of leaving for the store is saved, and each return of focus measures against it until
 * the visit was long enough. OnCreated has to claim the instance first, because the later hooks
 * compare themselves with it. Taps are also watched each frame and passed on to the sparkle
 * callback.
 */
#include "ads/GameManager.h"

#include "ads/PluginManagerAD.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "base/SalonConfig.h"
#include "base/StoredTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

using engine::Log;

namespace {

// Begins with "/" because ServerUrl strips the trailing ones; the two are simply joined.
constexpr const char* kSwitchPath = "/more/MoreGame/test2.php?platform=csj";
// A body is logged in full up to this size; a huge one only in part.
constexpr size_t kLoggedBodyBytes = 4096;

// Text made only of blanks must leave early: first would be npos, and substr throws when it starts
// beyond the end.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// A member read as text: absent or null reads "", a whole JSON number its
// digits; anything else is not a text.
std::optional<std::string> MemberText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    // Only integers pass here: 2 reads "2", while 2.0, true or a list falls through to nullopt.
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

// The entire trimmed text must be one int: " 2 " gives 2 and "-1" gives -1, but "2x" stops short
// of the end, "+2" is not accepted by from_chars, and a number too big for int reports an error.
std::optional<int> WholeNumber(const std::string& text) {
    const std::string t = Trimmed(text);
    int value = 0;
    const char* end = t.data() + t.size();
    auto [ptr, error] = std::from_chars(t.data(), end, value);
    if (error != std::errc() || ptr != end || t.empty()) return std::nullopt;
    return value;
}

// Settings text in a log line: never whole and never with control bytes.
std::string Printable(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there,
    // pass the "< 0x20" test and turn into "?".
    for (char c : text.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 80) out += "...";
    return out;
}

} // namespace

GameManager* GameManager::Instance() { return instance.Get(); }

void GameManager::OnCreated() {
    // A duplicate leaves before it touches instance, so the first object stays in charge. The
    // other hooks repeat the comparison in case they still run on the duplicate.
    if (GameManager* existing = instance.Get(); existing != nullptr && existing != this) {
        Log::Warning("GameManager: a second one was placed; it removes itself");
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::Engine::Current().MarkPersistent(Object());
    const SalonConfig& settings = SalonConfig::Current();
    isChild = settings.isChild;
    bundleID = settings.bundleID;
}

void GameManager::OnFirstEnabled() {
    // A duplicate never subscribes, so its token stays null and OnDestroyed has nothing to undo.
    if (instance.Get() != this) return;
    focusToken = engine::RenderSystem::Get().focusGained.Add(
        engine::Delegate<void()>::Bind(this, &GameManager::OnAppFocused));
    const std::string& host = SalonConfig::Current().catalogueHost;
    // With no host there is no fetch: interstitials stay allowed and the priorities stay as
    // PluginManagerAD set them.
    if (host.empty()) return;
    txtUrl = SwitchUrl(host);
    if (!txtUrl.empty()) StartRoutine(SetShowCSJAD());
}

void GameManager::OnDestroyed() {
    if (focusToken.IsNull()) return;
    // The render system is looked up afresh and may be absent by now, in which case there is no
    // event to leave.
    if (auto* render = engine::Engine::Current().Find<engine::RenderSystem>()) render->focusGained.Remove(focusToken);
    focusToken = {};
}

void GameManager::OnFrame() {
    // Reacts only in the frame in which the pointer goes down, so a held finger gives one sparkle.
    if (instance.Get() != this || !engine::Input::Get().PointerWentDown()) return;
    const engine::Vec2 screen = engine::Input::Get().PointerPosition();
    // Without a camera, world units are screen pixels, as on the canvas.
    const engine::Camera* camera = engine::Camera::Main();
    partPos = camera != nullptr ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
    if (showTapSparkle) showTapSparkle({partPos.x, partPos.y, 0});
}

void GameManager::SetisShowEvalute() {
    // The time goes to the store but the armed flag lives only in this object, so after a restart
    // the saved time is not looked at until this is called again.
    engine::Platform::Get().Store().SetString(kIntervalTimeKey, StoredTime::Format(engine::Time::Now()));
    isshowEvalute = true;
}

void GameManager::OnAppFocused() {
    if (!isshowEvalute) return;
    engine::KeyValueStore& store = engine::Platform::Get().Store();
    const auto left = StoredTime::Parse(store.GetString(kIntervalTimeKey));
    if (!left) {
        // Neither the flag nor the store is touched, so the check runs again at the next focus.
        Log::Warning("GameManager: \"" + std::string(kIntervalTimeKey) + "\" is not a time; the return check waits");
        return;
    }
    const double away = StoredTime::SecondsBetween(*left, engine::Time::Now());
    // Strictly more: exactly 4 s is still too soon. The saved time is not renewed on an early
    // return, so it counts from the first departure: back at 3 s stays armed, and a focus at 10 s
    // then measures 10 and settles it.
    if (away > kStoreVisitSeconds) {
        store.SetInt(kEvaluteKey, 1);
        isshowEvalute = false;
        Log::Info("GameManager: back from the store after " + std::to_string(static_cast<long long>(away)) +
                  " s; the rating page is not offered again");
    } else {
        Log::Info("GameManager: back after " + std::to_string(static_cast<long long>(away)) +
                  " s, too soon for a visit to the store; the return check stays armed");
    }
}

std::string GameManager::ServerUrl(const std::string& host) {
    std::string base = Trimmed(host);
    if (base.empty()) return {};
    // A bare name, with or without a port, gets https, so plain http has to be written out to be
    // considered at all.
    if (base.find("://") == std::string::npos) base = "https://" + base;
    // Read as the transfer library reads it, so the host checked is the host reached.
    std::string why;
    const std::optional<engine::WebAddress> address = engine::ParseWebAddress(base, why);
    const auto refuse = [&](const std::string& reason) {
        Log::Warning("GameManager: the catalogue host \"" + Printable(host) + "\" " + reason + "; refused");
        return std::string();
    };
    if (!address) return refuse("is not a web address (" + why + ")");
    // In "a@b" the host reached is b, though a reader of the settings may take it for a.
    if (address->hasUserInfo) return refuse("carries user info before \"@\"");
    // SwitchUrl appends a path, which would land inside the query or fragment instead of naming a
    // page.
    if (address->hasQuery) return refuse("carries a query or a fragment");
    if (address->scheme == "http") {
        if (!engine::IsLoopbackHost(address->host)) {
            return refuse("is plain http: the maker's server is reached over https only");
        }
    } else if (address->scheme != "https") {
        return refuse("has an unusable scheme");
    }
    // Continues with the parser's form of the address, not the typed one, and strips every
    // trailing "/" so that an appended path does not start with two.
    base = address->url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string GameManager::SwitchUrl(const std::string& host) {
    const std::string base = ServerUrl(host);
    return base.empty() ? base : base + kSwitchPath;
}

engine::Routine GameManager::SetShowCSJAD() {
    Log::Info(txtUrl);
    auto request = engine::Platform::Get().Web().Get(txtUrl);
    co_await request;
    // Status 0 means no HTTP answer came at all. An error answer goes on, so that its body is
    // logged before the status check below rejects it.
    if (!request->Succeeded() && request->Status() == 0) {
        Log::Info("GameManager: no switch document (" + request->Error() + "); nothing changed");
        co_return;
    }
    const std::string body(request->Text());
    if (body.size() <= kLoggedBodyBytes) {
        Log::Info("CSJAD-------------------" + body);
    } else {
        Log::Info("CSJAD-------------------" + body.substr(0, kLoggedBodyBytes) + "... (" +
                  std::to_string(body.size()) + " bytes)");
    }
    if (request->Status() >= 400) {
        Log::Warning("GameManager: the switch server answered " + std::to_string(request->Status()) +
                     "; nothing changed");
        co_return;
    }
    ApplySwitchDocument(body);
}

namespace {

// The entry of this project in a switch document, or nullptr when the document is not a
// list of entries or has none for it (each case logged).
const nlohmann::json* ProjectEntry(const nlohmann::json& document, const std::string& projectID) {
    // Text that is not valid JSON arrives here as a discarded value, because the caller parses
    // without exceptions.
    if (document.is_discarded() || !document.is_array()) {
        Log::Warning("GameManager: the switch document is not a list of entries; nothing changed");
        return nullptr;
    }
    // Points into the caller's document, which must outlive its use.
    const nlohmann::json* entry = nullptr;
    // The loop goes on after a match, so one bad item anywhere rejects the whole list; among
    // entries with the same id the first wins.
    for (const auto& item : document) {
        if (!item.is_object()) {
            Log::Warning("GameManager: the switch document holds something that is not an entry; nothing changed");
            return nullptr;
        }
        if (entry == nullptr && MemberText(item, "ProjectID") == projectID) entry = &item;
    }
    if (entry == nullptr) Log::Info("GameManager: the switch document has no entry for \"" + projectID + "\"");
    return entry;
}

// One network's priority as an entry sets it.
struct Placement {
    PluginManagerAD::AdsType type;
    int priority;
    // Decides only whether the priority is logged; both kinds are applied.
    bool given; // by the entry; otherwise the highest one left free
    const char* logName;
};

// Every network's priority, read before anything is set, so a bad member changes nothing
// (nullopt, logged).
std::optional<std::vector<Placement>> ReadPlacements(const nlohmann::json& entry) {
    const std::array<std::pair<const char*, PluginManagerAD::AdsType>, 3> members{{
        {"Admob", PluginManagerAD::AdsType::Admob},
        {"Csj", PluginManagerAD::AdsType::CSJ},
        {"Vungle", PluginManagerAD::AdsType::Vungle},
    }};
    const char* logNames[] = {"----------------Admob", "----------------CSJ", "----------------Vungle"};
    // Numbers not yet taken, highest first. PluginManagerAD tries 1 first, so a network without a
    // number goes towards the back. With Admob "1" and the other two empty, 1 is struck out, Csj
    // gets 3 and Vungle gets 2.
    std::vector<int> free{3, 2, 1};
    std::vector<Placement> plan;
    for (size_t i = 0; i < members.size(); ++i) {
        const auto text = MemberText(entry, members[i].first);
        if (!text) {
            Log::Warning(std::string("GameManager: \"") + members[i].first + "\" is not a text; nothing changed");
            return std::nullopt;
        }
        if (text->empty()) {
            if (free.empty()) continue;
            plan.push_back({members[i].second, free.front(), false, logNames[i]});
            free.erase(free.begin());
            continue;
        }
        // Only a truly empty text gets a default; one of blanks fails here and rejects the entry.
        const auto priority = WholeNumber(*text);
        if (!priority) {
            Log::Warning(std::string("GameManager: \"") + members[i].first + "\" is not a whole number (\"" + *text +
                         "\"); nothing changed");
            return std::nullopt;
        }
        plan.push_back({members[i].second, *priority, true, logNames[i]});
        std::erase(free, *priority);
    }
    return plan;
}

} // namespace

bool GameManager::ApplySwitchDocument(const std::string& body) {
    if (body.empty()) {
        Log::Info("GameManager: the switch document is empty; nothing changed");
        return false;
    }
    // Turns away plain text or an HTML page before parsing. A single object passes this test but
    // is refused by ProjectEntry, which wants a list.
    if (body.front() != '{' && body.front() != '[') {
        Log::Warning("GameManager: the switch document is not JSON; nothing changed");
        return false;
    }
    const nlohmann::json document = nlohmann::json::parse(Trimmed(body), nullptr, false);
    const nlohmann::json* entry = ProjectEntry(document, projectID);
    if (entry == nullptr) return false;

    const auto switchText = MemberText(*entry, "Switch");
    if (!switchText) {
        Log::Warning("GameManager: \"Switch\" is not a text; nothing changed");
        return false;
    }
    // Absent, null and "0" all switch interstitials off; the number 1 counts as "1". The
    // priorities are not read in this case.
    if (*switchText != "1") {
        Log::Info("HideADs------------------");
        isshowCSJ = false;
        return true;
    }
    // Read before isshowCSJ is set, so a bad priority leaves the flag alone too.
    const std::optional<std::vector<Placement>> plan = ReadPlacements(*entry);
    if (!plan) return false;

    Log::Info("ShowADs------------------");
    isshowCSJ = true;
    PluginManagerAD* ads = PluginManagerAD::Instance();
    if (ads == nullptr) Log::Warning("GameManager: no PluginManagerAD to take the priorities");
    for (const Placement& p : *plan) {
        // Each call replaces whatever held that number. From the starting order Admob 1, CSJ 2,
        // Vungle 3, a plan of 1, 3, 2 ends as Admob 1, Vungle 2, CSJ 3.
        if (ads != nullptr) ads->SetPriority(p.type, p.priority);
        if (p.given) Log::Info(std::to_string(p.priority) + p.logName);
    }
    return true;
}
