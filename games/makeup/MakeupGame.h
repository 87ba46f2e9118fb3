#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "base/GameContainer.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine {
class BrushPainter;
class SpriteDrag;
}

class MakeupCollider;
class MakeupUI;
class ModelDress;
class ScribblePeopleTest;

// The play root of the makeup table: seven tools that paint on her face.
// Each painted part has a painting area under "alldraw" with one side per
// half of the face ("1", "2"; the mouth has "1" only); each side holds a
// painter ("canvas"), its driver ("draw") and a contact target. While a tool
// is carried the paint shows under the finger; at the release the paint is
// wiped and, if the tool touched a side, the chosen item goes on the model.
class MakeupGame : public GameContainer {
public:
    // The soft brush loop heard while a tool paints; it never outlives a stroke or the scene.
    static constexpr const char* kBrushLoop = "makeup_brush";

    // One step of the table: a tool the child carries over her face (games/makeup/README.md).
    struct Step {
        const char* tool;                  // carried as "allfun/<tool>", painted on "alldraw/<tool>"
        int sides;                         // its area's sides "1" and "2", or "1" only (the mouth)
        engine::Ref<engine::SpriteDrag> MakeupGame::*drag;
        engine::Ref<engine::SceneObject> MakeupGame::*area;
        bool paintsBeforeChoice;           // taken up before anything was chosen, it paints item 1
        const char* loop;                  // heard while it paints
        const char* dab;                   // heard, with 1 to 5 after it, when a stroke goes on
        void (ModelDress::*change)(int);   // what a stroke puts on her; the lips choose (PutOnLips)
        const char* part;                  // the word the panel celebrates; nullptr: none
        void (MakeupGame::*done)(const Step& step, int item); // a stroke touched her with paint loaded
    };
    static constexpr size_t kStepCount = 7;
    static const std::array<Step, kStepCount> kSteps; // in the order a release is matched

    engine::Ref<engine::SceneObject> funTrans, blinTrans;
    engine::Ref<engine::SpriteDrag> eyebrowDrag, eyelinerDrag, eyeshadowDrag, blusherDrag, jembrushDrag, mouthDrag,
        eyelashDrag;
    engine::Ref<engine::SceneObject> blush, jembrush, eyebrow, eyelash, eyeliner, eyeshadow, mouth;
    engine::Ref<ModelDress> model;
    int chooseNumber = 0;              // the item loaded into the painters
    std::string chooselipType;         // "lipstick" or "blinglip": the list the mouth's item came from
    engine::Ref<engine::SceneObject> shotCon;
    engine::Ref<engine::SceneObject> heart; // shown with the camera once the makeup is kept
    engine::Ref<MakeupUI> gameUI;

    // Loads item num of a two-sided tool into both sides' painters ("eyeshadow", 3: eyeshadow_3).
    // A tool taken up before anything was loaded into its area paints item 1.
    void SetDrawTex(int num, const std::string& drawName);
    // Loads lip item num of "lipstick" or "blinglip" into the mouth's painter.
    void SetMouthTex(int num, const std::string& lipType);
    // The whole screen as the child sees it, not saved.
    std::shared_ptr<engine::Texture> GetTex();

    // The tool's area under "alldraw", or nullptr.
    engine::SceneObject* AreaOf(const std::string& tool) const;
    // The item loaded into the area's painters, or 0 before any.
    int LoadedItem(const std::string& area) const;
    // The drag of the tool named so ("eyebrow", "mouth"), or nullptr.
    engine::SpriteDrag* ToolNamed(const std::string& tool) const;
    // The tool carried now, or nullptr.
    engine::SpriteDrag* HeldTool() const;

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // One side of a painting area: its painter, the painter's driver and the contact with her face.
    struct Side {
        engine::Ref<engine::BrushPainter> canvas;
        engine::Ref<ScribblePeopleTest> draw;
        engine::Ref<MakeupCollider> contact;
    };
    using Sides = std::array<Side, 2>;

    void BeginDrag(engine::SpriteDrag* drag);
    void PartDrag(engine::SpriteDrag* drag);
    void EndDrag(engine::SpriteDrag* drag);
    // The step of the tool, or nullptr.
    const Step* StepOf(const engine::SpriteDrag* drag) const;
    static const Step* StepNamed(const std::string& tool);
    Sides& SidesOf(const Step& step) { return sides[static_cast<size_t>(&step - kSteps.data())]; }
    // Resolves the step's tool and area and listens to the tool's drag.
    void Compose(const Step& step);
    // Loads the texture into one side's painter and clears its canvas.
    static void LoadSide(Side& side, const std::shared_ptr<engine::Texture>& texture, float pixelsPerUnit,
                         float centreY);
    // Switches the drivers of the step's sides on or off; off also wipes the paint.
    void SetPainting(const Step& step, bool on);
    // Reads and clears the contact of every side of the step's area: true if any was touched.
    bool Touched(const Step& step);
    // Ends whatever stroke is on: no driver left painting, no brush heard.
    void StopAllPainting();
    void PlayMake(const Step& step);
    // What a stroke that touched her does: the item goes on and is celebrated, or the lips of the lip list chosen.
    void PutOn(const Step& step, int item);
    void PutOnLips(const Step& step, int item);

    engine::Ref<engine::SpriteDrag> held;
    std::array<Sides, kStepCount> sides; // by step, as kSteps
    // The item each area's painters hold now, by area ("eyeshadow", "mouth"): a stroke puts on what it painted.
    std::map<std::string, int> loaded;
};
