#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "base/SelfManagedSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {
class ComponentRegistry;
class ResourceStore;
class SoundClip;
class Sprite;
class Texture;
class WebRequest;
} // namespace engine

// What a request loads.
enum class AssetType { Sprite = 0, Texture2D = 1, Sprites = 2, AudioClip = 3, Text = 4, Bytes = 5 };

// Where a request loads from.
enum class AssetPath { ShippedFiles = 0, Resources = 1, PersistentData = 2, TemporaryCache = 3 };

// Kept with a request for the content that names them; the engine draws every
// texture clamped and every sprite as its full rectangle.
enum class TextureWrapMode { Clamp = 0, Repeat = 1, Mirror = 2, MirrorOnce = 3 };
enum class SpriteMeshType { FullRect = 0, Tight = 1 };

// One request and, once loaded, one cache entry: the loader hands every
// requester of a key the same entry.
class Asset {
public:
    Asset() = default;
    Asset(std::string assetUrl, AssetType assetType, AssetPath assetPath = AssetPath::ShippedFiles,
          bool isCached = false);

    std::string url;  // relative to the place's folder, the store path, or an http(s) address
    AssetType type = AssetType::Sprite;
    AssetPath path = AssetPath::ShippedFiles;
    bool cached = false;          // survives DisposeAll(false)
    bool textureReadonly = true;  // the engine keeps every texture readable; a mismatch is still reported
    TextureWrapMode warpMode = TextureWrapMode::Clamp;
    SpriteMeshType meshType = SpriteMeshType::FullRect;

    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Texture> texture;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<engine::SoundClip> audioClip;
    std::optional<std::string> text;
    std::optional<std::vector<std::uint8_t>> bytes;

    // The cache key: GetPathName(path) + url.
    std::string pathName() const;
    // A sprite over the whole texture at the pivot, 100 pixels per unit; none without a texture.
    std::shared_ptr<engine::Sprite> CreateSprite(engine::Vec2 pivot) const;
    // Releases this entry through the loader.
    void Dispose();
};

using AssetPtr = std::shared_ptr<Asset>;

// Loads single assets (sprites, textures, sprite sheets, sounds, texts, bytes)
// from the built-in store, the packaged files, the persistent data folder,
// the temporary cache folder or an http(s) address; caches them by place and
// url, remembers failures, merges requests for a key already on its way and
// runs at most maxLoadingCount loads at once. Handlers bound to a component
// are not called once it is gone.
class ResManager : public SelfManagedSingleton<ResManager> {
public:
    static constexpr const char* kObjectName = "[ResManager]";
    static constexpr int kMaxLoadingLimit = 20;

    using AssetHandler = engine::Delegate<void(const AssetPtr&)>;
    using GroupHandler = engine::Delegate<void(const std::vector<AssetPtr>&)>;
    using ProgressHandler = engine::Delegate<void(const std::vector<AssetPtr>&, float)>;
    using TextureHandler = engine::Delegate<void(const std::shared_ptr<engine::Texture>&)>;
    using SpriteHandler = engine::Delegate<void(const std::shared_ptr<engine::Sprite>&)>;
    using FailHandler = engine::Delegate<void(const std::string&)>;

    std::string searchPath;             // put before the url in the packaged-files and persistent-data folders
    bool disposeAssetsOnSceneLoad = true;
    bool priorityLoadEncrypted = false; // try the ".txt" variant of a file first
    int maxLoadingCount = 5;            // clamped to 1..20 when the loader is created
    bool debug = true;                  // write the loader's progress lines
    int m_CurrentCount = 0;             // loads running now

    // The built-in store for AssetPath::Resources; without one, the program's own. It must outlive the loader.
    static void Configure(engine::ResourceStore* store);
    static bool IsInited() { return Existing() != nullptr; }
    // The folder URLs of PathUtil.
    static const std::string& shippedFilePath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();

    static std::string GetPathName(AssetPath path);
    // The base location of a place: its folder URL (+ searchPath), or "" for the built-in store.
    std::string GetPath(AssetPath path) const;

    // Loads one asset: a cached or failed key is answered at once, a key on its
    // way when it arrives, anything else by a new load.
    void LoadAsset(const AssetPtr& asset, const AssetHandler& onLoaded, const AssetHandler& onLoadFailed = {});
    // Loads several; onLoaded gets the group when every member has finished,
    // each success written at the position of its turn to finish.
    void LoadGroup(std::vector<AssetPtr> assetGroup, GroupHandler onLoaded, ProgressHandler onProgress = {});
    // The loaded entry, or none.
    AssetPtr GetAsset(std::string_view url, AssetPath path = AssetPath::ShippedFiles) const;

