#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/content/PackageFile.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// An open content package with its textures, sprites and templates loadable
// by name. Whatever was taken from it stays usable after Close(): textures,
// sprites and templates are shared, and closing only drops the package bytes.
class ContentPackage : public std::enable_shared_from_this<ContentPackage> {
public:
    using TexturesDone = std::function<void(std::vector<std::shared_ptr<Texture>> textures)>;

    // nullptr (with the reader's log line) when the file is missing or bad.
    static std::shared_ptr<ContentPackage> OpenFile(const std::filesystem::path& path, uint64_t offset = 0);
    static std::shared_ptr<ContentPackage> OpenMemory(std::vector<uint8_t> bytes);

    const std::string& Name() const { return name; }
    bool IsOpen() const { return static_cast<bool>(file); }

    // True when the package (still open) holds an entry of that kind and name.
    bool Has(EntryKind kind, const std::string& entryName) const {
        return file && file->Find(kind, entryName) != nullptr;
    }
    // Entry names of one kind, in package order; empty once closed.
    std::vector<std::string> Names(EntryKind kind) const;
    // The texture (decoded once); nullptr, logged, when missing or not a PNG.
    std::shared_ptr<Texture> LoadTexture(const std::string& textureName);
    // The sprite, on its texture from the same package; nullptr, logged, when missing.
    std::shared_ptr<Sprite> LoadSprite(const std::string& spriteName);
    // The template (parsed once); nullptr, logged, when missing or not JSON.
    std::shared_ptr<ObjectTemplate> LoadTemplate(const std::string& templateName);
    std::vector<std::shared_ptr<Texture>> LoadAllTextures();
    // LoadAllTextures off the frame: the pictures are decoded and bled on the
    // engine's TextureDecoder, and done gets the textures on the main thread in
    // a later frame, each kept and each failure reported as LoadTexture would.
    // Nothing is called once owner has expired, the package is gone or it was
    // unloaded; closing it meanwhile is fine (the decode holds the bytes).
    void LoadAllTexturesOffFrame(std::weak_ptr<const void> owner, TexturesDone done);
    std::vector<std::shared_ptr<Sprite>> LoadAllSprites();
    std::vector<std::shared_ptr<ObjectTemplate>> LoadAllTemplates();

    // Drops the package data; objects already loaded stay alive with their users.
    void Close();
    // Drops the data and forgets the loaded objects too (they live on only where still held).
    void Unload();

private:
    explicit ContentPackage(std::unique_ptr<PackageFile> packageFile);
    // The decoded picture kept as the texture of that name, or reported as not decoding.
    std::shared_ptr<Texture> Keep(const std::string& textureName, std::optional<Image> image, bool bled);

    std::string name;
    // Shared with decodes off the frame, which read the bytes after a Close().
    std::shared_ptr<const PackageFile> file;
    uint64_t unloads = 0;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    // Textures found not to decode: every sprite on one of them would try again.
    std::set<std::string, std::less<>> unreadable;
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> templates;
};

// A package open that completes across frames: the file is read in the frame
// after the request (the one the engine calls Poll in), so callers wait like
// they would for a real background load.
class PackageOpen final : public AsyncOperation {
public:
    static std::shared_ptr<PackageOpen> FromFile(std::filesystem::path path, uint64_t offset);
    static std::shared_ptr<PackageOpen> FromMemory(std::vector<uint8_t> bytes);

    bool IsDone() const override { return done; }
    // The package; nullptr until done, and after a failed open.
    const std::shared_ptr<ContentPackage>& Package() const { return package; }
    // Opens now if it has not happened yet (for a caller that cannot wait).
    void Finish();

private:
    std::filesystem::path path;
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
    bool fromMemory = false;
    bool done = false;
    std::shared_ptr<ContentPackage> package;
};

// Completes package opens once a frame; created on first use.
class PackageLoader final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Loading; }
    explicit PackageLoader(Engine&) {}
    static PackageLoader& Get() { return Engine::Current().Get<PackageLoader>(); }
    // Starts opening a package file from a byte offset.
    std::shared_ptr<PackageOpen> OpenFile(std::filesystem::path path, uint64_t offset = 0);
    std::shared_ptr<PackageOpen> OpenMemory(std::vector<uint8_t> bytes);
    void OnPhase(FramePhase phase) override;

private:
    std::vector<std::shared_ptr<PackageOpen>> pending;
};

} // namespace engine
