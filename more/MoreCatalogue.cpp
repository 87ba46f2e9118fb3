#include "more/MoreCatalogue.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

using engine::Log;

namespace {

// A member read as text: strings as they are, numbers written out; anything else reads as absent.
std::string MemberText(const nlohmann::json& entry, const char* name) {
    const auto it = entry.find(name);
    if (it == entry.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Lets ids be written as JSON numbers: 12 becomes "12" and passes IsSafeId, while 1.5 becomes
    // "1.5" and fails on the dot.
    if (it->is_number()) return it->dump();
    return {};
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Ids logged as they came, but never whole and never with control bytes.
std::string Printable(std::string_view id) {
    std::string out;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // replaced like control bytes.
    for (char c : id.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (id.size() > 40) out += "...";
    return out;
}

// At most kMaxInfoBytes, cut before a character, not inside one.
std::string Capped(std::string text) {
    if (text.size() <= MoreCatalogue::kMaxInfoBytes) return text;
    std::size_t end = MoreCatalogue::kMaxInfoBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

} // namespace

engine::PngLimits MoreCatalogue::PictureLimits(bool logo) {
    engine::PngLimits limits;
    limits.maxSide = logo ? 512 : 1920;
    limits.maxPixels = logo ? std::size_t{512} * 512 : std::size_t{1920} * 1080;
    limits.maxFileBytes = logo ? std::size_t{512} << 10 : std::size_t{2} << 20;
    return limits;
}

bool MoreCatalogue::IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) return false;
    }
    return true;
}

std::filesystem::path MoreCatalogue::PicturePath(const std::filesystem::path& folder, std::string_view kind,
                                                 std::string_view mainID) {
    // Joined as strings because kind starts with a slash: the path operator / would treat it as
    // rooted and drop the folder.
    return std::filesystem::path(folder.string() + std::string(kind) + "/" + std::string(mainID) + ".png");
}

std::optional<MoreCatalogue> MoreCatalogue::Read(std::string_view text) {
    if (text.size() > kMaxTextBytes) {
        Log::Warning("moreInfo: the catalogue is " + std::to_string(text.size()) + " bytes, larger than the " +
                     std::to_string(kMaxTextBytes) + " allowed; it is ignored");
        return std::nullopt;
    }
    const std::string_view body = Trimmed(text);
    if (body.empty() || (body.front() != '{' && body.front() != '[')) {
        Log::Warning("moreInfo: the catalogue is not JSON; it is ignored");
        return std::nullopt;
    }
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        Log::Warning("moreInfo: the catalogue is not a JSON list of games; it is ignored");
        return std::nullopt;
    }
    MoreCatalogue catalogue;
    if (!document.empty() && document.front().is_object()) catalogue.Version = MemberText(document.front(), "Version");
    std::size_t index = 0;
    for (const nlohmann::json& item : document) {
        ++index;
        if (catalogue.entries.size() == kMaxEntries) {
            Log::Warning("moreInfo: the catalogue lists " + std::to_string(document.size()) + " games; only the first " +
                         std::to_string(kMaxEntries) + " usable ones are kept");
            break;
        }
        if (!item.is_object()) {
            Log::Warning("moreInfo: catalogue entry " + std::to_string(index) + " is not an object; skipped");
            continue;
        }
        MoreEntry entry{MemberText(item, "mainID"), Capped(MemberText(item, "ChineseInfo")),
                        Capped(MemberText(item, "EnglishInfo")), MemberText(item, "DownLoadPath")};
        if (!IsSafeId(entry.mainID)) {
            Log::Warning("moreInfo: catalogue entry " + std::to_string(index) + " has the unusable id \"" +
                         Printable(entry.mainID) + "\"; skipped");
            continue;
        }
        catalogue.entries.push_back(std::move(entry));
    }
    return catalogue;
}
