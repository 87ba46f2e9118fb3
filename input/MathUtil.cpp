/*
 * Supplies the index orders behind the RandomSort templates, two seeds read from the engine clock,
 * and an overlap test that normalizes both rectangles before comparing them.
 */
#include "input/MathUtil.h"

#include "engine/core/Engine.h"

#include <random>

using engine::ui::UiRect;

std::vector<size_t> MathUtil::DrawOrder(size_t n, uint64_t seed) {
    std::vector<size_t> order;
    if (n == 0) return order;
    order.reserve(n);
    std::vector<bool> taken(n, false);
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    // Redraws on a repeat until each index has been hit once, so late places cost more draws: with
    // n = 4 and three taken, one draw in four succeeds. Zero must return earlier because n - 1
    // would wrap around.
    while (order.size() < n) {
        const size_t index = pick(generator);
        if (taken[index]) continue;
        taken[index] = true;
        order.push_back(index);
    }
    return order;
}

uint64_t MathUtil::MillisecondSeed() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine != nullptr ? static_cast<uint64_t>(engine->Now().millisecond) * 10 : 0;
}

uint64_t MathUtil::ClockSeed() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine != nullptr ? static_cast<uint64_t>(engine->Now().ToMilliseconds()) : 0;
}

UiRect MathUtil::FlipNegative(UiRect rect) {
    // Moves the origin to the opposite edge: x 10 with width -4 becomes x 6 with width 4.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

bool MathUtil::Intersect(UiRect a, UiRect b) {
    a = FlipNegative(a);
    b = FlipNegative(b);
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y < b.y + b.height && a.y + a.height > b.y;
}
