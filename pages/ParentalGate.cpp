/*
 * Runs a number pad for a year of birth and reports the outcome to the opener through two events.
 * The typed digits live in date, and each method here that changes them calls ShowDate so the
 * display follows. CheckBtnClick raises a shared count around the agree event, and
 * GrownUpAnswering reads that count to let links out.
 */
#include "pages/ParentalGate.h"

#include "audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "base/SalonConfig.h"
#include "pages/PageText.h"

#include <charconv>

using namespace engine;

namespace {
constexpr std::string_view kDatePath = "number/txt_date";
constexpr std::string_view kFieldPath = "number/display";
constexpr float kShakeUnits = 14; // canvas units: plainly visible, gone in half a second
}

void ParentalGate::RefreshText() {
    date.clear();
    ShowDate();
    SetPageTextByKey(Object(), "number/txt_msg1", "Are you a grown-up?", "ParentalGate");
    SetPageTextByKey(Object(), "number/txt_msg2", "Please enter your year of birth.", "ParentalGate");
    SetPageTextByKey(Object(), "number/txt_msg3", "Message", "ParentalGate");
}

void ParentalGate::ShowDate() { SetPageText(Object(), kDatePath, date, "ParentalGate"); }

void ParentalGate::NumberBtnClick(SceneObject* button) {
    AudioPlayer::Instance().PlayUIButtonSound();
    const std::string name = button != nullptr ? button->Name() : "";
    // A null button or an empty name gives '\0', which fails the digit test below; "btn_7" gives
    // '7'.
    const char digit = name.empty() ? '\0' : name.back();
    if (digit < '0' || digit > '9') {
        Log::Warning("ParentalGate: \"" + name + "\" is not a digit key");
        return;
    }
    if (date.size() >= kMaxDigits) return;
    date += digit;
    ShowDate();
}

void ParentalGate::DeleteBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (date.empty()) return;
    date.pop_back();
    ShowDate();
}

void ParentalGate::CheckBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    if (date.empty()) return;
    int year = 0;
    // NumberBtnClick stops at four digits, so the number fits an int. In 2024 an entry of "1990"
    // gives an age of 34, while a short entry such as "19" gives 2005 and is left to gateAgeMax to
    // refuse.
    std::from_chars(date.data(), date.data() + date.size(), year);
    const int age = Time::Now().year - year;
    const SalonConfig& settings = SalonConfig::Current();
    // The test against 0 refuses a year still to come, whatever minimum the settings hold.
    if (age >= 0 && age >= settings.gateAgeMin && age <= settings.gateAgeMax) {
        // The opener's handlers destroy this gate, so nothing after Invoke may rely on its
        // members; the count is static for that reason too.
        ++answering;
        onParentAgree.Invoke();
        --answering;
        return;
    }
    date.clear();
    AudioPlayer::Instance().PlaySound("wrong");
    ShowDate();
    // The field shakes "no", so a grown-up sees the entry was read and refused.
    if (SceneObject* field = Object().Find(kFieldPath)) {
        // Starting only when no tween runs on the field keeps quick presses from piling one shake
        // on another.
        if (Tweens::Count(*field) == 0) Tweens::Shake(*field, 0.45, kShakeUnits, 18, 30);
    }
}

void ParentalGate::QuitBtnClick(SceneObject*) {
    AudioPlayer::Instance().PlayUIButtonSound();
    onParentNotAgree.Invoke();
}

