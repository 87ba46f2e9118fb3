#pragma once

#include <memory>

// One plain instance per run, made on the first lookup.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!m_Instance) m_Instance = std::make_unique<T>();
        return *m_Instance;
    }
    // Forgets the instance, so the next lookup makes a new one (tests and shutdown).
    static void ResetInstance() { m_Instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> m_Instance;
};
