#include "more/moreController.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "audio/AudioPlayer.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/UIManager.h"
#include "base/ResourecesSearcher.h"
#include "base/SalonConfig.h"
#include "localization/LanguageManager.h"
#include "more/MoreCatalogue.h"
#include "more/moreInfo.h"
#include "pages/GateLink.h"
#include "pages/OpenWebPage.h"
#include "pages/ParentalGate.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kBuiltInCatalogue = "MoreImage/more_googleplay";
constexpr const char* kSpaceLogo = "MoreImage/logo/space";
// Cells of a landscape page stand in two rows, of a portrait page in two columns.
constexpr float kColumnWidth = 480, kRowHeight = 400, kMargin = 200;
constexpr float kLandscapeHeight = 819, kPortraitWidth = 984, kPortraitShift = 25;

ResourceStore*& ConfiguredStore() {
    static ResourceStore* store = nullptr;
    return store;
}

// The live manager's setting wins; the configuration is used only while there is no manager.
bool IsChild() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->isChild : SalonConfig::Current().isChild;
}

bool IsChinese() {
    const std::string language = LanguageManager::Instance().GetLanguageName();
    return language == "ChineseSimplified" || language == "ChineseTraditional";
}

void SetText(SceneObject& cell, std::string_view path, const std::string& value, const std::string& font) {
    SceneObject* object = cell.Find(path);
    auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    if (text == nullptr) {
        Log::Warning("moreController: the cell has no text \"" + std::string(path) + "\"");
        return;
    }
    text->text = value;
    if (!font.empty()) text->font = font;
}

} // namespace

void moreController::Configure(ResourceStore* store) { ConfiguredStore() = store; }

ResourceStore& moreController::Store() {
    // Looked up on each call, so a later Configure takes effect at once, and Configure(nullptr)
    // returns to the built-in resources.
    if (ResourceStore* store = ConfiguredStore()) return *store;
    return BuiltInResources::Store();
}

void moreController::OnCreated() {
    // Holds pointers to the members so that one loop can fill and check them. A part that is not
    // found leaves its reference empty, which is why later code tests each one before use.
    const std::pair<Ref<SceneObject>*, const char*> parts[] = {
        {&BtnMore, "btn_more"}, {&BtnQuit, "more/btn_quit"}, {&moreRect, "more/Rect"}, {&moreTrans, "more"},
        {&logobgTrans, "bg"}};
    for (const auto& [part, path] : parts) {
        *part = Object().Find(path);
        if (!*part) Log::Warning("moreController: the page has no \"" + std::string(path) + "\"");
    }
}

void moreController::OnFirstEnabled() {
    moreInfo::localTxTpath = std::string("/more_") + moreInfo::kPlatform + ".txt";
    if (logobgTrans) logobgTrans->SetActive(true);
    if (moreTrans) moreTrans->SetActive(false);

    // The downloaded copy is used only while every picture it names is on disk.
    std::optional<MoreCatalogue> catalogue = moreInfo::ReadStored(Platform::Get().Paths().persistent, &jsonStr);
    isloaded = catalogue.has_value();
    if (isloaded) {
        Log::Info(jsonStr);
    } else {
        jsonStr = Store().LoadText(kBuiltInCatalogue).value_or("");
        Log::Info(jsonStr);
        catalogue = MoreCatalogue::Read(jsonStr);
    }
    if (catalogue) BuildCells(*catalogue);
    if (ui::Image* button = BtnMore ? BtnMore->GetComponent<ui::Image>() : nullptr) {
        if (auto file = Store().FindFile(kSpaceLogo, {".png"})) {
            ReadPicture(button, file->string(), PictureKind::Button, false, ShownHeight(BtnMore.Get()));
        }
    }

    auto bind = [this](const Ref<SceneObject>& part, void (moreController::*handler)()) {
        auto* button = part ? part->GetComponent<ui::Button>() : nullptr;
        if (button != nullptr) button->onClick.Add(Delegate<void()>::Bind(this, handler));
    };
    bind(BtnMore, &moreController::MoreBtnClick);
    bind(BtnQuit, &moreController::QuitBtnClick);
}

int moreController::ShownHeight(SceneObject* part) const {
    if (part == nullptr) return 0;
    const ui::Canvas* canvas = ui::Canvas::Of(Object());
    const SceneObject* top = canvas != nullptr ? &canvas->Object() : nullptr;
    // The canvas's own scale is world units, not pixels: its scale factor stands for it.
    float height = ui::RectTransform::On(*part).Size().y;
    for (const SceneObject* at = part; at != nullptr && at != top; at = at->Parent()) height *= at->LocalScale().y;
    return static_cast<int>(std::ceil(height * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f)));
}

