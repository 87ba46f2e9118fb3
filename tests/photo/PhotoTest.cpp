#include "SettingsPagesFixture.h"

#include "DiskFull.h"
#include "HeadlessWindow.h"
#include "ads/AdsComponents.h"
#include "ads/native/NativePlugin.h"
#include "ads/native/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/LossReport.h"
#include "engine/platform/PngReader.h"
#include "engine/tween/Tween.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "photo/PhotoComponents.h"
#include "photo/PhotoPageUI.h"
#include "photo/PhotoView.h"
#include "photo/PictureManager.h"
#include "photo/ShotFun.h"
#include "photo/ShotPage.h"

#include <fstream>
#include <functional>
#include <optional>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Photos over the game's own page templates, on a headless window so that
// captures really render; the gallery is a folder of the test's own.
class PhotoTest : public salon_test::SettingsPagesTest {
protected:
    // The render system is given a pointer to this window, so TearDown detaches it before the
    // fixture and its members are destroyed.
    Window window;
    std::vector<fs::path> shownFolders;

    void SetUp() override {
        for (const char* page : {"PhotoPage", "PhotoThumb", "shotPage", "shot"}) extraTemplates.emplace_back(page, Common(page));
        for (const char* sprite : {"photo_frame", "btn_photo_share", "btn_photo_save", "btn_photo_back", "photo_saved",
                                   "btn_camera", "btn_close", "btn_photo_delete", "photo_empty", "bg_common"}) {
            extraSprites.push_back({sprite, 8, 8});
        }
        SettingsPagesTest::SetUp();
        RegisterPhotoComponents(ComponentRegistry::Instance());
        RegisterAdsComponents(ComponentRegistry::Instance());
        ASSERT_TRUE(salon_test::OpenHeadless(window));
        RenderSystem::Get().Attach(&window);
        const fs::path pictures = folder / "Pictures";
        NativePlugin::Instance().SetEnvironment([pictures](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_PICTURES_DIR") return pictures.string();
            return std::nullopt;
        });
        SetFolderOpener([this](const fs::path& shown) {
            shownFolders.push_back(shown);
            return true;
        });
        SalonConfig::Current().storagePermission = true;
        Platform::Get().Store().SetInt("StorageTip", 1);
    }
    void TearDown() override {
        RenderSystem::Get().Attach(nullptr);
        SetFolderOpener({});
        SetPictureTaker({});
        NativePlugin::Instance().SetEnvironment({});
        SettingsPagesTest::TearDown();
    }

    fs::path Data() const { return folder / "data"; }
    fs::path Gallery() const { return folder / "Pictures" / "Sunny Salon"; }
    PictureManager& Store() { return PictureManager::Instance(); }

    static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t shade) {
        // The shade fills all four bytes of a pixel, alpha included: 255 gives opaque white, while
        // 10 gives a dark and almost transparent picture.
        Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), shade)};
        return Texture::FromImage("solid", std::move(image));
    }
    // A real photo file under a stamp, of a size that tells it apart.
    static void WritePhoto(const fs::path& file, int width) {
        fs::create_directories(file.parent_path());
        Image image{width, 10, std::vector<std::uint8_t>(static_cast<std::size_t>(width * 10 * 4), 90)};
        // A failed ASSERT leaves only this helper. The calling test runs on, and its later checks
        // then fail for want of the file.
        ASSERT_TRUE(WritePngFile(file, image));
    }
    static std::vector<int> Widths(const std::vector<std::shared_ptr<Texture>>& textures) {
        std::vector<int> widths;
        for (const auto& t : textures) widths.push_back(t->Width());
        return widths;
    }
    static std::size_t FilesIn(const fs::path& dir) {
        std::error_code error;
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(dir, error); !error && it != fs::directory_iterator(); ++it) {
            if (it->is_regular_file()) ++n;
        }
        return n;
    }

    PhotoPageUI* OpenAlbumPage() {
        // No frame runs here, so a test can stop the page at a chosen moment of its loading. The
        // pointer goes stale once the page is closed or its scene is replaced.
        PhotoPageUI* page = UIManager::Instance().OpenPage<PhotoPageUI>(&UIManager::ShowPhotoPage, canvas);
        EXPECT_NE(page, nullptr);
        return page;
    }
    // The album, once its photos have all come (they join the strip one a frame).
    PhotoPageUI& OpenAlbum() {
        PhotoPageUI* page = OpenAlbumPage();
        // The order matters: the first frames let the page start and ask for its photos, the flush
        // waits until they are decoded, and the loop gives them the frames they join in. The limit
        // of 100 frames turns a page that never finishes into a failed check instead of a hang.
        Step(2);
        PngReader::Get().Flush();
        for (int i = 0; i < 100 && page->IsFilling(); ++i) Step();
        EXPECT_FALSE(page->IsFilling());
        return *page;
    }
    // How many images anywhere in the scene show a stored photo.
    std::size_t PhotosShown() {
        std::size_t n = 0;
        // The function calls itself through the captured reference, which is why it is a
        // std::function and not a plain lambda. It does not ask whether an object is active, so a
        // hidden image that still holds a photo is counted too.
        std::function<void(SceneObject&)> count = [&](SceneObject& object) {
            auto* image = object.GetComponent<ui::Image>();
            if (image != nullptr && image->sprite && image->sprite->GetTexture() &&
                PictureManager::StampOfName(image->sprite->GetTexture()->Name())) {
                ++n;
            }
            for (std::size_t i = 0; i < object.ChildCount(); ++i) count(*object.Child(i));
        };
        for (std::size_t i = 0; i < SceneNow().RootCount(); ++i) count(*SceneNow().Root(i));
        return n;
    }
    std::vector<std::string> ThumbNames(PhotoPageUI& page) {
        std::vector<std::string> names;
        SceneObject* strip = page.ContentTrans.Get();
        for (std::size_t i = 0; strip != nullptr && i < strip->ChildCount(); ++i) {
            SceneObject* thumb = strip->Child(i);
            // A removed thumbnail can still be a child of the strip, so destroyed and switched-off
            // children are passed over and only the thumbnails in use are named.
            if (!thumb->IsDestroyed() && thumb->ActiveSelf()) names.push_back(thumb->Name());
        }
        return names;
    }
    static float StripWidth(PhotoPageUI& page) { return ui::RectTransform::On(*page.ContentTrans.Get()).Size().x; }
};

