#pragma once

// How many items each choice list offers; the art draws exactly this many
// pictures per family and the lists are filled from the same numbers.
namespace salonitems {

inline constexpr int Eyes = 10;
inline constexpr int Eyebrows = 8;
inline constexpr int Eyelashes = 8;
inline constexpr int Eyeshadows = 10;
inline constexpr int Eyeliners = 8;
inline constexpr int Blushers = 10;
inline constexpr int Jembrushes = 10;
inline constexpr int Lipsticks = 12;
inline constexpr int Blinglips = 10;
inline constexpr int Earrings = 10;
inline constexpr int Necklaces = 10;
inline constexpr int HairStyles = 6;
inline constexpr int HairTops = 10;
inline constexpr int HairBangs = 8;
inline constexpr int HairColours = 20;
inline constexpr int Skirts = 10;
inline constexpr int Shoes = 10;
inline constexpr int Wings = 8;
inline constexpr int Crowns = 10;
inline constexpr int Sticks = 8;
inline constexpr int Photos = 7;
inline constexpr int Pets = 5;
inline constexpr int Effects = 10;

} // namespace salonitems