void moreController::ReadPicture(ui::Image* image, const std::string& path, PictureKind kind, bool downloaded,
                                 int shownHeight) {
    if (image == nullptr) return;
    image->SetEnabled(false); // rather than a white block meanwhile
    Ref<moreController> self = this;
    Ref<ui::Image> target = image;
    const PngLimits limits = downloaded ? MoreCatalogue::PictureLimits(kind == PictureKind::Logo) : PngLimits{};
    PngReader::Get().Read(
        path, readsOwner,
        [self, target, path, kind, downloaded](std::optional<Image> picture, const std::string& why) {
            moreController* more = self.Get();
            ui::Image* shown = target.Get();
            if (more == nullptr || shown == nullptr) return;
            if (!picture) {
                Log::Warning("moreController: the picture " + path + " cannot be read: " + why);
                if (downloaded) moreInfo::StoredPictureUnreadable(path, why);
                if (kind == PictureKind::Button) shown->SetEnabled(true); // the button must stay there to press
                return;
            }
            const std::string name = std::filesystem::path(path).stem().string();
            auto sprite = Sprite::FromTexture(Texture::FromImage(name, std::move(*picture)));
            shown->SetEnabled(true);
            if (kind == PictureKind::Logo) more->allSprite.push_back(sprite);
            // A logo may have flipped onto the button before its first picture came.
            if (kind != PictureKind::Button || shown->sprite == nullptr) shown->sprite = std::move(sprite);
        },
        shownHeight, limits);
}

namespace {

// Sizes the scroll area and its strip of cells to the screen: the area is laid out in its
// own units and scaled to fit the panel.
void FitScrollArea(SceneObject& rect, ui::RectTransform& holder, int rows, bool landscape, Vec2 room) {
    ui::RectTransform& area = ui::RectTransform::On(rect);
    if (landscape) {
        const float width = rows * kColumnWidth + kMargin;
        const float viewWidth = 3 * kColumnWidth + kMargin;
        holder.SetSize({width, kLandscapeHeight});
        // A strip narrower than the view stands in its middle from the start, where the scroll
        // area would otherwise carry it only once the panel shows.
        holder.SetAnchoredPosition({std::max(width, viewWidth) / 2, 0});
        // Clear of the corner buttons: the top row of cards stops short of the close button.
        const float scale = std::min(0.88f * room.x / viewWidth, 0.84f * room.y / kLandscapeHeight);
        area.SetSize({viewWidth, kLandscapeHeight});
        rect.SetLocalScale({scale, scale, 1});
    } else {
        const float height = rows * kRowHeight + kMargin;
        holder.SetSize({kPortraitWidth, height});
        holder.SetAnchoredPosition({kPortraitShift, -height / 2});
        const float viewWidth = kPortraitWidth + 2 * kPortraitShift;
        const float scale = 0.94f * room.x / viewWidth;
        area.SetSize({viewWidth, 0.8f * room.y / scale});
        rect.SetLocalScale({scale, scale, 1});
    }
}

// Where the i-th cell stands on a strip of that size: two rows across a landscape page, two
// columns down a portrait one.
Vec2 CellPlace(int i, bool landscape, Vec2 size) {
    const int column = landscape ? i / 2 : i % 2;
    const int row = landscape ? i % 2 : i / 2;
    return landscape ? Vec2{kMargin / 2 + (column + 0.5f) * kColumnWidth - size.x / 2,
                            (row == 0 ? 1.0f : -1.0f) * kLandscapeHeight / 4}
                     : Vec2{(column == 0 ? -1.0f : 1.0f) * kPortraitWidth / 4,
                            size.y / 2 - kMargin / 2 - (row + 0.5f) * kRowHeight};
}

} // namespace

void moreController::BuildCells(const MoreCatalogue& catalogue) {
    SceneObject* rect = moreRect.Get();
    auto* scroll = rect != nullptr ? rect->GetComponent<ui::ScrollRect>() : nullptr;
    if (scroll == nullptr) {
        Log::Warning("moreController: the page has no scroll area \"more/Rect\"; no cells");
        return;
    }
    const int n = static_cast<int>(catalogue.entries.size());
    const ui::Canvas* canvas = ui::Canvas::Of(Object());
    const Vec2 screen = canvas != nullptr ? canvas->ScreenSize() : Vec2{1280, 720};
    const Vec2 room = canvas != nullptr ? canvas->Size() : screen;
    const bool landscape = screen.y < screen.x;

    SceneObject* content = rect->Find(landscape ? "Content_h" : "Content_v");
    SceneObject* unused = rect->Find(landscape ? "Content_v" : "Content_h");
    if (content == nullptr) {
        Log::Warning("moreController: the scroll area has no content for this orientation; no cells");
        return;
    }
    if (unused != nullptr) unused->SetActive(false);
    content->SetActive(true);
    ui::RectTransform& holder = ui::RectTransform::On(*content);
    FitScrollArea(*rect, holder, (n + 1) / 2, landscape, room);
    const float cornerScale = landscape ? 1.0f : 1.4f;
    for (const Ref<SceneObject>& part : {BtnMore, BtnQuit, logobgTrans}) {
        if (part) part->SetLocalScale({cornerScale, cornerScale, 1});
    }
    scroll->content = &holder;
    scroll->horizontal = landscape;
    scroll->vertical = !landscape;
    currentContent = &holder;

    const bool chinese = IsChinese();
    const std::shared_ptr<Font> font = Store().LoadFont(chinese ? "Font/ChineseSimplified" : "Font/English");
    const std::string fontName = font ? font->Pattern() : "";
    auto mockup = Store().LoadTemplate(MockupPath);
    if (!mockup) return;
    const Vec2 size = holder.Size();
    for (int i = 0; i < n; ++i) {
        const MoreEntry& entry = catalogue.entries[static_cast<std::size_t>(i)];
        SearcherAssets assets;
        SceneObject* cell = Instantiate(*mockup, content, assets);
        if (cell == nullptr) continue;
        cell->SetName(entry.mainID);
        cell->SetLocalScale({1, 1, 1});
        ui::RectTransform::On(*cell).SetAnchoredPosition(CellPlace(i, landscape, size));
        FillCell(*cell, entry, chinese, fontName);
    }
}

