/*
 * Builds the full-screen advert page and the banner strip out of scene objects, and redraws a page
 * from the time it has been open. The AdPage constructor lays out one tree under its own canvas
 * and keeps handles to the few parts that change; Update sets those parts from the elapsed seconds
 * and the paid flag, so the page needs no clock of its own. Taps leave through callbacks given by
 * the caller, which decides whether the page closes. The small helpers place, colour and label
 * boxes, taking their soft shapes from a shared AdArt.
 */
#include "engine/adnetwork/AdPage.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Above every canvas of the game; the banner sits under the pages.
constexpr int kPageOrder = 32000;
constexpr int kBannerOrder = 31000;
// Shared by the track and by Update, which scales the fill to it; a full bar matches its track
// only while both use this width.
constexpr float kProgressWidth = 640;
constexpr float kBannerHeight = 84;

constexpr Color kBackdrop = Color::FromBytes(28, 24, 48, 235);
constexpr Color kCard = Color::FromBytes(255, 252, 246);
constexpr Color kBadge = Color::FromBytes(255, 207, 64);
constexpr Color kBadgeText = Color::FromBytes(70, 48, 10);
constexpr Color kInk = Color::FromBytes(52, 56, 92);
constexpr Color kGreyInk = Color::FromBytes(120, 116, 136);
constexpr Color kSky = Color::FromBytes(160, 214, 250);
constexpr Color kSun = Color::FromBytes(255, 214, 90);
constexpr Color kHill = Color::FromBytes(150, 220, 140);
constexpr Color kHill2 = Color::FromBytes(120, 200, 120);
constexpr Color kCountdown = Color::FromBytes(70, 68, 96, 230);
constexpr Color kClose = Color::FromBytes(240, 98, 98);
constexpr Color kTrack = Color::FromBytes(226, 222, 234);
constexpr Color kFill = Color::FromBytes(108, 200, 120);

// Coverage of a pixel by a rounded shape, from its distance to the edge.
float Coverage(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }

// White box whose alpha falls off over one pixel at the rounded corners, so image colours can tint
// it. With size 64 and radius 24, the corner pixel lies 33.2 from its circle's centre and gets
// coverage 0, while one halfway along the left edge lies 23.5 away and gets 1. The radius must not
// exceed half the size, or the clamps below get a lower bound above their upper one. Gives null
// when no texture can be made.
std::shared_ptr<Sprite> RoundedBoxSprite(int size, float radius) {
    auto texture = Texture::Create("ad_rounded_box", size, size);
    if (!texture) return nullptr;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest corner circle's centre, clamped into the straight parts.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, static_cast<float>(size) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(size) - radius);
            const float d = std::hypot(px - cx, py - cy);
            texture->SetPixel(x, y, Color(1, 1, 1, Coverage(radius - d)));
        }
    }
    texture->Apply();
    return Sprite::FromTexture(texture);
}

// Same soft edge as the rounded box, measured from a single centre: at size 256 the radius is 128,
// so a texture corner, about 180 away, stays clear.
std::shared_ptr<Sprite> DiscSprite(int size) {
    auto texture = Texture::Create("ad_disc", size, size);
    if (!texture) return nullptr;
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            texture->SetPixel(x, y, Color(1, 1, 1, Coverage(r - d)));
        }
    }
    texture->Apply();
    return Sprite::FromTexture(texture);
}

