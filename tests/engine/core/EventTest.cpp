/*
 * Exercises Event and Delegate: how handlers are added, compared, raised and removed, and what
 * happens when a handler's component dies. The first tests use plain objects and lambdas and need
 * no engine. The last one binds weakly to components in a running scene, destroys one and checks
 * that the event lets go of it.
 */
#include "EngineFixture.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace engine;

namespace {

// The two methods add different amounts, though the tests only compare delegates bound to them and
// never invoke one.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

TEST(EventTest, TokensRemoveExactlyTheirHandlerAndTwiceIsHarmless) {
    Event<int> event;
    int sum = 0;
    EventToken a = event.Add([&](int v) { sum += v; });
    event.Add([&](int v) { sum += 10 * v; });
    event.Invoke(1);
    EXPECT_EQ(sum, 11);
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    EXPECT_FALSE(event.Remove(EventToken{}));
    // Only the second handler is left, so the sum grows by 10, from 11 to 21.
    event.Invoke(1);
    EXPECT_EQ(sum, 21);
}

TEST(EventTest, SameMethodOnSameObjectIsTheSameHandler) {
    Counter one, two;
    using D = Delegate<void()>;
    EXPECT_EQ(D::BindUnowned(&one, &Counter::Hit), D::BindUnowned(&one, &Counter::Hit));
    EXPECT_FALSE(D::BindUnowned(&one, &Counter::Hit) == D::BindUnowned(&two, &Counter::Hit));
    EXPECT_FALSE(D::BindUnowned(&one, &Counter::Hit) == D::BindUnowned(&one, &Counter::Other));
    auto lambda = D([] {});
    EXPECT_EQ(lambda, D(lambda));
    // Equality of lambdas goes by copy: a copy of a delegate equals its source, while a separately
    // written lambda is another handler even with the same empty body.
    EXPECT_FALSE(lambda == D([] {}));

    std::unordered_map<D, bool, DelegateHash> table;
    table[D::BindUnowned(&one, &Counter::Hit)] = true;
    // A freshly built delegate must hash like the stored one, or a lookup by object and method
    // would miss its entry.
    EXPECT_EQ(table.count(D::BindUnowned(&one, &Counter::Hit)), 1u);
    EXPECT_EQ(table.count(D::BindUnowned(&two, &Counter::Hit)), 0u);
}

// Binding weakly needs a handle; a plain object has to be bound by name as unowned.
template <class T>
concept BindsWeakly = requires(T* t, void (T::*method)()) { Delegate<void()>::Bind(t, method); };
// Fails the build if weak binding ever accepts a type without a handle, which could not tell that
// its object is gone.
static_assert(!BindsWeakly<Counter>);

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> event;
    int calls = 0;
    EventToken second;
    event.Add([&] {
        ++calls;
        // The token is captured by reference because it is assigned only after this handler has
        // been added. On the second raise it is already spent and removing it changes nothing.
        event.Remove(second);
        event.Add([&] { calls += 100; });
    });
    second = event.Add([&] { calls += 10; });
    event.Invoke();
    EXPECT_EQ(calls, 1) << "a removed handler is not called, an added one waits for the next raise";
    event.Invoke();
    // The second raise adds 1 from the first handler and 100 from the one added during the first
    // raise, giving 102. It also adds another handler, so three are left.
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(event.Count(), 3u);
}

class Listener : public Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

class EventComponentTest : public salon_test::EngineTest {};

TEST_F(EventComponentTest, DelegateToADestroyedComponentDoesNothingAndIsDropped) {
    auto& listener = SceneNow().CreateObject("l").AddComponent<Listener>();
    auto& survivor = SceneNow().CreateObject("s").AddComponent<Listener>();
    static_assert(BindsWeakly<Listener>);
    Event<> event;
    auto handler = Delegate<void()>::Bind(&listener, &Listener::Hear);
    const EventToken token = event.Add(handler);
    event.Add(Delegate<void()>::Bind(&survivor, &Listener::Hear));
    event.Invoke();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(event.Contains(token));
    // The object dies at once, while both the local delegate and the event still refer to its
    // component.
    DestroyNow(&listener.Object());
    EXPECT_FALSE(handler.IsAlive());
    EXPECT_FALSE(event.Contains(token));
    event.Invoke(); // must not touch the dead component
    EXPECT_EQ(survivor.heard, 2);
    EXPECT_EQ(event.Count(), 1u) << "a long-lived event does not keep its dead handlers";
    EXPECT_FALSE(event.Remove(token));
    Step();
}

} // namespace
