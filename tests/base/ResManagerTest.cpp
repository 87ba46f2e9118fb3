/*
 * Checks how a loader component fetches textures, sprites, text and sheets from the platform
 * folders and over HTTP. The fixture builds a temporary folder tree, points the platform at it and
 * instantiates the loader from template JSON. A typical test writes files, makes requests whose
 * handlers record into Answers, and steps engine frames until the expected number of answers is
 * in. The results are then compared with the loader's own table, its slot count and the captured
 * log. An Answers must outlive the requests made with it, because its handlers keep a pointer to
 * it.
 */
#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "TempFolder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/render/Sprite.h"
#include "base/ResManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

using namespace engine;

namespace {

// These two must stay equal to the byte values BandedPng writes, since pixels read back from
// decoded textures are compared with them.
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kBlue = Color::FromBytes(0, 0, 255);

// A PNG whose top `band` rows are red and the rest blue.
std::vector<uint8_t> BandedPng(int width, int height, int band) {
    Image image{width, height, {}};
    // Four bytes per pixel. The resize fills them with zero, which is why the loop can leave the
    // green byte alone.
    image.pixels.resize(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored one after another from the top. For a width of 4, the pixel x = 1, y
            // = 2 starts at byte (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &image.pixels[static_cast<size_t>((y * width + x) * 4)];
            // Row y is red while y < band, so a band of 1 colours row 0 only, and a band equal to
            // the height leaves no blue.
            p[0] = y < band ? 255 : 0;
            p[2] = y < band ? 0 : 255;
            p[3] = 255;
        }
    }
    return EncodePng(image);
}

// What handlers were called with, in order.
struct Answers {
    std::vector<AssetPtr> loaded;
    std::vector<AssetPtr> failed;
    ResManager::AssetHandler OnLoaded() {
        // Captures this, not a copy, so an answer that comes some frames later still lands in the
        // same object. Moving or destroying the Answers before then would leave the handler with a
        // dangling pointer.
        return [this](const AssetPtr& a) { loaded.push_back(a); };
    }
    ResManager::AssetHandler OnFailed() {
        return [this](const AssetPtr& a) { failed.push_back(a); };
    }
    // Tests wait on the sum, so that a load that fails unexpectedly ends the wait and shows up in
    // the check on loaded, instead of running out the frames.
    size_t Count() const { return loaded.size() + failed.size(); }
};

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" occurs twice in "aaa". The part must not be empty, or every position would count.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ResManagerTest : public salon_test::EngineTest {
protected:
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by the next.
    test::TempFolder folder;

    void SetUp() override {
        // The template in Loader names the component type as text, so the type has to be
        // registered before any template is instantiated.
        RegisterResManager(ComponentRegistry::Instance());
        PlatformPaths paths{folder / "data", folder / "cache", folder / "ShippedFiles", folder / "Resources"};
        for (const auto& dir : {paths.persistent, paths.cache, paths.shippedFiles, paths.resources}) {
            // The folders are made before the platform is told of them. ShippedFiles is where
            // Shipped() points, and secret.txt in a later test is placed beside these folders, in
            // their common parent.
            std::filesystem::create_directories(dir);
        }
        Platform::Get().Configure(paths);
        ResManager::Configure(nullptr);
    }

    // The loader as scene content makes it.
    ResManager& Loader(int maxLoadingCount = 5) {
        // The limit goes through JSON and not through the field, so the component's own handling
        // of configured values runs, including the clamping that the first test checks.
        auto made = ObjectTemplate::Parse("loader", R"({"name": "loader", "components": [{"type": "ResManager",
            "maxLoadingCount": )" + std::to_string(maxLoadingCount) + "}]}");
        // The template refers to no assets, so an empty source is enough for instantiating it.
        NoAssets assets;
        SceneObject* object = Instantiate(*made, nullptr, assets);
        return *object->GetComponent<ResManager>();
    }

    void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        // Makes the subfolders in names such as "ui/sheet.png", since opening an output stream
        // does not create missing folders.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before a test goes on to request the file.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::filesystem::path& file, const std::string& text) {
        Write(file, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::filesystem::path Shipped(const std::string& name) { return folder / "ShippedFiles" / name; }

    // Steps frames until the condition holds; false after a bounded number of frames.
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        // The condition is asked before each step and once more after the loop, so one that
        // already holds costs no frame. Since it runs once per frame, a condition may also sample
        // state as it goes, as the peak count in the first test does.
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    AssetPtr Request(ResManager& loader, const std::string& url, AssetType type, Answers& answers,
                     AssetPath path = AssetPath::ShippedFiles, bool cached = false) {
        // Returns the asset that was passed in, which need not be the one delivered: when the key
        // is already loaded or loading, the handlers get the shared entry instead.
        auto asset = std::make_shared<Asset>(url, type, path, cached);
        loader.LoadAsset(asset, answers.OnLoaded(), answers.OnFailed());
        return asset;
    }
};