TEST_F(PhotoTest, SavesInOneSecondKeepEveryPhotoUnderItsOwnStamp) {
    // The clock is set once and no frame runs between the saves, so all three start from the stamp
    // 20260314150959. Each one already taken moves the next save on by a second, giving 15:09:59,
    // 15:10:00 and 15:10:01, even though the third goes to another folder.
    clock.SetNow({2026, 3, 14, 15, 9, 59});
    const fs::path first = Store().Save(*Solid(4, 4, 10), SaveType::SaveToManagePath);
    const fs::path second = Store().Save(*Solid(5, 4, 20), SaveType::SaveToManagePath);
    const fs::path album = Store().Save(*Solid(6, 4, 30), SaveType::SaveToAlbum);
    EXPECT_EQ(first, Data() / "GamePicture" / "20260314150959.png");
    EXPECT_EQ(second, Data() / "GamePicture" / "20260314151000.png") << "one second later, over the minute";
    EXPECT_EQ(album, Data() / "20260314151001.png") << "beside the picture folder, and no stamp twice";
    EXPECT_TRUE(FileWriter::Get().IsPending(first)) << "handed to the writer: the disk is written off the frame";
    FileWriter::Get().Flush();
    EXPECT_EQ(Widths(Store().GetAllTetures(768, 1024)), (std::vector<int>{6, 5, 4})) << "newest first, both folders";
    auto sprite = Store().GetLastestSprite(768, 1024);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0, 0}));
}

TEST_F(PhotoTest, ListingReadsEachFileFromItsOwnFolderAndSkipsWhatIsNoPhoto) {
    EXPECT_EQ(Store().GetLastestTexture(768, 1024), nullptr) << "an existing but empty folder has no picture";
    WritePhoto(Data() / "GamePicture" / "20250101000000.png", 3);
    WritePhoto(Data() / "GamePicture" / "old" / "20250601000000.png", 7);
    WritePhoto(Data() / "GamePicture" / "holiday.png", 9);
    WritePhoto(Data() / "GamePicture" / "2025.png", 9);
    // The name is a valid stamp and the first bytes are the PNG signature, so this file passes the
    // name check and fails only when it is decoded. The two files above it are turned away by
    // name.
    std::ofstream(Data() / "GamePicture" / "20250301000000.png", std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
    // Capture starts just before the listing and the lines are counted right after it, so the
    // count covers that one call and not the deletions below.
    LogCapture log;
    EXPECT_EQ(Widths(Store().GetAllTetures(768, 1024)), (std::vector<int>{7, 3}));
    EXPECT_EQ(log.Lines(), 2 + 1) << log.Text(); // two odd names; the broken file is refused, and left out
    EXPECT_TRUE(log.Contains("holiday.png")) << log.Text();
    EXPECT_TRUE(log.Contains("20250301000000.png")) << log.Text();

    // Deleting by position counts only the photos that are shown.
    Store().DeletePic(0);
    EXPECT_FALSE(fs::exists(Data() / "GamePicture" / "old" / "20250601000000.png"));
    EXPECT_TRUE(fs::exists(Data() / "GamePicture" / "20250301000000.png"));
    Store().DeletePic(0);
    // The call before this one removes the last photo that can be shown, the one 3 pixels wide.
    // This one finds nothing at position 0 and must simply do nothing.
    Store().DeletePic(0);
    EXPECT_TRUE(Store().GetAllTetures(768, 1024).empty());
    EXPECT_FALSE(Store().DeletePicture(Data() / "prefs.db")) << "only stored photos are ever deleted";
}

TEST_F(PhotoTest, TheTipPageComesOnceInTheInstallationsLifeWithTimeHeld) {
    // Takes back the value SetUp stored, so this save is the first one of a fresh installation.
    Platform::Get().Store().SetInt("StorageTip", 0);
    LogCapture log;
    const fs::path file = Store().Save(*Solid(4, 4, 10), SaveType::SaveToAlbum);
    ASSERT_NE(Find("TipPage"), nullptr);
    EXPECT_EQ(engine->Time().timeScale, 0);
    // Frames go on running while the time scale is 0. Five of them give a request made too early
    // the chance to show up as a file in the gallery.
    Step(5);
    EXPECT_FALSE(fs::exists(Gallery() / file.filename())) << "nothing is asked while the tip is open";
    Tap("TipPage/NextBtn");
    EXPECT_EQ(engine->Time().timeScale, 1);
    EXPECT_EQ(Find("TipPage"), nullptr);
    FileWriter::Get().Flush(); // the gallery gets it once it is both granted and written
    EXPECT_TRUE(fs::exists(Gallery() / file.filename()));
    EXPECT_TRUE(log.Contains("ImageSaveSucced")) << log.Text();

    // The tip has been seen by now, so this save needs no tap: two frames and a flush bring it to
    // the gallery.
    const fs::path again = Store().Save(*Solid(4, 4, 20), SaveType::SaveToAlbum);
    EXPECT_EQ(Find("TipPage"), nullptr);
    Step(2);
    FileWriter::Get().Flush();
    EXPECT_TRUE(fs::exists(Gallery() / again.filename()));
}

TEST_F(PhotoTest, ARefusalKeepsTheFileOutOfTheGallery) {
    // StorageTip stays at 1, so no tip page comes between and the refusal alone decides. The photo
    // is still kept in the game's own data folder, and only the copy for the gallery is held back.
    SalonConfig::Current().storagePermission = false;
    LogCapture log;
    const fs::path file = Store().Save(*Solid(4, 4, 10), SaveType::SaveToAlbum);
    Step(2);
    FileWriter::Get().Flush();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(Gallery() / file.filename()));
    EXPECT_TRUE(log.Contains("ImageSaveFailed")) << log.Text();
}

