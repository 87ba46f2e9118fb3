#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "photo/PictureManager.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// The album: a scrolling strip of thumbnails of the stored photos, newest
// first, a big view of one photo with delete and share, and quit. A
// thumbnail's name is its position in TexList, which keeps the order of the
// files it was read from; delete removes exactly the file the photo came from.
// The page opens at once and the photos fill the strip as they are decoded
// (off the frame), one a frame, so that no frame pays for the first draw of
// several; a page that goes first takes its reads with it. The strip holds
// each stored photo at the size it is shown (a thumbnail costs its own pixels,
// not the photo's); the big view shows the thumbnail at once and the photo,
// read again at its own size, a few frames later, and lets it go on closing.
class PhotoPageUI : public engine::Component {
public:
    static constexpr const char* kThumbTemplate = "PhotoThumb";

    engine::Ref<engine::SceneObject> ContentTrans; // "Rect/Content", the strip
    engine::Ref<engine::SceneObject> bigPage;      // "bigPage", the big view
    std::vector<std::shared_ptr<engine::Texture>> AllTex;
    std::vector<std::shared_ptr<engine::Sprite>> AllSprite;
    std::vector<std::shared_ptr<engine::Texture>> TexList; // the photos in display order, at thumbnail size
    std::vector<std::filesystem::path> PathList;           // the file of each, empty for one added in play
    int CTexCount = 0;
    int cChooseTex = 0; // the photo in the big view

    // The strip's shape, in canvas units (set by the template to the screen's layout).
    float columnWidth = 520;  // the strip grows by this much for every two photos
    float stripHeight = 768;
    float thumbHeight = 269;  // a thumbnail's height
    float bigHeight = 538;    // the big view's photo height

    // Puts a new photo at the front of the strip.
    void AddItem(std::shared_ptr<engine::Texture> texture);
    // True when there is a photo to show.
    bool isShowPhotoPage() const { return !TexList.empty(); }
    // True while stored photos are still on their way to the strip (decoding, or decoded and waiting their turn).
    bool IsFilling() const { return waiting > 0; }
    // True while the big view shows a thumbnail and its photo is still being read.
    bool IsBigPhotoComing() const { return bigPhotoComing; }
    // The strip's width for this many photos.
    float StripWidth(int count) const;

    // A thumbnail: its name is its position.
    void ItemBtnClick(engine::SceneObject* button);
    void SharebtnClick(engine::SceneObject* button);
    // Asks first, in pictures: the photo, ✓ to delete it and ✕ to keep it.
    void DeleteBtnClick(engine::SceneObject* button);
    void BackBtnClick(engine::SceneObject* button);
    // Closes the album.
    void QuitBtnClick(engine::SceneObject* button);

protected:
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Deletes the photo the big view shows, when it is still `asked`.
    void DeleteShownPhoto(const std::shared_ptr<engine::Texture>& asked);
    void Arrived(PictureManager::Picture picture);
    engine::SceneObject* AddThumb(const std::shared_ptr<engine::Texture>& texture);
    void SizeStrip();
    // Names each thumbnail by its position, leaving out one on its way out.
    void RenameThumbs(const engine::SceneObject* leaving = nullptr);
    void ShowEmpty();
    // Hides the big view and drops its photo (and a read of it still on its way).
    void CloseBig();
    // Screen pixels of a length in the page's canvas units.
    int PixelsOf(float length) const;

    int waiting = 0;                                 // stored photos asked for that are not on the strip yet
    std::deque<PictureManager::Picture> decoded;     // arrived, waiting for their frame
    std::shared_ptr<const void> readsOwner;          // the page's reads last as long as this
    std::shared_ptr<const void> bigReadOwner;        // the big view's read, as long as it shows that photo
    bool bigPhotoComing = false;
};