TEST_F(ResManagerTest, TheLimitSetInContentIsClampedAndNeverExceeded) {
    // Thirty files are more than the highest effective limit of 20, so every case has requests
    // left waiting and can reach its limit.
    for (int i = 0; i < 30; ++i) Write(Shipped("p" + std::to_string(i) + ".png"), BandedPng(4, 4, 2));
    const struct {
        // A configured 0 is raised to 1, 50 is lowered to 20, and 20 stays as it is, being the
        // upper bound itself.
        int configured, effective;
    } cases[] = {{0, 1}, {50, 20}, {20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        ResManager& loader = Loader(c.configured);
        EXPECT_EQ(loader.maxLoadingCount, c.effective);
        EXPECT_EQ(loader.Object().Name(), "[ResManager]");
        Answers answers;
        for (int i = 0; i < 30; ++i) Request(loader, "p" + std::to_string(i) + ".png", AssetType::Texture2D, answers);
        // Checked before any frame is stepped, so the loads must take their slots inside LoadAsset
        // itself.
        EXPECT_EQ(loader.m_CurrentCount, c.effective) << "as many start at once as the limit allows";
        int peak = 0;
        ASSERT_TRUE(StepUntil([&] {
            // Samples the count between frames. A waiting request that started before a slot was
            // given back would push the peak above the limit.
            peak = std::max(peak, loader.m_CurrentCount);
            // With a limit of 1 the thirty files load one after another, so the bound here is 200
            // frames and not the usual 120.
            return answers.Count() == 30;
        }, 200));
        EXPECT_EQ(peak, c.effective);
        EXPECT_EQ(answers.loaded.size(), 30u);
        EXPECT_EQ(loader.m_CurrentCount, 0);
        // Removes the loader and steps a frame before the next case instantiates another one with
        // a different limit.
        DestroyNow(&loader.Object());
        Step();
    }
}

TEST_F(ResManagerTest, TwoRequestsForOneKeyInOneFrameShareOneFetchAndOneEntry) {
    Write(Shipped("a.png"), BandedPng(4, 4, 2));
    Write(Shipped("busy.png"), BandedPng(4, 4, 2));
    // Sharing has to work in two states: when the first request for the key is already being
    // fetched, and when it is still waiting in the queue.
    for (const bool slotBusy : {false, true}) {
        SCOPED_TRACE(slotBusy ? "while the only slot is taken" : "with a free slot");
        ResManager& loader = Loader(1);
        Answers busy, first, second;
        LogCapture log;
        // With a limit of 1 this request holds the only slot, so both requests for a.png are
        // queued when they meet.
        if (slotBusy) Request(loader, "busy.png", AssetType::Texture2D, busy);
        Request(loader, "a.png", AssetType::Texture2D, first);
        Request(loader, "a.png", AssetType::Texture2D, second);
        ASSERT_TRUE(StepUntil([&] { return first.Count() == 1 && second.Count() == 1; }));
        // The request line in the log stands for the fetch. Two lines here would mean the second
        // request started its own.
        EXPECT_EQ(Occurrences(log.Text(), "GET " + ResManager::shippedFilePath() + "a.png"), 1) << log.Text();
        ASSERT_EQ(first.loaded.size(), 1u);
        ASSERT_EQ(second.loaded.size(), 1u);
        // Compares pointers, not contents: both handlers must get the very entry that the loader's
        // table holds, so that disposing it once releases it for both.
        EXPECT_EQ(first.loaded[0].get(), second.loaded[0].get());
        EXPECT_EQ(first.loaded[0].get(), loader.GetAsset("a.png").get());
        ASSERT_NE(first.loaded[0]->texture, nullptr);
        DestroyNow(&loader.Object());
        Step();
    }
}

TEST_F(ResManagerTest, ACachedEntryIsDeliveredEvenWhenTheRequestWantsAnotherReadonlyFlag) {
    Write(Shipped("a.png"), BandedPng(4, 4, 2));
    ResManager& loader = Loader();
    Answers answers;
    const AssetPtr original = Request(loader, "a.png", AssetType::Texture2D, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));

    // Opened after the first load has ended, so the line count below covers only the second
    // request.
    LogCapture log;
    auto writable = std::make_shared<Asset>("a.png", AssetType::Texture2D);
    // The cached texture was loaded read-only. This request differs from it in nothing but the
    // flag, so the one logged line must be about that mismatch.
    writable->textureReadonly = false;
    loader.LoadAsset(writable, answers.OnLoaded(), answers.OnFailed());
    ASSERT_EQ(answers.loaded.size(), 2u) << "a cached entry is answered at once";
    // The mismatch causes no second load and does not alter the entry: the original object comes
    // back with its flag still true.
    EXPECT_EQ(answers.loaded[1].get(), original.get());
    EXPECT_TRUE(answers.loaded[1]->textureReadonly);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("已加载:a.png,但textureReadonly不一致!"));
}

