#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Base of every panel root. Derived panels override the created and first
// enabled hooks and call these base versions.
class UIContainer : public engine::Component {
public:
    // The play root, set by the composer.
    engine::SceneObject* gameContainer() const { return m_gameContainer.Get(); }
    void SetGameContainer(engine::SceneObject* value) { m_gameContainer = value; }

protected:
    void OnCreated() override {}
    void OnFirstEnabled() override {}

private:
    engine::Ref<engine::SceneObject> m_gameContainer;
};
