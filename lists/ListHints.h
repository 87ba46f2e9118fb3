#pragma once

#include "frame/IdleHint.h"

#include <functional>
#include <optional>

class ScrollView;

// The hand's moves on the item lists, and the hand itself on a play panel.

// A tap on item `item` of the list, where it shows; none when it is not on screen.
std::optional<HintMove> TapItemHint(ScrollView& list, int item);
// Item `item` pulled out of the list to the screen point `to`.
std::optional<HintMove> DragItemHint(ScrollView& list, int item, engine::Vec2 to);
// The first list under `lists` that a finger can reach: its first item tapped, or pulled out to
// `to` when it can only be dragged.
std::optional<HintMove> ShownListHint(engine::SceneObject& lists, engine::Vec2 to);
// A panel control the hand lifts and carries to `to`, with a ghost of its picture.
std::optional<HintMove> CarryHint(engine::SceneObject& control, engine::Vec2 to);
// A drag hint from a picture of the play area, with a ghost of it, to `to`.
std::optional<HintMove> CarryPictureHint(engine::SceneObject& picture, engine::Vec2 to);

// Where the model's head shows, in the play root `playRoot`.
std::optional<engine::Vec2> ModelHeadOnScreen(const engine::Component* playRoot);
// The first of `controls` (children of `parent`) a finger can tap, skipping `skip`.
std::optional<HintMove> FirstTappable(engine::SceneObject* parent, const char* skip = nullptr);

// Puts the idle hand on the play panel `panel`: `next` gives the move that is due. A tap on an
// item of any of its lists that can only be dragged is answered by the hand dragging it to
// where `her` says the model is.
IdleHint& AddIdleHint(engine::SceneObject& panel, std::function<std::optional<HintMove>()> next,
                      std::function<std::optional<engine::Vec2>()> her);
