#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "lists/ItemLockPanel.h"

#include <memory>
#include <string>
#include <vector>

class CutGame;
namespace engine {
class SpriteDrag;
}
class ScrollView;
struct HintMove;

namespace engine::ui {
class Image;
class RectTransform;
class Toggle;
}

// The panel root of the hair salon: a strip of tool pages turned with two
// buttons, whose icons start the hair scene's hand tools; the colour, perm
// bottle, hair top and fringe lists with their locks; and the end of the
// visit (the look saved, the photo, on to the makeup table).
class CutGameUI : public ItemLockPanel {
public:
    static constexpr float kPageWidth = 800;
    static constexpr int kLastPage = 4;
    static constexpr int kPrize = 3;
    static constexpr double kSaveDelay = 10;   // the save button comes this long after the last page
    static constexpr double kCelebration = 2; // between saving the look and the photo step

    engine::Ref<CutGame> gameC;
    engine::Ref<engine::SceneObject> allScroll;
    engine::Ref<ScrollView> colorScroll, machineScroll, hairtopScroll, hairbangScroll;
    engine::Ref<engine::SceneObject> contentTrans, StepBtnTrans, rightBtn, leftBtn;
    int cStep = 0;
    bool isbrush = false; // a colour was chosen, so the comb icon starts the comb
    engine::Ref<engine::SceneObject> cfunTrans;
    std::string hairBangeType;
    engine::Ref<engine::SceneObject> shotPageTrans;
    std::shared_ptr<engine::Texture> SaveTex;
    std::string currentStep = "dress";
    engine::Ref<engine::SceneObject> hairLockTrans;

    // A finger went down on a tool icon of the strip.
    void ShearDown(engine::SceneObject* icon);
    void PilatoryDown(engine::SceneObject* icon);
    void HairDown(engine::SceneObject* icon);
    void CombDown(engine::SceneObject* icon);
    // Mode buttons of the strip.
    void combBtnClick(engine::SceneObject* button);
    void machineBtnClick(engine::SceneObject* button);
    void hairTopBtnClick(engine::SceneObject* button);
    void hairBangBtnClick(engine::SceneObject* button);
    void ResetBtnClick(engine::SceneObject* button);
    // Pages of the strip.
    void RightBtnClick(engine::SceneObject* button);
    void LeftbtnClick(engine::SceneObject* button);
    // The end of the visit.
    void SaveBtnClick(engine::SceneObject* button);
    void CamBtnClick(engine::SceneObject* button);
    void ShotPageQuitClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);
    // A lock on the strip, touched or dragged: the question page with the tool
    // it shuts; its ▶ plays the video that opens the tool for this visit.
    void HairLockBtnClick(engine::SceneObject* button);

    // List taps.
    void ColorClick(int item, int previous);
    void machineClick(int item, int previous);
    void HairClick(int item, int previous);

    // The icon whose tool was out shows again, highlighted.
    void ShowCFunTrans();
    // The named slot of the strip is highlighted and wiggles.
    void showChoosePos(const std::string& name);
    // A list slides into view at the right edge, or out of it.
    void SlideList(ScrollView* list, bool inView);

    void ADReward(const std::string& name) override;

    // What the hand shows a child who waits.
    std::optional<HintMove> NextMove();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    // A child of the tool strip as composed: its icon or button (its first child), the
    // icon's "choose" highlight, and the "main" icon a waiting child is shown.
    struct Slot {
        engine::Ref<engine::SceneObject> slot, icon, choose, main;
    };
    void FindParts();
    void FindStrip(engine::SceneObject& strip);
    void FindLists();
    const Slot* SlotNamed(const std::string& name) const;
    // The slot an icon belongs to: its own first child, or the button the icon sits in.
    const Slot* SlotOf(const engine::SceneObject* icon) const;
    engine::SceneObject* ChooseOf(const engine::SceneObject* icon) const;
    void Highlight(const Slot& slot, const std::string& name);
    // The picture of the tool a lock of the strip shuts.
    std::shared_ptr<engine::Sprite> LockedToolPicture(const engine::SceneObject& lock) const;
    engine::Routine SetUpLists();
    engine::Routine ShowSaveLater();
    engine::Routine Celebrate(engine::Ref<engine::SceneObject> button);
    void TakeUp(engine::SpriteDrag* tool, engine::SceneObject* icon, const std::string& slot);
    void ColourMode(engine::SceneObject* button);
    void OpenDecorations(engine::SceneObject* button, const std::string& type);
    void MarkChosen(ScrollView* list, int item, int previous);
    void TurnTo(int page);
    void Arrived(int page);
    void HideDecorationLists();
    void AddResetButton(ScrollView* list);
    void FitPictures(ScrollView* list);

    std::vector<Slot> slots;
    std::vector<engine::Ref<engine::ui::Toggle>> stepToggles; // the page dots "0" to "4"
    engine::Ref<engine::SceneObject> funScroll, saveBtn, camBtn, combIcon;
    engine::Ref<engine::ui::Image> combSwatch;
    engine::EventToken shotPageQuitToken;
    bool saveShown = false;
};
