/*
 * Shows a question as a picture with the one button that fits its kind, and runs the opener's
 * answer when that button is pressed. AskInPictures opens the page and calls Ask, which stores the
 * answer and sets up the view; ChooseBtnClick or QuitBtnClick then ends it. Both empty the stored
 * answer, so it runs at most once.
 */
#include "pages/UI_ChoicePage.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frame/UIManager.h"

using namespace engine;

void UI_ChoicePage::Ask(Kind asked, std::shared_ptr<Sprite> picture, std::function<void()> onChosen) {
    kind = asked;
    chosen = std::move(onChosen);
    // A new Kind needs a row here, or the page would hide all its buttons but the ✕ for it.
    const std::pair<const char*, Kind> buttons[] = {
        {kWatchButton, Kind::Video}, {kBuyButton, Kind::Diamonds}, {kYesButton, Kind::Delete}};
    for (const auto& [name, buttonKind] : buttons) {
        SceneObject* button = Object().Find(name);
        if (button == nullptr) {
            Log::Warning(std::string("UI_ChoicePage: the page has no \"") + name + "\"");
            continue;
        }
        // For Kind::Diamonds only "BuyBtn" stays active. The tween check below keeps a second Ask
        // from adding another endless pulse to the same button.
        button->SetActive(buttonKind == kind);
        // The one thing to press breathes, so a child's eye goes to it.
        if (buttonKind == kind && Tweens::Count(*button) == 0) Tweens::Scale(*button, 1.08f, 0.6).SetLoops(-1, LoopType::Yoyo);
    }
    SceneObject* shown = Object().Find("card/picture");
    auto* image = shown != nullptr ? shown->GetComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
        Log::Warning("UI_ChoicePage: the page has no picture \"card/picture\"");
        return;
    }
    image->sprite = std::move(picture);
    // The test reads the image's own sprite because picture was moved from. With no picture the
    // image is switched off, and the button still works.
    image->SetEnabled(image->sprite != nullptr);
}

void UI_ChoicePage::ChooseBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // The answer may open a video or another page: this one is on its way out first.
    std::function<void()> answer = std::move(chosen);
    // A moved-from std::function may still hold something, so it is emptied explicitly; a second
    // press then finds no answer to run.
    chosen = nullptr;
    Destroy(&Object());
    if (answer) answer();
}

void UI_ChoicePage::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Emptied before the page goes, so a late press on the other button has nothing to run.
    chosen = nullptr;
    Destroy(&Object());
}

UI_ChoicePage* AskInPictures(SceneObject* canvas, UI_ChoicePage::Kind kind, std::shared_ptr<Sprite> picture,
                             std::function<void()> onChosen, const char* owner) {
    auto* page = UIManager::Instance().OpenPage<UI_ChoicePage>(&UIManager::ShowChoicePage, canvas);
    if (page == nullptr) {
        Log::Warning(std::string(owner) + ": the question page could not be shown, so nothing is done");
        return nullptr;
    }
    page->Ask(kind, std::move(picture), std::move(onChosen));
    return page;
}
