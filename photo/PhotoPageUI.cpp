#include "photo/PhotoPageUI.h"

#include "audio/AudioPlayer.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "pages/UI_ChoicePage.h"
#include "photo/PhotoShare.h"
#include "photo/PhotoView.h"
#include "photo/PictureManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

using namespace engine;

namespace {

std::optional<int> PositionOf(const SceneObject* button) {
    if (button == nullptr) return std::nullopt;
    const std::string& name = button->Name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

} // namespace

float PhotoPageUI::StripWidth(int count) const {
    return columnWidth * static_cast<float>(static_cast<int>(std::floor(count * 0.5)) + 1);
}

void PhotoPageUI::OnFirstEnabled() {
    if (!ContentTrans) ContentTrans = Object().Find("Rect/Content");
    if (!bigPage) bigPage = Object().Find("bigPage");
    if (SceneObject* big = bigPage.Get()) big->SetActive(false);
    // A share button that could do nothing here is not shown at all.
    if (SceneObject* share = Object().Find("bigPage/ShareBtn")) share->SetActive(PhotoShare::CanShare());

    AllTex.clear();
    AllSprite.clear();
    TexList.clear();
    PathList.clear();
    CTexCount = 0;
    SizeStrip();
    // Decoding every photo here would hold this frame for all of them: they come one by one instead.
    readsOwner = std::make_shared<int>(0);
    Ref<PhotoPageUI> page = this;
    waiting = static_cast<int>(PictureManager::Instance().ReadPicturesLater(
        readsOwner,
        [page](PictureManager::Picture picture) {
            if (PhotoPageUI* self = page.Get()) self->decoded.push_back(std::move(picture));
        },
        PixelsOf(thumbHeight)));
    ShowEmpty();
}

void PhotoPageUI::OnFrame() {
    // The frame after a photo joins the strip uploads it and draws it scaled:
    // one a frame keeps that cost from piling up when several come at once.
    while (!decoded.empty()) {
        PictureManager::Picture next = std::move(decoded.front());
        decoded.pop_front();
        const bool shown = next.texture != nullptr;
        Arrived(std::move(next));
        if (shown) return; // one that did not decode costs no frame
    }
}

void PhotoPageUI::OnDestroyed() {
    readsOwner.reset();
    bigReadOwner.reset();
    decoded.clear();
}

int PhotoPageUI::PixelsOf(float length) const {
    const ui::Canvas* canvas = ui::Canvas::Of(Object());
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return std::max(1, static_cast<int>(std::lround(length * scale)));
}

void PhotoPageUI::Arrived(PictureManager::Picture picture) {
    waiting = std::max(0, waiting - 1);
    if (picture.texture) {
        const std::shared_ptr<Texture>& texture = picture.texture;
        AllTex.push_back(texture);
        AllSprite.push_back(Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, {0, 0}));
        TexList.push_back(texture);
        PathList.push_back(picture.path);
        CTexCount += 1;
        SizeStrip();
        AddThumb(texture);
        RenameThumbs();
    }
    ShowEmpty();
}

void PhotoPageUI::SizeStrip() {
    SceneObject* strip = ContentTrans.Get();
    if (strip == nullptr) {
        Log::Warning("PhotoPageUI: the page has no strip \"Rect/Content\"");
        return;
    }
    ui::RectTransform& rect = ui::RectTransform::On(*strip);
    const float width = StripWidth(CTexCount);
    rect.SetSize({width, stripHeight});
    // The strip's pivot is its middle. One narrower than the view stands in the view's middle,
    // where the scroll area keeps a small content; a wider one starts at the view's left edge,
    // with the newest photos.
    const SceneObject* parent = strip->Parent();
    const ui::RectTransform* view = parent != nullptr ? parent->GetComponent<ui::RectTransform>() : nullptr;
    const float viewWidth = view != nullptr ? view->Size().x : width;
    rect.SetAnchoredPosition({std::max(width, viewWidth) / 2, rect.GetAnchoredPosition().y});
}

SceneObject* PhotoPageUI::AddThumb(const std::shared_ptr<Texture>& texture) {
    SceneObject* strip = ContentTrans.Get();
    if (strip == nullptr) return nullptr;
    auto thumbTemplate = ResourecesSearcher::Instance().GetCommonObject(kThumbTemplate);
    if (!thumbTemplate) return nullptr;
    SearcherAssets assets;
    SceneObject* thumb = Instantiate(*thumbTemplate, strip, assets);
    if (thumb == nullptr) return nullptr;
    thumb->SetLocalScale({1, 1, 1});
    thumb->SetActive(true);
    ShowPhoto(thumb->Find("main/main"), texture, PhotoFit::Height, thumbHeight, "PhotoPageUI");
    if (auto* button = thumb->GetComponent<ui::Button>()) {
        Ref<PhotoPageUI> page = this;
        Ref<SceneObject> pressed = thumb;
        button->onClick.Add([page, pressed] {
            PhotoPageUI* self = page.Get();
            SceneObject* object = pressed.Get();
            if (self != nullptr && object != nullptr) self->ItemBtnClick(object);
        });
    } else {
        Log::Warning("PhotoPageUI: the thumbnail template has no button");
    }
    return thumb;
}

void PhotoPageUI::RenameThumbs(const SceneObject* leaving) {
    SceneObject* strip = ContentTrans.Get();
    if (strip == nullptr) return;
    int position = 0;
    for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
        SceneObject* child = strip->Child(i);
        if (child->IsDestroyed() || child == leaving) continue;
        child->SetName(std::to_string(position++));
    }
}

