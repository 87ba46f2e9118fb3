// What the content got wrong: damaged files folded into one line with a count,
// missing names counted once each, and the first reason the content is unusable.
#include "EngineFixture.h"

#include "engine/content/ContentPackage.h"
#include "engine/content/ContentReport.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::ContentReport;
using engine::LogCapture;

// The report's state is static and outlives a test, so the fixture clears it on both sides of each
// test.
class ContentReportTest : public salon_test::EngineTest {
protected:
    void SetUp() override { ContentReport::Reset(); }
    void TearDown() override {
        // The engine's teardown goes first, so that anything it reports is wiped by the Reset
        // after it.
        EngineTest::TearDown();
        ContentReport::Reset();
    }

    // Counts matches that may overlap, since the search resumes one character after each hit: "aa"
    // in "aaa" counts 2.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(ContentReportTest, RepeatsOfAFaultAreOneLineAndTheCountComesWithTheFlush) {
    LogCapture log;
    // A fault is the file and the reason together. These 172 repeats make one, and a second reason
    // for the same file makes another, so three lines and a DamagedCount of 3 follow.
    for (int i = 0; i < 172; ++i) ContentReport::Damaged("commonatlas.ab", "texture \"common\" is not a readable PNG");
    ContentReport::Damaged("commonatlas.ab", "another fault");
    ContentReport::Damaged("startatlas.ab", "the file is missing");
    EXPECT_EQ(log.Lines(), 3) << log.Text();
    EXPECT_TRUE(log.Contains("Content: commonatlas.ab: texture \"common\" is not a readable PNG\n")) << log.Text();
    EXPECT_EQ(ContentReport::DamagedCount(), 3u);
    EXPECT_EQ(ContentReport::FirstDamaged(), "commonatlas.ab: texture \"common\" is not a readable PNG");

    log.Clear();
    ContentReport::Flush();
    EXPECT_EQ(log.Text(), "Content: commonatlas.ab: texture \"common\" is not a readable PNG (172 times in all)\n")
        << "faults met once need no second line";
    log.Clear();
    ContentReport::Flush();
    EXPECT_EQ(log.Lines(), 0) << "nothing new since the last flush";
    // A flush does not restart the count: the 172 earlier reports and this one give 173.
    ContentReport::Damaged("commonatlas.ab", "texture \"common\" is not a readable PNG");
    ContentReport::Flush();
    EXPECT_TRUE(log.Contains("(173 times in all)")) << log.Text();
}

TEST_F(ContentReportTest, EachMissingNameCountsOnceInTheOrderMet) {
    using Kind = ContentReport::Kind;
    ContentReport::Missing(Kind::Sprite, "hood9_1");
    ContentReport::Missing(Kind::Sound, "Sound/Effect/zap");
    ContentReport::Missing(Kind::Sprite, "hood9_1");
    ContentReport::Missing(Kind::Template, "hood9_1"); // another kind is another thing
    ContentReport::Missing(Kind::Text, "rewardmore");
    // Five calls less the repeated sprite give 4. The repeated name keeps its first place in the
    // order.
    EXPECT_EQ(ContentReport::MissingCount(), 4u);
    EXPECT_EQ(ContentReport::FirstMissing(3),
              (std::vector<std::string>{"sprite \"hood9_1\"", "sound \"Sound/Effect/zap\"", "template \"hood9_1\""}));
    // Asking for more than the four recorded names gives just those, so the last is the text key.
    EXPECT_EQ(ContentReport::FirstMissing(10).back(), "text key \"rewardmore\"");
}

TEST_F(ContentReportTest, TheFirstReasonTheContentIsUnusableIsKept) {
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
    ContentReport::Unusable("SceneInfor.txt is missing");
    ContentReport::Unusable("something after it");
    EXPECT_EQ(ContentReport::UnusableMessage(), "SceneInfor.txt is missing");
    ContentReport::Reset();
    EXPECT_EQ(ContentReport::UnusableMessage(), std::nullopt);
}

// Whether its textures are loaded in the frame or off it, a package whose
// picture does not decode names it once, and its good picture still loads.
TEST_F(ContentReportTest, ATextureThatDoesNotDecodeIsTriedAndReportedOncePerPackage) {
    using Load = std::function<std::vector<std::shared_ptr<engine::Texture>>(engine::ContentPackage&)>;
    const std::vector<std::pair<const char*, Load>> loads = {
        {"in the frame", [](engine::ContentPackage& package) { return package.LoadAllTextures(); }},
        {"off the frame",
         [this](engine::ContentPackage& package) {
             // The callback fills this during Step, and owner must live until then, because a load
             // whose owner has gone hands nothing over.
             std::vector<std::shared_ptr<engine::Texture>> got;
             auto owner = std::make_shared<int>(0);
             package.LoadAllTexturesOffFrame(owner, [&](auto textures) { got = std::move(textures); });
             Step();
             return got;
         }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        // Both rounds use the same package name and fault, so without this the second would count
        // as a repeat and log no first line.
        ContentReport::Reset();
        engine::PackageWriter writer("brokenatlas.ab");
        // The signature of a PNG, and no image after it.
        std::vector<uint8_t> notPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // Eight signature bytes and 56 filler bytes: the data starts like a PNG, yet the decode
        // fails.
        notPng.resize(64, 0x5a);
        ASSERT_TRUE(writer.AddTexture("sheet", notPng));
        ASSERT_TRUE(writer.AddTexture("good", engine::EncodePng({2, 2, std::vector<uint8_t>(16, 99)})));
        // All five sprites point at the broken sheet and none at the good one, which is why
        // LoadAllSprites must come back empty below.
        for (int i = 0; i < 5; ++i) {
            engine::SpriteInfo info;
            info.textureName = "sheet";
            info.x = i;
            info.width = 1;
            info.height = 1;
            writer.AddSprite("s" + std::to_string(i), info);
        }
        auto bytes = writer.Build();
        ASSERT_TRUE(bytes.has_value());
        auto package = engine::ContentPackage::OpenMemory(std::move(*bytes));
        ASSERT_NE(package, nullptr);
        LogCapture log;
        const auto textures = load(*package);
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_EQ(textures[0]->Name(), "good");
        EXPECT_TRUE(package->LoadAllSprites().empty());
        EXPECT_EQ(Count(log.Text(), "Content: package brokenatlas.ab: texture \"sheet\" is not a readable PNG"), 1)
            << log.Text();
        // The decoder's own refusal also appears once, so the later sprite loads reuse the known
        // failure and do not decode the sheet again.
        EXPECT_EQ(Count(log.Text(), "PNG refused: "), 1) << log.Text();
        ContentReport::Flush();
        // One failed texture load and five sprites that need it make 6, though the log showed the
        // fault once.
        EXPECT_TRUE(log.Contains("package brokenatlas.ab: texture \"sheet\" is not a readable PNG (6 times in all)"))
            << log.Text();
    }
}

} // namespace