TEST_F(ResManagerTest, AFileStoredUnderItsTxtNameIsFoundAndImagesAreDecodedFromReversedBytes) {
    // An image of 3 by 5 with one red row, so swapped sides or a picture turned upside down would
    // fail the checks on size and pixels below.
    std::vector<uint8_t> reversed = BandedPng(3, 5, 1);
    // Only the .txt image is stored back to front; plain.png is written in normal order. Reversing
    // the bytes of the wrong one would leave something that is not a PNG.
    ResManager::ReverseBytes(reversed);
    Write(Shipped("a.png.txt"), reversed);
    Write(Shipped("plain.png"), BandedPng(3, 5, 1));
    WriteText(Shipped("words.json.txt"), "{\"kept\": true}");
    const struct {
        std::string url;
        AssetType type;
        bool encryptedFirst;
    } cases[] = {
        {"a.png", AssetType::Texture2D, false},      // only the .txt variant exists
        {"a.png", AssetType::Sprite, true},          // .txt tried first
        {"plain.png", AssetType::Texture2D, true},   // .txt missing, the plain file is not reversed
        {"words.json", AssetType::Text, false},      // text under .txt is used as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + (c.encryptedFirst ? " encrypted first" : ""));
        ResManager& loader = Loader();
        // Set before the request, since it decides which of the two names is tried first. The
        // other name is the fallback, which the cases a.png without the flag and plain.png with it
        // depend on.
        loader.priorityLoadEncrypted = c.encryptedFirst;
        Answers answers;
        Request(loader, c.url, c.type, answers);
        ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
        ASSERT_EQ(answers.loaded.size(), 1u);
        const Asset& entry = *answers.loaded[0];
        if (c.type == AssetType::Text) {
            EXPECT_EQ(entry.text, "{\"kept\": true}");
        } else {
            ASSERT_NE(entry.texture, nullptr);
            EXPECT_EQ(entry.texture->Width(), 3);
            EXPECT_EQ(entry.texture->Height(), 5);
            EXPECT_EQ(entry.texture->GetPixel(1, 0), kRed);
            EXPECT_EQ(entry.texture->GetPixel(1, 4), kBlue);
            // The texture is named after the requested address, even when the bytes came from the
            // file with .txt added.
            EXPECT_EQ(entry.texture->Name(), c.url);
            // A sprite is made only when the request asked for one; a Texture2D request leaves the
            // field null.
            EXPECT_EQ(entry.sprite != nullptr, c.type == AssetType::Sprite);
        }
        DestroyNow(&loader.Object());
        Step();
    }
}

