#pragma once

#include "engine/content/ContentPackage.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "base/ComponentSingleton.h"
#include "base/LoadData.h"
#include "base/SceneInformation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A lookup table that keeps insertion order; the first entry of a key wins.
template <class V>
class OrderedTable {
public:
    bool Add(const std::string& key, V value) {
        if (index.count(key) != 0) return false;
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return true;
    }
    const V* Get(const std::string& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const std::vector<std::pair<std::string, V>>& Entries() const { return entries; }
    size_t Size() const { return entries.size(); }
    void Clear() {
        entries.clear();
        index.clear();
    }

private:
    std::vector<std::pair<std::string, V>> entries;
    std::map<std::string, size_t> index;
};

// Knows which content packages each game scene needs, loads them one at a
// time, keeps name tables of their sprites, textures and templates, keeps the
// common packages open for the run, and switches game scenes, straight away
// or through the loading screen.
class ResourcesManager : public ComponentSingleton<ResourcesManager> {
public:
    using Package = std::shared_ptr<engine::ContentPackage>;

    static constexpr const char* MockupsSuffix = "mockups";
    static constexpr const char* AtlasSuffix = "atlas";
    static constexpr const char* CommonPath = "Common";

    // The packaged-files folder + "/ContentPack".
    static std::string ContentpackPath();
    static std::string TxtPath();

    std::map<std::string, SceneInfor> sceneMap;
    OrderedTable<std::shared_ptr<engine::Sprite>> commonSpritesMap;
    Package commonContentPack;
    OrderedTable<std::shared_ptr<engine::Sprite>> spritesMap;
    OrderedTable<std::shared_ptr<engine::Texture>> textureMap;
    OrderedTable<std::shared_ptr<engine::ObjectTemplate>> objectsMap;
    std::vector<Package> resList;
    std::vector<Package> objectsList;
    std::vector<std::string> curContentPacksName;
    int allCount = 0;
    std::shared_ptr<LoadData> loadData;
    bool withTransitionScene = true;
    std::string nextSceneName;
    // The game scene "GameScene" was last composed for: what the screen shows
    // while it is active, even in the frame a change to the next one begins.
    std::string composedSceneName;
    std::vector<std::string> manualRes;
    // Raised when every package of the next game scene is in, in transition mode.
    engine::Event<> OnLoadEnded;
    // Raised when a change cannot happen because the game scene is unknown.
    engine::Event<> OnLoadFailed;
    // True once the scene-information file has been read (or found missing).
    bool isInitDone = false;
    // The common template package that was listed and could not be opened; empty if none.
    std::string failedCommonTemplates;
    // The common template package that was opened; empty until then.
    std::string commonTemplatesFile;
    // The packages of the game scene being loaded that could not be opened, or
    // whose pictures or templates could not be read, the common templates' too
    // when one the scene asks for does not parse (paths under ContentpackPath).
    // The scene cannot be played without them. (Filled by lookups too.)
    mutable std::vector<std::string> damagedScenePackages;

    // Starts a switch to a game scene.
    void ChangeScene(const std::string& sceneName, bool withTransition = true, bool withAds = true,
                     std::vector<std::string> manual = {});
    // Starts loading a game scene's packages now, without going to it: a
    // ChangeScene to it without the loading screen later goes on from where the
    // load is (the launch loads the start page during its waits). Any other
    // change drops the load. Only from a scene that takes nothing from a game
    // scene's packages: the ones in use are let go.
    void LoadAhead(const std::string& sceneName);
    // The scene loading ahead, or "" when none is.
    const std::string& LoadingAhead() const { return aheadScene; }
    // Unloads and starts loading the stored next game scene (for the loading screen).
    std::shared_ptr<LoadData> LoadNextScene();
    // Closes the current game scene's packages, keeping what was taken from them.
    void ReleaseMemory();

    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> GetObject(const std::string& name) const;
    std::shared_ptr<engine::ObjectTemplate> GetCommonObject(const std::string& name) const;
    // True when the common templates hold a template of that name that reads.
    // Otherwise one content line says the page is missing and what gives way
    // (`instead`, "the album button is hidden"), and the answer is false.
    bool HasCommonPage(const std::string& name, const std::string& instead) const;
    std::shared_ptr<engine::Texture> GetTexture2D(const std::string& name) const;

    // Loads a backdrop the scene shows alone, one at a time (its own package, "Atlas/<name>atlas.ab",
    // not among the scene's, read by URL: in the browser it comes from the site), and gives done its
    // sprite in a later frame, or nullptr (logged) when it does not load. Nothing keeps the picture
    // but the sprite: it goes when no renderer shows it. A scene change drops a load on its way.
    void LoadBackdrop(const std::string& name, std::function<void(std::shared_ptr<engine::Sprite>)> done);

    // Opens one package (path relative to ContentpackPath) and calls endAction
    // with it; with nullptr (after a log line) when it cannot be opened.
    void MobileLoad(const std::string& abStr, std::function<void(Package)> endAction);
    // The same, read by URL (a file URL: what the platform's web client makes of it), so the file
    // need not be on the device. A read that fails is the request's one warning line, and
    // endAction gets nullptr; `lost` says what goes with a package that is damaged.
    void WebLoad(const std::string& abStr, std::function<void(Package)> endAction, std::string lost = "it is skipped");

    // The prefix of a package's lookup keys: its own name without the ending.
    static std::string PackagePrefix(const std::string& packageName);
    // Why a package file whose data starts after `prefix` bytes does not open, for a log line.
    static std::string DescribeUnopenable(const std::string& file, uint64_t prefix);

protected:
    void OnFirstEnabled() override;
    void OnDestroyed() override;

private:
    engine::Routine StartUp();
    // `lost`: what the log line says is lost when the package does not open.
    engine::Routine OpenDirect(std::string abStr, std::function<void(Package)> endAction, std::string lost);
    engine::Routine OpenByWeb(std::string abStr, std::function<void(Package)> endAction, std::string lost);
    void ReadSceneInformation(const std::string& text);
    // False, with the program asked to stop, when the file cannot serve as the scene list.
    bool CheckSceneTable(const std::string& text, const SceneTable& table, int entries, int packages, int enciphered);
    void Unload();
    void LoadPackages();
    void LoadNextPackage();
    void OnAtlasOpened(const std::string& path, Package package);
    // `named`: how many pictures the package names.
    void OnAtlasDecoded(const std::string& path, const Package& package, size_t named,
                        const std::vector<std::shared_ptr<engine::Texture>>& textures);
    void OnTemplateOpened(const std::string& path, Package package);
    // One package is in (or failed): the next, or the end of the load.
    void PackageDone();
    void LoadEnded();

    // What the packages of the load under way answer to: made anew by Unload,
    // so a load given up midway drops whatever of it is still on its way.
    std::shared_ptr<const int> loadOwner = std::make_shared<const int>(0);
    std::string aheadScene; // loading ahead: its load ending does not go to it
    bool aheadLoaded = false;
    // What the common packages' loads answer to: it goes when the manager does.
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);

    template <class V>
    static const V* Lookup(const OrderedTable<V>& common, const OrderedTable<V>& scene, const std::string& name);
};