// The plug-in has one reply slot: two photos saved before the first answer
// both wait on it, and one answer serves them both.
TEST_F(PhotoTest, TwoPhotosSavedBeforeThePermissionAnswersBothReachTheGallery) {
    clock.SetNow({2026, 3, 14, 15, 9, 59});
    const fs::path first = Store().Save(*Solid(4, 4, 10), SaveType::SaveToAlbum);
    const fs::path second = Store().Save(*Solid(5, 4, 20), SaveType::SaveToAlbum);
    ASSERT_NE(first, second);
    FileWriter::Get().Flush();
    Step(3); // the stand-in's answers come in a later frame
    EXPECT_TRUE(fs::exists(Gallery() / first.filename()));
    EXPECT_TRUE(fs::exists(Gallery() / second.filename()));
}

TEST_F(PhotoTest, SaveImageToAlbumNeverWritesOverADifferentPicture) {
    // Files are numbered within the named folder, and equal bytes give back the file already
    // there. So {1, 2, 3} becomes 1.png, the same bytes again return 1.png, and {4, 5} becomes
    // 2.png.
    const auto first = Store().saveImageToAlbum("Looks", {1, 2, 3});
    const auto same = Store().saveImageToAlbum("Looks", {1, 2, 3});
    const auto other = Store().saveImageToAlbum("Looks", {4, 5});
    ASSERT_TRUE(first && same && other);
    EXPECT_EQ(*first, Gallery() / "Looks" / "1.png");
    EXPECT_EQ(*same, *first);
    EXPECT_EQ(*other, Gallery() / "Looks" / "2.png");
    // A folder name that climbs out of the gallery and a picture without bytes both give an empty
    // result.
    EXPECT_FALSE(Store().saveImageToAlbum("../outside", {1}));
    EXPECT_FALSE(Store().saveImageToAlbum("Looks", {}));
}

// A play root as the content makes one: "shotFun" with its camera "Cam", and a sprite to frame.
class ShotFunTest : public PhotoTest {
protected:
    ShotFun* shot = nullptr;
    SceneObject* framed = nullptr;

    void SetUp() override {
        PhotoTest::SetUp();
        SceneObject& root = SceneNow().CreateObject("shotFun");
        SceneObject& cam = root.CreateChild("Cam");
        cam.SetLocalPosition({0, 0, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 3.6f;
        // This camera must not be the main one, because Camera::Main() below has to return the
        // scene's own camera.
        camera.isMain = false;
        // Cam clears to blue and the main camera to red, so one pixel near a corner, away from the
        // sprite, tells which camera drew a picture.
        camera.backgroundColor = Color::FromBytes(0, 0, 255);
        framed = &SceneNow().CreateObject("framed");
        framed->SetPosition({1, 0.5f, 0});
        // The renderer has no sprite yet. The capture test needs that for its refused shot, and
        // tests that want something in the frame set one themselves.
        framed->AddComponent<SpriteRenderer>();
        shot = &root.AddComponent<ShotFun>();
        shot->shotTrans = framed;
        Camera::Main()->backgroundColor = Color::FromBytes(255, 0, 0);
        Step();
    }
};

TEST_F(ShotFunTest, CapturesTheScreenOrTheSpritesAreaAndGivesTheScreenBack) {
    // The fixture never sets shotCam, so this shows that ShotFun found the child camera by itself.
    ASSERT_TRUE(shot->shotCam);
    auto full = shot->ShotFullScreen(SaveType::NotSave);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Width(), RenderSystem::Get().ScreenWidth());
    EXPECT_EQ(full->Height(), RenderSystem::Get().ScreenHeight());
    EXPECT_EQ(full->GetPixel(2, 2).b, 1.0f) << "what Cam sees";
    EXPECT_TRUE(Store().GetAllTetures(768, 1024).empty()) << "NotSave stores nothing";

    auto screen = RenderSystem::Get().CaptureScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetPixel(2, 2).r, 1.0f) << "the screen shows the main camera again";

    LogCapture log;
    EXPECT_EQ(shot->ShotScreen(SaveType::SaveToManagePath), nullptr) << "no sprite on shotTrans";
    EXPECT_TRUE(Store().GetAllTetures(768, 1024).empty());
    // With a sprite of 200 by 100 pixels in place, the same call now gives a picture of just that
    // size, and this time it is stored.
    framed->GetComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Solid(200, 100, 255));
    auto region = shot->ShotScreen(SaveType::SaveToManagePath);
    FileWriter::Get().Flush();
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Width(), 200);
    EXPECT_EQ(region->Height(), 100);
    EXPECT_EQ(Widths(Store().GetAllTetures(768, 1024)), std::vector<int>{200});
}