TEST_F(ResManagerTest, ASheetNamesItsSpritesWithUnderscoresOverTheRectanglesItDescribes) {
    // The red band is 64 rows high, the same as the button's rectangle, so the button covers red
    // pixels only if the top edge is counted from the right side.
    Write(Shipped("ui/sheet.png"), BandedPng(128, 256, 64));
    WriteText(Shipped("ui/sheet.xml"), R"(<?xml version="1.0"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="ui/btn" x="0" y="0" width="32" height="64"/>
  <SubTexture name="ui/panel" x="32" y="64" width="96" height="192"/>
  <SubTexture name="outside" x="100" y="0" width="64" height="64"/>
  <SubTexture name="negative" x="0" y="0" width="-4" height="8"/>
  <SubTexture name="nosize" x="0" y="0"/>
</TextureAtlas>)");
    ResManager& loader = Loader();
    Answers answers;
    LogCapture log;
    // Only the description is requested. The picture it names in imagePath is found beside it in
    // ui/ and belongs to the same single answer.
    Request(loader, "ui/sheet.xml", AssetType::Sprites, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
    ASSERT_EQ(answers.loaded.size(), 1u) << log.Text();
    const Asset& sheet = *answers.loaded[0];
    ASSERT_NE(sheet.texture, nullptr);
    // Five entries are described and two remain. "outside" ends at 100 + 64 = 164 in an image 128
    // wide, "negative" has a width below zero, and "nosize" gives no size.
    EXPECT_EQ(sheet.sprites.size(), 2u);
    // The slash in a described name becomes an underscore in the key, so "ui/btn" has to be looked
    // up as "ui_btn".
    ASSERT_EQ(sheet.sprites.count("ui_btn"), 1u);
    const Sprite& button = *sheet.sprites.at("ui_btn");
    EXPECT_EQ(button.GetTexture(), sheet.texture);
    const PixelRect rect = button.Rect();
    // The rectangle keeps y counted from the top: 256 - 0 - 64 = 192 rows lie below the button.
    EXPECT_EQ(sheet.texture->Height() - rect.y - rect.height, 192) << "its bottom edge, counted from the bottom";
    // It shows the red band the description names at the top of the image.
    EXPECT_EQ(sheet.texture->GetPixel(rect.x, rect.y + rect.height - 1), kRed);
    // This one reaches exactly to the image's right and bottom edges, 32 + 96 = 128 and 64 + 192 =
    // 256, which still counts as inside.
    EXPECT_EQ(sheet.sprites.at("ui_panel")->Rect(), (PixelRect{32, 64, 96, 192}));
    EXPECT_EQ(button.Pivot(), (Vec2{0.5f, 0.5f}));
    for (const char* bad : {"\"outside\"", "\"negative\"", "\"nosize\""}) {
        // A bad rectangle costs one log line that quotes its name, and the rest of the sheet is
        // still delivered.
        EXPECT_EQ(Occurrences(log.Text(), bad), 1) << bad << "\n" << log.Text();
    }
}

TEST_F(ResManagerTest, DisposeAllKeepsCachedEntriesUnlessToldToReleaseThemToo) {
    Write(Shipped("kept.png"), BandedPng(4, 4, 2));
    Write(Shipped("loose.png"), BandedPng(4, 4, 2));
    for (const bool containCache : {false, true}) {
        SCOPED_TRACE(containCache);
        ResManager& loader = Loader();
        Answers answers;
        // The last argument marks the entry as cached. Apart from the file name, that is the only
        // difference between the two entries.
        const AssetPtr kept = Request(loader, "kept.png", AssetType::Texture2D, answers, AssetPath::ShippedFiles, true);
        const AssetPtr loose = Request(loader, "loose.png", AssetType::Texture2D, answers);
        Request(loader, "missing.png", AssetType::Texture2D, answers);
        // The third answer is the failure of missing.png, for which no file was written.
        ASSERT_TRUE(StepUntil([&] { return answers.Count() == 3; }));
        ASSERT_TRUE(loader.HasFailed("missing.png"));

        loader.DisposeAll(containCache);
        EXPECT_EQ(loader.GetAsset("loose.png").get(), nullptr);
        // The test still holds this pointer, so disposing must empty the entry itself and not
        // merely drop it from the table.
        EXPECT_EQ(loose->texture, nullptr);
        EXPECT_EQ(loader.GetAsset("kept.png") != nullptr, !containCache);
        EXPECT_EQ(kept->texture != nullptr, !containCache);
        EXPECT_FALSE(loader.HasFailed("missing.png")) << "failures are forgotten";
        DestroyNow(&loader.Object());
        Step();
    }
}

TEST_F(ResManagerTest, DisposeAllStopsLoadsInFlightAndTheirHandlersNeverCome) {
    Write(Shipped("a.png"), BandedPng(4, 4, 2));
    // With one slot, the first request is loading, the second shares its load, and b.png waits.
    // DisposeAll therefore meets all three states at once.
    ResManager& loader = Loader(1);
    Answers answers;
    Request(loader, "a.png", AssetType::Texture2D, answers);
    Request(loader, "a.png", AssetType::Texture2D, answers);
    Request(loader, "b.png", AssetType::Texture2D, answers); // waiting for the slot
    loader.DisposeAll();
    EXPECT_EQ(loader.m_CurrentCount, 0);
    EXPECT_FALSE(loader.IsLoading("a.png"));
    // Gives a stopped load ten frames in which a late answer would show.
    Step(10);
    EXPECT_EQ(answers.Count(), 0u);

    Request(loader, "a.png", AssetType::Texture2D, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
    EXPECT_EQ(answers.loaded.size(), 1u) << "the loader works on afterwards";

    // Switching the loader off mid-load stops it the same way.
    Request(loader, "b.png", AssetType::Texture2D, answers);
    loader.SetEnabled(false);
    loader.SetEnabled(true);
    EXPECT_EQ(loader.m_CurrentCount, 0);
    // The file appears only after the loader was switched off and on, so a success below shows
    // that the stopped load left no failure behind.
    Write(Shipped("b.png"), BandedPng(4, 4, 2));
    Request(loader, "b.png", AssetType::Texture2D, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 2; }));
    EXPECT_EQ(answers.loaded.size(), 2u);
}

