#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <functional>

class ParentalGate;
namespace engine {
class SceneObject;
}

// What a page keeps while the grown-up gate it opened is up: its two handlers on the gate.
struct GateTokens {
    engine::EventToken agree;
    engine::EventToken notAgree;
};

// True when links that leave the game wait for the grown-up gate.
bool LinksNeedGate();
// Opens the gate under "Canvas" with the opener's two handlers and keeps it in
// `gate`; the gate, or none with one log line naming `owner`.
ParentalGate* OpenGate(engine::Ref<ParentalGate>& gate, GateTokens& tokens, engine::Delegate<void()> onAgree,
                       engine::Delegate<void()> onNotAgree, const char* owner);
// Removes the handlers and destroys the gate kept in `gate`, if any.
void CloseGate(engine::Ref<ParentalGate>& gate, GateTokens& tokens);

// A press that leaves the game (a web page, the store, another game): `leave`
// runs at once when links need no gate, else once a grown-up has passed a gate
// opened for it under `over` (none: "Canvas"); the gate closes on either
// answer. While a gate is already up, nothing more opens.
void LeaveThroughGate(std::function<void()> leave, const char* owner, engine::SceneObject* over = nullptr);
