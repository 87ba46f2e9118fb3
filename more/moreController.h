#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "pages/GateLink.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ResourceStore;
class SceneObject;
namespace ui {
class Image;
}
} // namespace engine
class ParentalGate;
struct MoreCatalogue;
struct MoreEntry;

// The cross-promotion corner of a page: a round button flipping through the
// other games' logos, and the panel it opens (behind the grown-up gate when
// the grown-up flag is set) with one cell per game that leads to its store
// page. Its parts are children found by path: "btn_more", "bg", "more",
// "more/Rect" (the scroll area), "more/btn_quit".
class moreController : public engine::Component {
public:
    static constexpr double kFlipSeconds = 3;
    static constexpr double kTurnSeconds = 0.5;

    std::string MockupPath = "MoreImage/Mockup/cell"; // built-in template of a cell
    std::string bgPath = "MoreImage/bg/";             // built-in backgrounds, and the downloaded ones' folder
    std::string logoPath = "MoreImage/logo/";         // built-in logos, likewise
    std::string jsonStr;                              // the catalogue text in use
    bool isloaded = false;                            // the catalogue and pictures came from the data folder
    engine::Ref<engine::ui::RectTransform> currentContent; // the scroll content holding the cells
    float timer = 0;
    int currentBgNum = 0;
    std::vector<std::shared_ptr<engine::Sprite>> allSprite; // the logos, in catalogue order
    engine::Ref<ParentalGate> parentalGate;           // the gate while it is open

    engine::Ref<engine::SceneObject> BtnMore, BtnQuit, moreRect, moreTrans, logobgTrans;

    // The built-in store the pictures, the cell and the built-in catalogue come
    // from; without one, the program's. The store must outlive every controller.
    static void Configure(engine::ResourceStore* store);

    // "btn_more": the panel, at once for a grown-up, else after the gate.
    void MoreBtnClick();
    // "more/btn_quit": hides the panel; the banner stays hidden.
    void QuitBtnClick();
    void OnParentAgree();
    void OnParentNotAgree();

protected:
    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // One cell for each game of the catalogue, laid out for the screen's orientation.
    void BuildCells(const MoreCatalogue& catalogue);
    // A cell's pictures, texts and store link for its game.
    void FillCell(engine::SceneObject& cell, const MoreEntry& entry, bool chinese, const std::string& fontName);
    enum class PictureKind { Background, Logo, Button };
    // Reads a picture off the frame into the image, which stays hidden until it
    // is in; a logo also joins allSprite. Decoded no taller than shownHeight pixels.
    void ReadPicture(engine::ui::Image* image, const std::string& path, PictureKind kind, bool downloaded,
                     int shownHeight);
    // How many screen pixels tall the part is drawn; 0 without one.
    int ShownHeight(engine::SceneObject* part) const;
    void ShowPanel();
    void CloseGate();
    static engine::ResourceStore& Store();

    GateTokens gateTokens; // our handlers on the gate while it is open
    std::shared_ptr<const void> readsOwner = std::make_shared<int>(0); // our picture reads report while this lives
};
