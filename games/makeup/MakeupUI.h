#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "lists/ItemLockPanel.h"

#include <array>
#include <memory>
#include <string>

namespace engine::ui {
class Toggle;
}

class MakeupGame;
class ModelDress;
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

    // One category of the panel: its button and its list under "allscroll" bear its name (games/makeup/README.md).
    struct Category {
        const char* name;
        engine::Ref<ScrollView> MakeupUI::*list;
        void (ModelDress::*wear)(int); // put on her straight from the list; nullptr: painted with its tool
    };
    static constexpr size_t kCategoryCount = 9;
    static const std::array<Category, kCategoryCount> kCategories;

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
    static const Category* CategoryNamed(const std::string& name);
    // Readies every list under "allscroll" and resolves each category's list and tool hint.
    void ComposeLists(engine::SceneObject& lists);
    void LipBeginDrag(int item, engine::Vec3 position, const std::string& lipType);
    void HideHints();
    void ShowHint(const std::string& tool);
    void HideCurrentList();
    void Bounce(engine::SceneObject* button, bool sparkle);
    void TurnTo(int step);
    void ShotPageClosed();
    engine::Routine AfterFirstSave(engine::Ref<engine::SceneObject> button);
    engine::EventToken shotPageQuitToken;
    engine::Ref<engine::SceneObject> allFun, SaveBtn, CamBtn;
    // The tool hint of each painted category under "funpointerdown", by category as kCategories.
    std::array<engine::Ref<engine::SceneObject>, kCategoryCount> hints;
    std::array<engine::Ref<engine::ui::Toggle>, kLastPage + 1> pageDots; // "steps/0" to "steps/5"
};

// Put on a tool icon: pressing it hands the icon to its panel's FunPointerDown.
class MakeupToolIcon : public engine::Component, public engine::ui::PointerDownHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& data) override;
};