// The photo is encoded on the writer's thread from a copy of its pixels: the
// file decodes to exactly what was captured, even when the texture changes or
// goes before the writer is done.
TEST_F(ShotFunTest, TheSavedFileHoldsThePixelsCapturedWhateverBecomesOfTheTexture) {
    Image stripes{200, 100, std::vector<std::uint8_t>(std::size_t{200} * 100 * 4, 255)};
    // Each column gets its own green value while red, blue and alpha stay 255. Byte 820 belongs to
    // pixel 205, and 205 % 200 = 5, so it is column 5 of the second row. A shifted or mixed-up
    // column would therefore show in the comparison.
    for (std::size_t i = 0; i < stripes.pixels.size(); i += 4) stripes.pixels[i + 1] = static_cast<std::uint8_t>(i / 4 % 200);
    framed->GetComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Texture::FromImage("stripes", stripes));
    std::shared_ptr<Texture> photo = shot->ShotFullScreen(SaveType::NotSave);
    ASSERT_TRUE(photo);
    // This is a copy of the pixels, needed because the texture itself is wiped and released
    // further down.
    const Image captured = photo->Pixels();
    // If the photo were one flat colour, the comparison at the end could pass with the sprite left
    // out. So a corner pixel must differ from one where the sprite is drawn.
    ASSERT_NE(photo->GetPixel(2, 2), photo->GetPixel(RenderSystem::Get().ScreenWidth() / 2 + 100, 300))
        << "the photo shows the sprite over the background";

    const fs::path file = Store().Save(*photo, SaveType::SaveToAlbum);
    // There is deliberately no flush before this, so the pixels are wiped while the write may
    // still be waiting. A writer that held on to the texture's own memory would store zeros.
    std::fill(photo->MutablePixels().pixels.begin(), photo->MutablePixels().pixels.end(), 0);
    photo->Apply();
    photo.reset();
    FileWriter::Get().Flush();
    std::string why;
    const std::optional<Image> onDisk = ReadPngFile(file, why);
    ASSERT_TRUE(onDisk) << why;
    EXPECT_EQ(onDisk->width, captured.width);
    EXPECT_EQ(onDisk->height, captured.height);
    EXPECT_TRUE(onDisk->pixels == captured.pixels);
}

TEST_F(ShotFunTest, TheShotPageSavesItsPhotoOnceAndQuits) {
    SearcherAssets assets;
    SceneObject* placed = Instantiate(*ResourecesSearcher::Instance().GetCommonObject("shotPage"), canvas, assets);
    ASSERT_NE(placed, nullptr);
    auto* page = placed->GetComponent<ShotPage>();
    ASSERT_NE(page, nullptr);
    int saves = 0, quits = 0;
    page->onSave.Add([&saves] { ++saves; });
    page->onQuit.Add([&quits] { ++quits; });
    page->Show(shot->ShotFullScreen(SaveType::NotSave));
    Step(2);
    EXPECT_TRUE(placed->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(placed->Find("mask/main")->LocalScale().x * 1280, page->photoWidth);
    // The snap: a white flash over the page that fades away and lets taps through, and the camera's sound.
    const auto flashes = [this] {
        int n = 0;
        for (size_t i = 0; i < canvas->ChildCount(); ++i) {
            SceneObject* child = canvas->Child(i);
            if (child->Name() != "shot" || child->IsDestroyed()) continue;
            const auto* image = child->GetComponent<ui::Image>();
            EXPECT_TRUE(image != nullptr && image->color.r == 1 && image->color.g == 1 && image->color.b == 1);
            EXPECT_FALSE(image != nullptr && image->raycastTarget) << "the flash would swallow the next tap";
            ++n;
        }
        return n;
    };
    {
        LogCapture log; // the test's store has no sounds: the one asked for says so
        Tap("shotPage/SaveBtn");
        EXPECT_TRUE(log.Contains("Sound not found: Sound/Effect/photo"));
    }
    EXPECT_EQ(flashes(), 1);
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1)->Name(), "shot") << "over everything";
    FileWriter::Get().Flush(); // the disk is written off the frame
    EXPECT_TRUE(page->IsSaved());
    EXPECT_TRUE(fs::exists(page->SavedPath()));
    StepSeconds(0.6);
    EXPECT_EQ(flashes(), 0);
    {
        LogCapture log;
        page->SaveBtnClick(nullptr);
        EXPECT_FALSE(log.Contains("Sound/Effect/photo")) << "nothing new is kept, so no snap";
    }
    EXPECT_EQ(flashes(), 0);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(Store().GetAllTetures(768, 1024).size(), 1u) << "one photo, however often save is pressed";
    Tap("shotPage/QuitBtn");
    EXPECT_FALSE(placed->ActiveInHierarchy());
    EXPECT_EQ(quits, 1);
}

// A photo is saved only once it is on the disk: until then the button shows it
// is working; then the tick, or the camera with a cross when the disk did not
// take it (one line, one loss), and the page stays up, ready to try again.
struct SaveCase {
    const char* name;
    bool diskFull;
    ShotPage::SaveState end;
    const char* mark;
};

