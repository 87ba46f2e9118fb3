#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/TriggerArea.h"

// One side of a painting area: it notes that the tool belonging to its area
// touched it. A tool is known by its name, which is the name of the area.
class MakeupCollider : public engine::Component, public engine::TriggerListener {
public:
    bool isCol = false;

    void OnTriggerEnter(engine::TriggerArea& other) override;
    // The tool of that name touched this side.
    void TouchedBy(const std::string& tool);
    // Whether the tool touched this side since the last read; reading clears it.
    bool GetisCol();
};
