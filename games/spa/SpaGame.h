#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "base/GameContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SpriteDrag;
class SpriteTouch;
} // namespace engine

class ScrollView;
class SpaGameUI;
struct HintMove;

// The play root of the spa: a fixed row of care steps on the model, each one
// tool taken from the shelf "allchoose" and dragged over her. The cleaning
// targets under "clean" record what a tool touched; its release decides
// whether the step is done. Done steps tick their icon, present the next one,
// change her face and sometimes pay diamonds; the last shows the save button.
class SpaGame : public GameContainer {
public:
    static constexpr double kDryTime = 3;    // the dryer held this long in one go dries the hair
    static constexpr double kBrushTime = 2;  // the brush finishes this long after it is picked up
    static constexpr float kPageWidth = 7;   // the shelf's pages lie this far apart
    static constexpr int kPerfumeShown = 9;  // sparkles shown of the fifteen
    // Finger travel, in world units, between two foam bubbles of the shampoo.
    static constexpr float kBubbleSpacing = 0.3f;
    // The sounds that loop while a tool is in use; none outlives the scene.
    static const char* const kLoops[7];

    engine::Ref<engine::SceneObject> shotCon, funTrans, cleanTrans, allChoose, modelTrans, blinTrans;
    engine::Ref<engine::SpriteDrag> apronDrag, combDrag, shampooDrag, sprayDrag, condiDrag, spraycondi, dryerDrag,
        haircomb, hoodDrag, creamDrag, spraycream, blushDrag, perfumeDrag;
    engine::Ref<SpaGameUI> gameUI;
    engine::Ref<engine::SceneObject> choosefun; // the shelf icon touched last
    engine::RoutineId dryerSeq, seq;             // the running timers of the dryer and the brush

    // The photo of the visit: the whole screen as the child sees it, not saved.
    std::shared_ptr<engine::Texture> GetTex();

    // A shelf icon was touched: its tool comes to the finger.
    void ChooseSpriteClick(engine::SpriteTouch* st);
    // The apron, or the hooded hair, on the model was tapped: it comes off.
    void ApronSpriteClick(engine::SpriteTouch* st);
    void HoodSpriteClick(engine::SpriteTouch* st);
    // One foam bubble where the shampoo is, when the finger is over the hair.
    void GenerateBubble();
    // Hood or perfume item n was dragged out of its list at the screen point.
    void Sethood(int item, engine::Vec3 screenPos, int previous);
    void SetPerfume(int item, engine::Vec3 screenPos, int previous);

    // Eyebrows and mouth: 1 pleased, 2 pulling a face.
    void Changefacial(int tempNum);
    // Shows nine different sparkles of the fifteen.
    void RandomShowPerfume();
    // Every sparkle gets this sprite and is hidden.
    void SetAllhairPerfume(std::shared_ptr<engine::Sprite> tempS);
    // The icon of that step rises, wiggles and lights up.
    void ShowCstep(const std::string& cName);
    // The icon of that step is ticked and sinks; some steps turn the shelf's page.
    void FinishStep(const std::string& finishStep);

    // The tool a finger holds now, or nullptr.
    engine::SpriteDrag* HeldTool() const;
    // The shelf icon of the step that is due ("" when none is).
    const std::string& DueStep() const { return dueStep; }
    // The move that is due in the play area, for the hand that shows it: the hood or the perfume
    // from its list, the due tool from the shelf onto her, or a tap on what comes off her.
    std::optional<HintMove> NextMove();
    // Where her head shows on the screen.
    std::optional<engine::Vec2> HerHead() const;
    // Where list item `item` of `list` goes on her: a drag hint from it to her head.
    std::optional<HintMove> ItemToHer(ScrollView& list, int item);

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void BeginDrag(engine::SpriteDrag* drag);
    void PartDrag(engine::SpriteDrag* drag);
    void EndDrag(engine::SpriteDrag* drag);
    void StopLoops();
    void StopSway();
    void Celebrate();
    void Pay(int diamonds);
    void TurnPage();
    void Later(double seconds, std::function<void()> action);
    engine::Routine After(double seconds, std::function<void()> action);
    engine::Routine DryTimer();
    engine::Routine BrushTimer();
    void Dried();
    void Brushed();
    void HairBack();
    void SetTouch(const std::string& icon, bool on);
    void ShowIcon();
    void TakeUp(engine::SpriteDrag& tool, engine::Vec3 world);
    engine::SceneObject* Clean(const std::string& path) const;
    engine::SceneObject* Icon(const std::string& name) const;
    engine::SceneObject* Hair() const;
    engine::SceneObject* Find(const std::string& name) const;
    void SetHairSprite(const std::string& child, const std::string& sprite);
    bool AllTreated(const std::string& target, bool treated) const;
    engine::SpriteDrag* ToolOf(const std::string& name) const;

    // A tap on a shelf tool that is not yet due: the due one hops and glows, and a soft "not yet".
    void NotYet();
    engine::TweenHandle sway, hop;
    std::string hopIcon;   // the icon the hop runs on
    engine::Vec3 hopRest;  // and its own size, where the hop ends
    std::string dueStep = "apron";
    float shelfX = 0;            // where the shelf goes, so quick page turns add up exactly
    engine::Ref<engine::SpriteDrag> held;
    engine::Vec3 lastBubbleAt;
    bool hasBubbleAt = false;
    std::vector<engine::RoutineId> pending;
};