class ShotPageSaveTest : public ShotFunTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ShotPageSaveTest, ThePageSaysWhatBecameOfThePhoto) {
    const SaveCase& c = GetParam();
    SearcherAssets assets;
    SceneObject* placed = Instantiate(*ResourecesSearcher::Instance().GetCommonObject("shotPage"), canvas, assets);
    ASSERT_NE(placed, nullptr);
    ShotPage* page = placed->GetComponent<ShotPage>();
    page->Show(shot->ShotFullScreen(SaveType::NotSave));
    Step(2);
    LossReport::Reset();
    LogCapture log;
    const auto shown = [placed](const char* mark) { return placed->Find(std::string("SaveBtn/") + mark)->ActiveSelf(); };
    const auto pressable = [placed] { return placed->Find("SaveBtn")->GetComponent<ui::Button>()->interactable; };
    {
        std::optional<test::DiskFull> full;
        if (c.diskFull) full.emplace(0);
        page->SaveBtnClick(nullptr); // the press in this frame: a tap steps frames, which wait for the disk
        EXPECT_EQ(page->State(), ShotPage::SaveState::Saving);
        EXPECT_EQ(Tweens::Count(*placed->Find("SaveBtn")), 1) << "the button pulses: the press shows it is working";
        EXPECT_FALSE(shown("saved")) << "no tick before the photo is on the disk";
        EXPECT_FALSE(pressable());
        FileWriter::Get().Flush();
    }
    EXPECT_EQ(page->State(), c.end);
    for (const char* mark : {"saved", "failed"}) EXPECT_EQ(shown(mark), std::string(mark) == c.mark) << mark;
    EXPECT_EQ(Tweens::Count(*placed->Find("SaveBtn")), 0) << "the pulse stops";
    EXPECT_TRUE(placed->ActiveInHierarchy()) << "the page stays";
    EXPECT_EQ(fs::exists(page->SavedPath()), !c.diskFull);
    EXPECT_EQ(Store().List().size(), c.diskFull ? 0u : 1u) << "the album lists only files that are there";
    EXPECT_EQ(LossReport::Count(), c.diskFull ? 1u : 0u);
    if (c.diskFull) {
        const std::string said = "cannot write " + page->SavedPath().string();
        EXPECT_TRUE(log.Contains(said)) << log.Text();
        EXPECT_EQ(log.Text().find(said), log.Text().rfind(said)) << "one line: " << log.Text();
        EXPECT_TRUE(pressable()) << "a photo not kept can be tried again";
        Tap("shotPage/SaveBtn");
        FileWriter::Get().Flush();
        EXPECT_TRUE(page->IsSaved()) << "with room on the disk again, the second try keeps it";
        EXPECT_TRUE(shown("saved"));
        EXPECT_FALSE(shown("failed"));
    }
    EXPECT_FALSE(pressable()) << "a photo on the disk is not stored twice";
    LossReport::Reset();
}

INSTANTIATE_TEST_SUITE_P(Disk, ShotPageSaveTest,
                         ::testing::Values(SaveCase{"WithRoom", false, ShotPage::SaveState::Saved, "saved"},
                                           SaveCase{"Full", true, ShotPage::SaveState::Failed, "failed"}),
                         [](const ::testing::TestParamInfo<SaveCase>& one) { return std::string(one.param.name); });

// The camera shows (once the look is saved) only where there is a photo page to take its photo to.
TEST_F(ShotFunTest, TheCameraShowsOnlyWithAPhotoPage) {
    SearcherAssets assets;
    SceneObject* placed = Instantiate(*ResourecesSearcher::Instance().GetCommonObject("shotPage"), canvas, assets);
    ASSERT_NE(placed, nullptr);
    SceneObject& camera = canvas->CreateChild("CamBtn");
    camera.SetActive(false);
    ShowCamera(&camera, placed);
    EXPECT_TRUE(camera.ActiveSelf());
    LogCapture log;
    ShowCamera(&camera, nullptr);
    EXPECT_FALSE(camera.ActiveSelf()) << "a camera that could show nothing is hidden";
    EXPECT_TRUE(log.Contains("the camera is hidden")) << log.Text();
    ShowCamera(nullptr, placed); // a panel without a camera
}

TEST_F(ShotFunTest, ACameraButtonShowsTheScenesPhotoOnTheShotPageOrStays) {
    SearcherAssets assets;
    SceneObject* placed = Instantiate(*ResourecesSearcher::Instance().GetCommonObject("shotPage"), canvas, assets);
    ASSERT_NE(placed, nullptr);
    // The page starts hidden, so the checks below can tell a refused photo, which leaves it
    // hidden, from an accepted one, which switches it on.
    placed->SetActive(false);
    SceneObject& camera = canvas->CreateChild("CamBtn");
    SceneObject& bare = SceneNow().CreateObject("bare");
    EXPECT_EQ(ShotPageOn(placed), placed->GetComponent<ShotPage>());
    EXPECT_EQ(ShotPageOn(&bare), nullptr);
    EXPECT_EQ(ShotPageOn(nullptr), nullptr);

    {
        LogCapture log;
        EXPECT_EQ(FullScreenPhoto(&bare, "TestScene"), nullptr);
        EXPECT_TRUE(log.Contains("TestScene: no ShotFun")) << log.Text();
        // The two ways to fail are tried apart: first a good page without a photo, then a good
        // photo with an object that is no shot page. Both return false and must leave the camera
        // button and the page as they were.
        EXPECT_FALSE(ShowOnShotPage(placed, nullptr, &camera, "TestPanel"));
        EXPECT_FALSE(ShowOnShotPage(&bare, Solid(4, 4, 255), &camera, "TestPanel"));
        EXPECT_TRUE(log.Contains("TestPanel: no photo or no photo page")) << log.Text();
        EXPECT_TRUE(camera.ActiveSelf()) << "without a photo or a page the camera stays";
        EXPECT_FALSE(placed->ActiveSelf());
    }

    auto photo = FullScreenPhoto(&shot->Object(), "TestScene");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Width(), RenderSystem::Get().ScreenWidth());
    EXPECT_EQ(photo->GetPixel(2, 2).b, 1.0f) << "what the scene's own camera sees";
    EXPECT_TRUE(Store().GetAllTetures(768, 1024).empty()) << "the photo is not stored before save";
    EXPECT_TRUE(ShowOnShotPage(placed, photo, &camera, "TestPanel"));
    EXPECT_TRUE(placed->ActiveSelf());
    EXPECT_EQ(ShotPageOn(placed)->Photo(), photo);
    EXPECT_FALSE(ShotPageOn(placed)->IsSaved());
    EXPECT_FALSE(camera.ActiveSelf()) << "the camera hides while the page is up";
    EXPECT_TRUE(ShowOnShotPage(placed, photo, nullptr, "TestPanel")) << "a press from code has no button";
}

