#pragma once

#include "engine/adnetwork/AdNetwork.h"

#include <optional>

namespace engine {
class ResourceStore;
}

// The stand-in advert network's house adverts: the maker's own games, one
// after another, from the more-games catalogue as the more-games page reads it
// (the stored copy when it is complete, else the one built into the game).
// A tap on one leads, through the grown-up gate, to that game's store page.
namespace HouseAdverts {

// The built-in store of the built-in catalogue and pictures (it must outlive
// the run); the turn starts again at the catalogue's first game.
void Configure(engine::ResourceStore* store);
// The next game of the catalogue, or none when it has none that can be shown.
std::optional<engine::HouseAdvert> Next();

} // namespace HouseAdverts
