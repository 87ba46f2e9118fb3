#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/TriggerArea.h"

#include <vector>

// Re-raises the contacts of its object's trigger areas as events, each with
// this component and the other area: enter, exit (the other area is nullptr
// when it was destroyed) and stay, at every fixed step while they touch.
class TriggerEvent : public engine::Component, public engine::TriggerListener {
public:
    engine::Event<TriggerEvent*, engine::TriggerArea*> onTriggerEnter;
    engine::Event<TriggerEvent*, engine::TriggerArea*> onTriggerExit;
    engine::Event<TriggerEvent*, engine::TriggerArea*> onTriggerStay;

    void OnTriggerEnter(engine::TriggerArea& other) override;
    void OnTriggerExit(const engine::TriggerExit& exit) override;

protected:
    void OnFixedStep() override;
    void OnDisabled() override;

private:
    std::vector<engine::Ref<engine::TriggerArea>> touching;
};
