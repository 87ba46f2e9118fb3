#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics2d/TriggerArea.h"

#include <string>
#include <vector>

// One strand of the model's hair (or her hair top or fringe) as the hair
// tools see it: a tool's area tagged "hairtool" over it turns it red and
// reports it; the tools' work changes its length, style and colour.
class HairCollider : public engine::Component, public engine::TriggerListener {
public:
    static constexpr const char* kToolTag = "hairtool";
    static constexpr float kMediumScale = 0.8f;
    static constexpr int kShortFrontOrder = 43; // a short front strand lies over the fringe line
    static constexpr int kFrontOrder = 40;

    engine::Event<engine::SceneObject*> onHairIn, onHairOut;
    std::string hairName = "hair"; // base sprite name of the strand's style
    int cutNum = 0;                // 0 long, 1 medium, 2 short
    engine::Color startColor = engine::Color::White();

    // One step shorter, or longer; nothing past short or long.
    void CutHair();
    void AddHair();
    // Style n (hair<n>_<segment>), keeping the length.
    void ChangeHair(int hairNum);
    // Colour n of the hair colour table, kept as the strand's own tint.
    void ChangeHairColor(int colorNum);
    // The strand shows its own tint again.
    void ChangeStartColor();
    // The strand shows red, as under a tool.
    void ShowTouched();
    // A tool's area is over the strand now.
    bool IsTouched() const { return !tools.empty(); }

    void OnTriggerEnter(engine::TriggerArea& other) override;
    void OnTriggerExit(const engine::TriggerExit& exit) override;

protected:
    void OnFirstEnabled() override;
    void OnDisabled() override;

private:
    // True for the hair top and the fringe, which keep their length and style.
    bool IsDecoration() const;
    engine::SceneObject* Segment() const;
    void ShowSprite(const std::string& name);
    void SetOrder(int order);
    void Leave();

    bool started = false;
    std::vector<engine::Ref<engine::TriggerArea>> tools; // the tool areas over the strand
};
