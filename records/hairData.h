#pragma once

#include "engine/core/Math.h"

#include <string>

// The hair look carried from the hair salon to the makeup table and the
// dressing room; it lives for the run and is not stored.
struct hairData {
    // The default tint: on the drawn strands, the soft blond she has in the spa.
    static constexpr engine::Color kDefaultColor = engine::Color::FromBytes(255, 219, 114, 255);

    std::string hairLQ = "hair_q";
    std::string hairLZ = "hair_z";
    std::string hairLH = "hair_h";
    std::string hairRQ = "hair_q";
    std::string hairRZ = "hair_z";
    std::string hairRH = "hair_h";
    std::string hairtop;                  // empty: no hair top
    float hairLQSize = 1;
    float hairLZSize = 1;
    float hairLHSize = 1;
    float hairRQSize = 1;
    float hairRZSize = 1;
    float hairRHSize = 1;
    engine::Color hairLQColor = kDefaultColor;
    engine::Color hairLZColor = kDefaultColor;
    engine::Color hairLHColor = kDefaultColor;
    engine::Color hairRQColor = kDefaultColor;
    engine::Color hairRZColor = kDefaultColor;
    engine::Color hairRHColor = kDefaultColor;
    engine::Color hairLtopColor = kDefaultColor;
    engine::Color hairRtopcolor = kDefaultColor;
    std::string hairbang;                 // empty: no fringe
    engine::Color hairbangColor = kDefaultColor;
    bool isMachineColor = false;          // the one-piece machine-coloured hair is shown
    std::string machineHair;              // its sprite, when isMachineColor
};
