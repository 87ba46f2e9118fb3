#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "lists/ItemLockPanel.h"

#include <memory>
#include <string>

class MakeupGame;
class ScrollView;
struct HintMove;

// The panel root of the makeup table: six pages of tools turned with two
// arrows, one item list per category under "allscroll", the two lip lists
// that lips are dragged out of, small celebrations for every few changes, and
// a two-press save: the first keeps the makeup and shows the camera, the
// second goes on to the dressing room.
class MakeupUI : public ItemLockPanel {
public:
    static constexpr float kPageWidth = 800; // the tool pages' distance on the strip
    static constexpr int kLastPage = 5;

    engine::Ref<engine::SceneObject> allScroll, ContentTrans, pointerTrans;
    engine::Ref<ScrollView> eye, eyebrow, eyeliner, eyeshadow, blush, jembrush, necklace, earring;
    engine::Ref<ScrollView> eyelash; // the eyelashes have a list of their own like the other painted parts
    engine::Ref<ScrollView> lipstick, blinglip;
    engine::Ref<engine::SceneObject> BtnLeft, BtnRight, StepBtnTrans;
    int cStep = 0;
    std::string cChoose = "eye";
    engine::Ref<engine::SceneObject> chooseBtnTrans;
    engine::Ref<MakeupGame> gameC;
    std::shared_ptr<engine::Texture> SaveTex;
    engine::Ref<engine::SceneObject> shotPageTrans;
    std::string currentStep = "dress";
    int cpartNum = 0, cTime = 0, chooseclickNum = 0;

    // A category button: its list comes in; a painted category loads item 1.
    void ChooseBtnClick(engine::SceneObject* button);
    void RightBtnClick(engine::SceneObject* button);
    void LeftBtnClick(engine::SceneObject* button);
    // A tool icon was pressed: its tool comes under the finger and is carried.
    void FunPointerDown(engine::SceneObject* trans);
    // First press: keeps the makeup and shows the camera; second: the dressing room.
    void SaveBtnClick(engine::SceneObject* button);
    void CamBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);
    // Every eighth call pays three diamonds.
    void GetDiamond();
    // Every fourth worn item is celebrated.
    void ShowPart();
    // Every fifth finished stroke sparkles on both sides of that part.
    void ShowTimesAD(const std::string& part);

    void ItemClick(int item, int previous);
    void lipstickBeginDrag(int item, engine::Vec3 position, int previous);
    void blinglipBeginDrag(int item, engine::Vec3 position, int previous);
    // Lips open by video only, whatever their lock.
    void LipTriggerLock(ScrollView* list, int item, int kind);

    // The list of a category ("eye", "blusher", ...), or nullptr.
    ScrollView* ListOf(const std::string& category) const;
    static bool IsPainted(const std::string& category);

    // What the hand shows a child who waits.
    std::optional<HintMove> NextMove();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    void LipBeginDrag(int item, engine::Vec3 position, const std::string& lipType);
    void HideHints();
    void ShowHint(const std::string& tool);
    void HideCurrentList();
    void Bounce(engine::SceneObject* button, bool sparkle);
    void TurnTo(int step);
    void ShotPageClosed();
    engine::SceneObject* Child(const std::string& path) const;
    engine::Routine AfterFirstSave(engine::Ref<engine::SceneObject> button);
    engine::EventToken shotPageQuitToken;
};

// Put on a tool icon: pressing it hands the icon to its panel's FunPointerDown.
class MakeupToolIcon : public engine::Component, public engine::ui::PointerDownHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& data) override;
};
