#pragma once

#include "engine/adnetwork/AdNetwork.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>

namespace engine {

class Scene;
class SceneObject;
namespace ui {
class Text;
class RectTransform;
} // namespace ui

// Object names of the advert pages, for autoplay and tests to find them by.
namespace AdObjects {
inline constexpr const char* kPage = "AdPage";
inline constexpr const char* kCloseButton = "AdCloseButton";
inline constexpr const char* kCountdown = "AdCountdown";
inline constexpr const char* kVideoTime = "AdVideoTime";
inline constexpr const char* kBanner = "AdBanner";
inline constexpr const char* kPicture = "AdPicture"; // a tap here follows the house advert's link
} // namespace AdObjects

// Soft shapes drawn once and shared by every page.
class AdArt {
public:
    AdArt();
    std::shared_ptr<Sprite> roundedBox; // white, drawn sliced
    std::shared_ptr<Sprite> disc;       // white circle
    static constexpr float kCorner = 24; // the rounded box's border in pixels
};

// The full-screen page of an interstitial or a rewarded video on its own top
// canvas: a dark backdrop that keeps touches from the game, a card clearly
// marked "Ad" with the house advert (the maker's game: its picture and name;
// without one, a friendly picture and no words), a countdown that turns into a
// big close button, and for a video its progress and time left.
class AdPage {
public:
    AdPage(Scene& scene, AdKind kind, const AdNetworkSettings& settings, AdArt& art, std::function<void()> onClose,
           const std::optional<HouseAdvert>& house = std::nullopt);
    ~AdPage();
    AdPage(const AdPage&) = delete;
    AdPage& operator=(const AdPage&) = delete;

    // Shows the state `seconds` after the page opened.
    void Update(double seconds, bool rewardPaid);
    bool CloseButtonShown() const;

private:
    AdKind kind;
    double closeDelay;
    double videoLength;
    Ref<SceneObject> root;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> countdown;
    Ref<ui::Text> countdownText;
    Ref<ui::Text> videoTimeText;
    Ref<ui::Text> note;
    Ref<ui::RectTransform> progressFill;
};

// Builds the banner strip at the top or bottom of the screen, on its own
// canvas under the pages, naming the house advert when there is one; `onTap`
// runs when it is tapped.
SceneObject& BuildBannerStrip(Scene& scene, BannerPosition position, AdArt& art, std::function<void()> onTap,
                              const std::optional<HouseAdvert>& house = std::nullopt);

} // namespace engine
