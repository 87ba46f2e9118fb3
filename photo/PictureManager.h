#pragma once

#include "engine/core/Clock.h"
#include "engine/platform/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "base/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What happens to a capture: only returned, or also stored (the value decides where).
enum class SaveType : int {
    NotSave = 0,
    SaveToAlbum = 1,
    SaveToManagePath = 2,
};

// Stores photos as PNG files named by their 14-digit local-time stamp
// ("yyyyMMddHHmmss"), lists them newest first, and adds them to the device
// gallery once the storage permission is granted (after the one-time tip page).
//
// The album is every stamp-named PNG of the picture folder (and its
// subfolders) and of the data folder itself, where the play scenes' photos go.
class PictureManager : public Singleton<PictureManager> {
public:
    static constexpr const char* kFolderName = "GamePicture";
    static constexpr const char* kGalleryFileName = "1.png";
    // How photos are encoded: no row filter and zlib's fastest level. Measured in
    // bench/photo on a game-choice photo: about 12 ms and 173 KB, against 118 ms
    // and 112 KB with adaptive filters at zlib's default; the "up" filter saves
    // 12% of the bytes for 25% more time. The writer's thread encodes, off the
    // frame, but a fast encode still puts the photo on disk and in the gallery soonest.
    static constexpr engine::PngEncodeSettings kPhotoPng{engine::PngEncodeSettings::Filters::None, 1, false};

    // Creates the picture folder when it is missing.
    PictureManager();

    std::filesystem::path PicturePath; // the data folder + "/GamePicture"

    // One stored picture: its stamp and the file it is read from.
    struct Entry {
        std::int64_t stamp = 0;
        std::filesystem::path path;
    };
    // A picture read back: the texture and the file it came from.
    struct Picture {
        std::shared_ptr<engine::Texture> texture;
        std::filesystem::path path;
    };

    // Says whether a saved photo is on the disk (true) or could not be kept.
    using Stored = std::function<void(bool stored)>;
    // Hands a copy of the texture's pixels to the engine's file writer, which
    // encodes them as a PNG and writes it under the next free stamp (never
    // replacing a photo) on its own thread, so the frame waits for neither;
    // asks for the storage permission at once, and adds the photo to the
    // gallery once it is granted and the file is written. The path the photo
    // goes to, or empty (logged) when it cannot be kept. `stored` comes on the
    // main thread once the file is on the disk or has failed (at once when the
    // path is empty); a photo not kept is counted in the loss report.
    std::filesystem::path Save(const engine::Texture& texture, SaveType type, Stored stored = {});

    // Reads the stored pictures off the frame, newest first: each comes to
    // `arrived` on the main thread in a later frame, in that order, with no
    // texture when its file does not decode (logged). Nothing is called once
    // `owner` has expired. With a positive maxHeight, a taller picture comes
    // shrunk to that height (the size it is shown at). The number of pictures on their way.
    std::size_t ReadPicturesLater(std::weak_ptr<const void> owner, std::function<void(Picture)> arrived,
                                  int maxHeight = 0);
    // The same for one file, stored or not.
    void ReadPictureLater(const std::filesystem::path& file, std::weak_ptr<const void> owner,
                          std::function<void(Picture)> arrived, int maxHeight = 0);

    // The stored pictures, newest first; a file that does not decode is left out (logged).
    std::vector<std::shared_ptr<engine::Texture>> GetAllTetures(int width, int height);
    // The same pictures read again, each as a sprite of the whole texture, pivot (0, 0).
    std::vector<std::shared_ptr<engine::Sprite>> GetAllSprites(int width, int height);
    // The newest picture alone; none when there is none.
    std::shared_ptr<engine::Texture> GetLastestTexture(int width, int height);
    std::shared_ptr<engine::Sprite> GetLastestSprite(int width, int height);
    // The pictures that decode, newest first, with their files.
    std::vector<Picture> ReadPictures();
    // The stamp-named files, newest first (nothing is decoded).
    std::vector<Entry> List() const;

    // Deletes the picture at index (from 0) of the newest-first order of the pictures that decode.
    void DeletePic(int index);
    // Deletes one stored picture by its file; false (logged) for a file that is not one of them.
    bool DeletePicture(const std::filesystem::path& file);

    // Writes data as "1.png" in the folder dir under the shared-storage root
    // (the next free number when a different picture is there) and adds it to
    // the gallery. The file written, or none.
    std::optional<std::filesystem::path> saveImageToAlbum(const std::string& dir, const std::vector<std::uint8_t>& data);

    // The stamp of a local time: 14 digits, year to second.
    static std::int64_t StampOf(const engine::DateTime& time);
    // The stamp of a file name, when the name is 14 digits and ".png".
    static std::optional<std::int64_t> StampOfName(const std::filesystem::path& file);

private:
    std::filesystem::path FolderFor(SaveType type) const;
    bool StampTaken(std::int64_t stamp) const;
    void OnWritten(const std::filesystem::path& file, bool written, const Stored& stored);
    void OnPermission(bool granted);
    // A saved photo on its way: both its file and the permission's answer must
    // be in before it goes to the gallery.
    struct OnItsWay {
        bool written = false;
        bool answered = false;
        bool granted = false;
    };
    void GoOn(const std::filesystem::path& file);
    std::map<std::filesystem::path, OnItsWay> onItsWay;
};