// Both anchors are the same point, so `size` is the box's own size and does not follow the
// parent's. `position` runs from that point to the box's pivot: anchor and pivot {0, 1} with {28,
// -26} means 28 in and 26 down from the top left corner.
SceneObject& Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject& object = parent.CreateChild(name);
    auto& rect = ui::RectTransform::On(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& Stretched(SceneObject& parent, const char* name) {
    SceneObject& object = parent.CreateChild(name);
    ui::RectTransform::On(object).StretchToParent();
    return object;
}

// Touches are ignored unless asked for, so decoration does not take a tap meant for a button or
// the backdrop behind it.
ui::Image& Fill(SceneObject& object, Color color, bool catchesTouches = false) {
    auto& image = object.AddComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

// The slice borders equal the radius the sprite was drawn with, which keeps the corners round at
// any box size; changing one without the other would stretch them.
ui::Image& Rounded(SceneObject& object, const AdArt& art, Color color, bool catchesTouches = false) {
    auto& image = Fill(object, color, catchesTouches);
    image.sprite = art.roundedBox;
    image.type = ui::Image::Type::Sliced;
    image.borderLowerLeft = {AdArt::kCorner, AdArt::kCorner};
    image.borderUpperRight = {AdArt::kCorner, AdArt::kCorner};
    return image;
}

ui::Image& Round(SceneObject& object, const AdArt& art, Color color, bool catchesTouches = false) {
    auto& image = Fill(object, color, catchesTouches);
    image.sprite = art.disc;
    return image;
}

// Text never catches touches, so a tap on the "X" or on a house advert's name reaches the button
// beneath it.
ui::Text& Label(SceneObject& object, const std::string& text, int size, Color color,
                ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// The "Ad" tag: the same yellow mark on every advert, so it is never mistaken for the game.
void Badge(SceneObject& parent, const AdArt& art, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, int textSize) {
    SceneObject& badge = Box(parent, "AdBadge", anchor, pivot, position, size);
    Rounded(badge, art, kBadge);
    Label(Stretched(badge, "AdBadgeText"), "Ad", textSize, kBadgeText);
}

// Rounds up, so a countdown reads "1" until its time is really over: 2.3 gives "3", and anything
// below zero gives "0". The small subtraction keeps clock drift such as 3.0000004 from showing as
// "4".
std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-6)));
}

} // namespace

// A corner of 24 on each side of a 64 pixel box leaves 16 pixels in the middle for slicing to
// stretch.
AdArt::AdArt() : roundedBox(RoundedBoxSprite(64, kCorner)), disc(DiscSprite(256)) {}