TEST_F(ResManagerTest, DisposingByUrlTextureOrSpriteReleasesThatEntryForEveryHolder) {
    Write(Shipped("a.png"), BandedPng(4, 4, 2));
    Write(Shipped("b.png"), BandedPng(4, 4, 2));
    ResManager& loader = Loader();
    // Four ways to dispose the same entry. The texture and sprite forms must find their entry from
    // the object alone, and the last goes through the asset without naming the loader.
    const std::function<void(const AssetPtr&)> ways[] = {
        [&](const AssetPtr&) { loader.DisposeAsset("a.png"); },
        [&](const AssetPtr& entry) { loader.DisposeAsset(entry->texture); },
        [&](const AssetPtr& entry) { loader.DisposeAsset(entry->sprite); },
        [&](const AssetPtr& entry) { entry->Dispose(); },
    };
    for (const auto& dispose : ways) {
        Answers answers;
        // Requested as a sprite so that the entry holds both a texture and a sprite, which the
        // second and third ways need.
        Request(loader, "a.png", AssetType::Sprite, answers);
        Request(loader, "b.png", AssetType::Sprite, answers);
        ASSERT_TRUE(StepUntil([&] { return answers.Count() == 2; }));
        const AssetPtr a = loader.GetAsset("a.png");
        ASSERT_NE(a, nullptr);
        LogCapture log;
        dispose(a);
        EXPECT_EQ(loader.GetAsset("a.png"), nullptr);
        // The local pointer a keeps the entry alive, so these checks see that its contents were
        // let go for anyone who still holds it.
        EXPECT_EQ(a->texture, nullptr);
        EXPECT_EQ(a->sprite, nullptr);
        EXPECT_NE(loader.GetAsset("b.png"), nullptr) << "the other entry stays";
        EXPECT_TRUE(log.Contains("ResManager>>>>> Dispose Asset:a.png"));
        // Clears b.png too, so each way starts from a loader with nothing in its table.
        loader.DisposeAll(true);
    }
}

