#include "games/spa/SpaGame.h"

#include "engine/interaction/SpriteDrag.h"

// The steps in the order she goes through them (the shelf's icons are in the same order).
std::span<const SpaStep> SpaGame::Steps() {
    using Done = SpaStep::Done;
    static const SpaStep steps[] = {
        {.tool = "apron", .drag = &SpaGame::apronDrag, .touch = "apron", .aim = "body", .puts = "apron",
         .sound = "put", .opens = "comb", .next = "comb"},
        {.tool = "comb", .drag = &SpaGame::combDrag, .touch = "comb", .loop = "shu",
         .done = Done::WhenTargets, .targets = {{{"comb", true}}},
         .sound = "model_great", .pays = 3, .pleased = true, .clears = true, .celebrates = true,
         .next = "shampoo", .nextAfter = 0.5, .turnsPage = true},
        {.tool = "shampoo", .drag = &SpaGame::shampooDrag, .touch = "shampoo/shampoo", .loop = "shampoo",
         .pulls = true, .foams = true,
         .done = Done::WhenTargets, .targets = {{{"bubble", true}}},
         .opens = "spray", .next = "spray"},
        {.tool = "spray", .drag = &SpaGame::sprayDrag, .touch = "spray", .loop = "water", .shows = "water",
         .onBegin = &SpaGame::Shower, .onRelease = &SpaGame::WetHair,
         .done = Done::WhenTargets, .targets = {{{"bubble", false}}},
         .pleased = true, .clears = true, .next = "condi", .nextAfter = 0.5, .turnsPage = true},
        {.tool = "condi", .drag = &SpaGame::condiDrag, .touch = "condi/condi", .loop = "shampoo", .pulls = true,
         .done = Done::WhenTargets, .targets = {{{"condi", true}}},
         .opens = "spraycondi", .next = "spraycondi"},
        {.tool = "spraycondi", .drag = &SpaGame::spraycondi, .touch = "spraycondi", .loop = "water",
         .shows = "water", .onBegin = &SpaGame::Shower, .onRelease = &SpaGame::StopShower,
         .done = Done::WhenTargets, .targets = {{{"condi", false}}},
         .pays = 3, .onDone = &SpaGame::WaterStays, .pleased = true, .celebrates = true,
         .next = "dryer", .nextAfter = 0.5, .turnsPage = true},
        // Done by its timer, held three seconds in one go (Dried).
        {.tool = "dryer", .drag = &SpaGame::dryerDrag, .touch = "dryer", .loop = "dry", .pulls = true,
         .shows = "part", .onBegin = &SpaGame::StartDrying, .onRelease = &SpaGame::StopDrying,
         .done = Done::ByTimer,
         .onDone = &SpaGame::DryOff, .pleased = true, .opens = "haircomb", .next = "haircomb"},
        // Done by its timer two seconds after the pick-up, held or not (Brushed).
        {.tool = "haircomb", .drag = &SpaGame::haircomb, .touch = "haircomb", .loop = "shu", .shows = "part",
         .onBegin = &SpaGame::StartBrushing, .lingers = true, .done = Done::ByTimer,
         .hidesIcons = {"dryer", "haircomb"}},
        // From the hood list, at any time after the brush; what she wears comes off after the blush.
        {.tool = "hood", .drag = &SpaGame::hoodDrag, .puts = "hair",
         .sound = "put", .onDone = &SpaGame::HoodOn, .finishes = false},
        {.tool = "cream", .drag = &SpaGame::creamDrag, .touch = "cream/cream", .loop = "mo", .pulls = true,
         .done = Done::WhenTargets, .targets = {{{"cream", true}}},
         .opens = "spraycream", .next = "spraycream"},
        {.tool = "spraycream", .drag = &SpaGame::spraycream, .touch = "spraycream", .loop = "water",
         .shows = "water", .done = Done::WhenTargets, .targets = {{{"cream", false}}},
         .opens = "blush", .next = "blush"},
        {.tool = "blush", .drag = &SpaGame::blushDrag, .touch = "blush/blush", .aim = "blushL", .loop = "shua",
         .done = Done::WhenTargets, .targets = {{{"blush1", true}, {"blush2", true}}},
         .pays = 3, .onDone = &SpaGame::OfferTakeOff, .pleased = true,
         .hidesIcons = {"cream", "spraycream", "blush"}},
        // From the perfume list, once apron and hood are off: the end of the visit.
        {.tool = "perfume", .drag = &SpaGame::perfumeDrag, .loop = "model_hum", .shows = "part",
         .sound = "model_wow", .onDone = &SpaGame::EndOfVisit, .finishes = false},
    };
    return steps;
}