void moreController::FillCell(SceneObject& cell, const MoreEntry& entry, bool chinese, const std::string& fontName) {
    for (const bool logo : {false, true}) {
        const std::string& prefix = logo ? logoPath : bgPath;
        SceneObject* place = cell.Find(logo ? "bg_icon" : "bg_game");
        ui::Image* image = place != nullptr ? place->GetComponent<ui::Image>() : nullptr;
        // The logo also flips on the corner button: it is read for the larger of the two.
        const int height = logo ? std::max(ShownHeight(place), ShownHeight(BtnMore.Get())) : ShownHeight(place);
        const PictureKind kind = logo ? PictureKind::Logo : PictureKind::Background;
        if (isloaded) {
            ReadPicture(image, Platform::Get().Paths().persistent.string() + "/" + prefix + entry.mainID + ".png",
                        kind, true, height);
        } else if (auto file = Store().FindFile(prefix + entry.mainID, {".png"})) {
            ReadPicture(image, file->string(), kind, false, height);
        } else {
            Log::Warning("Resource not found: " + prefix + entry.mainID);
        }
    }
    SetText(cell, "txt_info", chinese ? entry.ChineseInfo : entry.EnglishInfo, fontName);
    SetText(cell, "bg_download/txt_download", chinese ? "下载" : "Download", fontName);

    SceneObject* link = cell.Find("btn_more");
    auto* button = link != nullptr ? link->GetComponent<ui::Button>() : nullptr;
    if (button == nullptr) {
        Log::Warning("moreController: the cell has no button \"btn_more\"");
        return;
    }
    // A grown-up may hand the open panel back to the child: every cell asks again.
    const std::string url = OpenWebPage::StorePageUrl(entry.DownLoadPath);
    button->onClick.Add([url] {
        AudioPlayer::Instance().PlayUIButtonSound();
        LeaveThroughGate([url] { OpenWebPage::instance().OpenPage(url); }, "moreController");
    });
}

void moreController::OnFrame() {
    if (allSprite.empty() || !BtnMore) return;
    timer += static_cast<float>(Time::DeltaTime());
    if (timer < kFlipSeconds) return;
    timer = 0;
    currentBgNum = (currentBgNum + 1) % static_cast<int>(allSprite.size());
    if (ui::Image* image = BtnMore->GetComponent<ui::Image>()) {
        image->sprite = allSprite[static_cast<std::size_t>(currentBgNum)];
        image->SetEnabled(true);
    }
    const Vec3 turn = BtnMore->LocalEulerAngles();
    BtnMore->SetLocalEulerAngles({turn.x, 90, turn.z});
    Tweens::RotateY(*BtnMore.Get(), 0, kTurnSeconds);
}

void moreController::MoreBtnClick() {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Asked at each click, so a changed setting applies without rebuilding the page.
    if (!IsChild()) {
        ShowPanel();
        return;
    }
    if (parentalGate) return; // already asking
    OpenGate(parentalGate, gateTokens, Delegate<void()>::Bind(this, &moreController::OnParentAgree),
             Delegate<void()>::Bind(this, &moreController::OnParentNotAgree), "moreController");
}

void moreController::ShowPanel() {
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->HideBanner();
    if (!moreTrans) return;
    moreTrans->SetActive(true);
    ui::HoldPresses(*moreTrans.Get(), UIManager::kPageSettleSeconds);
}

void moreController::OnParentAgree() {
    ShowPanel();
    CloseGate();
}

void moreController::OnParentNotAgree() { CloseGate(); }

// The :: is needed: without it the name would find this member, which takes no arguments, and not
// the free function.
void moreController::CloseGate() { ::CloseGate(parentalGate, gateTokens); }

void moreController::OnDestroyed() {
    readsOwner.reset();
    CloseGate();
}

void moreController::QuitBtnClick() {
    AudioPlayer::Instance().PlayUIButtonSound();
    // Only hides the panel. The cells stay, and the next opening shows them again, since they are
    // built once in OnFirstEnabled.
    if (moreTrans) moreTrans->SetActive(false);
}