// A photo keeps its size at 16:9; one taken on a wider or a taller screen keeps within
// the 16:9 box of that size, so the frame around it holds it whole.
TEST_F(PhotoTest, APhotoOfAnyScreenShapeFitsTheBoxItIsShownIn) {
    struct FitCase {
        const char* name;
        int width, height;
        PhotoFit fit;
        float length;
        Vec2 shown; // canvas units
    };
    const FitCase cases[] = {
        {"16:9 by its height", 1280, 720, PhotoFit::Height, 200, {355.56f, 200}},
        {"16:9 by its width", 1280, 720, PhotoFit::Width, 720, {720, 405}},
        {"21:9 by its height keeps the width of 16:9", 2560, 1080, PhotoFit::Height, 200, {355.56f, 150}},
        {"4:3 by its height", 1024, 768, PhotoFit::Height, 200, {266.67f, 200}},
        {"4:3 by its width keeps the height of 16:9", 1024, 768, PhotoFit::Width, 720, {540, 405}},
        {"21:9 by its width", 2560, 1080, PhotoFit::Width, 720, {720, 303.75f}},
    };
    SceneObject& photo = SceneNow().CreateObject("photo");
    photo.AddComponent<ui::Image>();
    for (const FitCase& c : cases) {
        Image pixels{c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height * 4, 255)};
        ASSERT_TRUE(ShowPhoto(&photo, Texture::FromImage("photo", std::move(pixels)), c.fit, c.length, "test"));
        const float scale = photo.LocalScale().x;
        EXPECT_NEAR(static_cast<float>(c.width) * scale, c.shown.x, 0.01f) << c.name;
        EXPECT_NEAR(static_cast<float>(c.height) * scale, c.shown.y, 0.01f) << c.name;
    }
}

TEST_F(PhotoTest, TheEmptyAlbumHasOneColumnOfStripAndThePicture) {
    PhotoPageUI& page = OpenAlbum();
    EXPECT_FALSE(page.isShowPhotoPage());
    // Even with no photo the strip keeps the width of one column and does not shrink to nothing.
    EXPECT_FLOAT_EQ(StripWidth(page), page.columnWidth);
    EXPECT_TRUE(Find("PhotoPage/empty")->ActiveInHierarchy());
}

TEST_F(PhotoTest, TheAlbumShowsNewestFirstAndDeletesTheFileOfTheTappedPhotoOnlyOnTheYes) {
    WritePhoto(Data() / "GamePicture" / "20250101000000.png", 11);
    WritePhoto(Data() / "20250102000000.png", 22); // a play scene's photo
    WritePhoto(Data() / "GamePicture" / "20250103000000.png", 33);
    PhotoPageUI& page = OpenAlbum();
    EXPECT_EQ(ThumbNames(page), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Widths(page.TexList), (std::vector<int>{33, 22, 11}));
    EXPECT_FLOAT_EQ(StripWidth(page), 2 * page.columnWidth);
    EXPECT_FALSE(Find("PhotoPage/empty")->ActiveInHierarchy());

    Tap("PhotoPage/Rect/Content/1");
    EXPECT_EQ(page.cChooseTex, 1);
    ASSERT_TRUE(page.bigPage->ActiveInHierarchy());
    // The trash asks first, in pictures: the photo itself, ✓ and ✕; nothing leaves the disk before the ✓.
    Tap("PhotoPage/bigPage/DeleteBtn");
    ASSERT_NE(Find("PhotoPage/ChoicePage"), nullptr) << "one tap on the trash only asks";
    const auto* asked = Find("PhotoPage/ChoicePage/card/picture")->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(asked->sprite);
    EXPECT_EQ(asked->sprite->GetTexture(), page.TexList[1]) << "the question shows the photo it is about";
    EXPECT_TRUE(fs::exists(Data() / "20250102000000.png"));
    Tap("PhotoPage/ChoicePage/QuitBtn");
    Step();
    EXPECT_EQ(Find("PhotoPage/ChoicePage"), nullptr);
    EXPECT_TRUE(fs::exists(Data() / "20250102000000.png")) << "the ✕ keeps the photo";
    EXPECT_EQ(ThumbNames(page), (std::vector<std::string>{"0", "1", "2"}));
    ASSERT_TRUE(page.bigPage->ActiveInHierarchy());
    Tap("PhotoPage/bigPage/DeleteBtn");
    Tap("PhotoPage/ChoicePage/YesBtn");
    EXPECT_FALSE(page.bigPage->ActiveInHierarchy());
    EXPECT_FALSE(fs::exists(Data() / "20250102000000.png"));
    EXPECT_TRUE(fs::exists(Data() / "GamePicture" / "20250101000000.png"));
    EXPECT_EQ(ThumbNames(page), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Widths(page.TexList), (std::vector<int>{33, 11}));
    EXPECT_FLOAT_EQ(StripWidth(page), 2 * page.columnWidth) << "deleting does not shrink the strip";

    // The thumbnail now named 1 is the oldest photo; deleting the rest empties the album.
    for (int i = 0; i < 2; ++i) {
        Tap("PhotoPage/Rect/Content/0");
        Tap("PhotoPage/bigPage/DeleteBtn");
        Tap("PhotoPage/ChoicePage/YesBtn");
        Step();
    }
    EXPECT_TRUE(ThumbNames(page).empty());
    EXPECT_TRUE(Store().GetAllTetures(768, 1024).empty());
    EXPECT_TRUE(Find("PhotoPage/empty")->ActiveInHierarchy());
    Tap("PhotoPage/QuitBtn");
    Step();
    EXPECT_EQ(Find("PhotoPage"), nullptr);
}

