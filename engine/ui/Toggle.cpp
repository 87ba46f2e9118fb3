/*
 * Keeps a switch, its checkmark and the other switches of its group in step. Changes of the value
 * go through Set, which updates the toggle, has the group turn the others off through their own
 * SetIsOn, and raises the event last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Stopping at an unchanged value keeps repeated calls from raising events.
    if (value == isOn) return;
    isOn = value;
    ShowCheckmark();
    if (isOn) {
        // The others are off before this toggle's own event, so its handlers find the group
        // settled. Their off events are raised even when notify is false.
        if (ToggleGroup* g = group.Get()) g->TurnOthersOff(*this);
    }
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::Press() {
    const ToggleGroup* g = group.Get();
    if (isOn && g != nullptr && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group = value;
    if (value == nullptr) return;
    value->Add(*this);
    // A toggle that joins while on wins over the one that was on before.
    if (isOn) value->TurnOthersOff(*this);
}

void Toggle::ShowCheckmark() const {
    if (Widget* mark = checkmark.Get()) {
        Color tint = mark->StateTint();
        // Hidden through alpha alone, which keeps the tint's color.
        tint.a = isOn ? 1.0f : 0.0f;
        mark->SetStateTint(tint);
    }
}

void Toggle::UpdateLook(bool pressed) {
    Pressable::UpdateLook(pressed);
    // Runs after the base look, so the checkmark's alpha has the last word.
    ShowCheckmark();
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& ref : toggles) {
        if (Toggle* t = ref.Get(); t != nullptr && t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Copied because the events may change the membership during the loop. allowSwitchOff is not
    // consulted here; it limits clicks alone.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members) {
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    // Toggles that no longer exist are dropped here and in Remove, so the list does not keep
    // growing.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t.IsAlive(); });
    if (std::find(toggles.begin(), toggles.end(), Ref<Toggle>(&toggle)) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t.IsAlive() || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
    // Copied: an off handler may join or leave the group.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members) {
        Toggle* t = ref.Get();
        if (t != nullptr && t != &on && t->IsOn()) t->SetIsOn(false);
    }
}

} // namespace engine::ui
