#include "photo/ShotPage.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/UIManager.h"
#include "photo/PhotoShare.h"
#include "photo/PictureManager.h"
#include "photo/PhotoView.h"

#include <string>

using namespace engine;

void ShotPage::OnFirstEnabled() {
    // A share button that could do nothing here is not shown at all.
    if (SceneObject* share = Object().Find("ShareBtn")) share->SetActive(PhotoShare::CanShare());
}

void ShotPage::Show(std::shared_ptr<Texture> shown) {
    photo = std::move(shown);
    savedPath.clear();
    Object().SetActive(true);
    // Opened by the camera's tap: a second tap must not press save or share under the finger.
    ui::HoldPresses(Object(), UIManager::kPageSettleSeconds);
    if (!photo) Log::Warning("ShotPage: no photo to show");
    ShowPhoto(Object().Find("mask/main"), photo, PhotoFit::Width, photoWidth, "ShotPage");
    ShowSavedMark(false);
}

void ShotPage::ShowSavedMark(bool saved) {
    if (SceneObject* mark = Object().Find("SaveBtn/saved")) mark->SetActive(saved);
    SceneObject* save = Object().Find("SaveBtn");
    if (auto* button = save != nullptr ? save->GetComponent<ui::Button>() : nullptr) button->interactable = !saved;
}

void ShotPage::SaveBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // One photo is stored once, however often the button is pressed.
    if (photo && savedPath.empty()) {
        savedPath = PictureManager::Instance().Save(*photo, SaveType::SaveToAlbum);
        ShowSavedMark(!savedPath.empty());
    }
    onSave.Invoke();
}

void ShotPage::ShareBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    PhotoShare::Share();
}

void ShotPage::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    Object().SetActive(false);
    onQuit.Invoke();
}

ShotPage* ShotPageOn(SceneObject* page) { return page != nullptr ? page->GetComponent<ShotPage>() : nullptr; }

bool ShowOnShotPage(SceneObject* page, std::shared_ptr<Texture> photo, SceneObject* button, std::string_view panel) {
    ShotPage* shotPage = ShotPageOn(page);
    if (photo == nullptr || shotPage == nullptr) {
        Log::Warning(std::string(panel) + ": no photo or no photo page; the camera stays");
        return false;
    }
    shotPage->Show(std::move(photo));
    if (button != nullptr) button->SetActive(false);
    return true;
}
