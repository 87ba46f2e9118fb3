#pragma once

#include "engine/core/Handle.h"
#include "base/UIContainer.h"

class ParentalGate;
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// The start page: the game's sign in the current language, the play button,
// the settings button and the rating button (behind the grown-up gate when
// the game's grown-up flag is set).
class UI_Start : public UIContainer {
public:
    static constexpr const char* kFirstGameKey = "firstGame";

    // The gate opened for the rating button, while it is open.
    engine::Ref<ParentalGate> parentalgate;

    // Opens the settings page under this panel; a language chosen there redraws the sign at once.
    void ParentBtnClick(engine::SceneObject* button);
    // The store's rating page, straight away or after the grown-up gate.
    void EvaluteBtnClick(engine::SceneObject* button);
    // The very first press goes to the spa, every later one to the game choice.
    void PlayBtnClick(engine::SceneObject* button);
    // The rating text and the sign "logo_" + language in the current language.
    void ChangeSign();
    void OnParentArgee();
    void OnParentNotArgee();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;

private:
    void CloseGate();
    engine::Ref<engine::SceneObject> playBtn;
    engine::Ref<engine::ui::Text> rateLabel;
    engine::Ref<engine::ui::Image> signImage;
};
