#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class SceneObject;
}

// The photo page every play panel places (template "shotPage"): the photo in
// "mask/main", and save, share and quit buttons. The panel shows it with a
// full-screen capture; save stores that photo once (SaveToAlbum), share goes
// behind the grown-up gate to the gallery, quit hides the page.
//
// A photo is saved only once it is on the disk: until then the save button
// pulses, to show it is working; then the tick ("SaveBtn/saved"), or,
// when it could not be kept, the camera with a cross ("SaveBtn/failed"), and
// the button can be pressed to try again. The page stays up either way.
class ShotPage : public engine::Component {
public:
    enum class SaveState { NotSaved, Saving, Saved, Failed };

    float photoWidth = 409;  // the photo's width on the page, in canvas units
    engine::Event<> onSave;  // after each press of save (the first one stores the photo)
    engine::Event<> onQuit;  // after quit hid the page

    // Shows the page with this photo, not yet saved.
    void Show(std::shared_ptr<engine::Texture> photo);
    // The photo on show, and whether it is on the disk.
    const std::shared_ptr<engine::Texture>& Photo() const { return photo; }
    SaveState State() const { return state; }
    bool IsSaved() const { return state == SaveState::Saved; }
    // The file the last save went to (once Saved, it is there).
    const std::filesystem::path& SavedPath() const { return savedPath; }

    void SaveBtnClick(engine::SceneObject* button);
    void ShareBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);

protected:
    void OnFirstEnabled() override;

private:
    void ShowState(SaveState now);
    void OnStored(int shown, bool stored);
    std::shared_ptr<engine::Texture> photo;
    std::filesystem::path savedPath;
    SaveState state = SaveState::NotSaved;
    int photosShown = 0; // a save's answer counts only for the photo it saved
};

// The ShotPage on `page`, or null when there is no page or no ShotPage on it.
ShotPage* ShotPageOn(engine::SceneObject* page);

// Shows a play panel's camera button (once the look is saved). Without a photo
// page to take its photo to (the common template "shotPage" is missing) the
// camera stays hidden, with one content line.
void ShowCamera(engine::SceneObject* button, engine::SceneObject* page);

// A play panel's camera button: shows `photo` on the ShotPage on `page` and hides `button`
// while the page is up. Without a photo or a page it warns in the name of `panel`, the button
// stays and the answer is false.
bool ShowOnShotPage(engine::SceneObject* page, std::shared_ptr<engine::Texture> photo, engine::SceneObject* button,
                    std::string_view panel);