TEST_F(ResManagerTest, AFailureIsRememberedUntilForgottenAndASuccessClearsIt) {
    ResManager& loader = Loader();
    Answers answers;
    {
        LogCapture log;
        Request(loader, "late.txt", AssetType::Text, answers, AssetPath::PersistentData);
        ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
        EXPECT_TRUE(log.Contains("ResManager>>>>> Load error :PersistentData->late.txt"));
    }
    ASSERT_EQ(answers.failed.size(), 1u);

    // The file now exists, yet the next request must still fail: a remembered failure is answered
    // without looking at the disk again.
    WriteText(folder / "data" / "late.txt", "here now");
    LogCapture log;
    Request(loader, "late.txt", AssetType::Text, answers, AssetPath::PersistentData);
    EXPECT_EQ(answers.failed.size(), 2u) << "answered at once from the failures";
    EXPECT_EQ(Occurrences(log.Text(), "GET "), 0);

    // The folder kind is part of the key, so it has to be given here as it was in the request.
    loader.RemoveFailedAsset("late.txt", AssetPath::PersistentData);
    Request(loader, "late.txt", AssetType::Text, answers, AssetPath::PersistentData);
    ASSERT_TRUE(StepUntil([&] { return answers.loaded.size() == 1; }));
    EXPECT_EQ(answers.loaded[0]->text, "here now");
    EXPECT_FALSE(loader.HasFailed("late.txt", AssetPath::PersistentData));
    // The name joins the folder kind and the address without a separator, which is how
    // "PersistentData" and "late.txt" become one word.
    EXPECT_EQ(loader.GetAsset("late.txt", AssetPath::PersistentData)->pathName(), "PersistentDatalate.txt");
}

TEST_F(ResManagerTest, PathsThatLeaveTheirFolderAndOtherSchemesAreRefusedInOneLine) {
    // Lies one level above the four configured folders, so a leading "../" would reach a real
    // file. A refusal therefore comes from the path check and not from the file being absent.
    WriteText(folder / "secret.txt", "not for content");
    const struct {
        std::string url;
        AssetPath path;
        std::string searchPath;
    } cases[] = {
        {"../secret.txt", AssetPath::ShippedFiles, ""},
        {"sub/../../secret.txt", AssetPath::PersistentData, ""},
        {"..\\secret.txt", AssetPath::TemporaryCache, ""},
        {(folder / "secret.txt").string(), AssetPath::ShippedFiles, ""},
        {"secret.txt", AssetPath::ShippedFiles, "../"},
        {"file://" + (folder / "secret.txt").string(), AssetPath::ShippedFiles, ""},
        {"ftp://127.0.0.1/secret.txt", AssetPath::PersistentData, ""},
        {"../secret", AssetPath::Resources, ""},
        {"", AssetPath::ShippedFiles, ""},
    };
    ResManager& loader = Loader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " searchPath " + c.searchPath);
        loader.searchPath = c.searchPath;
        Answers answers;
        LogCapture log;
        Request(loader, c.url, AssetType::Text, answers, c.path);
        EXPECT_EQ(answers.failed.size(), 1u) << "refused at once";
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        // A few frames more, so that a request queued in spite of the refusal would show up in the
        // log.
        Step(3);
        EXPECT_EQ(Occurrences(log.Text(), "GET "), 0) << log.Text();
        EXPECT_EQ(answers.loaded.size(), 0u);
        // Forgets the refusal, so the next case is decided by its own address and not by what is
        // remembered.
        loader.ClearFailedAssets();
    }
    // Awkward but harmless names are encoded, not refused.
    loader.searchPath = "odd dir/";
    WriteText(Shipped("odd dir/50% #1?.txt"), "odd");
    Answers answers;
    Request(loader, "50% #1?.txt", AssetType::Text, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
    ASSERT_EQ(answers.loaded.size(), 1u);
    EXPECT_EQ(answers.loaded[0]->text, "odd");
}

