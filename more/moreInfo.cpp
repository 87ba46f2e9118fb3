/*
 * Brings the catalogue over in one chain: OnFirstEnabled prepares the paths and addresses, GetTxt
 * fetches the text and decides whether the local copy still serves, DownloadPicture runs once for
 * each logo and each background, and PictureStored counts the arrivals. The routines share
 * jsonStr, VersionStr, totalTexNum and the two counters, so GetTxt fills the first three before it
 * starts a picture. The catalogue text is written after the last picture and the version key after
 * the text, so a broken run leaves the old version on record. ReadStored is static and relies on
 * the file name that OnFirstEnabled sets.
 */
#include "more/moreInfo.h"

#include "ads/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "frame/base/SalonConfig.h"

#include <fstream>
#include <sstream>

using engine::Log;

namespace {

constexpr const char* kCataloguePath = "/more/MoreGame/test2.php?platform=";
constexpr const char* kPictureFolder = "/more/MoreGame";
// A body is logged in full up to this size; a huge one only in part.
constexpr std::size_t kLoggedBodyBytes = 4096;

// None means that the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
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
    // A duplicate also ends here, and it must not clear the reference to the first downloader.
    if (instance.Get() == this) instance = nullptr;
}

void moreInfo::OnFirstEnabled() {
    // A duplicate still waiting for its removal must not start a second download.
    if (instance.Get() != this) return;
    folder = engine::Platform::Get().Paths().persistent;
    // Only the server folders get the suffix, as in "/MoreImage/logo_googleplay"; the local
    // folders savelogoPath and savebgPath stay without it.
    logopath += std::string("_") + kPlatform;
    bgpath += std::string("_") + kPlatform;
    // Set ahead of the early returns below, because ReadStored needs the final name even when
    // nothing is downloaded.
    localTxTpath = std::string("/more_") + kPlatform + ".txt";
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
        // A folder that already exists is no error, so this can run at every start.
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
    std::optional<std::string> body = ReadFile(folder.string() + localTxTpath);
    if (!body) return std::nullopt;
    std::optional<MoreCatalogue> catalogue = MoreCatalogue::Read(*body);
    if (!catalogue || catalogue->entries.empty()) return std::nullopt;
    // One missing logo or background rejects the whole catalogue, so a caller gets a complete set
    // or none.
    for (const MoreEntry& entry : catalogue->entries) {
        for (const char* kind : {savelogoPath, savebgPath}) {
            const std::filesystem::path picture = MoreCatalogue::PicturePath(folder, kind, entry.mainID);
            std::error_code error;
            if (!std::filesystem::is_regular_file(picture, error)) {
                Log::Warning("moreInfo: the stored catalogue misses " + picture.string() + ", so it is not used");
                return std::nullopt;
            }
        }
    }
    // Written only on success; on every return of none the caller's text stays as it was.
    if (text != nullptr) *text = std::move(*body);
    return catalogue;
}

engine::Routine moreInfo::GetTxt() {
    Log::Info(txtUrl);
    auto request = engine::Platform::Get().Web().Get(txtUrl);
    co_await request;
    // Kept and logged before the success check, so the body of a failed answer shows in the log
    // too.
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
    // Must be set before the pictures start, since PictureStored compares both counters with it.
    totalTexNum = static_cast<int>(catalogue->entries.size());
    VersionStr = catalogue->Version;
    const std::string stored = engine::Platform::Get().Store().GetString(kVersionKey);
    // The same version counts as current only while its files are all there.
    if (VersionStr == stored && ReadStored(folder)) {
        isFinishUpdate = true;
        co_return;
    }
    // The old copy stays in use until the new one is whole: its pictures are replaced only by good ones.
    for (const MoreEntry& entry : catalogue->entries) {
        // Five entries start ten routines, which may finish in any order; each counter then has to
        // reach five.
        StartRoutine(DownloadPicture(entry.mainID, true));
        StartRoutine(DownloadPicture(entry.mainID, false));
    }
}

// mainID is taken by value because the routine still needs it after co_await, when the catalogue
// in GetTxt may be gone.
engine::Routine moreInfo::DownloadPicture(std::string mainID, bool logo) {
    const std::string url = TexUrl + (logo ? logopath : bgpath) + "/" + mainID + ".png";
    auto request = engine::Platform::Get().Web().Get(url);
    co_await request;
    if (!request->Succeeded()) co_return; // the web client logged why
    const auto bytes = request->Bytes();
    // The comparison is between texts: 2048 received bytes need the header to read exactly "2048",
    // and any other value drops the picture.
    if (request->Header("CONTENT-LENGTH") != std::to_string(bytes.size())) {
        Log::Warning("moreInfo: " + url + " arrived short; not stored");
        co_return;
    }
    // An error page sent with the right length is still no picture.
    if (!engine::DecodePng(bytes)) {
        Log::Warning("moreInfo: " + url + " is not a PNG picture; not stored");
        co_return;
    }
    const std::filesystem::path path = MoreCatalogue::PicturePath(folder, logo ? savelogoPath : savebgPath, mainID);
    // A failed write returns before the count, so the set stays incomplete and the catalogue is
    // not stored in this run.
    if (!engine::WriteFileAtomically(path, bytes)) co_return;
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
