#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

// A switch that a click turns on or off; its checkmark widget shows while it is on.
class Toggle : public Pressable {
public:
    // Shown while on (nullptr: nothing to show).
    Ref<Widget> checkmark;
    // Raised with the new value when it changes.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Sets the value, raising onValueChanged if it changed; in a group, turns the others off.
    void SetIsOn(bool value);
    // Sets the value without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    // Joins a group (nullptr: leaves it).
    void SetGroup(ToggleGroup* value);
    ToggleGroup* Group() const { return group.Get(); }

    void UpdateLook(bool pressed) override;

protected:
    void Press() override;

private:
    void Set(bool value, bool notify);
    void ShowCheckmark() const;

    bool isOn = false;
    Ref<ToggleGroup> group;
};

// At most one toggle of the group is on; unless switching off is allowed,
// clicking the one that is on leaves it on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off, raising their events.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOthersOff(Toggle& on);

    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine::ui
