/*
 * Loads assets on request and keeps one entry per place and url, moving a key between three
 * tables: in flight, loaded and failed. LoadAsset answers from those tables where it can and
 * otherwise starts a routine, which waits for a slot, reads from the store or fetches a file, and
 * hands the result to Finish. Finish settles the tables and the slot count before it calls the
 * handlers. Switching off and DisposeAll stop the routines and raise a generation number, which
 * tells a Finish still running to answer nobody else. The shipped-texture loads at the end share
 * the fetching and decoding but stay outside the tables and the slot count.
 */
#include "base/ResManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/content/ResourceStore.h"
#include "engine/content/SpriteSheet.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/platform/Url.h"
#include "engine/render/Sprite.h"
#include "base/PathUtil.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr std::string_view kEncryptedSuffix = ".txt";

// Returns a reference to the pointer itself, so Configure can assign through it. Null means that
// Store falls back to the built-in one.
engine::ResourceStore*& ConfiguredStore() {
    static engine::ResourceStore* store = nullptr;
    return store;
}

// Looked up anew for each load, so a store set by Configure serves the loads that follow.
engine::ResourceStore& Store() {
    engine::ResourceStore* store = ConfiguredStore();
    return store != nullptr ? *store : BuiltInResources::Store();
}

bool IsWebAddress(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    return scheme == "http" || scheme == "https";
}

// A relative path that stays inside the folder it is read from: not absolute,
// no scheme or drive, no ".." part.
bool StaysInside(std::string_view path) {
    // An empty path passes here, so callers test for an empty url themselves.
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    if (!UrlScheme(path).empty() || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        // Only a whole part equal to ".." is refused: "a/../b" fails, while "a..b/c" passes. Both
        // slash kinds separate parts, so "a\..\b" fails too.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The path percent-encoded as FileUrl encodes paths, so that a name cannot
// end the URL early or smuggle an encoded "..".
std::string EncodedPath(const std::string& relative) {
    static constexpr std::string_view kRoot = "file:///";
    return FileUrl("/" + relative).substr(kRoot.size());
}

// Gives a texture its name: "ui/hero.png" yields "hero.png", and a url without a slash is used
// whole.
std::string NameAfterLastSlash(const std::string& url) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Decodes a PNG, from its reversed bytes when it was stored under a ".txt" name.
std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> fetched, bool reversed, const std::string& name) {
    std::optional<Image> image;
    if (reversed) {
        // The fetched bytes are a read-only view and ReverseBytes works in place, so the reversal
        // needs its own copy.
        std::vector<std::uint8_t> bytes(fetched.begin(), fetched.end());
        image = DecodePng(ResManager::ReverseBytes(bytes));
    } else {
        image = DecodePng(fetched);
    }
    if (!image) {
        Log::Warning("ResManager>>>>> " + name + " is not a readable PNG");
        return nullptr;
    }
    return Texture::FromImage(name, std::move(*image));
}

// The sprites a sheet description names over its texture, keyed by name with
// "/" turned into "_"; a later element of a name replaces an earlier one.
std::optional<std::map<std::string, std::shared_ptr<Sprite>>> SheetSprites(std::string_view description,
                                                                          const std::shared_ptr<Texture>& texture,
                                                                          const std::string& label) {
    // An unreadable description gives nullopt, which callers can tell from a map without sprites.
    // A single frame that yields no sprite is just left out below.
    auto frames = ReadSpriteSheet(description, texture->Width(), texture->Height(), label);
    if (!frames) return std::nullopt;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    for (SheetFrame& frame : *frames) {
        std::replace(frame.name.begin(), frame.name.end(), '/', '_');
        // The description counts from the top-left corner, as engine sprites do, so
        // its rectangle is taken as it stands (its bottom edge lies at
        // height - y - h counted from the bottom).
        auto sprite = Sprite::Create(frame.name, texture, {frame.x, frame.y, frame.width, frame.height});
        if (sprite) sprites[frame.name] = std::move(sprite);
    }
    return sprites;
}

// Every sprite the store holds at a path: a sheet described beside its image,
// the one sprite there, or the sprites of the folder of that name.
std::map<std::string, std::shared_ptr<Sprite>> StoreSprites(ResourceStore& store, const std::string& url) {
    // An image at the path itself takes precedence over a folder of that name, which is listed
    // only when no such image exists.
    if (store.FindFile(url, {".png"})) {
        auto sprite = store.LoadSprite(url);
        if (!sprite) return {};
        if (store.FindFile(url, {".xml"})) {
            const auto description = store.LoadBytes(url + ".xml");
            // With a description present but unreadable the result is empty, which LoadFromStore
            // counts as a failure. It does not fall back to the single sprite.
            if (!description) return {};
            const std::string_view text(reinterpret_cast<const char*>(description->data()), description->size());
            return SheetSprites(text, sprite->GetTexture(), url).value_or(std::map<std::string, std::shared_ptr<Sprite>>{});
        }
        return {{sprite->Name(), sprite}};
    }
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    for (const std::string& path : store.List(url)) {
        // The listing may name files other than images, so each path is tested before a sprite is
        // asked for.
        if (!store.FindFile(path, {".png"})) continue;
        if (auto sprite = store.LoadSprite(path)) sprites[sprite->Name()] = sprite;
    }
    return sprites;
}

} // namespace

