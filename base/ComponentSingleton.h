#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

// The one live component of type T. It is never made on demand: the first
// lookup finds it in the loaded scenes and marks its object to survive scene
// changes. The instance is held weakly, so it reads as none once destroyed.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* instance = m_Instance.Get()) return instance;
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        T* found = engine != nullptr ? engine->FindComponent<T>() : nullptr;
        m_Instance = found;
        if (found != nullptr) engine->MarkPersistent(found->Object());
        return found;
    }
    // Destroys the instance's object.
    static void Destroy() {
        if (T* instance = m_Instance.Get()) engine::Destroy(&instance->Object());
    }

private:
    static inline engine::Ref<T> m_Instance;
};
