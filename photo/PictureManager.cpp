/*
 * Keeps photos as PNG files named by the second they were saved, and lists, reads and deletes them
 * by scanning the folders afresh, with no index in memory. A save picks a free stamp, notes the
 * file in onItsWay, queues the write and asks for permission. The write result and the permission
 * answer may come in either order; GoOn waits for both before it tells the gallery. Reads come in
 * two forms: ReadPictures decodes before it returns, while the "Later" methods go through the PNG
 * reader and a callback.
 */
#include "photo/PictureManager.h"

#include "ads/native/AndroidHelper.h"
#include "ads/native/PluginManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/LossReport.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"
#include "frame/UIManager.h"
#include "pages/UI_TipPage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

using engine::Log;
namespace fs = std::filesystem;

namespace {

// Four digits for the year and two each for month, day, hour, minute and second, as StampOf builds
// them.
constexpr int kStampDigits = 14;
// A save never looks further than this for a free stamp (a day of seconds).
constexpr int kMostStampTries = 86400;

// Empty when no engine is running, so callers must test the path before they build on it.
fs::path DataFolder() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    return current != nullptr ? current->Get<engine::Platform>().Paths().persistent : fs::path();
}

// A stored file once read: no texture (logged) when it did not decode.
PictureManager::Picture Made(const fs::path& file, std::optional<engine::Image> image, const std::string& why) {
    if (!image) {
        Log::Warning("PictureManager: \"" + file.string() + "\" cannot be read as a picture (" + why + "); left out");
        // The path goes back even without a texture, so a caller counting arrivals can still tick
        // this file off.
        return {nullptr, file};
    }
    auto texture = engine::Texture::FromImage(file.filename().string(), std::move(*image));
    if (texture) texture->HoldPixelsInRenderer(); // shown; its file is what is saved or shared
    return {std::move(texture), file};
}

std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // Comparing sizes first spares reading a file that cannot match. A size that cannot be read
    // counts as different.
    if (fs::file_size(file, error) != bytes.size() || error) return false;
    return ReadAll(file) == bytes;
}

// The stamp-named PNGs directly in folder; with `all`, also in its subfolders,
// where every other PNG is reported.
void Collect(const fs::path& folder, bool all, std::vector<PictureManager::Entry>& out) {
    // The error_code overloads keep a missing or unreadable folder from throwing; the listing just
    // ends early or stays empty.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    const auto take = [&](const fs::directory_entry& entry) {
        // The extension must match exactly, so a file ending in ".PNG" is passed over without a
        // warning.
        if (!entry.is_regular_file(error) || entry.path().extension() != ".png") return;
        if (auto stamp = PictureManager::StampOfName(entry.path())) {
            out.push_back({*stamp, entry.path()});
        } else if (all) {
            Log::Warning("PictureManager: \"" + entry.path().string() + "\" is not named by a picture stamp; left out");
        }
    };
    if (all) {
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            take(*it);
        }
    } else {
        for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
            take(*it);
        }
    }
}

std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, {0, 0});
}

// The storage tip page under "Canvas", handing the child's "next" to the permission request.
bool ShowStorageTip(std::function<void()> onAskPermission) {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    engine::SceneObject* canvas = current != nullptr ? current->FindObject("Canvas") : nullptr;
    UI_TipPage* tip = UIManager::Instance().OpenPage<UI_TipPage>(&UIManager::ShowTipPage, canvas);
    // False tells the caller that no tip page opened, and the callback is then dropped.
    if (tip == nullptr) return false;
    tip->onAskPermission = std::move(onAskPermission);
    return true;
}

} // namespace

// Without a data folder PicturePath is just the folder name, with no parent; Save tests for that
// empty parent before it writes.
PictureManager::PictureManager() : PicturePath(DataFolder() / kFolderName) {
    std::error_code error;
    if (DataFolder().empty()) {
        Log::Warning("PictureManager: there is no data folder, so photos cannot be kept");
        return;
    }
    fs::create_directories(PicturePath, error);
    if (error) Log::Warning("PictureManager: cannot create " + PicturePath.string() + ": " + error.message());
}

