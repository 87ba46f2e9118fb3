#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "base/SceneParts.h"

// Base of every panel root. Derived panels override the created and first
// enabled hooks and call these base versions.
class UIContainer : public engine::Component {
public:
    // The play root, set by the composer.
    engine::SceneObject* gameContainer() const { return m_gameContainer.Get(); }
    void SetGameContainer(engine::SceneObject* value) { m_gameContainer = value; }
    // The parts this panel asked for and did not find, for the composer to name.
    const SceneParts& Parts() const { return parts; }

protected:
    void OnCreated() override {}
    void OnFirstEnabled() override {}
    // The objects this root reaches by path, looked up once from the created hook:
    // a missing part makes the scene give way (see GameController).
    SceneParts parts{*this};

private:
    engine::Ref<engine::SceneObject> m_gameContainer;
};