void PhotoPageUI::ShowEmpty() {
    // Not while photos are on their way: an album that fills in never says it is empty first.
    if (SceneObject* empty = Object().Find("empty")) empty->SetActive(TexList.empty() && waiting == 0);
}

void PhotoPageUI::AddItem(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    CTexCount += 1;
    TexList.insert(TexList.begin(), texture);
    PathList.insert(PathList.begin(), std::filesystem::path());
    SizeStrip();
    if (SceneObject* thumb = AddThumb(texture)) thumb->SetAsFirstSibling();
    RenameThumbs();
    ShowEmpty();
}

void PhotoPageUI::ItemBtnClick(SceneObject* button) {
    Log::Info((button != nullptr ? button->Name() : std::string("?")) + "<----------------");
    AudioPlayer::Instance().PlayUIButtonSound();
    const std::optional<int> position = PositionOf(button);
    if (!position || *position < 0 || *position >= static_cast<int>(TexList.size())) {
        Log::Warning("PhotoPageUI: no photo for the thumbnail \"" + (button != nullptr ? button->Name() : "") + "\"");
        return;
    }
    cChooseTex = *position;
    SceneObject* big = bigPage.Get();
    if (big == nullptr) return;
    const auto at = static_cast<std::size_t>(cChooseTex);
    // The thumbnail, enlarged, answers the tap at once; the photo itself follows.
    ShowPhoto(big->Find("main/main"), TexList[at], PhotoFit::Height, bigHeight, "PhotoPageUI");
    big->SetActive(true);
    ui::HoldPresses(*big, UIManager::kPageSettleSeconds);
    bigReadOwner = std::make_shared<int>(0); // a read for the photo shown before is dropped
    bigPhotoComing = !PathList[at].empty();
    if (!bigPhotoComing) return; // one added in play is here at its full size
    Ref<PhotoPageUI> page = this;
    PictureManager::Instance().ReadPictureLater(
        PathList[at], bigReadOwner,
        [page](PictureManager::Picture picture) {
            PhotoPageUI* self = page.Get();
            if (self == nullptr) return;
            self->bigPhotoComing = false;
            SceneObject* shown = self->bigPage.Get();
            if (shown == nullptr || !picture.texture) return; // the thumbnail stays
            ShowPhoto(shown->Find("main/main"), picture.texture, PhotoFit::Height, self->bigHeight, "PhotoPageUI");
        },
        PixelsOf(bigHeight));
}

void PhotoPageUI::CloseBig() {
    bigReadOwner.reset();
    bigPhotoComing = false;
    SceneObject* big = bigPage.Get();
    if (big == nullptr) return;
    if (SceneObject* photo = big->Find("main/main")) ShowPhoto(photo, nullptr, PhotoFit::Height, bigHeight, "PhotoPageUI");
    big->SetActive(false);
}

void PhotoPageUI::DeleteBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (cChooseTex < 0 || cChooseTex >= static_cast<int>(TexList.size())) return;
    // Nothing leaves the disk on one tap: the photo is shown again with ✓ to delete and ✕ to keep.
    const Ref<PhotoPageUI> page = this;
    const std::shared_ptr<Texture> asked = TexList[static_cast<std::size_t>(cChooseTex)];
    AskInPictures(&Object(), UI_ChoicePage::Kind::Delete, Sprite::FromTexture(asked), [page, asked] {
        if (PhotoPageUI* self = page.Get()) self->DeleteShownPhoto(asked);
    }, "PhotoPageUI");
}

void PhotoPageUI::DeleteShownPhoto(const std::shared_ptr<Texture>& asked) {
    // Only the photo the question showed: had the big view moved on, nothing goes.
    if (cChooseTex < 0 || cChooseTex >= static_cast<int>(TexList.size()) ||
        TexList[static_cast<std::size_t>(cChooseTex)] != asked) {
        Log::Warning("PhotoPageUI: the photo asked about is no longer shown; nothing is deleted");
        return;
    }
    Log::Info("================>" + std::to_string(cChooseTex));
    const auto at = static_cast<std::size_t>(cChooseTex);
    // The file the photo was read from, not whatever now stands at that place on disk.
    const std::filesystem::path file = PathList[at];
    TexList.erase(TexList.begin() + cChooseTex);
    PathList.erase(PathList.begin() + cChooseTex);
    CTexCount = static_cast<int>(TexList.size());
    if (!file.empty()) PictureManager::Instance().DeletePicture(file);
    SceneObject* strip = ContentTrans.Get();
    SceneObject* thumb = strip != nullptr ? strip->Find(std::to_string(cChooseTex)) : nullptr;
    if (thumb != nullptr) Destroy(thumb);
    CloseBig();
    // The destroyed thumbnail leaves at the end of the frame; the others take their new places now.
    RenameThumbs(thumb);
    ShowEmpty();
}

void PhotoPageUI::SharebtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    const bool shown = cChooseTex >= 0 && cChooseTex < static_cast<int>(PathList.size());
    PhotoShare::Share(shown ? PathList[static_cast<std::size_t>(cChooseTex)] : std::filesystem::path());
}

void PhotoPageUI::BackBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    CloseBig();
}

void PhotoPageUI::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The album is opened afresh each time, so closing it frees its photos.
    Destroy(&Object());
}
