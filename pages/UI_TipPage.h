#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

// Shown once before the first picture is saved: says why the game asks for
// storage and links the terms and policy, behind the grown-up gate as every
// link out of the game.
class UI_TipPage : public engine::Component {
public:
    std::string serviceUrl;              // unused: the addresses come from the settings file
    std::string privacyUrl;              // unused, as serviceUrl
    std::function<void()> onAskPermission; // set by the opener; called by Next

    void ServiceBtnClick(engine::SceneObject* button);
    void PrivacyBtnClick(engine::SceneObject* button);
    // Asks for the permission through onAskPermission and closes the page.
    void NextBtnClick(engine::SceneObject* button);

protected:
    void OnFirstEnabled() override;
};