Asset::Asset(std::string assetUrl, AssetType assetType, AssetPath assetPath, bool isCached)
    : url(std::move(assetUrl)), type(assetType), path(assetPath), cached(isCached) {}

std::string Asset::pathName() const { return ResManager::GetPathName(path) + url; }

// Each call makes a new sprite that belongs to the caller. It is not stored in the entry, so
// disposing of the entry does not reset the caller's pointer.
std::shared_ptr<Sprite> Asset::CreateSprite(Vec2 pivot) const {
    if (!texture) return nullptr;
    return Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, pivot);
}

// When no loader exists, nothing is released here and the entry keeps its contents until its last
// holder lets go.
void Asset::Dispose() {
    if (ResManager* manager = ResManager::Existing()) manager->DisposeAsset(*this);
}

// One finished fetch of a file and whether its bytes are stored reversed.
struct ResManager::Fetched {
    std::shared_ptr<WebRequest> request;
    bool reversed = false;
};

void ResManager::Configure(ResourceStore* store) { ConfiguredStore() = store; }

const std::string& ResManager::shippedFilePath() { return PathUtil::shippedFilePath(); }
const std::string& ResManager::persistentDataPath() { return PathUtil::persistentDataPath(); }
const std::string& ResManager::temporaryCachePath() { return PathUtil::temporaryCachePath(); }

// These names go into log lines and into Asset::pathName. The tables compare the enum value
// instead.
std::string ResManager::GetPathName(AssetPath path) {
    switch (path) {
    case AssetPath::ShippedFiles: return "ShippedFiles";
    case AssetPath::Resources: return "Resources";
    case AssetPath::PersistentData: return "PersistentData";
    case AssetPath::TemporaryCache: return "TemporaryCache";
    }
    return "Unknown";
}

// Joins searchPath as it stands, without the checks and the encoding that FetchUrl applies, so
// fetches take their address from FetchUrl.
std::string ResManager::GetPath(AssetPath path) const {
    switch (path) {
    case AssetPath::ShippedFiles: return shippedFilePath() + searchPath;
    case AssetPath::Resources: return "";
    case AssetPath::PersistentData: return persistentDataPath() + searchPath;
    case AssetPath::TemporaryCache: return temporaryCachePath();
    }
    return "";
}

