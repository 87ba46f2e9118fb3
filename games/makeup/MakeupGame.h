#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "base/GameContainer.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class SpriteDrag;
}

class MakeupUI;
class ModelDress;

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

    engine::Ref<engine::SceneObject> funTrans, blinTrans;
    engine::Ref<engine::SpriteDrag> eyebrowDrag, eyelinerDrag, eyeshadowDrag, blusherDrag, jembrushDrag, mouthDrag,
        eyelashDrag;
    engine::Ref<engine::SceneObject> blush, jembrush, eyebrow, eyelash, eyeliner, eyeshadow, mouth;
    engine::Ref<ModelDress> model;
    int chooseNumber = 0;              // the item loaded into the painters
    std::string chooselipType;         // "lipstick" or "blinglip": the list the mouth's item came from
    engine::Ref<engine::SceneObject> shotCon;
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
    // The tool carried now, or nullptr.
    engine::SpriteDrag* HeldTool() const;

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void BeginDrag(engine::SpriteDrag* drag);
    void PartDrag(engine::SpriteDrag* drag);
    void EndDrag(engine::SpriteDrag* drag);
    // Loads the texture into one side's painter and clears its canvas.
    void LoadSide(engine::SceneObject* area, const std::string& side, const std::shared_ptr<engine::Texture>& texture,
                  float pixelsPerUnit, float centreY);
    // Switches the drivers of the area's sides on or off; off also wipes the paint.
    void SetPainting(engine::SceneObject* area, bool on);
    // Reads and clears the contact of every side of the area: true if any was touched.
    bool Touched(engine::SceneObject* area);
    // Ends whatever stroke is on: no driver left painting, no brush heard.
    void StopAllPainting();
    void PlayMake();

    engine::Ref<engine::SpriteDrag> held;
    // The item each area's painters hold now, by area ("eyeshadow", "mouth"): a stroke puts on what it painted.
    std::map<std::string, int> loaded;
};
