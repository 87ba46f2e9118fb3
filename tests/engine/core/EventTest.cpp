#include "EngineFixture.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace engine;

namespace {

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
    event.Invoke(1);
    EXPECT_EQ(sum, 21);
}

TEST(EventTest, SameMethodOnSameObjectIsTheSameHandler) {
    Counter one, two;
    using D = Delegate<void()>;
    EXPECT_EQ(D::Bind(&one, &Counter::Hit), D::Bind(&one, &Counter::Hit));
    EXPECT_FALSE(D::Bind(&one, &Counter::Hit) == D::Bind(&two, &Counter::Hit));
    EXPECT_FALSE(D::Bind(&one, &Counter::Hit) == D::Bind(&one, &Counter::Other));
    auto lambda = D([] {});
    EXPECT_EQ(lambda, D(lambda));
    EXPECT_FALSE(lambda == D([] {}));

    std::unordered_map<D, bool, DelegateHash> table;
    table[D::Bind(&one, &Counter::Hit)] = true;
    EXPECT_EQ(table.count(D::Bind(&one, &Counter::Hit)), 1u);
    EXPECT_EQ(table.count(D::Bind(&two, &Counter::Hit)), 0u);

    Event<> event;
    event.Add(D::Bind(&one, &Counter::Hit));
    event.Add(D::Bind(&one, &Counter::Hit));
    event.Add(D::Bind(&two, &Counter::Hit));
    EXPECT_TRUE(event.Remove(D::Bind(&one, &Counter::Hit)));
    event.Invoke();
    EXPECT_EQ(one.hits, 1);
    EXPECT_EQ(two.hits, 1);
    EXPECT_TRUE(event.Remove(D::Bind(&one, &Counter::Hit)));
    EXPECT_FALSE(event.Remove(D::Bind(&one, &Counter::Hit)));
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> event;
    int calls = 0;
    EventToken second;
    event.Add([&] {
        ++calls;
        event.Remove(second);
        event.Add([&] { calls += 100; });
    });
    second = event.Add([&] { calls += 10; });
    event.Invoke();
    EXPECT_EQ(calls, 1) << "a removed handler is not called, an added one waits for the next raise";
    event.Invoke();
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(event.Count(), 3u);
}

class Listener : public Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

class EventComponentTest : public salon_test::EngineTest {};

TEST_F(EventComponentTest, DelegateToADestroyedComponentDoesNothing) {
    auto& listener = SceneNow().CreateObject("l").AddComponent<Listener>();
    Event<> event;
    auto handler = Delegate<void()>::Bind(&listener, &Listener::Hear);
    event.Add(handler);
    event.Invoke();
    EXPECT_EQ(listener.heard, 1);
    DestroyNow(&listener.Object());
    EXPECT_FALSE(handler.IsAlive());
    event.Invoke(); // must not touch the dead component
    Step();
}

} // namespace
