/*
 * Gives tests a temporary content folder and an engine configured to read from it. A test first
 * writes its atlas and template packages and the scene-information text that names them, then
 * calls Launch, which loads the launch scene and steps the engine until the resources manager
 * reports its content ready. The folder outlives any one engine, so Relaunch can start a second
 * engine over the same files.
 */
#pragma once

#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/content/Cipher.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/content/ContentReport.h"
#include "engine/content/PackageWriter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "base/FrameComponents.h"
#include "base/GameController.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"

#include <fstream>
#include <string>
#include <vector>

namespace salon_test {

// A packaged-files folder made by the test: packages written with the real
// writer and prefix, and a scene-information file.
class ContentTest : public EngineTest {
protected:
    test::TempFolder folder;

    struct SpriteSpec {
        std::string name;
        int width = 8, height = 8;
    };

    void SetUp() override {
        // The report is shared across the process, so entries from an earlier test would otherwise
        // still be in it.
        engine::ContentReport::Reset();
        RegisterFrameComponents(engine::ComponentRegistry::Instance());
        std::filesystem::create_directories(folder / "ShippedFiles" / "ContentPack" / "SceneInfor");
        PrepareEngine();
    }

    // The app started again over the same content: a new engine, so its run state starts afresh.
    virtual void Relaunch() {
        // Scenes are registered on the engine itself, so the new one has to be prepared again
        // before Launch can load anything. Saved data stays in the folder and is there for the new
        // run.
        NewEngine();
        PrepareEngine();
        Launch();
    }

    // The platform's folders and the scenes, on the current engine.
    void PrepareEngine() {
        engine::PlatformPaths paths;
        paths.persistent = folder / "data";
        paths.cache = folder / "cache";
        paths.shippedFiles = folder / "ShippedFiles";
        paths.resources = folder / "Resources";
        engine::Platform::Get().Configure(paths);
        engine->RegisterScene("Launch", [](engine::Scene& s) { s.CreateObject("launch").AddComponent<ResourcesManager>(); });
        engine->RegisterScene("GameScene", [](engine::Scene& s) { s.CreateObject("Canvas").AddComponent<GameController>(); });
        engine->RegisterScene("TransitionScene", [](engine::Scene& s) { s.CreateObject("loading"); });
    }

    // Write and Enc share this key, so a package's prefix and the entry that names the package
    // agree.
    static std::string Key() { return "Rwmt"; }

    // Writes an atlas package with one texture holding the sprites side by side.
    void WriteAtlas(const std::string& path, const std::vector<SpriteSpec>& sprites, uint8_t shade = 200) {
        // Keeps what follows the last slash: "Atlas/commonatlas.ab" gives "commonatlas.ab". With
        // no slash, npos + 1 wraps to 0 and the whole path is kept.
        const std::string ownName = path.substr(path.rfind('/') + 1);
        engine::PackageWriter writer(ownName);
        int width = 0, height = 1;
        for (const auto& s : sprites) {
            width += s.width;
            height = std::max(height, s.height);
        }
        // Sprites of 96x96 and 8x8 make a 104x96 texture, with the second at x = 96. An empty list
        // still gives a valid 1x1 image.
        engine::Image image{std::max(width, 1), height, {}};
        // Four bytes a pixel, each set to shade, so alpha takes that value as well as the colours.
        image.pixels.assign(static_cast<size_t>(image.width * image.height * 4), shade);
        const std::string textureName = ownName + "_0";
        writer.AddTexture(textureName, engine::EncodePng(image));
        int x = 0;
        for (const auto& s : sprites) {
            engine::SpriteInfo info;
            info.textureName = textureName;
            info.x = x;
            info.width = s.width;
            info.height = s.height;
            writer.AddSprite(s.name, info);
            x += s.width;
        }
        Write(writer, path);
    }

    void WriteTemplates(const std::string& path, const std::vector<std::pair<std::string, std::string>>& templates) {
        engine::PackageWriter writer(path.substr(path.rfind('/') + 1));
        for (const auto& [name, json] : templates) writer.AddTemplate(name, json);
        Write(writer, path);
    }

    void Write(engine::PackageWriter& writer, const std::string& path) {
        const auto file = Root() / path;
        std::filesystem::create_directories(file.parent_path());
        const std::string fileName = path.substr(path.rfind('/') + 1);
        // The prefix length depends on the bare file name, not the folder. A failed ASSERT leaves
        // only this function; the calling test runs on, marked as failed.
        ASSERT_TRUE(writer.WriteFile(file, engine::PackagePrefixLength(fileName, Key())));
    }

    void WriteSceneInfor(const std::string& text) {
        // Binary mode keeps "\n" as one byte on every platform. The folder must exist already,
        // which SetUp sees to, because ofstream does not create it.
        std::ofstream(Root() / "SceneInfor" / "SceneInfor.txt", std::ios::binary) << text;
    }

    static std::string Enc(const std::string& path) { return engine::EncryptEntry(path, Key()); }

    std::filesystem::path Root() const { return folder / "ShippedFiles" / "ContentPack"; }

    // Loads the launch scene and waits until the scene-information file and common packages are in.
    ResourcesManager& Launch() {
        engine->LoadScene("Launch");
        Step();
        ResourcesManager* manager = ResourcesManager::Instance();
        EXPECT_NE(manager, nullptr);
        // Waits at most 30 steps for both flags. Running out raises no failure here, so content
        // that never arrives shows up in the test's own later checks.
        for (int i = 0; i < 30 && !(manager->isInitDone && manager->commonContentPack); ++i) Step();
        Step(3);
        return *manager;
    }
};

} // namespace salon_test
