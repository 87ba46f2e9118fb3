#pragma once

#include <cstdint>

// The makeup carried from the makeup table to the dressing room: list item
// numbers counted from 1; -1 means not chosen, the model keeps what it shows.
// At most one of lipstick and blinglip is chosen, as both paint the mouth.
struct makeupdata {
    int32_t eyes = -1;
    int32_t eyebrow = -1;
    int32_t eyeshadow = -1;
    int32_t eyeliner = -1;
    int32_t eyelash = -1;
    int32_t blush = -1;
    int32_t jembrush = -1;
    int32_t lipstick = -1;
    int32_t blinglip = -1;
    int32_t earrings = -1;
    int32_t necklace = -1;
};
