#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "base/GameContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteDrag;
} // namespace engine

class CutGameUI;
class HairCollider;

// The play root of the hair salon. The model's hair is two halves of three
// strands each; four hand tools from the panel work on the strand under them
// when they are let go (scissors, growth lotion, a style wand, the colour
// comb), and the perm machine swaps the whole hair for a one-piece coloured
// hair drawn from its two bottles. While a tool or the machine works the
// panel ignores every touch; leaving the scene always gives touches back.
class CutGame : public GameContainer {
public:
    static constexpr int kUsesPerPrize = 10; // every tenth cut, growth or restyle pays
    static constexpr int kPrize = 3;
    static constexpr float kPermDown = 6.5f;  // the machine's height over her head
    static constexpr float kPermAway = 15.0f; // out of view above
    static constexpr int kPermShakes = 6;

    engine::Ref<engine::SceneObject> blinTrans, shotCon, modelTrans, funTrans, permTrans, bottle1Trans, bottle2Trans,
        hairTrans, hairLTrans, hairRTrans;
    engine::Ref<engine::SpriteDrag> shearDrag, pilatoryDrag, hairDrag, combDrag;
    engine::Ref<engine::SceneObject> chooseHair; // the strand under the tool now
    int HairTypeNum = 0;                         // style of the wand in use
    int hairColor = 0;                           // colour of the comb, set by the panel
    std::vector<int> machineColorNum;            // the colours the two bottles can give
    int sethairNum = 0;                          // counted tool uses towards the next prize
    engine::Ref<CutGameUI> gameUI;

    // The wand with style hairNum comes to the finger and follows it.
    void SetHairDrag(int hairNum);
    // Bottle tempPerm goes into the machine; the second bottle starts it.
    void SetChoosePerm(int tempPerm);
    // The machine goes back up, empty.
    void ResetPerm();
    // Shows the two strand halves (isshow) and the one-piece hair (isshowhair).
    void ShowSingleHair(bool isshow, bool isshowhair);
    // Hair top or fringe n on both halves; -1 takes it off.
    void SethairTop(int hairtopnum);
    void SethairBang(int hairbangnum);
    void SetHairColor(int colorNum) { hairColor = colorNum; }
    // The look as it shows now becomes GameData's hair record.
    void SaveHairData();
    // The photo of the visit: the whole screen as the child sees it, not saved.
    std::shared_ptr<engine::Texture> GetTex();

    // Eyebrows and mouth: 1 pleased, 2 pulling a face.
    void Changefacial(int tempNum);
    // Counts one cut, growth or restyle; the tenth pays.
    void GetHairDiamond();

    // The finger on the screen as a point of the play plane.
    static engine::Vec3 FingerInWorld();
    // True while the panel's touches are switched off by this scene.
    bool IsBusy() const { return uiOff; }
    // The tool at work after its release, or nullptr.
    engine::SpriteDrag* WorkingTool() const { return working.Get(); }

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void BeginDrag(engine::SpriteDrag* drag);
    void PartDrag(engine::SpriteDrag* drag);
    void EndDrag(engine::SpriteDrag* drag);
    void HairIn(engine::SceneObject* strand);
    void HairOut(engine::SceneObject* strand);
    // Switches the panel's touches; only this scene's own switch-off is undone on leaving.
    void SetTouches(bool on);
    void Finish(engine::SpriteDrag& tool, engine::Ref<engine::SceneObject> strand);
    void PermDown();
    void PermShake();
    void PermDone();
    void ClearBottles();
    void ShowCFunTrans();
    void Pay(int diamonds);
    engine::SceneObject* ToolCollider(const engine::SpriteDrag& tool) const;
    engine::SceneObject* ToolEffect(const engine::SpriteDrag& tool) const;
    void ListenTo(HairCollider& collider);
    engine::SceneObject* Find(const std::string& path) const;

    bool uiOff = false;
    engine::Ref<engine::SpriteDrag> working;
    std::vector<engine::Ref<engine::SceneObject>> underTool; // the strands a tool is over, the latest last
};
