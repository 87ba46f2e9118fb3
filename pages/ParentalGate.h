#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "frame/UIManager.h"

#include <string>

namespace engine {
class SceneObject;
}

// The grown-up check before the game opens anything outside itself: a year of
// birth on a ten-key pad. It reports to its opener and never closes itself;
// the opener destroys it in both of its handlers.
class ParentalGate : public engine::Component {
public:
    static constexpr std::size_t kMaxDigits = 4;
    // The gate, as every page the panel manager opens, takes no press this soon
    // after it shows: the second tap of a double tap on the link that opened it
    // must neither type a digit nor close it.
    static constexpr double kSettleSeconds = UIManager::kPageSettleSeconds;

    engine::Event<> onParentAgree;    // a year inside the accepted age range was checked
    engine::Event<> onParentNotAgree; // the quit button
    std::string date;                 // the digits typed so far

    // True while a grown-up's passed check is being answered: the only moment
    // a link out of the game may open while links need the gate.
    static bool GrownUpAnswering() { return answering > 0; }

    // Clears the typed digits and sets the texts in the current language.
    void RefreshText();

    // "btn_0" to "btn_9": the digit is the last character of the button's name.
    void NumberBtnClick(engine::SceneObject* button);
    void DeleteBtnClick(engine::SceneObject* button);
    // Accepts the typed year when the age lies in the settings' range, else clears it.
    void CheckBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);

private:
    void ShowDate();
    static inline int answering = 0;
};
