#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "base/GameContainer.h"
#include "games/spa/SpaSteps.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SpriteDrag;
class SpriteRenderer;
class SpriteTouch;
} // namespace engine

class ScrollView;
class SpaGameUI;
struct HintMove;

// The play root of the spa: a fixed row of care steps on the model (Steps(),
// one row a step), each one tool taken from the shelf "allchoose" and dragged
// over her. The cleaning targets under "clean" record what a tool touched; its
// release decides whether the step is done. Done steps tick their icon, present
// the next one, change her face and sometimes pay diamonds; the last shows the
// save button. Every part the steps reach is found once, when the scene is
// composed; a template without one is not offered (see SceneParts).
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
    static constexpr int kSparkles = 15;  // "clean/perfume/1" to "clean/perfume/15"
    // The spa's steps, one row a tool, in the order she goes through them.
    static std::span<const SpaStep> Steps();

    engine::Ref<engine::SceneObject> shotCon, funTrans, cleanTrans, allChoose, modelTrans, blinTrans;
    engine::Ref<engine::SpriteDrag> apronDrag, combDrag, shampooDrag, sprayDrag, condiDrag, spraycondi, dryerDrag,
        haircomb, hoodDrag, creamDrag, spraycream, blushDrag, perfumeDrag;
    engine::Ref<engine::SceneObject> heart; // shown by the panel at the end of the visit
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
    // One row's parts, found when the scene is composed.
    struct StepParts {
        const SpaStep* step = nullptr;
        engine::Ref<engine::SceneObject> icon, choose, right; // "allchoose/<tool>" and its highlight and tick
        engine::Ref<engine::SpriteTouch> touch;
        engine::Ref<engine::SceneObject> shows, puts, aim;
        std::array<engine::Ref<engine::SceneObject>, 2> targets;
    };
    void NeedParts();
    void NeedStepParts();
    void Wire(engine::SpriteDrag& drag, size_t row);
    const StepParts* StepNamed(const std::string& name) const;

    void BeginDrag(const StepParts& step, engine::SpriteDrag& drag);
    void PartDrag(const StepParts& step, engine::SpriteDrag& drag);
    void EndDrag(const StepParts& step, engine::SpriteDrag& drag);
    bool IsDone(const StepParts& step) const;
    void Complete(const StepParts& step);
    // What the rows point to where a step does what no row can say.
    void Shower();
    void StopShower();
    void WetHair();
    void WaterStays();
    void StartDrying();
    void StopDrying();
    void DryOff();
    void StartBrushing();
    void HoodOn();
    void OfferTakeOff();
    void EndOfVisit();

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
    void PutDown(const StepParts& step);
    void HairBack();
    void SetTouch(const StepParts& step, bool on);
    void ShowIcon();
    void TakeUp(engine::SpriteDrag& tool, engine::Vec3 world);
    static bool AllTreated(engine::SceneObject* target, bool treated);

    std::vector<StepParts> steps; // a row's parts, in the order of Steps()
    // The model, under "model"
    engine::Ref<engine::SceneObject> hairL, hairR, hairpoint, herHead;
    engine::Ref<engine::SceneObject> hairWater;                // her own drops, "hairpoint/water"
    engine::Ref<engine::SpriteRenderer> hairFront, hairBack, hairDrops, eyebrowL, eyebrowR, mouth;
    // Under "clean"
    engine::Ref<engine::SceneObject> foamTargets, cleanApron, apronTip, hooded, hoodedTip; // "bubble", "apron", "hair"
    engine::Ref<engine::SpriteRenderer> hoodPicture;                                       // "hair/hood"
    engine::Ref<engine::SpriteTouch> apronTouch, hoodedTouch;
    engine::Ref<engine::Animator> waterStream; // "water", which stays on her hair once the conditioner is rinsed
    std::array<engine::Ref<engine::SceneObject>, kSparkles> sparkles;
    // Of the tools
    engine::Ref<engine::SceneObject> foamModel, foamPicture; // "allFun/shampoo/bubble" and its "main"
    std::array<engine::Ref<engine::SceneObject>, 3> perfumeParts; // "allFun/perfume/part/1" to "3"

    // A tap on a shelf tool that is not yet due: the due one hops and glows, and a soft "not yet".
    void NotYet();
    engine::TweenHandle sway, hop;
    engine::Ref<engine::SceneObject> hopIcon; // the icon the hop runs on
    engine::Vec3 hopRest;  // and its own size, where the hop ends
    std::string dueStep = "apron";
    float shelfX = 0;            // where the shelf goes, so quick page turns add up exactly
    engine::Ref<engine::SpriteDrag> held;
    engine::Vec3 lastBubbleAt;
    bool hasBubbleAt = false;
    std::vector<engine::RoutineId> pending;
};
