#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "base/GameContainer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SpriteDrag;
class SpriteRenderer;
} // namespace engine

class CutGameUI;
class HairCollider;
struct hairData;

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

    // One row per hand tool: what it is called, what it shows and sounds while
    // it works, what it does to the strand and whether that counts towards the
    // prize (the rows are in CutGame.cpp).
    struct ToolStep;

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
    // The comb's own swatch takes the colour the panel chose.
    void TintComb(const engine::Color& colour);
    // The heart over her that says the look is saved.
    void ShowHeart();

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

    // A hand tool's row with the parts it uses, resolved when the scene is composed.
    struct Tool {
        const ToolStep* step = nullptr;
        engine::Ref<engine::SceneObject> area, effect; // its trigger child and what it shows at work
    };
    // One half of her hair: three segments with their strands, a top, and on the left the fringe.
    struct Half {
        engine::Ref<engine::SceneObject> segments[3], strands[3], top, bang;
    };
    void FindParts();
    void FindHair(engine::SceneObject& model);
    void FindTools();
    void ListenToTools();
    void ListenToStrands();
    const Tool* ToolOf(const engine::SpriteDrag* drag) const;
    // Let go away from the hair: the tool goes back to its icon.
    void PutBack(engine::SpriteDrag& drag, const Tool& tool);
    // Let go over a strand: the tool works on it, then Finish.
    void StartWork(engine::SpriteDrag& drag, const Tool& tool, engine::Ref<engine::SceneObject> strand);
    void Finish(engine::SpriteDrag& drag, const Tool& tool, engine::Ref<engine::SceneObject> strand);
    void PermDown();
    void PermShake();
    void PermDone();
    void ClearBottles();
    void ShowCFunTrans();
    void Pay(int diamonds);
    void ListenTo(HairCollider& collider);
    void SaveHalf(const Half& half, int index, hairData& record) const;

    bool uiOff = false;
    engine::Ref<engine::SpriteDrag> working;
    std::vector<engine::Ref<engine::SceneObject>> underTool; // the strands a tool is over, the latest last
    std::array<Tool, 4> tools;
    Half halves[2]; // left, right
    engine::Ref<engine::SpriteRenderer> faces[3]; // the eyebrows and the mouth
    engine::Ref<engine::SceneObject> smoke, hairBack, heart;
    engine::Ref<engine::Animator> light;
    engine::Ref<engine::SpriteRenderer> combColour;
};
