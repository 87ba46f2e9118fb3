/*
 * Paints with the held finger by passing its offset screen point to the painter on each enabled
 * frame, and ends the line on release; a missing painter does nothing.
 */
#include "games/makeup/ScribblePeopleTest.h"

#include "engine/input/Input.h"

using namespace engine;

void ScribblePeopleTest::Init() {
    if (BrushPainter* painter = eyeshadow.Get()) painter->Init();
    SetEnabled(false);
}

void ScribblePeopleTest::OnFrame() {
    BrushPainter* painter = eyeshadow.Get();
    if (painter == nullptr) return;
    const Input& input = Input::Get();
    if (input.PointerHeld()) {
        const Vec2 at = input.PointerPosition();
        painter->DrawAt({at.x + drawOffset.x, at.y + drawOffset.y});
    }
    if (input.PointerWentUp()) painter->EndLine();
}