    // Releases one entry for every holder at once.
    void DisposeAsset(Asset& asset);
    void DisposeAsset(std::string_view url, AssetPath path = AssetPath::ShippedFiles);
    void DisposeAsset(const std::shared_ptr<engine::Texture>& texture);
    void DisposeAsset(const std::shared_ptr<engine::Sprite>& sprite);
    // Forget failures, so that a new request tries again.
    void RemoveFailedAsset(std::string_view url, AssetPath path);
    void ClearFailedAssets();
    // Stops every load (their handlers are never called) and releases every
    // entry that is not cached, or every entry with containCache.
    void DisposeAll(bool containCache = false);

    // Uncached loads from the packaged-files folder; isAsyncInIOS has no effect.
    void LoadTexture2DFromShippedFile(std::string url, TextureHandler onLoaded, bool isAsyncInIOS = true,
                                      bool readOnly = true, FailHandler onLoadFailed = {});
    void LoadSpriteFromShippedFile(std::string url, SpriteHandler onLoaded, engine::Vec2 pivot,
                                   bool isAsyncInIOS = true, FailHandler onLoadFailed = {});

    // Reverses the array in place (images stored under a ".txt" name are kept so).
    static std::vector<std::uint8_t>& ReverseBytes(std::vector<std::uint8_t>& bytes);

    // The state of one key: in flight, loaded, failed (or none of them).
    bool IsLoading(std::string_view url, AssetPath path = AssetPath::ShippedFiles) const;
    bool HasFailed(std::string_view url, AssetPath path = AssetPath::ShippedFiles) const;
    size_t LoadedCount() const { return m_LoadedKV.size(); }

protected:
    void OnSingletonCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Key {
        AssetPath path;
        std::string url;
    };
    struct KeyView {
        AssetPath path;
        std::string_view url;
    };
    // Orders keys and key views alike, so a lookup needs no new string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::forward_as_tuple(a.path, std::string_view(a.url)) <
                   std::forward_as_tuple(b.path, std::string_view(b.url));
        }
    };
    struct Waiter {
        AssetPtr request;
        AssetHandler onLoaded;
        AssetHandler onLoadFailed;
    };
    struct InFlight {
        AssetPtr request;
        std::vector<Waiter> waiters; // later requests for the same key
    };
    struct Fetched;

    engine::Routine Load(AssetPtr asset, AssetHandler onLoaded, AssetHandler onLoadFailed);
    engine::Routine LoadFromFile(AssetPtr asset, std::shared_ptr<bool> succeeded);
    engine::Routine LoadSheet(AssetPtr asset, std::string description, std::shared_ptr<bool> succeeded);
    engine::Routine LoadShippedTexture(std::string url, TextureHandler onLoaded, FailHandler onLoadFailed);
    engine::Routine FetchVariants(std::string url, bool encryptedFirst, std::shared_ptr<Fetched> out);
    bool LoadFromStore(Asset& asset);
    void Finish(const AssetPtr& asset, bool succeeded, const AssetHandler& onLoaded,
                const AssetHandler& onLoadFailed);
    void Refuse(const AssetPtr& asset, const AssetHandler& onLoadFailed);
    // The URL a file place serves the url from; empty when the url may not be served.
    std::string FetchUrl(AssetPath path, std::string_view url) const;
    void CheckReadonly(const Asset& request, const Asset& stored) const;
    // A progress or failure line, written only while debug is set.
    void Say(const std::string& line, engine::LogLevel level = engine::LogLevel::Debug) const;

    std::map<Key, AssetPtr, KeyLess> m_LoadedKV;
    std::map<Key, AssetPtr, KeyLess> m_LoadFailedKV;
    std::map<Key, InFlight, KeyLess> m_LoadingAssets;
    // Moves on at every DisposeAll, so a load cut short there touches nothing afterwards.
    uint64_t m_Generation = 0;
    engine::EventToken sceneLoadedToken;
    engine::Engine* owner = nullptr;
};

// Makes ResManager known to templates, with the fields content may set.
void RegisterResManager(engine::ComponentRegistry& registry);