std::string ResManager::FetchUrl(AssetPath path, std::string_view url) const {
    // A web address is used unchanged: the place's folder, searchPath and the encoding do not
    // apply to it.
    if (IsWebAddress(url)) return std::string(url);
    const bool withSearchPath = path == AssetPath::ShippedFiles || path == AssetPath::PersistentData;
    // The check runs on the joined path because two harmless halves can form a parent step:
    // searchPath "a/." with url "./x" gives "a/../x". The url is tested for emptiness by itself,
    // since searchPath alone would name a folder.
    const std::string relative = (withSearchPath ? searchPath : std::string()) + std::string(url);
    if (url.empty() || !StaysInside(relative)) return {};
    // The last choice also catches Resources, but LoadAsset tests that place separately and does
    // not come here for it.
    const std::string& folder = path == AssetPath::ShippedFiles     ? shippedFilePath()
                              : path == AssetPath::PersistentData ? persistentDataPath()
                                                                  : temporaryCachePath();
    return folder + EncodedPath(relative);
}

void ResManager::Say(const std::string& line, LogLevel level) const {
    if (debug) Log::Write(level, line);
}

void ResManager::OnSingletonCreated() {
    Object().SetName(kObjectName);
    maxLoadingCount = std::clamp(maxLoadingCount, 1, kMaxLoadingLimit);
    // The engine is remembered so that OnDestroyed removes the handler from the same event it was
    // added to.
    owner = &Object().GetScene()->GetEngine();
    // The handler holds a Ref rather than a bare pointer, so a scene load after the loader is gone
    // finds null and does nothing.
    const Ref<ResManager> self(this);
    sceneLoadedToken = owner->sceneLoaded.Add([self](Scene&) {
        ResManager* manager = self.Get();
        if (manager != nullptr && manager->disposeAssetsOnSceneLoad) manager->DisposeAll(false);
    });
}

// Loaded and failed entries stay, so they can still be answered while the loader is off. Requests
// that were in flight get no answer and must be made again.
void ResManager::OnDisabled() {
    // Switching off stops the loads' routines; forget them too, or their keys
    // would stay in flight and their slots taken for good.
    ++m_Generation;
    m_LoadingAssets.clear();
    m_CurrentCount = 0;
}

void ResManager::OnDestroyed() {
    if (owner != nullptr && !sceneLoadedToken.IsNull()) owner->sceneLoaded.Remove(sceneLoadedToken);
    sceneLoadedToken = {};
}

// Only reports the difference. The requester still receives the stored entry with the setting it
// was first loaded with.
void ResManager::CheckReadonly(const Asset& request, const Asset& stored) const {
    if (request.textureReadonly == stored.textureReadonly) return;
    Log::Error("已加载:" + request.url + ",但textureReadonly不一致!");
}

// Answers in a fixed order: failed, loaded, in flight, refused, switched off, new load. The first
// two and the refusals call the handler before this method returns, so a caller must be ready for
// that. A key is place and url only: neither the asset type nor searchPath is part of it, so a
// request of another type for the same key gets the entry as it was first loaded.
void ResManager::LoadAsset(const AssetPtr& asset, const AssetHandler& onLoaded, const AssetHandler& onLoadFailed) {
    if (!asset) {
        Log::Warning("ResManager>>>>> LoadAsset without an asset");
        onLoadFailed(asset);
        return;
    }
    const KeyView key{asset->path, asset->url};
    // A failed key is not tried again until RemoveFailedAsset, ClearFailedAssets or DisposeAll
    // forgets it.
    if (m_LoadFailedKV.find(key) != m_LoadFailedKV.end()) {
        onLoadFailed(asset);
        return;
    }
    if (auto loaded = m_LoadedKV.find(key); loaded != m_LoadedKV.end()) {
        CheckReadonly(*asset, *loaded->second);
        onLoaded(loaded->second);
        return;
    }
    if (auto flying = m_LoadingAssets.find(key); flying != m_LoadingAssets.end()) {
        // The waiter keeps its own request because a failure is answered with that one, whereas a
        // success is answered with the shared entry.
        flying->second.waiters.push_back({asset, onLoaded, onLoadFailed});
        return;
    }
    const bool servable = asset->path == AssetPath::Resources ? !asset->url.empty() && StaysInside(asset->url)
                                                                : !FetchUrl(asset->path, asset->url).empty();
    if (!servable) {
        Refuse(asset, onLoadFailed);
        return;
    }
    // Tested after the tables, so finished keys are served even while the loader is off. This
    // failure is not recorded, so the same request can succeed once the loader is on again.
    if (!IsActiveAndEnabled()) {
        Log::Warning("ResManager>>>>> the loader is switched off, so " + asset->pathName() + " cannot load");
        onLoadFailed(asset);
        return;
    }
    // In flight from now on, while it waits for a free slot too, so that a second
    // request of this frame joins it instead of starting its own fetch.
    m_LoadingAssets.emplace(Key{asset->path, asset->url}, InFlight{asset, {}});
    StartRoutine(Load(asset, onLoaded, onLoadFailed));
}

