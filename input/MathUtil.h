#pragma once

#include "engine/ui/UiGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Shuffles and a rectangle test.
class MathUtil {
public:
    // A new list of the same elements in random order, drawn from a generator
    // seeded with the millisecond part of the clock's time times 10.
    template <class T>
    static std::vector<T> RandomSort(const std::vector<T>& list) {
        return RandomSort(list, MillisecondSeed());
    }
    template <class T>
    static std::vector<T> RandomSort(const std::vector<T>& list, uint64_t seed) {
        std::vector<T> out;
        out.reserve(list.size());
        for (size_t index : DrawOrder(list.size(), seed)) out.push_back(list[index]);
        return out;
    }
    // The same into a new array; the generator is seeded from the clock unless told otherwise.
    template <class T, size_t N>
    static std::array<T, N> RandomSort(const std::array<T, N>& array, uint64_t seed = ClockSeed()) {
        std::array<T, N> out{};
        const std::vector<size_t> order = DrawOrder(N, seed);
        for (size_t i = 0; i < N; ++i) out[i] = array[order[i]];
        return out;
    }

    // A rectangle with a negative width or height turned into the same rectangle with a positive one.
    static engine::ui::UiRect FlipNegative(engine::ui::UiRect rect);
    // True when the two rectangles (normalized) overlap; rectangles that only touch do not.
    static bool Intersect(engine::ui::UiRect a, engine::ui::UiRect b);

    // The clock's milliseconds (0 to 999) times 10; 0 without an engine.
    static uint64_t MillisecondSeed();
    // The clock's time in milliseconds; 0 without an engine.
    static uint64_t ClockSeed();

private:
    // The indices 0..n-1 in the order a uniform draw first hits each.
    static std::vector<size_t> DrawOrder(size_t n, uint64_t seed);
};
