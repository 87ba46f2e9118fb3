#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The base of the settings page: what its openers listen to.
class GameSetting : public engine::Component {
public:
    engine::Event<> onLanguageChanged; // raised after the child chose another language
};