TEST_F(ResManagerTest, AnHttpAddressIsFetchedOnceForTwoRequestsThroughTheWebClient) {
    test::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    const std::vector<uint8_t> png = BandedPng(2, 2, 1);
    server.Answer("/pic.png", {200, {{"Content-Type", "image/png"}}, std::string(png.begin(), png.end())});
    ResManager& loader = Loader();
    Answers answers;
    Request(loader, server.Url("/pic.png"), AssetType::Sprite, answers, AssetPath::TemporaryCache);
    Request(loader, server.Url("/pic.png"), AssetType::Sprite, answers, AssetPath::TemporaryCache);
    // Server and engine take turns on this one thread, so both must be stepped or neither side
    // gets on. The short sleep gives the sockets real time; the loop ends after 3000 turns at the
    // latest.
    for (int i = 0; i < 3000 && answers.Count() < 2; ++i) {
        server.Step();
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answers.loaded.size(), 2u);
    // The second request came while the first was under way, so the server must see one request
    // although two handlers are answered.
    EXPECT_EQ(server.RequestsSeen(), 1);
    EXPECT_EQ(answers.loaded[0].get(), answers.loaded[1].get());
    ASSERT_NE(answers.loaded[0]->sprite, nullptr);
    EXPECT_EQ(answers.loaded[0]->sprite->Rect(), (PixelRect{0, 0, 2, 2}));
}

TEST_F(ResManagerTest, TheBuiltInStoreServesEachKindAndAnswersInALaterFrame) {
    Write(folder / "Resources" / "Art" / "star.png", BandedPng(4, 2, 1));
    Write(folder / "Resources" / "Art" / "moon.png", BandedPng(2, 2, 1));
    WriteText(folder / "Resources" / "Texts" / "hello.txt", "hello");
    const struct {
        std::string url;
        AssetType type;
        bool found;
    } cases[] = {
        {"Art/star", AssetType::Sprite, true},  {"Art/moon", AssetType::Texture2D, true},
        {"Art", AssetType::Sprites, true},      {"Texts/hello", AssetType::Text, true},
        {"Texts/hello.txt", AssetType::Bytes, true}, {"Art/none", AssetType::Sprite, false},
        {"Empty", AssetType::Sprites, false},
    };
    ResManager& loader = Loader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + std::to_string(static_cast<int>(c.type)));
        Answers answers;
        // Built here and not through Request, because the checks below read the results from this
        // very object.
        auto asset = std::make_shared<Asset>(c.url, c.type, AssetPath::Resources);
        loader.LoadAsset(asset, answers.OnLoaded(), answers.OnFailed());
        // Unlike a cached entry, a file from the store is not answered inside LoadAsset, so
        // callers can rely on their handler running later.
        EXPECT_EQ(answers.Count(), 0u);
        ASSERT_TRUE(StepUntil([&] { return answers.Count() == 1; }));
        EXPECT_EQ(answers.loaded.size(), c.found ? 1u : 0u);
        if (!c.found) continue;
        switch (c.type) {
        case AssetType::Sprite: EXPECT_EQ(asset->texture, asset->sprite->GetTexture()); break;
        case AssetType::Texture2D: EXPECT_EQ(asset->texture->Width(), 2); break;
        case AssetType::Sprites:
            EXPECT_EQ(asset->sprites.size(), 2u);
            // The sprites of a folder are keyed by file name without extension: star.png and
            // moon.png give "star" and "moon".
            EXPECT_EQ(asset->sprites.count("moon"), 1u);
            break;
        case AssetType::Text: EXPECT_EQ(asset->text, "hello"); break;
        case AssetType::Bytes: EXPECT_EQ(asset->bytes->size(), 5u); break;
        // No row of the table asks for audio; the label is there so that the switch names every
        // kind used by the loader's tests and this one.
        case AssetType::AudioClip: break;
        }
    }
}