// The settings are copied at this point, so a later Configure does not change the delays of a page
// already open. The scene holds the objects; this class keeps only handles, which Update and the
// destructor check before use.
AdPage::AdPage(Scene& scene, AdKind pageKind, const AdNetworkSettings& settings, AdArt& art,
               std::function<void()> onClose, const std::optional<HouseAdvert>& house)
    : kind(pageKind), closeDelay(settings.closeButtonDelay), videoLength(settings.videoLength) {
    SceneObject& page = scene.CreateObject(AdObjects::kPage);
    root = &page;
    page.AddComponent<ui::Canvas>().sortingOrder = kPageOrder;

    // Catches every touch, so nothing of the game can be pressed through the advert.
    Fill(Stretched(page, "AdBackdrop"), kBackdrop, true);

    SceneObject& card = Box(page, "AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 560});
    Rounded(card, art, kCard);
    Badge(card, art, {0, 1}, {0, 1}, {28, -26}, {124, 64}, 42);
    Label(Box(card, "AdTitle", {0, 1}, {0, 1}, {172, -34}, {480, 48}),
          kind == AdKind::RewardedVideo ? "Advertisement - video" : "Advertisement", 30, kGreyInk,
          ui::Alignment::MiddleLeft);

    // The maker's own game when there is one: its picture, its name and a line about it.
    SceneObject& picture = Box(card, AdObjects::kPicture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {640, 290});
    // A house advert without a picture takes the other branch, where its name is still written
    // over the drawn landscape.
    if (house && house->picture) {
        ui::Image& shown = Fill(picture, Color::White(), true);
        shown.sprite = house->picture;
        shown.preserveAspect = true;
        // The band is slightly see-through and lies between picture and text, so the name stays
        // readable whatever the picture's colours.
        Fill(Box(picture, "AdNameBand", {0.5f, 0}, {0.5f, 0}, {0, 0}, {640, 78}), Color::FromBytes(255, 252, 246, 225));
        Label(Box(picture, "AdName", {0.5f, 0}, {0.5f, 0}, {0, 36}, {600, 46}), house->name, 38, kInk);
        Label(Box(picture, "AdLine", {0.5f, 0}, {0.5f, 0}, {0, 8}, {600, 28}), house->line, 22, kGreyInk);
    } else {
        // No game to show: a friendly picture with no words, plainly not a scene of the game.
        Rounded(picture, art, kSky, house.has_value());
        Round(Box(picture, "AdSun", {0, 1}, {0.5f, 0.5f}, {100, -84}, {110, 110}), art, kSun);
        // Hills rise behind the ground strip, which hides their lower halves.
        Round(Box(picture, "AdHill", {0.5f, 0}, {0.5f, 0.5f}, {-150, 64}, {280, 120}), art, kHill);
        Round(Box(picture, "AdHill2", {0.5f, 0}, {0.5f, 0.5f}, {160, 60}, {320, 110}), art, kHill2);
        Rounded(Box(picture, "AdGround", {0.5f, 0}, {0.5f, 0}, {0, 0}, {640, 66}), art, kHill2);
        // The ground is 66 high with corners of 24, so its upper corners start curving at 42. This
        // plain strip covers 30 to 66 and squares them off, while the lower corners, 0 to 24, stay
        // round like the picture's own.
        Fill(Box(picture, "AdGroundTop", {0.5f, 0}, {0.5f, 0}, {0, 30}, {640, 36}), kHill2); // a straight horizon
        if (house) Label(Box(picture, "AdName", {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 40}, {440, 64}), house->name, 44, kInk);
    }
    // Only an advert with somewhere to go gets a button; otherwise a tap on the picture does
    // nothing.
    if (house && house->onTap) {
        auto& link = picture.AddComponent<ui::Button>();
        // The handler keeps a checked handle and its own copy of the callback, because `house`
        // belongs to the caller and may be gone by the time of a tap.
        const Ref<SceneObject> pageRef = &page;
        link.onClick.Add([pageRef, tap = house->onTap] {
            if (SceneObject* shownPage = pageRef.Get()) tap(*shownPage);
        });
    }

    // A video's note sits higher to clear the progress bar, which takes up 40 to 64 above the
    // card's bottom edge.
    note = &Label(Box(card, "AdNote", {0.5f, 0}, {0.5f, 0}, {0, kind == AdKind::RewardedVideo ? 82.0f : 58.0f},
                      {800, 40}),
                  "", 28, kInk);

    if (kind == AdKind::RewardedVideo) {
        // Shifted 40 to the left to make room for the time: the track spans -360 to 280 from the
        // card's middle, and the time label 285 to 375.
        SceneObject& track = Box(card, "AdProgress", {0.5f, 0}, {0.5f, 0}, {-40, 40}, {kProgressWidth, 24});
        Fill(track, kTrack);
        SceneObject& fill = track.CreateChild("AdProgressFill");
        auto& fillRect = ui::RectTransform::On(fill);
        // Pinned to the track's left edge over its full height, with the pivot on that edge, so
        // Update only has to set a width and the bar grows to the right.
        fillRect.SetAnchors({0, 0}, {0, 1});
        fillRect.SetPivot({0, 0.5f});
        fillRect.SetSizeDelta({0, 0});
        fillRect.SetAnchoredPosition({0, 0});
        Fill(fill, kFill);
        progressFill = &fillRect;
        videoTimeText = &Label(Box(card, "AdVideoTime", {0.5f, 0}, {0.5f, 0}, {330, 32}, {90, 40}), "", 28, kInk,
                               ui::Alignment::MiddleLeft);
    }

    // Shares its centre with the close button; Update keeps exactly one of the two active, so the
    // countdown seems to turn into the button.
    SceneObject& count = Box(card, AdObjects::kCountdown, {1, 1}, {0.5f, 0.5f}, {-64, -62}, {92, 92});
    Round(count, art, kCountdown);
    countdownText = &Label(Stretched(count, "AdCountdownText"), "", 44, Color::White());
    countdown = &count;

    // Big enough for a small finger, and only there once the advert may be closed.
    SceneObject& close = Box(card, AdObjects::kCloseButton, {1, 1}, {0.5f, 0.5f}, {-64, -62}, {112, 112});
    Round(close, art, kClose, true);
    auto& button = close.AddComponent<ui::Button>();
    button.pressedScale = 0.92f;
    // Captures the callback and not the page, because closing deletes this AdPage while the click
    // is still being handled.
    button.onClick.Add([onClose] {
        if (onClose) onClose();
    });
    Label(Stretched(close, "AdCloseText"), "X", 60, Color::White());
    close.SetActive(false);
    closeButton = &close;

    // Must come after all the handles are set, as it fills in the texts through them. With a close
    // delay of 0 it also brings up the close button straight away.
    Update(0, false);
    // Shown at once at its own size: its stretched pictures are resampled from the start.
    ui::Canvas::PrepareCopiesOf(page);
}

// The scene may have removed the objects already, so the root is destroyed only if it still exists
// and is not already on its way out.
AdPage::~AdPage() {
    if (SceneObject* object = root.Get(); object != nullptr && !object->IsDestroyed()) engine::Destroy(object);
}

// FullScreenAd uses this as its test for whether a close request counts, so a page whose objects
// are gone cannot be closed by one.
bool AdPage::CloseButtonShown() const {
    SceneObject* object = closeButton.Get();
    return object != nullptr && object->ActiveSelf();
}

// Works everything out afresh from `seconds`, so skipped frames do no harm. With a delay of 3, the
// countdown reads "2" at 1.2 seconds, and the button replaces it at 3, or up to a millionth
// earlier to absorb clock drift. Objects are switched only when their state differs.
void AdPage::Update(double seconds, bool rewardPaid) {
    const bool closable = seconds + 1e-6 >= closeDelay;
    if (SceneObject* object = closeButton.Get(); object != nullptr && object->ActiveSelf() != closable) {
        object->SetActive(closable);
    }
    if (SceneObject* object = countdown.Get(); object != nullptr && object->ActiveSelf() == closable) {
        object->SetActive(!closable);
    }
    if (ui::Text* text = countdownText.Get()) text->text = WholeSeconds(closeDelay - seconds);

    std::string message;
    if (kind == AdKind::RewardedVideo) {
        // At 2 of 8 seconds the share is 0.25 and the bar 160 wide. A video of no length counts as
        // finished, which also avoids dividing by zero.
        const double share = videoLength > 0 ? std::clamp(seconds / videoLength, 0.0, 1.0) : 1.0;
        if (ui::RectTransform* fill = progressFill.Get()) {
            fill->SetSizeDelta({static_cast<float>(share) * kProgressWidth, 0});
        }
        if (ui::Text* text = videoTimeText.Get()) text->text = rewardPaid ? "" : WholeSeconds(videoLength - seconds) + " s";
        // The paid state is tested first because the button is normally out by then too. With the
        // default 3 second delay and 8 second video, the middle message covers the 5 seconds in
        // which closing gives up the reward.
        if (rewardPaid) message = "Reward earned! Tap X to go back to the game";
        else if (closable) message = "Watch to the end for your reward, or tap X to stop";
        else message = "Watch to the end for your reward";
    } else {
        message = closable ? "Tap X to go back to the game" : "The game goes on in a moment";
    }
    if (ui::Text* text = note.Get()) text->text = message;
}

// The returned root carries the canvas and everything under it; the caller must destroy it, as
// BannerView does in TearDown.
SceneObject& BuildBannerStrip(Scene& scene, BannerPosition position, AdArt& art, std::function<void()> onTap,
                              const std::optional<HouseAdvert>& house) {
    SceneObject& root = scene.CreateObject(AdObjects::kBanner);
    root.AddComponent<ui::Canvas>().sortingOrder = kBannerOrder;

    const bool top = position == BannerPosition::Top;
    SceneObject& strip = root.CreateChild("AdBannerStrip");
    auto& rect = ui::RectTransform::On(strip);
    // Anchored across the full width, so a width delta of 0 means as wide as the screen. The pivot
    // lies on the same edge as the anchors, which makes the strip extend inwards from the top or
    // bottom.
    rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
    rect.SetSizeDelta({0, kBannerHeight});
    rect.SetAnchoredPosition({0, 0});
    Fill(strip, kCard, true);
    auto& button = strip.AddComponent<ui::Button>();
    button.onClick.Add([onTap] {
        if (onTap) onTap();
    });

    // A thin edge on the side facing the game.
    SceneObject& edge = strip.CreateChild("AdBannerEdge");
    auto& edgeRect = ui::RectTransform::On(edge);
    edgeRect.SetAnchors({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f});
    edgeRect.SetPivot({0.5f, top ? 0.0f : 1.0f});
    edgeRect.SetSizeDelta({0, 4});
    edgeRect.SetAnchoredPosition({0, 0});
    Fill(edge, kBadge);

    Badge(strip, art, {0, 0.5f}, {0, 0.5f}, {18, 0}, {84, 50}, 32);
    // Without a house advert the label is still made but left empty, and the badge alone marks the
    // strip.
    Label(Box(strip, "AdBannerText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 50}), house ? house->name : "", 30, kInk);
    return root;
}

} // namespace engine
