#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

// A component that manages its own single instance: the first lookup makes an
// object named T::kObjectName with the component; a second component destroys
// its own object as soon as it is created; the instance survives scene changes.
// Derived classes put their set-up in OnSingletonCreated.
template <class T>
class SelfManagedSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* instance = m_Instance.Get()) return instance;
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (engine == nullptr) return nullptr;
        engine::SceneObject& object = engine->CreateObject(T::kObjectName);
        object.AddComponent<T>();
        return m_Instance.Get();
    }
    // The instance if there is one, without making it.
    static T* Existing() { return m_Instance.Get(); }

protected:
    virtual void OnSingletonCreated() {}

    void OnCreated() final {
        T* self = static_cast<T*>(this);
        if (T* existing = m_Instance.Get(); existing != nullptr && existing != self) {
            engine::DestroyNow(&Object());
            return;
        }
        m_Instance = self;
        engine::Engine::Current().MarkPersistent(Object());
        OnSingletonCreated();
    }

private:
    static inline engine::Ref<T> m_Instance;
};