// The album opens at once and its photos come later, decoded off the frame, and
// join the strip one a frame. A page that goes first, closed or with its scene,
// before its photos are decoded or while they wait for their frame, gets none
// of them: nothing is added to a dead page, and nothing of its reads is kept.
TEST_F(PhotoTest, AnAlbumGoneBeforeItsPhotosComeGetsNoneOfThem) {
    WritePhoto(Data() / "GamePicture" / "20250101000000.png", 11);
    WritePhoto(Data() / "20250102000000.png", 22);
    // The broken file has the newest stamp and leaves a "cannot be read" line when it is reported.
    // That line is the sign by which the checks below tell whether a page's reads were still
    // reported.
    std::ofstream(Data() / "20250103000000.png", std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
    LogCapture log;

    PhotoPageUI* page = OpenAlbumPage();
    ASSERT_NE(page, nullptr);
    Step(); // the page starts and asks for its photos; no frame has reported one yet
    EXPECT_TRUE(page->IsFilling());
    EXPECT_EQ(PhotosShown(), 0u);
    EXPECT_FALSE(Find("PhotoPage/empty")->ActiveInHierarchy()) << "not called empty while its photos are on their way";
    // The page is destroyed at once, before the flush. The decoding therefore ends with nobody
    // left to take the pictures, and the two frames after it would reveal any that were still
    // delivered.
    DestroyNow(&page->Object());
    PngReader::Get().Flush();
    Step(2);
    EXPECT_EQ(PhotosShown(), 0u);
    EXPECT_FALSE(log.Contains("cannot be read")) << "a gone page's reads report nothing\n" << log.Text();

    // Opened again, it gets each photo once, and the broken file is left out as ever.
    PhotoPageUI& again = OpenAlbum();
    EXPECT_FALSE(again.IsFilling());
    EXPECT_EQ(Widths(again.TexList), (std::vector<int>{22, 11}));
    EXPECT_EQ(PhotosShown(), 2u);
    EXPECT_TRUE(log.Contains("20250103000000.png\" cannot be read")) << log.Text();
    Tap("PhotoPage/QuitBtn");
    log.Clear();

    // Decoded but still waiting for their frame: they join the strip one a frame, and go with the page.
    PhotoPageUI* third = OpenAlbumPage();
    ASSERT_NE(third, nullptr);
    Step();
    PngReader::Get().Flush();
    Step();
    // One frame after the flush only the photo 22 pixels wide has joined, and the one of 11 is
    // still waiting. The page is thus closed halfway through its filling.
    EXPECT_EQ(Widths(third->TexList), std::vector<int>{22});
    EXPECT_TRUE(third->IsFilling());
    // The handler is called directly because Tap runs four more frames, in which the waiting photo
    // could join and spoil the case.
    third->QuitBtnClick(nullptr);
    Step(3);
    EXPECT_EQ(Find("PhotoPage"), nullptr);
    EXPECT_EQ(PhotosShown(), 0u);
    log.Clear();

    // The scene goes at the start of a frame, before that frame's reports.
    ASSERT_NE(OpenAlbumPage(), nullptr);
    Step();
    engine->RegisterScene("Elsewhere", [](Scene&) {});
    // The page goes with its scene here, without its quit button. The flush comes after the change
    // of scene, so any report from its reads would reach a frame in which the page no longer
    // exists.
    ASSERT_TRUE(engine->LoadScene("Elsewhere"));
    Step();
    PngReader::Get().Flush();
    Step();
    EXPECT_EQ(SceneNow().Name(), "Elsewhere");
    EXPECT_FALSE(log.Contains("cannot be read")) << log.Text();
}

// A stored photo costs the album the pixels it is shown with: the strip gets
// it at the thumbnail's height on the screen, and the big view shows that
// thumbnail at once, then the photo read again at the big view's height, and
// lets go of it on closing. A big view closed before its photo comes gets none.
TEST_F(PhotoTest, TheAlbumHoldsEachPhotoAtTheSizeItIsShown) {
    fs::create_directories(Data());
    Image photo{1280, 720, std::vector<std::uint8_t>(std::size_t{1280} * 720 * 4, 200)};
    ASSERT_TRUE(WritePngFile(Data() / "20250101000000.png", photo));
    PhotoPageUI& page = OpenAlbum();
    const float scale = ui::Canvas::Of(page.Object())->ScaleFactor();
    // Page sizes are in canvas units; times the canvas scale and rounded, they give the pixels on
    // the screen that a photo is expected to be read at.
    const auto onScreen = [scale](float length) { return static_cast<int>(std::lround(length * scale)); };
    ASSERT_EQ(page.TexList.size(), 1u);
    EXPECT_EQ(page.TexList[0]->Height(), onScreen(page.thumbHeight));
    // The width follows from the height already rounded, keeping the shape of the file: a height
    // of 180, say, would give 180 * 1280 / 720 = 320.
    EXPECT_EQ(page.TexList[0]->Width(), static_cast<int>(std::lround(page.TexList[0]->Height() * 1280.0 / 720.0)));
    // Makes sure the thumbnail really is smaller than the file, as the sizes checked above would
    // otherwise say nothing about reduced reading.
    ASSERT_LT(page.TexList[0]->Height(), 720);

    const auto bigShows = [&page]() -> std::shared_ptr<Texture> {
        const auto* image = page.bigPage->Find("main/main")->GetComponent<ui::Image>();
        return image->sprite ? image->sprite->GetTexture() : nullptr;
    };
    SceneObject* thumb = Find("PhotoPage/Rect/Content/0");
    page.ItemBtnClick(thumb); // the press itself: its answer must not wait for a frame
    ASSERT_TRUE(page.bigPage->ActiveInHierarchy());
    EXPECT_EQ(bigShows(), page.TexList[0]) << "the tap is answered in its own frame";
    // The flush finishes the second, larger read and the frame after it hands the picture to the
    // big view, replacing the thumbnail. The flat shade of 200 survives the resizing, so one pixel
    // is enough to check the content.
    PngReader::Get().Flush();
    Step();
    ASSERT_NE(bigShows(), nullptr);
    EXPECT_EQ(bigShows()->Height(), onScreen(page.bigHeight));
    EXPECT_EQ(bigShows()->GetPixel(5, 5).r, 200.0f / 255.0f);
    Tap("PhotoPage/bigPage/BackBtn");
    EXPECT_EQ(bigShows(), nullptr) << "closed, the big view holds no photo";

    page.ItemBtnClick(thumb);
    // Both handlers run without a frame between them, so the read asked for by the click is still
    // open when the view closes.
    page.BackBtnClick(nullptr); // closed in the same frame, before its photo could come
    PngReader::Get().Flush();
    Step();
    EXPECT_FALSE(page.bigPage->ActiveInHierarchy());
    EXPECT_EQ(bigShows(), nullptr) << "a read for a closed big view shows nothing";
}

// The pictures come newest first, each in its turn, even when the newest is
// the slowest to decode; one that does not decode comes in its place, empty.
TEST_F(PhotoTest, PicturesReadOffTheFrameComeNewestFirstEachInItsTurn) {
    Image noise{1280, 720, std::vector<std::uint8_t>(std::size_t{1280} * 720 * 4)};
    std::uint32_t seed = 12345;
    // The numbers start from a fixed seed and wrap around at 32 bits, so each run gets the same
    // bytes. Noise hardly compresses, which makes this newest file by far the slowest to decode
    // and gives the older ones every chance to overtake it.
    for (auto& byte : noise.pixels) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    fs::create_directories(Data() / "GamePicture");
    ASSERT_TRUE(WritePngFile(Data() / "GamePicture" / "20250103000000.png", noise));
    std::ofstream(Data() / "20250102000000.png", std::ios::binary) << "not a picture";
    WritePhoto(Data() / "20250101000000.png", 3);

    std::vector<std::string> arrived;
    auto owner = std::make_shared<int>(0);
    const std::size_t count = Store().ReadPicturesLater(owner, [&](PictureManager::Picture picture) {
        arrived.push_back(picture.path.filename().string() +
                          (picture.texture ? " " + std::to_string(picture.texture->Width()) : " none"));
    });
    // The count includes the file that cannot be decoded, since it still takes its turn and is
    // reported, without a texture.
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(arrived.empty()) << "nothing comes inside the call";
    // The reader is not flushed here, so the decoding runs at its own pace and a wrong order could
    // show. The loop ends once three pictures have come, or after 2000 frames with a pause of a
    // millisecond each.
    for (int i = 0; i < 2000 && arrived.size() < 3; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(arrived, (std::vector<std::string>{"20250103000000.png 1280", "20250102000000.png none",
                                                 "20250101000000.png 3"}));
}

TEST_F(PhotoTest, SharingShowsTheGalleryOnlyAfterTheGrownUpGate) {
    WritePhoto(Data() / "GamePicture" / "20250101000000.png", 11);
    // SetUp clears this flag, and the gate is expected only with it set.
    SetChild(true);
    OpenAlbum();
    Tap("PhotoPage/Rect/Content/0");
    Tap("PhotoPage/bigPage/ShareBtn");
    ASSERT_NE(Find("ParentalGate"), nullptr);
    EXPECT_TRUE(shownFolders.empty());
    Tap("ParentalGate/number/btn_quit");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    EXPECT_TRUE(shownFolders.empty()) << "a refused gate shows nothing";

    // The refusal must leave no trace: the share button works again and asks at a new gate.
    // TypeYear first waits until that gate accepts digits.
    Tap("PhotoPage/bigPage/ShareBtn");
    TypeYear("1980");
    Tap("ParentalGate/number/btn_check");
    Step();
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    // Exactly one entry proves that the folder was opened by the second try alone.
    EXPECT_EQ(shownFolders, std::vector<fs::path>{Gallery()});
    // The photo was written to the game's data folder and nothing in this test saved to the
    // gallery, so sharing has to see to it that the folder exists.
    EXPECT_TRUE(fs::is_directory(Gallery()));
}

// Where the system takes a picture itself (a browser), the photo shown goes to
// it, and only after the gate; the gallery folder is not shown.
TEST_F(PhotoTest, WhereTheSystemTakesPicturesTheSharedPhotoGoesToItAfterTheGate) {
    std::vector<fs::path> handed;
    SetPictureTaker([&handed](const fs::path& picture) {
        handed.push_back(picture);
        return true;
    });
    WritePhoto(Data() / "GamePicture" / "20250101000000.png", 11);
    WritePhoto(Data() / "GamePicture" / "20250102000000.png", 12);
    SetChild(true);
    OpenAlbum();
    Tap("PhotoPage/Rect/Content/1"); // the older: newest come first
    Tap("PhotoPage/bigPage/ShareBtn");
    ASSERT_NE(Find("ParentalGate"), nullptr);
    EXPECT_TRUE(handed.empty());
    TypeYear("1980");
    Tap("ParentalGate/number/btn_check");
    Step();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front().filename(), "20250101000000.png");
    EXPECT_TRUE(fs::is_regular_file(handed.front()));
    EXPECT_TRUE(shownFolders.empty());
}

} // namespace
