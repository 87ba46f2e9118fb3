#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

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
    // The keys take no press this soon after the gate shows: the second tap of
    // a double tap on the link that opened it must not type a digit.
    static constexpr double kSettleSeconds = 0.35;

    engine::Event<> onParentAgree;    // a year inside the accepted age range was checked
    engine::Event<> onParentNotAgree; // the quit button
    std::string date;                 // the digits typed so far

    // Clears the typed digits and sets the texts in the current language.
    void RefreshText();

    // "btn_0" to "btn_9": the digit is the last character of the button's name.
    void NumberBtnClick(engine::SceneObject* button);
    void DeleteBtnClick(engine::SceneObject* button);
    // Accepts the typed year when the age lies in the settings' range, else clears it.
    void CheckBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);

protected:
    void OnEnabled() override;

private:
    void ShowDate();
    bool Settled() const;
    double shownAt = 0; // unscaled game time
};