void ResManager::Refuse(const AssetPtr& asset, const AssetHandler& onLoadFailed) {
    Log::Warning("ResManager>>>>> refused " + GetPathName(asset->path) + "->\"" + asset->url + "\"" + " (searchPath \"" +
                 searchPath + "\"): only paths inside the place's folder and http(s) addresses are served");
    // Recorded like a failed load, so a repeated request is answered from the table without a
    // second warning. No slot was taken, so Finish has no part in this.
    m_LoadFailedKV[Key{asset->path, asset->url}] = asset;
    onLoadFailed(asset);
}

// Runs one load from the wait for a slot to the answers. With a limit of 5, a load that finds 5
// running looks again each frame and goes on once the count is 4 or less. A limit of 0 counts as
// 1, and 50 as 20.
Routine ResManager::Load(AssetPtr asset, AssetHandler onLoaded, AssetHandler onLoadFailed) {
    // Clamped here too, so a limit changed after creation can neither stall nor flood the loader.
    while (m_CurrentCount >= std::clamp(maxLoadingCount, 1, kMaxLoadingLimit)) co_await NextFrame();
    ++m_CurrentCount;
    Say("ResManager>>>>> Load CurrentCount :" + std::to_string(m_CurrentCount));
    // A routine returns no value to its awaiter, so the result travels in this shared flag. It
    // starts as false, so any early co_return in LoadFromFile or LoadSheet counts as a failure.
    auto succeeded = std::make_shared<bool>(false);
    if (asset->path == AssetPath::Resources) {
        co_await NextFrame(); // the store reads at once; the answer still comes in a later frame, as a fetch's does
        *succeeded = LoadFromStore(*asset);
    } else {
        co_await LoadFromFile(asset, succeeded);
    }
    Finish(asset, *succeeded, onLoaded, onLoadFailed);
}

// Fills the field that belongs to the asset's type and reports whether something was found. A
// sprite also records its texture, which lets the entry be found again by DisposeAsset with a
// texture.
bool ResManager::LoadFromStore(Asset& asset) {
    ResourceStore& store = Store();
    switch (asset.type) {
    case AssetType::Sprite:
        asset.sprite = store.LoadSprite(asset.url);
        asset.texture = asset.sprite ? asset.sprite->GetTexture() : nullptr;
        return asset.sprite != nullptr;
    case AssetType::Texture2D:
        asset.texture = store.LoadTexture(asset.url);
        return asset.texture != nullptr;
    case AssetType::Sprites:
        asset.sprites = StoreSprites(store, asset.url);
        // A path without any sprite counts as a failed load, not as an empty success.
        return !asset.sprites.empty();
    case AssetType::AudioClip: {
        const auto file = store.FindSound(asset.url);
        asset.audioClip = file ? AudioSystem::Get().LoadClip(*file) : nullptr;
        return asset.audioClip != nullptr;
    }
    case AssetType::Text:
        asset.text = store.LoadText(asset.url);
        return asset.text.has_value();
    case AssetType::Bytes:
        asset.bytes = store.LoadBytes(asset.url);
        return asset.bytes.has_value();
    }
    return false;
}

