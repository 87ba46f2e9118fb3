#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "lists/ItemLockPanel.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Toggle;
}

class DressupGame;
class ScrollView;
struct HintMove;

// The panel root of the dressing room: five category lists with a reset entry
// at the top of each, and a save button pressed three times: dressing ends
// and the photo set is chosen (background, pet, effect), the choice is fixed
// and the camera comes, then back to the game choice. Backgrounds and pets
// past the first open for a video until the scene is left; list items open
// for diamonds (for good) or a video (for this visit).
class DressupUI : public ItemLockPanel {
public:
    static constexpr double kSaveDelay = 10;  // seconds before the save button first shows
    static constexpr double kToBackground = 2; // after the first press
    static constexpr double kToShot = 3;       // after the second press
    static constexpr int kBackgrounds = 7, kPets = 5, kEffects = 10;
    static constexpr int kSparkleEvery = 5, kDiamondsEvery = 8, kPrize = 3;
    static constexpr float kResetHeight = 120; // the list's content grows by the reset entry
    static const char* const kPetSounds[kPets];

    // One category of the dressing room: its tab under "choose" and its list under "allscroll" bear its
    // name; the tab's list shows while it is lit, a tap puts the item on, the reset entry takes it off
    // (games/dressup/README.md).
    struct Category {
        const char* name;
        void (DressupGame::*change)(int num); // with -1: off
    };
    static constexpr size_t kCategoryCount = 5;
    static const std::array<Category, kCategoryCount> kCategories;
    // One press of the save button: in the state `gameType`, what the press does.
    struct SaveStep {
        const char* gameType;
        void (DressupUI::*press)();
    };
    static const std::array<SaveStep, 3> kSaveSteps; // "dress", "chooseBG", "shot", in order

    engine::Ref<engine::SceneObject> allScroll;    // "allscroll"
    engine::Ref<engine::SceneObject> BtnReset;     // "ResetBtn", the reset entry's template
    engine::Ref<engine::SceneObject> BgLockTrans;  // "BGLock"
    engine::Ref<engine::SceneObject> PetLockTrans; // "petLock"
    engine::Ref<engine::SceneObject> shotPageTrans; // "shotPage"
    engine::Ref<DressupGame> gameC;
    std::string cStep = "skirt";
    std::string gameType = "dress"; // "dress", "chooseBG", "shot"
    int cPartNum = 1, cPetNum = 1, cbgNum = 1;
    std::map<int, bool> PetLock{{1, true}, {2, false}, {3, false}, {4, false}, {5, false}};
    std::map<int, bool> BGLock{{1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}};
    std::shared_ptr<engine::Texture> SaveTex;
    int clickNum = 0, diamondN = 0;

    // A category toggle changed: its list shows while it is on.
    void mainToggleChanged(engine::SceneObject* toggle);
    // The reset entry takes off the garment of the current category.
    void ResetBtnClick(engine::SceneObject* button);
    void SaveBtnClick(engine::SceneObject* button);
    void ChangeBG(engine::SceneObject* button);
    void ChangePet(engine::SceneObject* button);
    void ChangePart(engine::SceneObject* button);
    // Locked background or pet: the question page first; its ▶ plays the video that opens it.
    void BGLockBtnClick(engine::SceneObject* button);
    void PetLockbtnClick(engine::SceneObject* button);
    // The question page with the locked picture; its ▶ asks for the video `reward`.
    void OfferVideo(const std::string& reward, std::shared_ptr<engine::Sprite> picture);
    void CamBtnClick(engine::SceneObject* button);
    void QuitBtnClick(engine::SceneObject* button);
    // An item of the current category's list was tapped.
    void ItemClicked(int item, int previous);
    void ADReward(const std::string& name) override;
    // Counts a tap towards the next three diamonds.
    void Getdiamond();
    void ShowSaveBtn();

    // What the hand shows a child who waits.
    std::optional<HintMove> NextMove();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnDestroyed() override;
    void OnListReady(ScrollView& list) override;

private:
    // The save button's three presses: the lists go and the photo set comes (2 s later); locked
    // choices fall back and the camera comes (the button again 3 s later); back to the game choice.
    void EndDressing();
    void FixPhotoSet();
    void LeaveForGameChoice();
    engine::Routine ToBackground();
    // Shows background `num` of the photo set behind her once it is in: each is loaded alone,
    // as big as it is shown, and the one before goes when nothing shows it. The latest asked wins.
    void ShowBackground(int num);
    std::shared_ptr<int> backgroundAsked = std::make_shared<int>(0);
    engine::Routine ToShot();
    void ResetPressed();
    void ShotPageClosed();
    void ChangeBy(const std::string& step, int num);
    // The category's place in kCategories, or kCategoryCount.
    static size_t IndexOf(const std::string& name);
    ScrollView* List(const std::string& name) const;
    std::vector<ScrollView*> Lists() const;
    engine::SceneObject* Pet(int num) const;
    engine::SceneObject* Effect(int num) const;
    engine::EventToken shotPageQuitToken;
    engine::Ref<engine::SceneObject> chooseTrans, SaveBtn, CamBtn, BgBtn;
    std::array<engine::Ref<ScrollView>, kCategoryCount> categoryLists;     // by category, as kCategories
    std::array<engine::Ref<engine::ui::Toggle>, kCategoryCount> tabs;
};
