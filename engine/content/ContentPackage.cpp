/*
 * Serves textures, sprites and templates of a package by name, decoding or parsing on first
 * request and then answering from a map. A sprite pulls in its texture through LoadTexture, and
 * the direct and off-frame texture paths both end in Keep, so caching and failure reports work
 * alike for both. The maps are separate from the package bytes, so names already loaded are still
 * answered after Close. Opening can also be put off: PackageLoader queues PackageOpen requests and
 * finishes them in the next Input phase.
 */
#include "engine/content/ContentPackage.h"

#include "engine/content/ContentReport.h"
#include "engine/content/TextureDecoder.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <span>

namespace engine {

// Relies on name being declared before file in the class: members initialise in declaration order,
// so Name() is read before packageFile is moved away.
ContentPackage::ContentPackage(std::unique_ptr<PackageFile> packageFile)
    : name(packageFile->Name()), file(std::move(packageFile)) {}

std::shared_ptr<ContentPackage> ContentPackage::OpenFile(const std::filesystem::path& path, uint64_t offset) {
    auto packageFile = PackageFile::OpenFile(path, offset);
    if (!packageFile) return nullptr;
    // The private constructor rules out make_shared. The package must be owned by a shared_ptr
    // because LoadAllTexturesOffFrame calls weak_from_this.
    return std::shared_ptr<ContentPackage>(new ContentPackage(std::move(packageFile)));
}

std::shared_ptr<ContentPackage> ContentPackage::OpenMemory(std::vector<uint8_t> bytes) {
    auto packageFile = PackageFile::OpenMemory(std::move(bytes));
    if (!packageFile) return nullptr;
    return std::shared_ptr<ContentPackage>(new ContentPackage(std::move(packageFile)));
}

std::vector<std::string> ContentPackage::Names(EntryKind kind) const {
    std::vector<std::string> out;
    if (!file) return out;
    for (const PackageEntry& e : file->Entries()) {
        if (e.kind == kind) out.emplace_back(e.name);
    }
    return out;
}

std::shared_ptr<Texture> ContentPackage::LoadTexture(const std::string& textureName) {
    if (auto it = textures.find(textureName); it != textures.end()) return it->second;
    const PackageEntry* entry = file ? file->Find(EntryKind::Texture, textureName) : nullptr;
    if (entry == nullptr && file) {
        // A sprite of the package names it: the package lacks its own picture.
        ContentReport::Damaged("package " + name, "the picture \"" + textureName + "\" its sprites are cut from is missing");
        return nullptr;
    }
    if (entry == nullptr) {
        Log::Warning("Package " + name + ": no texture \"" + textureName + "\" (the package is closed)");
        return nullptr;
    }
    // A name already in unreadable skips the decode and hands Keep an empty image, so the failure
    // is reported again without another attempt.
    return Keep(textureName, unreadable.count(textureName) == 0 ? DecodePng(file->View(*entry)) : std::nullopt, false);
}

std::shared_ptr<Texture> ContentPackage::Keep(const std::string& textureName, std::optional<Image> image, bool bled) {
    if (!image) {
        unreadable.insert(textureName);
        ContentReport::Damaged("package " + name, "texture \"" + textureName + "\" is not a readable PNG");
        return nullptr;
    }
    auto texture = Texture::FromImage(textureName, std::move(*image));
    if (!texture) return nullptr;
    if (bled) texture->MarkBled();
    texture->HoldPixelsInRenderer(); // a sheet is drawn, and read only for copies and cut-outs
    textures.emplace(textureName, texture);
    return texture;
}

std::shared_ptr<Sprite> ContentPackage::LoadSprite(const std::string& spriteName) {
    if (auto it = sprites.find(spriteName); it != sprites.end()) return it->second;
    const PackageEntry* entry = file ? file->Find(EntryKind::Sprite, spriteName) : nullptr;
    if (entry == nullptr) {
        Log::Warning("Package " + name + ": no sprite \"" + spriteName + "\"" + (file ? "" : " (the package is closed)"));
        return nullptr;
    }
    auto info = file->ReadSprite(*entry);
    if (!info) return nullptr;
    // Sprites cut from one sheet share one texture object, since the first load keeps it in the
    // map. A failed sprite is not remembered, so each later request comes through here again.
    auto texture = LoadTexture(info->textureName);
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(spriteName, texture, {info->x, info->y, info->width, info->height},
                                 {info->pivotX, info->pivotY}, info->pixelsPerUnit);
    if (sprite) sprites.emplace(spriteName, sprite);
    return sprite;
}

std::shared_ptr<ObjectTemplate> ContentPackage::LoadTemplate(const std::string& templateName) {
    if (auto it = templates.find(templateName); it != templates.end()) return it->second;
    const PackageEntry* entry = file ? file->Find(EntryKind::Template, templateName) : nullptr;
    if (entry == nullptr) {
        Log::Warning("Package " + name + ": no template \"" + templateName + "\"" +
                     (file ? "" : " (the package is closed)"));
        return nullptr;
    }
    auto parsed = ObjectTemplate::Parse(templateName, file->ReadText(*entry));
    if (!parsed) {
        ContentReport::Damaged("package " + name, "the template \"" + templateName + "\" does not parse");
        return nullptr;
    }
    templates.emplace(templateName, parsed);
    return parsed;
}

std::vector<std::shared_ptr<Texture>> ContentPackage::LoadAllTextures() {
    std::vector<std::shared_ptr<Texture>> out;
    for (const std::string& n : Names(EntryKind::Texture)) {
        if (auto t = LoadTexture(n)) out.push_back(std::move(t));
    }
    return out;
}

void ContentPackage::LoadAllTexturesOffFrame(std::weak_ptr<const void> owner, TexturesDone done) {
    // Only what LoadAllTextures would decode goes to the decoder; the rest is answered as it would answer it.
    const std::vector<std::string> names = Names(EntryKind::Texture);
    std::vector<std::string> decoding;
    std::vector<std::span<const uint8_t>> pngs;
    for (const std::string& n : names) {
        if (textures.count(n) != 0 || unreadable.count(n) != 0) continue;
        decoding.push_back(n);
        // The file is still set here: Names gives nothing once it is closed, so the loop body
        // would not run.
        pngs.push_back(file->View(*file->Find(EntryKind::Texture, n)));
    }
    std::weak_ptr<ContentPackage> self = weak_from_this();
    // Unload raises this count while the package object may live on; comparing it later stops a
    // late result from refilling the emptied maps. Close leaves it alone, so results still arrive
    // after it.
    const uint64_t unloadsThen = unloads;
    auto report = [self, unloadsThen, names, decoding, done = std::move(done)](std::vector<TextureDecoder::Decoded> pictures) {
        const std::shared_ptr<ContentPackage> package = self.lock();
        // Pictures are matched to names by position, so with a differing count the whole batch is
        // dropped and done is not called.
        if (!package || package->unloads != unloadsThen || pictures.size() != decoding.size()) return;
        std::vector<std::shared_ptr<Texture>> out;
        size_t next = 0; // the next of `decoding`, which is in package order too
        for (const std::string& n : names) {
            std::shared_ptr<Texture> texture;
            // With package order A, B, C and B already kept, decoding holds A and C: A takes
            // pictures[0] and moves next to 1, B does not match and comes from the map, C takes
            // pictures[1]. next must advance even when the picture goes unused, or the later names
            // would miss their match.
            if (next < decoding.size() && decoding[next] == n) {
                TextureDecoder::Decoded& picture = pictures[next++];
                // The emplace in Keep would not replace an existing entry, so without this check
                // the caller would get a second texture that the map does not hold.
                if (auto it = package->textures.find(n); it != package->textures.end()) {
                    texture = it->second; // LoadTexture got to it meanwhile
                } else {
                    if (!picture.image) Log::Warning("PNG refused: " + picture.why);
                    texture = package->Keep(n, std::move(picture.image), true);
                }
            } else if (auto it = package->textures.find(n); it != package->textures.end()) {
                texture = it->second;
            } else {
                texture = package->Keep(n, std::nullopt, false); // found unreadable before: told again, as LoadTexture does
            }
            if (texture) out.push_back(std::move(texture));
        }
        if (done) done(std::move(out));
    };
    // The spans in pngs point into the package bytes; passing file along as a shared owner keeps
    // them alive through a Close or Unload.
    TextureDecoder::Get().Decode(std::move(pngs), file, std::move(owner), std::move(report));
}

std::vector<std::shared_ptr<Sprite>> ContentPackage::LoadAllSprites() {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const std::string& n : Names(EntryKind::Sprite)) {
        if (auto s = LoadSprite(n)) out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::shared_ptr<ObjectTemplate>> ContentPackage::LoadAllTemplates() {
    std::vector<std::shared_ptr<ObjectTemplate>> out;
    for (const std::string& n : Names(EntryKind::Template)) {
        if (auto t = LoadTemplate(n)) out.push_back(std::move(t));
    }
    return out;
}

void ContentPackage::Close() { file.reset(); }

// Nothing sets file again, so from here on every load by name fails with a log line, and using the
// content again takes a new package object.
void ContentPackage::Unload() {
    ++unloads;
    file.reset();
    textures.clear();
    sprites.clear();
    templates.clear();
}

std::shared_ptr<PackageOpen> PackageOpen::FromFile(std::filesystem::path path, uint64_t offset) {
    auto open = std::make_shared<PackageOpen>();
    open->path = std::move(path);
    open->offset = offset;
    return open;
}

std::shared_ptr<PackageOpen> PackageOpen::FromMemory(std::vector<uint8_t> bytes) {
    auto open = std::make_shared<PackageOpen>();
    open->bytes = std::move(bytes);
    open->fromMemory = true;
    return open;
}

// A caller may finish early; the loader's later call on the same request then returns at once.
// done is set even when the open failed, so a waiting caller stops waiting and finds a null
// Package.
void PackageOpen::Finish() {
    if (done) return;
    package = fromMemory ? ContentPackage::OpenMemory(std::move(bytes)) : ContentPackage::OpenFile(path, offset);
    bytes.clear();
    done = true;
}

std::shared_ptr<PackageOpen> PackageLoader::OpenFile(std::filesystem::path path, uint64_t offset) {
    auto open = PackageOpen::FromFile(std::move(path), offset);
    // The queue shares ownership, so the open is carried out even if the caller lets go of the
    // handle.
    pending.push_back(open);
    return open;
}

std::shared_ptr<PackageOpen> PackageLoader::OpenMemory(std::vector<uint8_t> bytes) {
    auto open = PackageOpen::FromMemory(std::move(bytes));
    pending.push_back(open);
    return open;
}

void PackageLoader::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input || pending.empty()) return;
    std::vector<std::shared_ptr<PackageOpen>> batch;
    // Swapping empties pending before any open runs, so a request queued during the loop would
    // wait for the next Input phase instead of disturbing the iteration.
    batch.swap(pending);
    for (auto& open : batch) open->Finish();
}

} // namespace engine