// Tries both stored names of a file in turn. For "hero.png" with encryptedFirst false it fetches
// "hero.png", then "hero.png.txt" if that fails. Afterwards out holds the last request made, which
// may have failed too, so callers must test it before reading the bytes.
Routine ResManager::FetchVariants(std::string url, bool encryptedFirst, std::shared_ptr<Fetched> out) {
    const std::string encrypted = url + std::string(kEncryptedSuffix);
    out->request = Platform::Get().Web().Get(encryptedFirst ? encrypted : url);
    // Set together with its request, so the flag always describes the variant that out holds.
    out->reversed = encryptedFirst;
    co_await out->request;
    if (out->request->Succeeded()) co_return;
    out->request = Platform::Get().Web().Get(encryptedFirst ? url : encrypted);
    out->reversed = !encryptedFirst;
    co_await out->request;
}

Routine ResManager::LoadFromFile(AssetPtr asset, std::shared_ptr<bool> succeeded) {
    const std::string name = GetPathName(asset->path);
    Say("ResManager>>>>> Load Start :" + name + "->" + asset->url);
    // LoadSheet cuts the last four characters off the url to find the image, so it depends on this
    // check of the ending.
    if (asset->type == AssetType::Sprites && !asset->url.ends_with(".xml")) {
        Log::Warning("ResManager>>>>> a sprite sheet is read from its .xml description, not " + asset->url);
        co_return;
    }
    auto fetched = std::make_shared<Fetched>();
    // A description is text, so it is never stored reversed; it is looked for as it is named first.
    const bool encryptedFirst = priorityLoadEncrypted && asset->type != AssetType::Sprites;
    co_await FetchVariants(FetchUrl(asset->path, asset->url), encryptedFirst, fetched);
    if (!fetched->request->Succeeded()) co_return;
    Say("ResManager>>>>> Load Success :" + name + "->" + asset->url);
    const std::span<const std::uint8_t> body = fetched->request->Bytes();
    switch (asset->type) {
    case AssetType::Sprite:
    case AssetType::Texture2D: {
        asset->texture = DecodeTexture(body, fetched->reversed, NameAfterLastSlash(asset->url));
        if (!asset->texture) co_return;
        if (asset->type == AssetType::Sprite) {
            // A sprite is always marked as clamped, whatever the request asked for. A plain
            // texture keeps the request's own setting.
            asset->warpMode = TextureWrapMode::Clamp;
            asset->sprite = Sprite::FromTexture(asset->texture);
        }
        *succeeded = asset->type == AssetType::Texture2D || asset->sprite != nullptr;
        co_return;
    }
    case AssetType::Sprites:
        // The description is passed as a string of its own, because LoadSheet suspends while it
        // fetches the image and needs the text afterwards.
        co_await LoadSheet(asset, std::string(fetched->request->Text()), succeeded);
        co_return;
    case AssetType::AudioClip:
        asset->audioClip = SoundClip::Decode(body, asset->url);
        *succeeded = asset->audioClip != nullptr;
        co_return;
    case AssetType::Text:
        asset->text = std::string(fetched->request->Text());
        *succeeded = true;
        co_return;
    case AssetType::Bytes:
        // The span does not own its bytes, so the entry takes a copy that can outlive the request.
        asset->bytes = std::vector<std::uint8_t>(body.begin(), body.end());
        *succeeded = true;
        co_return;
    }
}

