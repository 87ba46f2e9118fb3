#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The built-in resources shipped beside the program (build/Resources),
// looked up by path without extension ("Sound/Effect/button",
// "Language/UI_Language", "Particle/Mockup/blin1"). Files by kind:
// texts .txt/.json, sprites .png (a "name.sprite.json" beside it may give
// "pivot" [x, y] and "pixelsPerUnit"), sounds .wav/.ogg, fonts .font (one
// line: the fontconfig pattern), templates .json. Loaded templates and fonts
// are cached for the run; a sprite is shared while anything holds it (it or
// its texture) and read again after that, so a picture that nothing shows any
// more does not stay decoded for the run.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path rootFolder) : root(std::move(rootFolder)) {}

    const std::filesystem::path& Root() const { return root; }

    // The file for a path without extension, trying the extensions in order; none if missing.
    std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                  const std::vector<std::string>& extensions) const;
    // Each of these answers none, with one log line, when the resource is missing or unreadable.
    std::optional<std::string> LoadText(const std::string& path);
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<ObjectTemplate> LoadTemplate(const std::string& path);
    std::shared_ptr<Font> LoadFont(const std::string& path);
    // Sounds are handed to the audio layer as files.
    std::optional<std::filesystem::path> FindSound(const std::string& path) const;
    // Paths (without extension) of the files in a folder of the store, sorted.
    std::vector<std::string> List(const std::string& folder) const;

private:
    bool IsSafe(const std::string& path) const;
    std::filesystem::path root;
    struct Held {
        std::weak_ptr<Sprite> sprite;
        std::weak_ptr<Texture> texture;
    };
    std::map<std::string, Held, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
};

// The built-in store of the running program, at the platform's resources
// folder; made on first use, so every part of the game shares one cache.
class BuiltInResources final : public Subsystem {
public:
    explicit BuiltInResources(Engine& owner);
    static ResourceStore& Store() { return Engine::Current().Get<BuiltInResources>().store; }

private:
    ResourceStore store;
};

} // namespace engine