// Packs the time into one decimal number: year 2024, month 3, day 5 at 14:07:09 gives
// 20240305140709. A later time gives a larger number, which the sort in List relies on. The cast
// on the year makes the whole sum 64-bit; the result would not fit a 32-bit int.
std::int64_t PictureManager::StampOf(const engine::DateTime& t) {
    return ((((static_cast<std::int64_t>(t.year) * 100 + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) *
               100 +
           t.second;
}

std::optional<std::int64_t> PictureManager::StampOfName(const fs::path& file) {
    if (file.extension() != ".png") return std::nullopt;
    const std::string stem = file.stem().string();
    // Exactly 14 digits, so the stoll below can neither throw nor overflow. The digits are not
    // checked as a calendar date.
    if (stem.size() != kStampDigits || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoll(stem);
}

fs::path PictureManager::FolderFor(SaveType type) const {
    return type == SaveType::SaveToAlbum ? PicturePath.parent_path() : PicturePath;
}

// Looks in both save folders, so one stamp is not used for an album photo and a kept one alike.
// onItsWay is checked too, because a queued file may not be on disk yet.
bool PictureManager::StampTaken(std::int64_t stamp) const {
    const std::string name = std::to_string(stamp) + ".png";
    std::error_code error;
    for (const fs::path& file : {PicturePath / name, PicturePath.parent_path() / name}) {
        if (onItsWay.count(file) != 0 || fs::exists(file, error)) return true;
    }
    return false;
}

fs::path PictureManager::Save(const engine::Texture& texture, SaveType type, Stored stored) {
    // Each early failure ends here: it is logged, reported as a loss, and told to `stored` before
    // Save returns an empty path.
    const auto notKept = [&stored](const std::string& why) {
        Log::Error("PictureManager: " + why + "; the photo is not kept");
        engine::LossReport::Lost("a photo (" + why + ")");
        if (stored) stored(false);
        return fs::path();
    };
    if (PicturePath.parent_path().empty()) return notKept("no data folder");
    if (!texture.Pixels().IsValid()) return notKept("the photo has no valid pixels");
    // Two saves in one second would share a name: the later one takes the next free second.
    engine::DateTime when = engine::Time::Now();
    // If the photo of 14:07:09 exists, the next save in that second becomes 14:07:10. The count
    // reaches kMostStampTries only when every second tried was taken, which the next check turns
    // into a failure.
    int tries = 0;
    while (StampTaken(StampOf(when)) && ++tries < kMostStampTries) when = when.AddSeconds(1);
    if (tries == kMostStampTries) return notKept("no free picture name near " + when.ToString());
    const fs::path folder = FolderFor(type);
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / (std::to_string(StampOf(when)) + ".png");
    // Must come before the write is queued: OnWritten looks the file up here and does nothing more
    // for one it cannot find. The entry also reserves the name against the next save.
    onItsWay[file] = {};
    // A copy: the texture stays the caller's, and may change or go before the worker is done.
    // The writer logs a failure and counts the loss; `stored` hears of it.
    engine::FileWriter::Get().WritePng(file, texture.Pixels(), kPhotoPng,
                                       [file, stored = std::move(stored)](bool written) {
                                           PictureManager::Instance().OnWritten(file, written, stored);
                                       });

    PluginManager* plugin = PluginManager::Instance();
    if (plugin == nullptr) {
        Log::Warning("PictureManager: no plug-in manager, so the photo stays out of the gallery");
        return file;
    }
    // Set only when empty, so a tip already installed is kept.
    if (!plugin->showStorageTip) plugin->showStorageTip = ShowStorageTip;
    // One answer serves every photo waiting for one: two saves before the
    // first answer share the plug-in's one reply slot.
    plugin->OnPermissionAction = [](bool granted) { PictureManager::Instance().OnPermission(granted); };
    // Asked last, so that the tip and the reply handler are in place when the answer comes.
    plugin->RequestPermission();
    // The path says where the photo is going, not that it is there yet; `stored` brings the
    // outcome of the write.
    return file;
}

void PictureManager::OnWritten(const fs::path& file, bool written, const Stored& stored) {
    // The caller hears the result first, whatever the gallery permission turns out to be.
    if (stored) stored(written);
    auto it = onItsWay.find(file);
    if (it == onItsWay.end()) return;
    if (!written) {
        onItsWay.erase(it); // the writer said why; there is nothing for the gallery
        return;
    }
    Log::Info("PictureManager: saved " + file.string());
    it->second.written = true;
    GoOn(file);
}

void PictureManager::OnPermission(bool granted) {
    // Collected first and handled after the loop, because GoOn erases from onItsWay and would
    // invalidate the iterator in use.
    std::vector<fs::path> answered;
    for (auto& [file, way] : onItsWay) {
        // A photo keeps its first answer; a later one applies only to photos still waiting.
        if (way.answered) continue;
        way.answered = true;
        way.granted = granted;
        answered.push_back(file);
    }
    // A refusal is said even with no photo on its way; a grant then has nothing left to show.
    if (!granted) Log::Info("ImageSaveFailed");
    for (const fs::path& file : answered) GoOn(file);
}

// Called after the write and after the answer. Whichever comes first finds the other flag unset
// and returns; the second call finishes the photo.
void PictureManager::GoOn(const fs::path& file) {
    auto it = onItsWay.find(file);
    if (it == onItsWay.end() || !it->second.written || !it->second.answered) return;
    // Copied out because the erase below destroys the entry.
    const bool granted = it->second.granted;
    onItsWay.erase(it);
    if (!granted) return; // the file stays where it was written
    AndroidHelper::CallInternal("refreshDCIM", {file.string()});
    Log::Info("ImageSaveSucced");
}

std::vector<PictureManager::Entry> PictureManager::List() const {
    std::vector<Entry> entries;
    Collect(PicturePath, true, entries);
    // Not recursive: PicturePath lies inside this folder, and its photos would otherwise be listed
    // twice.
    Collect(PicturePath.parent_path(), false, entries);
    // Newest first, so index 0 is the latest photo. Equal stamps keep the order they were
    // collected in, PicturePath before its parent.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.stamp > b.stamp; });
    return entries;
}

// Decodes every listed file before returning, so the caller waits for all of them. Files that fail
// are left out, so an index here can differ from one in List.
std::vector<PictureManager::Picture> PictureManager::ReadPictures() {
    std::vector<Picture> pictures;
    for (const Entry& entry : List()) {
        std::string why;
        std::optional<engine::Image> image = engine::ReadPngFile(entry.path, why);
        Picture picture = Made(entry.path, std::move(image), why);
        if (picture.texture) pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::size_t PictureManager::ReadPicturesLater(std::weak_ptr<const void> owner, std::function<void(Picture)> arrived,
                                              int maxHeight) {
    const std::vector<Entry> entries = List();
    // One shared copy of the callback serves all the reads, so any state it carries is common to
    // them.
    auto hand = std::make_shared<std::function<void(Picture)>>(std::move(arrived));
    for (const Entry& entry : entries) {
        ReadPictureLater(entry.path, owner, [hand](Picture picture) { (*hand)(std::move(picture)); }, maxHeight);
    }
    // Counts the reads asked for, including files that later fail to decode. PhotoPageUI counts
    // down from this number as pictures arrive, with or without a texture.
    return entries.size();
}

void PictureManager::ReadPictureLater(const fs::path& file, std::weak_ptr<const void> owner,
                                      std::function<void(Picture)> arrived, int maxHeight) {
    // The owner is held weakly, so a queued read does not keep it alive. The file is copied into
    // the callback, which may run after the caller's path has gone.
    engine::PngReader::Get().Read(
        file, std::move(owner),
        [arrived = std::move(arrived), file](std::optional<engine::Image> image, const std::string& why) {
            arrived(Made(file, std::move(image), why));
        },
        maxHeight);
}

// The size arguments have no effect; the textures are those ReadPictures made.
std::vector<std::shared_ptr<engine::Texture>> PictureManager::GetAllTetures(int, int) {
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (Picture& picture : ReadPictures()) textures.push_back(std::move(picture.texture));
    return textures;
}

std::vector<std::shared_ptr<engine::Sprite>> PictureManager::GetAllSprites(int width, int height) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& texture : GetAllTetures(width, height)) sprites.push_back(WholeSprite(texture));
    return sprites;
}

std::shared_ptr<engine::Texture> PictureManager::GetLastestTexture(int, int) {
    // Reads the whole album to return one photo. A newest file that does not decode is skipped,
    // and the next newest is returned.
    std::vector<Picture> pictures = ReadPictures();
    return pictures.empty() ? nullptr : pictures.front().texture;
}

std::shared_ptr<engine::Sprite> PictureManager::GetLastestSprite(int width, int height) {
    return WholeSprite(GetLastestTexture(width, height));
}

void PictureManager::DeletePic(int index) {
    // Uses ReadPictures rather than List so that the index means the same photo as in
    // GetAllTetures, where undecodable files are not counted.
    std::vector<Picture> pictures = ReadPictures();
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) {
        Log::Warning("PictureManager: there is no picture " + std::to_string(index) + " to delete");
        return;
    }
    DeletePicture(pictures[static_cast<std::size_t>(index)].path);
}

bool PictureManager::DeletePicture(const fs::path& file) {
    const std::vector<Entry> entries = List();
    // Only a path that List would give now can be deleted. The comparison is by path, so the same
    // file spelled another way is refused.
    const bool stored = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == file; });
    if (!stored) {
        Log::Warning("PictureManager: \"" + file.string() + "\" is not a stored picture; nothing deleted");
        return false;
    }
    std::error_code error;
    // remove returns false without an error when the file has already gone, and that is reported
    // as a failure too.
    if (!fs::remove(file, error) || error) {
        Log::Warning("PictureManager: cannot delete \"" + file.string() + "\": " + error.message());
        return false;
    }
    Log::Info("PictureManager: deleted " + file.string());
    return true;
}

std::optional<fs::path> PictureManager::saveImageToAlbum(const std::string& dir, const std::vector<std::uint8_t>& data) {
    const std::string root = AndroidHelper::CallInternal("getSdCardPath");
    if (data.empty() || root.empty()) return std::nullopt;
    // The folder stays under the shared-storage root, whatever dir says.
    const fs::path relative = fs::path(dir).lexically_normal();
    // Normalising leaves any ".." it cannot resolve at the front, so testing the first element is
    // enough: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b" and is refused. An
    // empty dir means the root itself.
    if (relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) {
        Log::Warning("PictureManager: \"" + dir + "\" is not a folder under the shared storage");
        return std::nullopt;
    }
    const fs::path folder = fs::path(root) / relative;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Warning("PictureManager: cannot create " + folder.string() + ": " + error.message());
        return std::nullopt;
    }
    // Never over a different picture: "1.png", else the next free number.
    fs::path file = folder / kGalleryFileName;
    // Stops at a free name or at a file that already holds these bytes. If "1.png" is another
    // picture and "2.png" is this one, "2.png" is chosen and written again, so saving twice makes
    // no second copy.
    for (int n = 2; fs::exists(file, error) && !SameBytes(file, data); ++n) file = folder / (std::to_string(n) + ".png");
    if (!engine::WriteFileAtomically(file, data)) return std::nullopt;
    AndroidHelper::CallInternal("refreshDCIM", {file.string()});
    return file;
}