Routine ResManager::LoadSheet(AssetPtr asset, std::string description, std::shared_ptr<bool> succeeded) {
    // The image lies beside its description under the same name: "ui/icons.xml" becomes "ui/icons"
    // and then "ui/icons.png". Unlike the description, it may be stored reversed, so
    // priorityLoadEncrypted applies to it.
    const std::string imageUrl = asset->url.substr(0, asset->url.size() - 4) + ".png";
    auto fetched = std::make_shared<Fetched>();
    co_await FetchVariants(FetchUrl(asset->path, imageUrl), priorityLoadEncrypted, fetched);
    if (!fetched->request->Succeeded()) co_return;
    auto texture = DecodeTexture(fetched->request->Bytes(), fetched->reversed, NameAfterLastSlash(imageUrl));
    if (!texture) co_return;
    auto sprites = SheetSprites(description, texture, asset->url);
    if (!sprites) co_return;
    // The entry is filled only after every step has worked, so a failed sheet leaves neither a
    // texture nor sprites behind.
    asset->texture = std::move(texture);
    asset->sprites = std::move(*sprites);
    *succeeded = true;
}

void ResManager::Finish(const AssetPtr& asset, bool succeeded, const AssetHandler& onLoaded,
                        const AssetHandler& onLoadFailed) {
    // Every table and the count are settled before any handler runs, so a
    // handler may load, dispose or stop everything.
    const Key key{asset->path, asset->url};
    std::vector<Waiter> waiters;
    if (auto flying = m_LoadingAssets.find(key); flying != m_LoadingAssets.end()) {
        // Taken out of the table first, because a handler may start a new load or clear the table
        // while the waiters are being answered.
        waiters = std::move(flying->second.waiters);
        m_LoadingAssets.erase(flying);
    }
    if (succeeded) {
        m_LoadedKV[key] = asset;
        m_LoadFailedKV.erase(key);
    } else {
        Say("ResManager>>>>> Load error :" + GetPathName(asset->path) + "->" + asset->url, LogLevel::Warning);
        m_LoadFailedKV[key] = asset;
    }
    // Gives back the slot taken in Load. A load cut short by OnDisabled or DisposeAll does not get
    // here, which is why both set the count to zero themselves.
    --m_CurrentCount;
    Say("ResManager>>>>> Load CurrentCount :" + std::to_string(m_CurrentCount));

    // Read just before the first handler. If it is 3 and a handler calls DisposeAll, the member
    // becomes 4 and the remaining waiters are dropped. Switching the loader off or destroying it
    // has the same effect.
    const uint64_t generation = m_Generation;
    const auto stopped = [this, generation] { return generation != m_Generation || IsDestroyed(); };
    if (succeeded) onLoaded(asset);
    else onLoadFailed(asset);
    for (const Waiter& waiter : waiters) {
        if (stopped()) return; // stopped by a handler: the rest are never answered
        if (succeeded) waiter.onLoaded(asset);
        else waiter.onLoadFailed(waiter.request);
    }
}

void ResManager::LoadGroup(std::vector<AssetPtr> assetGroup, GroupHandler onLoaded, ProgressHandler onProgress) {
    // Shared by the handlers of all members, which keeps it alive until the last of them is gone.
    // Failures count as finished too, so one bad member does not hold up the group. If the loads
    // are stopped, the count stays short and onLoaded is not called.
    struct Progress {
        std::vector<AssetPtr> group;
        size_t finished = 0;
        GroupHandler onLoaded;
        ProgressHandler onProgress;

        void Count() {
            ++finished;
            const float length = static_cast<float>(group.size());
            // Of four members, the first to finish reports 1 - 3/4 = 0.25 and the last reports 1,
            // just before onLoaded runs.
            onProgress(group, 1.0f - static_cast<float>(group.size() - finished) / length);
            if (finished == group.size()) onLoaded(group);
        }
    };
    if (assetGroup.empty()) {
        onLoaded(assetGroup); // nothing to wait for
        return;
    }
    // Copied before the group moves into Progress, whose slots change while the loop below is
    // still running, since LoadAsset can answer at once.
    const std::vector<AssetPtr> requests = assetGroup;
    auto progress = std::make_shared<Progress>(Progress{std::move(assetGroup), 0, std::move(onLoaded), std::move(onProgress)});
    const AssetHandler loaded = [progress](const AssetPtr& entry) {
        // The slot follows the finishing order, not the request order: if both of [A, B] load and
        // B is first, B goes to slot 0 and A to slot 1.
        progress->group[progress->finished] = entry;
        progress->Count();
    };
    const AssetHandler failed = [progress](const AssetPtr&) { progress->Count(); };
    // A url that occurs twice in the group is fetched once, as the second request joins the first
    // as a waiter, yet both are counted.
    for (const AssetPtr& request : requests) LoadAsset(request, loaded, failed);
}

