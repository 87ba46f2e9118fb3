#include "more/moreInfo.h"

#include "ads/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"
#include "base/SalonConfig.h"

#include <fstream>
#include <sstream>

using engine::Log;

namespace {

constexpr const char* kCataloguePath = "/more/MoreGame/test2.php?platform=";
constexpr const char* kPictureFolder = "/more/MoreGame";
// A body is logged in full up to this size; a huge one only in part.
constexpr std::size_t kLoggedBodyBytes = 4096;

// The stored catalogue, unless it is missing or larger than a catalogue may be.
std::optional<std::string> ReadCatalogueFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    if (std::filesystem::file_size(path, error) > MoreCatalogue::kMaxTextBytes || error) {
        Log::Warning("moreInfo: the stored catalogue " + path.string() +
                     " is larger than a catalogue may be; not read");
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A body of 5000 bytes becomes its first 4096 bytes followed by "... (5000 bytes)".
std::string Shortened(std::string_view body) {
    if (body.size() <= kLoggedBodyBytes) return std::string(body);
    return std::string(body.substr(0, kLoggedBodyBytes)) + "... (" + std::to_string(body.size()) + " bytes)";
}

} // namespace

void moreInfo::OnCreated() {
    if (moreInfo* existing = instance.Get(); existing != nullptr && existing != this) {
        Log::Warning("moreInfo: a second downloader was placed; it removes itself");
        // The return keeps the duplicate from taking over instance and from being marked
        // persistent.
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::Engine::Current().MarkPersistent(Object());
}

void moreInfo::OnDestroyed() {
    checksOwner.reset();
    if (instance.Get() == this) instance = nullptr;
}

void moreInfo::OnFirstEnabled() {
    if (instance.Get() != this) return;
    folder = engine::Platform::Get().Paths().persistent;
    logopath += std::string("_") + kPlatform;
    bgpath += std::string("_") + kPlatform;
    localTxTpath = std::string("/more_") + kPlatform + ".txt";
    // Before anything reads the stored copy, even in a run with no catalogue server.
    if (!folder.empty()) CleanStored(folder);
    const std::string& host = SalonConfig::Current().catalogueHost;
    if (host.empty()) return; // no catalogue server: the page shows what is stored or built in
    if (folder.empty()) {
        Log::Warning("moreInfo: no data folder, so the catalogue is not downloaded");
        return;
    }
    const std::string server = GameManager::ServerUrl(host);
    if (server.empty()) return;
    std::error_code error;
    for (const char* kind : {savelogoPath, savebgPath}) {
        std::filesystem::create_directories(folder.string() + kind, error);
        if (error) {
            Log::Warning("moreInfo: cannot make the folder " + folder.string() + kind + ": " + error.message());
            return;
        }
    }
    TexUrl = server + kPictureFolder;
    txtUrl = server + kCataloguePath + kPlatform;
    StartRoutine(GetTxt());
}

std::optional<MoreCatalogue> moreInfo::ReadStored(const std::filesystem::path& folder, std::string* text) {
    if (folder.empty()) return std::nullopt;
    std::optional<std::string> body = ReadCatalogueFile(folder.string() + localTxTpath);
    if (!body) return std::nullopt;
    std::optional<MoreCatalogue> catalogue = MoreCatalogue::Read(*body);
    if (!catalogue || catalogue->entries.empty()) return std::nullopt;
    for (const MoreEntry& entry : catalogue->entries) {
        for (const bool logo : {true, false}) {
            const std::filesystem::path picture =
                MoreCatalogue::PicturePath(folder, logo ? savelogoPath : savebgPath, entry.mainID);
            std::string why;
            if (!engine::PngFileHeaderWithin(picture, MoreCatalogue::PictureLimits(logo), why)) {
                Log::Warning("moreInfo: the stored catalogue cannot use " + picture.string() + " (" + why +
                             "), so it is not used");
                return std::nullopt;
            }
        }
    }
    if (text != nullptr) *text = std::move(*body);
    return catalogue;
}

void moreInfo::CleanStored(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path catalogue = folder.string() + localTxTpath;
    std::vector<std::string> removed; // each "<file>: <why>"
    if (std::filesystem::exists(catalogue, error) &&
        (!std::filesystem::is_regular_file(catalogue, error) ||
         std::filesystem::file_size(catalogue, error) > MoreCatalogue::kMaxTextBytes)) {
        if (std::filesystem::remove_all(catalogue, error) > 0) {
            removed.push_back(catalogue.string() + ": larger than a catalogue may be, or not a file");
        }
    }
    for (const bool logo : {true, false}) {
        const std::filesystem::path pictures = folder.string() + (logo ? savelogoPath : savebgPath);
        if (!std::filesystem::is_directory(pictures, error)) continue;
        for (const auto& file : std::filesystem::directory_iterator(pictures, error)) {
            std::string why;
            if (engine::PngFileHeaderWithin(file.path(), MoreCatalogue::PictureLimits(logo), why)) continue;
            if (std::filesystem::remove_all(file.path(), error) > 0) {
                removed.push_back(file.path().string() + ": " + why);
            }
        }
    }
    if (removed.empty()) return;
    Log::Warning("moreInfo: removed " + std::to_string(removed.size()) +
                 " stored file(s) the more-games page must not read (" + removed.front() +
                 (removed.size() > 1 ? ", ..." : "") + "); the catalogue's pictures are downloaded again");
}

void moreInfo::StoredPictureUnreadable(const std::filesystem::path& picture, const std::string& why) {
    std::error_code error;
    std::filesystem::remove(picture, error);
    Log::Warning("moreInfo: the stored picture " + picture.string() + " does not read (" + why +
                 "); removed, to be downloaded again");
    moreInfo* running = instance.Get();
    // A run that found its copy current asks again; one still fetching finds the file gone by itself.
    if (running == nullptr || !running->isFinishUpdate || running->txtUrl.empty()) return;
    running->isFinishUpdate = false;
    running->StartRoutine(running->GetTxt());
}

engine::Routine moreInfo::GetTxt() {
    Log::Info(txtUrl);
    auto request = engine::Platform::Get().Web().Get(txtUrl, MoreCatalogue::kMaxTextBytes);
    co_await request;
    jsonStr = std::string(request->Text());
    Log::Info("-----------------" + Shortened(jsonStr));
    if (!request->Succeeded()) {
        Log::Info("moreInfo: no catalogue (" + request->Error() + "); the stored or built-in one stays");
        co_return;
    }
    std::optional<MoreCatalogue> catalogue = MoreCatalogue::Read(jsonStr);
    if (!catalogue) co_return;
    if (catalogue->entries.empty()) {
        Log::Warning("moreInfo: the catalogue lists no usable game; the stored or built-in one stays");
        co_return;
    }
    totalTexNum = static_cast<int>(catalogue->entries.size());
    logoTexNum = bgTexNum = 0; // a second fetch in one run counts its own pictures
    VersionStr = catalogue->Version;
    const std::string stored = engine::Platform::Get().Store().GetString(kVersionKey);
    // The same version counts as current only while its files are all there.
    if (VersionStr == stored && ReadStored(folder)) {
        isFinishUpdate = true;
        co_return;
    }
    // The old copy stays in use until the new one is whole: its pictures are replaced only by good ones.
    for (const MoreEntry& entry : catalogue->entries) {
        StartRoutine(DownloadPicture(entry.mainID, true));
        StartRoutine(DownloadPicture(entry.mainID, false));
    }
}

engine::Routine moreInfo::DownloadPicture(std::string mainID, bool logo) {
    const std::string url = TexUrl + (logo ? logopath : bgpath) + "/" + mainID + ".png";
    const engine::PngLimits limits = MoreCatalogue::PictureLimits(logo);
    auto request = engine::Platform::Get().Web().Get(url, limits.maxFileBytes);
    co_await request;
    if (!request->Succeeded()) co_return; // the web client logged why
    const auto bytes = request->Bytes();
    // The announced length is that of the body as sent: a compressed body arrives longer.
    const std::string_view encoding = request->Header("Content-Encoding");
    if ((encoding.empty() || encoding == "identity") &&
        request->Header("CONTENT-LENGTH") != std::to_string(bytes.size())) {
        Log::Warning("moreInfo: " + url + " arrived short; not stored");
        co_return;
    }
    std::string why;
    if (!engine::PngHeaderWithin(bytes, limits, why)) {
        Log::Warning("moreInfo: " + url + " is refused: " + why + "; not stored");
        co_return;
    }
    // An error page sent with the right length is still no picture: decoded off
    // the frame, so that a whole catalogue arriving at once costs the frames nothing.
    auto checked = std::make_shared<std::optional<std::string>>(); // why it failed; empty when it decoded
    engine::PngReader::Get().Decode(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()), checksOwner,
        [checked](std::optional<engine::Image> image, const std::string& failure) {
            *checked = image ? std::string() : failure;
        },
        0, limits);
    // A plain pointer in the condition: the frame keeps `checked`, and a lambda
    // holding a shared_ptr in a co_await expression is destroyed twice by GCC 12.
    const std::optional<std::string>* answer = checked.get();
    co_await engine::Until([answer] { return answer->has_value(); });
    if (!(*checked)->empty()) {
        Log::Warning("moreInfo: " + url + " is not a PNG picture (" + **checked + "); not stored");
        co_return;
    }
    const std::filesystem::path path = MoreCatalogue::PicturePath(folder, logo ? savelogoPath : savebgPath, mainID);
    if (!engine::WriteFileAtomically(path, request->Bytes())) co_return;
    PictureStored(logo);
}

// With three entries, three logos and two backgrounds still return early; the third background
// completes the set. A picture that failed was not counted, so the steps after the check are then
// not reached.
void moreInfo::PictureStored(bool logo) {
    (logo ? logoTexNum : bgTexNum) += 1;
    // Whichever kind arrives last completes the set.
    if (logoTexNum != totalTexNum || bgTexNum != totalTexNum) return;
    Log::Info("DownLoadFinfished------------");
    const auto* text = reinterpret_cast<const std::uint8_t*>(jsonStr.data());
    // The text goes first: if this write fails, the version key keeps its old value and does not
    // claim a catalogue that is not on disk.
    if (!engine::WriteFileAtomically(folder.string() + localTxTpath, std::span(text, jsonStr.size()))) return;
    engine::Platform::Get().Store().SetString(kVersionKey, VersionStr);
    isFinishUpdate = true;
}
