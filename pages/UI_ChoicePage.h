#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

// A question asked in pictures before anything a child cannot take back: what
// it is about in a big picture, one big button that does it, and a big ✕ that
// leaves everything as it was. A locked item shows its ▶ (a video) or its
// diamond price; a photo to delete shows ✓. The page closes on either answer.
class UI_ChoicePage : public engine::Component {
public:
    enum class Kind { Video, Diamonds, Delete };
    // The buttons by kind, and the ✕.
    static constexpr const char* kWatchButton = "WatchBtn";
    static constexpr const char* kBuyButton = "BuyBtn";
    static constexpr const char* kYesButton = "YesBtn";
    static constexpr const char* kNoButton = "QuitBtn";

    // Shows `picture` and the button of `kind` (the others hide); onChosen runs
    // once that button is pressed, after the page has gone.
    void Ask(Kind kind, std::shared_ptr<engine::Sprite> picture, std::function<void()> onChosen);
    Kind AskedKind() const { return kind; }

    // The button of the page's kind: the page goes, then the answer runs.
    void ChooseBtnClick(engine::SceneObject* button);
    // The ✕: the page goes and nothing else happens.
    void QuitBtnClick(engine::SceneObject* button);

private:
    Kind kind = Kind::Video;
    std::function<void()> chosen;
};

// Opens the question page over `canvas` (a panel or page) and asks it; the
// page, or none (logged under `owner`) when it could not be shown, in which
// case nothing is done: a lock stays shut, a photo stays.
UI_ChoicePage* AskInPictures(engine::SceneObject* canvas, UI_ChoicePage::Kind kind,
                             std::shared_ptr<engine::Sprite> picture, std::function<void()> onChosen,
                             const char* owner);