TEST_F(ResManagerTest, AGroupIsReturnedInTheOrderItsMembersFinishedWithProgress) {
    Write(Shipped("a.png"), BandedPng(4, 4, 2));
    Write(Shipped("b.png"), BandedPng(4, 4, 2));
    ResManager& loader = Loader();
    Answers warm;
    // Loads b.png beforehand, so that the group's second member is already cached and finishes
    // before the first.
    Request(loader, "b.png", AssetType::Texture2D, warm);
    ASSERT_TRUE(StepUntil([&] { return warm.Count() == 1; }));

    std::vector<float> progress;
    std::vector<AssetPtr> delivered;
    int completions = 0;
    const std::vector<AssetPtr> group{std::make_shared<Asset>("a.png", AssetType::Texture2D),
                                      std::make_shared<Asset>("b.png", AssetType::Texture2D)};
    loader.LoadGroup(
        group,
        [&](const std::vector<AssetPtr>& done) {
            ++completions;
            delivered = done;
        },
        [&](const std::vector<AssetPtr>&, float share) { progress.push_back(share); });
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].get(), loader.GetAsset("b.png").get()) << "the cached member finished first";
    EXPECT_EQ(delivered[1].get(), loader.GetAsset("a.png").get());

    // Without this answer a caller waiting for an empty group would wait for ever, since no member
    // could finish and trigger the completion.
    loader.LoadGroup({}, [&](const std::vector<AssetPtr>&) { ++completions; });
    EXPECT_EQ(completions, 2) << "an empty group is done at once";
}

TEST_F(ResManagerTest, ANewSceneReleasesWhatIsNotCached) {
    Write(Shipped("kept.png"), BandedPng(4, 4, 2));
    Write(Shipped("loose.png"), BandedPng(4, 4, 2));
    // An empty scene is enough, as only the change itself matters. It must be registered before
    // LoadScene can go to it.
    engine->RegisterScene("Next", [](Scene&) {});
    ResManager& loader = Loader();
    Answers answers;
    Request(loader, "kept.png", AssetType::Texture2D, answers, AssetPath::ShippedFiles, true);
    Request(loader, "loose.png", AssetType::Texture2D, answers);
    ASSERT_TRUE(StepUntil([&] { return answers.Count() == 2; }));
    // The test does not call DisposeAll; the release has to come from the loader noticing the
    // scene change.
    ASSERT_TRUE(engine->LoadScene("Next"));
    Step();
    ASSERT_EQ(ResManager::Existing(), &loader) << "the loader survives the change";
    EXPECT_NE(loader.GetAsset("kept.png"), nullptr);
    EXPECT_EQ(loader.GetAsset("loose.png"), nullptr);
}

TEST_F(ResManagerTest, ShippedPicturesLoadUncachedAsTexturesAndSprites) {
    Write(Shipped("pics/a.png"), BandedPng(4, 2, 1));
    ResManager& loader = Loader();
    // Applies to these shortcut calls as well, so "a.png" is read from pics/a.png.
    loader.searchPath = "pics/";
    std::shared_ptr<Sprite> sprite;
    std::vector<std::string> failures;
    loader.LoadSpriteFromShippedFile(
        "a.png", [&](const std::shared_ptr<Sprite>& s) { sprite = s; }, {0, 1}, true,
        [&](const std::string& url) { failures.push_back(url); });
    // No success handler is given, so only the failure is reported, and with the full address
    // instead of the short name passed in.
    loader.LoadTexture2DFromShippedFile("gone.png", {}, true, true, [&](const std::string& url) { failures.push_back(url); });
    ASSERT_TRUE(StepUntil([&] { return sprite != nullptr && failures.size() == 1; }));
    EXPECT_EQ(sprite->Pivot(), (Vec2{0, 1}));
    EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 4, 2}));
    EXPECT_EQ(failures[0], ResManager::shippedFilePath() + "pics/gone.png");
    // These loads bypass the table, so the sprite lives only as long as the test's own pointer to
    // it.
    EXPECT_EQ(loader.LoadedCount(), 0u);
}

} // namespace
