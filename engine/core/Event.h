#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Delegate;

// A callable with an identity: two delegates bound to the same method of the
// same object are equal, so a handler can be named again (the scheduler keys
// its entries by it). A delegate bound to a method holds its object weakly and
// does nothing once the object is gone; only BindUnowned holds a raw pointer.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // Wraps a free callable; it is equal only to its own copies.
    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...> && (!std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F callable) : call(std::move(callable)), lambdaId(NextLambdaId()) {} // NOLINT: implicit by design

    // Binds a method of a scene component or object, held weakly through its handle.
    template <class T>
        requires requires(const T& t) { { t.Handle() } -> std::same_as<HandleId>; }
    static Delegate Bind(T* object, R (T::*method)(Args...)) {
        Delegate d = BindUnowned(object, method);
        if (object != nullptr) d.weak = object->Handle();
        return d;
    }

    // Binds a method of an object that has no handle. The caller promises the
    // object outlives every call: use it only for an object that owns the event
    // (or the scheduler entry) the delegate goes into.
    template <class T>
    static Delegate BindUnowned(T* object, R (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
        Delegate d;
        if (object == nullptr) return d;
        d.object = object;
        std::memcpy(d.method.data(), &method, sizeof(method));
        d.call = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
        return d;
    }

    // Calls the target; a delegate whose component is gone returns a default value.
    R operator()(Args... args) const {
        if (!call || (!weak.IsNull() && HandleTable::Resolve(weak) == nullptr)) {
            if constexpr (!std::is_void_v<R>) return R{};
            else return;
        }
        return call(std::forward<Args>(args)...);
    }

    bool IsEmpty() const { return !call; }
    explicit operator bool() const { return static_cast<bool>(call); }
    // True while the delegate can still call something.
    bool IsAlive() const { return call && (weak.IsNull() || HandleTable::Resolve(weak) != nullptr); }

    bool operator==(const Delegate& o) const {
        if (lambdaId != 0 || o.lambdaId != 0) return lambdaId == o.lambdaId;
        return object == o.object && method == o.method;
    }

    size_t Hash() const {
        if (lambdaId != 0) return std::hash<uint64_t>{}(lambdaId);
        size_t h = std::hash<const void*>{}(object);
        for (unsigned char byte : method) h = h * 131 + byte;
        return h;
    }

private:
    using MethodBytes = std::array<unsigned char, 16>;
    static uint64_t NextLambdaId() {
        static uint64_t next = 0;
        return ++next;
    }

    std::function<R(Args...)> call;
    const void* object = nullptr;
    MethodBytes method{};
    uint64_t lambdaId = 0;
    HandleId weak;
};

struct DelegateHash {
    template <class D>
    size_t operator()(const D& d) const { return d.Hash(); }
};

// Returned by Event::Add; removes exactly that handler.
struct EventToken {
    uint64_t id = 0;
    constexpr bool IsNull() const { return id == 0; }
    constexpr bool operator==(const EventToken&) const = default;
};

// A multicast handler list. Handlers may add or remove handlers while it is
// raised: a removed handler is not called again, one added is called from the
// next raise on. A handler is removed by the token Add returned; handlers
// bound to objects that have gone are dropped when the event is next raised.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    EventToken Add(Handler handler) {
        if (handler.IsEmpty()) return {};
        const EventToken token{++nextToken};
        entries.push_back(std::make_unique<Entry>(Entry{std::move(handler), token, true}));
        return token;
    }

    // Removes the handler added with this token; false if it is not attached.
    bool Remove(EventToken token) {
        for (auto& e : entries) {
            if (e->live && e->token == token) return Retire(*e);
        }
        if (!token.IsNull()) Log::Debug("Event: removing a handler that is not attached");
        return false;
    }

    // True while the handler added with this token is attached and can still be called.
    bool Contains(EventToken token) const {
        for (const auto& e : entries) {
            if (e->live && e->token == token) return e->handler.IsAlive();
        }
        return false;
    }

    void Invoke(Args... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are not freed while raising, so this stays valid even if the list grows.
            Entry& entry = *entries[i];
            if (!entry.live) continue;
            if (!entry.handler.IsAlive()) {
                Retire(entry);
                continue;
            }
            entry.handler(args...);
        }
        if (--raising == 0 && dead > 0) Compact();
    }

    // Handlers attached, counting those whose object has gone until the next raise drops them.
    size_t Count() const { return entries.size() - dead; }
    bool IsEmpty() const { return Count() == 0; }
    void Clear() {
        for (auto& e : entries) {
            if (e->live) Retire(*e);
        }
    }

private:
    struct Entry {
        Handler handler;
        EventToken token;
        bool live;
    };

    bool Retire(Entry& e) {
        e.live = false;
        ++dead;
        if (raising == 0) Compact();
        return true;
    }

    void Compact() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
        dead = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextToken = 0;
    int raising = 0;
    size_t dead = 0;
};

} // namespace engine