// Finds finished entries only. A key that is in flight or has failed gives null, which IsLoading
// and HasFailed tell apart.
AssetPtr ResManager::GetAsset(std::string_view url, AssetPath path) const {
    const auto found = m_LoadedKV.find(KeyView{path, url});
    return found != m_LoadedKV.end() ? found->second : nullptr;
}

bool ResManager::IsLoading(std::string_view url, AssetPath path) const {
    return m_LoadingAssets.find(KeyView{path, url}) != m_LoadingAssets.end();
}

bool ResManager::HasFailed(std::string_view url, AssetPath path) const {
    return m_LoadFailedKV.find(KeyView{path, url}) != m_LoadFailedKV.end();
}

// Empties the asset itself before removing its key, so everyone who shares the entry loses the
// contents at once. A later request for the key loads it afresh.
void ResManager::DisposeAsset(Asset& asset) {
    // The engine's textures, sprites and sounds live while anyone holds them: the
    // entry lets go of its own, whether they came from the store or from a file.
    asset.sprite.reset();
    asset.sprites.clear();
    asset.texture.reset();
    asset.audioClip.reset();
    asset.text.reset();
    asset.bytes.reset();
    const std::string url = asset.url; // erasing the entry may free the asset
    if (auto found = m_LoadedKV.find(KeyView{asset.path, asset.url}); found != m_LoadedKV.end()) {
        const AssetPtr keep = found->second;
        m_LoadedKV.erase(found);
    }
    Log::Info("ResManager>>>>> Dispose Asset:" + url);
}

void ResManager::DisposeAsset(std::string_view url, AssetPath path) {
    // The local pointer keeps the entry alive while its own table record is erased.
    if (AssetPtr entry = GetAsset(url, path)) DisposeAsset(*entry);
}

void ResManager::DisposeAsset(const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    // Searches in key order and releases the first entry that holds this very texture object.
    for (const auto& [key, entry] : m_LoadedKV) {
        if (entry->texture != texture) continue;
        // DisposeAsset erases the record that entry refers to, so a separate pointer holds the
        // asset. The loop must end right after that, as its iterator is no longer valid.
        const AssetPtr keep = entry;
        DisposeAsset(*keep);
        return;
    }
}

void ResManager::DisposeAsset(const std::shared_ptr<Sprite>& sprite) {
    // The search goes by texture, so a sprite cut from a sheet that was fetched as a file releases
    // the whole sheet entry.
    if (sprite && sprite->GetTexture()) DisposeAsset(sprite->GetTexture());
}

void ResManager::RemoveFailedAsset(std::string_view url, AssetPath path) {
    if (auto found = m_LoadFailedKV.find(KeyView{path, url}); found != m_LoadFailedKV.end()) m_LoadFailedKV.erase(found);
}

void ResManager::ClearFailedAssets() { m_LoadFailedKV.clear(); }

