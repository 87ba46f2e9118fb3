#pragma once

#include "engine/core/Component.h"

#include <functional>

// Closes the page it sits on waitTime seconds after the page first shows: a
// notice that goes away by itself.
class LockPage : public engine::Component {
public:
    float waitTime = 3;              // seconds the page stays
    std::function<void()> LockDestroy; // closes the page; set when the page first shows

protected:
    void OnFirstEnabled() override;
};
