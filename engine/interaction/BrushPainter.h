#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

// Paints a source texture in with a round soft brush: its canvas, a texture
// of the source's size, shows the source where the brush has been and is
// transparent elsewhere (each pixel's alpha is the painted coverage times
// the source's alpha). The canvas is shown as the sprite of its object's
// sprite renderer (one is added if the object has none), centred on the
// object; the renderer's sorting order places it.
class BrushPainter : public Component {
public:
    std::shared_ptr<Texture> sourceTexture;
    float brushSize = 48;       // diameter in canvas pixels
    float hardness = 0.5f;      // share of the radius painted fully; beyond it the brush fades out
    float pixelsPerUnit = 100;  // canvas pixels per world unit

    // Makes the canvas for the source (transparent) and shows it; without a source, logs one line and does nothing.
    void Init();
    // Clears the canvas to transparent and ends the stroke.
    void Reset();
    // Paints at a screen point (through the main camera), joined to the stroke's previous point.
    void DrawAt(Vec2 screenPoint);
    // Paints at a canvas pixel (x from the left, y from the top), joined to the stroke's previous point.
    void DrawAtPixel(Vec2 canvasPixel);
    // Ends the stroke: the next draw starts a new one instead of joining this one.
    void EndLine() { inStroke = false; }

    bool IsInitialized() const { return canvas != nullptr; }
    // The painted canvas, or nullptr before Init.
    const std::shared_ptr<Texture>& Canvas() const { return canvas; }
    // How much of a canvas pixel is painted, from 0 to 1.
    float CoverageAt(int x, int y) const;

protected:
    void OnCreated() override;

private:
    bool ReadyToPaint();
    // Stamps one brush print; widens the changed rectangle.
    void Stamp(Vec2 center);

    std::shared_ptr<Texture> canvas;
    std::shared_ptr<Texture> paintedSource; // the source the canvas was made for
    std::vector<float> coverage;
    Vec2 lastPoint;
    bool inStroke = false;
    bool changed = false;
    bool reportedNoSource = false;
    bool reportedNoCamera = false;
};

} // namespace engine
