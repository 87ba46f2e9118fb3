#include "more/HouseAdverts.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "localization/LanguageManager.h"
#include "more/MoreCatalogue.h"
#include "more/moreInfo.h"
#include "pages/GateLink.h"
#include "pages/OpenWebPage.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kBuiltInCatalogue = "MoreImage/more_googleplay";

ResourceStore*& ConfiguredStore() {
    static ResourceStore* store = nullptr;
    return store;
}

std::size_t& Turn() {
    static std::size_t turn = 0;
    return turn;
}

ResourceStore& Store() {
    if (ResourceStore* store = ConfiguredStore()) return *store;
    return BuiltInResources::Store();
}

// The game's picture: its background, else its logo, from where the catalogue came.
std::shared_ptr<Sprite> PictureOf(const MoreEntry& entry, bool stored) {
    for (std::string_view kind : {"bg", "logo"}) {
        if (!stored) {
            if (auto sprite = Store().LoadSprite("MoreImage/" + std::string(kind) + "/" + entry.mainID)) return sprite;
            continue;
        }
        const auto path = MoreCatalogue::PicturePath(Platform::Get().Paths().persistent,
                                                     "/MoreImage/" + std::string(kind), entry.mainID);
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Downloaded pictures are outside input: read within the catalogue's own limits.
        if (std::optional<Image> image = DecodePng(bytes, MoreCatalogue::PictureLimits(kind == "logo"))) {
            return Sprite::FromTexture(Texture::FromImage("house_" + entry.mainID, std::move(*image)));
        }
        Log::Warning("HouseAdverts: the picture " + path.string() + " cannot be read");
    }
    return nullptr;
}

// "Sunny Pet Bubbles: wash, dry and brush…" names the game before its colon.
std::pair<std::string, std::string> NameAndLine(const std::string& info) {
    for (std::string_view colon : {"：", ":"}) {
        const auto at = info.find(colon);
        if (at == std::string::npos) continue;
        std::string line = info.substr(at + colon.size());
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
        return {info.substr(0, at), line};
    }
    return {info, ""};
}

} // namespace

namespace HouseAdverts {

void Configure(ResourceStore* store) {
    ConfiguredStore() = store;
    Turn() = 0;
}

std::optional<HouseAdvert> Next() {
    std::optional<MoreCatalogue> catalogue = moreInfo::ReadStored(Platform::Get().Paths().persistent);
    const bool stored = catalogue.has_value();
    if (!stored) catalogue = MoreCatalogue::Read(Store().LoadText(kBuiltInCatalogue).value_or(""));
    if (!catalogue || catalogue->entries.empty()) return std::nullopt;

    // One game after another, so a child does not see the same one every time.
    const MoreEntry& entry = catalogue->entries[Turn()++ % catalogue->entries.size()];
    const std::string language = LanguageManager::Instance().GetLanguageName();
    const bool chinese = language == "ChineseSimplified" || language == "ChineseTraditional";
    auto [name, line] = NameAndLine(chinese && !entry.ChineseInfo.empty() ? entry.ChineseInfo : entry.EnglishInfo);

    HouseAdvert advert;
    advert.name = name.empty() ? entry.mainID : name;
    advert.line = line;
    advert.picture = PictureOf(entry, stored);
    const std::string url = OpenWebPage::StorePageUrl(entry.DownLoadPath);
    advert.onTap = [url](SceneObject& page) {
        LeaveThroughGate([url] { OpenWebPage::instance().OpenPage(url); }, "HouseAdverts", &page);
    };
    return advert;
}

} // namespace HouseAdverts