void ResManager::DisposeAll(bool containCache) {
    // Stops every routine of the loader, including the shipped-texture loads, which have no entry
    // in any table.
    StopAllRoutines();
    ++m_Generation;
    m_CurrentCount = 0;
    // Collected first, because DisposeAsset erases from m_LoadedKV and would break a loop running
    // over it.
    std::vector<AssetPtr> released;
    for (const auto& [key, entry] : m_LoadedKV) {
        if (containCache || !entry->cached) released.push_back(entry);
    }
    for (const AssetPtr& entry : released) DisposeAsset(*entry);
    m_LoadingAssets.clear();
    // Failures are forgotten as well, even for cached assets, so the next request for such a key
    // tries again.
    m_LoadFailedKV.clear();
}

// readOnly is kept for callers: the engine's textures always stay readable.
void ResManager::LoadTexture2DFromShippedFile(std::string url, TextureHandler onLoaded, bool, bool,
                                              FailHandler onLoadFailed) {
    // Nothing here consults the tables: two calls for one url fetch it twice, and maxLoadingCount
    // does not limit them. A refusal passes the url as given, while a failed fetch passes the full
    // URL.
    if (FetchUrl(AssetPath::ShippedFiles, url).empty()) {
        Log::Warning("ResManager>>>>> refused ShippedFiles->\"" + url + "\" (searchPath \"" + searchPath +
                     "\"): only paths inside the place's folder and http(s) addresses are served");
        onLoadFailed(url);
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("ResManager>>>>> the loader is switched off, so " + url + " cannot load");
        onLoadFailed(url);
        return;
    }
    StartRoutine(LoadShippedTexture(std::move(url), std::move(onLoaded), std::move(onLoadFailed)));
}

Routine ResManager::LoadShippedTexture(std::string url, TextureHandler onLoaded, FailHandler onLoadFailed) {
    const std::string fullUrl = FetchUrl(AssetPath::ShippedFiles, url);
    auto fetched = std::make_shared<Fetched>();
    co_await FetchVariants(fullUrl, priorityLoadEncrypted, fetched);
    std::shared_ptr<Texture> texture;
    // Without a handler for the texture there is nobody to use it, so decoding is skipped and the
    // fetch alone decides between success and failure.
    if (fetched->request->Succeeded() && onLoaded) {
        texture = DecodeTexture(fetched->request->Bytes(), fetched->reversed, NameAfterLastSlash(url));
    }
    if (!fetched->request->Succeeded() || (onLoaded && !texture)) {
        Say("ResManager>>>>> LoadTexture2DFromShippedFile Fail:" + fullUrl, LogLevel::Warning);
        onLoadFailed(fullUrl);
        co_return;
    }
    onLoaded(texture);
}

void ResManager::LoadSpriteFromShippedFile(std::string url, SpriteHandler onLoaded, Vec2 pivot, bool isAsyncInIOS,
                                           FailHandler onLoadFailed) {
    // This handler is always set, so LoadShippedTexture decodes the image and calls it only with a
    // texture that exists. That is why the texture is used without a null test.
    const TextureHandler made = [onLoaded, pivot](const std::shared_ptr<Texture>& texture) {
        onLoaded(Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, pivot));
    };
    LoadTexture2DFromShippedFile(std::move(url), made, isAsyncInIOS, false, std::move(onLoadFailed));
}

// Returns its argument so that the call can stand inside an expression, as in DecodeTexture.
// Applying it twice restores the original order.
std::vector<std::uint8_t>& ResManager::ReverseBytes(std::vector<std::uint8_t>& bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

void RegisterResManager(ComponentRegistry& registry) {
    // Content refers to the fields by these strings, so renaming one here breaks the content that
    // sets it, while renaming only the C++ member does not.
    registry.Register<ResManager>("ResManager")
        .Field("searchPath", &ResManager::searchPath)
        .Field("disposeAssetsOnSceneLoad", &ResManager::disposeAssetsOnSceneLoad)
        .Field("priorityLoadEncrypted", &ResManager::priorityLoadEncrypted)
        .Field("maxLoadingCount", &ResManager::maxLoadingCount)
        .Field("debug", &ResManager::debug);
}
