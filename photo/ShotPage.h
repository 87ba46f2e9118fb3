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
class ShotPage : public engine::Component {
public:
    float photoWidth = 409;  // the photo's width on the page, in canvas units
    engine::Event<> onSave;  // after each press of save (the first one stores the photo)
    engine::Event<> onQuit;  // after quit hid the page

    // Shows the page with this photo, not yet saved.
    void Show(std::shared_ptr<engine::Texture> photo);
    // The photo on show, and whether it is stored.
    const std::shared_ptr<engine::Texture>& Photo() const { return photo; }
    bool IsSaved() const { return !savedPath.empty(); }
    const std::filesystem::path& SavedPath() const { return savedPath; }

    void SaveBtnClick(engine::SceneObject* button);
    void ShareBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);

protected:
    void OnFirstEnabled() override;

private:
    void ShowSavedMark(bool saved);
    std::shared_ptr<engine::Texture> photo;
    std::filesystem::path savedPath;
};

// The ShotPage on `page`, or null when there is no page or no ShotPage on it.
ShotPage* ShotPageOn(engine::SceneObject* page);

// A play panel's camera button: shows `photo` on the ShotPage on `page` and hides `button`
// while the page is up. Without a photo or a page it warns in the name of `panel`, the button
// stays and the answer is false.
bool ShowOnShotPage(engine::SceneObject* page, std::shared_ptr<engine::Texture> photo, engine::SceneObject* button,
                    std::string_view panel);
