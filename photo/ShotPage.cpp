#include "photo/ShotPage.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "base/ResourcesManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/UIManager.h"
#include "photo/PhotoShare.h"
#include "photo/PictureManager.h"
#include "photo/PhotoView.h"

#include <string>
#include <utility>

using namespace engine;

void ShotPage::OnFirstEnabled() {
    // A share button that could do nothing here is not shown at all.
    if (SceneObject* share = Object().Find("ShareBtn")) share->SetActive(PhotoShare::CanShare());
}

void ShotPage::Show(std::shared_ptr<Texture> shown) {
    photo = std::move(shown);
    savedPath.clear();
    ++photosShown;
    Object().SetActive(true);
    // Opened by the camera's tap: a second tap must not press save or share under the finger.
    ui::HoldPresses(Object(), UIManager::kPageSettleSeconds);
    if (!photo) Log::Warning("ShotPage: no photo to show");
    ShowPhoto(Object().Find("mask/main"), photo, PhotoFit::Width, photoWidth, "ShotPage");
    ShowState(SaveState::NotSaved);
    // The photo is shown smaller than the screen it was taken of: its copy is resampled from now.
    ui::Canvas::PrepareCopiesOf(Object());
}

void ShotPage::ShowState(SaveState now) {
    state = now;
    for (const auto& [path, shownIn] : {std::pair{"SaveBtn/saved", SaveState::Saved}, {"SaveBtn/failed", SaveState::Failed}}) {
        if (SceneObject* mark = Object().Find(path)) mark->SetActive(state == shownIn);
    }
    SceneObject* save = Object().Find("SaveBtn");
    if (save == nullptr) return;
    if (auto* button = save->GetComponent<ui::Button>()) {
        button->interactable = state == SaveState::NotSaved || state == SaveState::Failed;
    }
    // A gentle pulse of the button while the photo goes to the disk: the press was heard.
    Tweens::Kill(*save);
    save->SetLocalScale({1, 1, 1});
    if (state == SaveState::Saving) Tweens::Scale(*save, 0.9f, 0.3).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
}

void ShotPage::SaveBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // One photo is stored once, however often the button is pressed; one that failed may be tried again.
    if (photo && (state == SaveState::NotSaved || state == SaveState::Failed)) {
        ShowState(SaveState::Saving);
        Ref<ShotPage> self = this;
        const int shown = photosShown;
        const auto path = PictureManager::Instance().Save(*photo, SaveType::SaveToAlbum, [self, shown](bool stored) {
            if (ShotPage* page = self.Get()) page->OnStored(shown, stored);
        });
        if (shown == photosShown) savedPath = path;
        // The snap a child sees and hears as the photo is taken away to be kept. The flash goes
        // over whatever the save brings up (the storage tip), so it is placed last, and lets the
        // next tap through.
        AudioPlayer::Instance().PlaySound("photo");
        if (SceneObject* flash = UIManager::Instance().ShowShot(Object().Parent()))
            if (auto* image = flash->GetComponent<ui::Image>()) image->raycastTarget = false;
    }
    onSave.Invoke();
}

void ShotPage::OnStored(int shown, bool stored) {
    if (shown != photosShown || state != SaveState::Saving) return;
    ShowState(stored ? SaveState::Saved : SaveState::Failed);
}

void ShotPage::ShareBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    PhotoShare::Share(state == SaveState::Saved ? savedPath : std::filesystem::path());
}

void ShotPage::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Hidden before the event is raised, so a listener that shows the page again is not undone.
    Object().SetActive(false);
    onQuit.Invoke();
}

void ShowCamera(SceneObject* button, SceneObject* page) {
    if (button == nullptr) return;
    const bool hasPage = ShotPageOn(page) != nullptr;
    if (!hasPage) {
        const ResourcesManager* resources = ResourcesManager::Instance();
        // The content line when the common template is what is missing; else the panel placed none.
        if (resources == nullptr || resources->HasCommonPage("shotPage", "the camera is hidden")) {
            Log::Warning("ShotPage: the panel has no photo page; the camera is hidden");
        }
    }
    button->SetActive(hasPage);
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
