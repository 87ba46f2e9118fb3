/*
 * Reads the list of scenes and their packages once at start-up, opens the common packages, and
 * then runs each scene load as a chain of callbacks. A load begins with Unload, which empties the
 * scene tables and replaces loadOwner, and LoadPackages, which fills the queue
 * curContentPacksName. LoadNextPackage takes one path off the queue, the atlas or template handler
 * fills the tables, and PackageDone continues the chain until LoadEnded decides what follows.
 * Callbacks hold a weak reference to loadOwner, so those of an abandoned load do nothing. Failed
 * packages are recorded in damagedScenePackages and the chain goes on.
 */
#include "base/ResourcesManager.h"

#include "engine/content/Cipher.h"
#include "engine/content/ContentReport.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Url.h"
#include "base/PathUtil.h"
#include "base/SalonConfig.h"
#include "base/TxtEncryption.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

using namespace engine;

namespace {

// Gives the part after the last slash, so "Atlas/startatlas.ab" becomes "startatlas.ab"; a path
// without a slash comes back whole.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text that could be an enciphered entry: Base64 in whole groups of four.
bool LooksEnciphered(const std::string& entry) {
    // Zero is a multiple of four, so the empty entry has to be excluded by itself. A path with a
    // dot, such as "Atlas/startatlas.ab", fails on the character test. A plain word like "door"
    // passes, so a true answer is a hint and not proof; ReadSceneInformation uses it just for
    // entries that Decrypt left unchanged.
    if (entry.empty() || entry.size() % 4 != 0) return false;
    return std::all_of(entry.begin(), entry.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '+' || c == '/' || c == '=';
    });
}

const char* const kRebuild = "build the content again with scripts/build";

// The package opened from file, or nullptr after one content line when it did not open
// (`unopenable` says why) or is another package under its name: a copy gone wrong would show
// another scene's pictures.
ResourcesManager::Package Checked(ResourcesManager::Package package, const std::string& file,
                                  const std::function<std::string()>& unopenable, const std::string& lost) {
    // The reason comes as a callable because finding it may touch the file system, which is worth
    // doing only after a failure. A null package falls through to the last line and is returned as
    // null, so callers have one value to test in both failure cases.
    if (!package) {
        ContentReport::Damaged(file, unopenable() + "; " + lost);
    } else if (Lower(package->Name()) != Lower(FileNameOf(file))) {
        ContentReport::Damaged(file, "holds the package \"" + package->Name() + "\", not \"" + FileNameOf(file) +
                                         "\"; " + lost);
        return nullptr;
    }
    return package;
}

} // namespace

// The tests run from the most specific cause to the most general, and each relies on those before
// it: a size means something only once the path is known to exist and not to be a folder. The last
// line is what remains when the file is long enough but its data still did not open. The
// error_code overloads are used so that a file-system failure becomes text rather than an
// exception.
std::string ResourcesManager::DescribeUnopenable(const std::string& file, uint64_t prefix) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return "the file is missing";
    if (std::filesystem::is_directory(file, error)) return "it is a folder, not a package";
    const uint64_t size = std::filesystem::file_size(file, error);
    // On failure file_size returns the largest possible value, which would pass both size tests
    // below, so the error has to be looked at first.
    if (error) return "the file cannot be read (" + error.message() + ")";
    if (size == 0) return "the file is empty (0 bytes)";
    // Equality counts as truncated too: with a prefix of 8, a file of 8 bytes has nothing left for
    // the package data.
    if (size <= prefix) {
        return "the file is truncated: it has " + std::to_string(size) + " bytes, no more than its " +
               std::to_string(prefix) + "-byte prefix";
    }
    return "the file is truncated or corrupt: its package data does not read";
}

std::string ResourcesManager::ContentpackPath() { return PathUtil::shippedFileFolder() + "/ContentPack"; }

std::string ResourcesManager::TxtPath() { return ContentpackPath() + "/SceneInfor/SceneInfor.txt"; }

// "startatlas.ab" and "startmockups.ab" both give "start", so a scene's sprites and templates
// share one key prefix. The comparison is case-sensitive, and a name with neither ending is
// returned unchanged.
std::string ResourcesManager::PackagePrefix(const std::string& packageName) {
    for (const char* ending : {"atlas.ab", "mockups.ab"}) {
        const std::string e = ending;
        if (packageName.size() >= e.size() && packageName.compare(packageName.size() - e.size(), e.size(), e) == 0) {
            return packageName.substr(0, packageName.size() - e.size());
        }
    }
    return packageName;
}

void ResourcesManager::OnFirstEnabled() {
    loadData = std::make_shared<LoadData>();
    StartRoutine(StartUp());
}

void ResourcesManager::OnDestroyed() {
    // Whatever is still being decoded is dropped, not handed to a manager that has gone.
    loadOwner.reset();
    // Reset before the packages are unloaded, so the common atlases' decoding callbacks, which use
    // this manager's tables, lose their owner first.
    alive.reset();
    // The app ends: every package closes and lets go of what it loaded.
    for (auto& list : {&resList, &objectsList}) {
        for (auto& package : *list) {
            if (package) package->Unload();
        }
    }
    if (commonContentPack) commonContentPack->Unload();
}

Routine ResourcesManager::StartUp() {
    // The packaged-files folder is read by URL, as on platforms where it is not a plain folder.
    auto request = Platform::Get().Web().Get(FileUrl(TxtPath()));
    co_await request;
    if (!request->Succeeded()) {
        Log::Error("SceneInfor.txt could not be read: " + request->Error());
        std::error_code error;
        // This check only chooses the wording between a missing file and an unreadable one; the
        // request has already failed either way.
        const bool missing = !std::filesystem::exists(TxtPath(), error);
        ContentReport::Unusable(TxtPath() + (missing ? " is missing" : " cannot be read (" + request->Error() + ")") +
                                "; it lists the game's scenes: " + kRebuild);
    } else {
        ReadSceneInformation(std::string(request->Text()));
    }
    // Set after success and failure alike, so code waiting for it is not held up by a bad file. It
    // does not mean the common packages are open: their routines were merely started, and they
    // finish in later frames.
    isInitDone = true;
}

// Parsing and deciphering happen in one pass: the callback turns each entry into a path and counts
// what it saw. CheckSceneTable then uses the counts to tell a wrong key from a damaged file.
void ResourcesManager::ReadSceneInformation(const std::string& text) {
    const TxtEncryption& cipher = TxtEncryption::Instance();
    int entries = 0;
    int packages = 0;
    int enciphered = 0;
    SceneTable table = ParseSceneInfor(text, [&](const std::string& entry) {
        ++entries;
        const std::string path = cipher.Decrypt(entry);
        if (IsAtlasPackage(path) || IsTemplatePackage(path)) ++packages;
        else if (path == entry && LooksEnciphered(entry)) ++enciphered;
        return path;
    });
    // The tables are filled even so: what can be opened is, for whoever looks at it before the program ends.
    CheckSceneTable(text, table, entries, packages, enciphered);
    // The common packages open side by side and stay open for the run.
    for (const std::string& path : table.commonAtlases) {
        StartRoutine(OpenDirect(path, [this](Package package) {
            if (!package) return;
            // The common packages are open for the run, so their load answers to the manager itself.
            package->LoadAllTexturesOffFrame(alive, [this, package](std::vector<std::shared_ptr<Texture>>) {
                // The decoded textures handed to the callback are not used by name here; what
                // matters is that they are in before the sprites are loaded. The captured package
                // pointer keeps the package alive until then.
                for (const auto& sprite : package->LoadAllSprites()) {
                    // All common atlases share one prefix, so if two of them hold a sprite of the
                    // same name, the one whose decoding ends first keeps the key.
                    commonSpritesMap.Add(std::string(CommonPath) + "/" + sprite->Name(), sprite);
                }
            });
        }, std::string("the pictures every page shares are missing without it: ") + kRebuild));
    }
    for (const std::string& path : table.commonTemplates) {
        // Either the opened path or the failed one is stored, which lets GetCommonObject tell a
        // package that failed from one that is still opening, when both strings are empty.
        StartRoutine(OpenDirect(path, [this, path](Package package) {
            if (package) {
                commonContentPack = std::move(package);
                commonTemplatesFile = ContentpackPath() + "/" + path;
            } else {
                failedCommonTemplates = ContentpackPath() + "/" + path;
            }
        }, std::string("the pages over the panels (settings, grown-up gate, daily bonus, rating, album, photo) cannot "
                       "open without it: ") + kRebuild));
    }
    // The scene records are moved out of the local table, so this comes after the check that reads
    // it. A name already in sceneMap keeps its present record, since emplace does not overwrite.
    for (auto& [name, info] : table.scenes) sceneMap.emplace(name, std::move(info));
}

// The order of the tests decides which message appears. An empty file and a file that does not
// decipher may both lack a "start" line as well, so the more exact causes are tried first.
bool ResourcesManager::CheckSceneTable(const std::string& text, const SceneTable& table, int entries, int packages,
                                       int enciphered) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        ContentReport::Unusable(TxtPath() + " is empty; it lists the game's scenes: " + kRebuild);
        return false;
    }
    // One recognised package path is enough to rule out a wrong key. With 40 entries, 0 packages
    // and 40 that look enciphered, the key is reported; with 1 package among them, the test fails
    // and only the "start" line is checked.
    if (entries > 0 && packages == 0 && enciphered > 0) {
        const SalonConfig& config = SalonConfig::Current();
        if (!config.cipherKeyFrom.empty()) {
            ContentReport::Unusable("the content does not decipher with cipher_key from " + config.cipherKeyFrom +
                                    "; the shipped key is the default: remove cipher_key from that file, or " +
                                    "build the content with the same key");
        } else {
            ContentReport::Unusable(TxtPath() + " does not decipher with the shipped cipher_key; " + kRebuild);
        }
        return false;
    }
    if (table.scenes.count("start") == 0) {
        ContentReport::Unusable(TxtPath() + " has no line for the start page \"start\" (" +
                                (packages == 0 ? "it names no content package at all" : "the file is damaged") +
                                "): " + kRebuild);
        return false;
    }
    return true;
}

void ResourcesManager::MobileLoad(const std::string& abStr, std::function<void(Package)> endAction) {
    StartRoutine(OpenDirect(abStr, std::move(endAction), "it is skipped"));
}

void ResourcesManager::WebLoad(const std::string& abStr, std::function<void(Package)> endAction, std::string lost) {
    StartRoutine(OpenByWeb(abStr, std::move(endAction), std::move(lost)));
}

// The arguments are taken by value because the routine lives on after the caller returns, and
// references could dangle across a co_await. The open is begun before waiting for the next frame,
// so endAction does not run inside the call that started the load, even if the package is ready at
// once.
Routine ResourcesManager::OpenDirect(std::string abStr, std::function<void(Package)> endAction, std::string lost) {
    const uint64_t prefix = PackagePrefixLength(FileNameOf(abStr), TxtEncryption::Instance().encryptKey);
    auto open = PackageLoader::Get().OpenFile(ContentpackPath() + "/" + abStr, prefix);
    co_await NextFrame();
    co_await open;
    const std::string file = ContentpackPath() + "/" + abStr;
    // Capturing by reference is fine here because Checked calls the lambda, if at all, before this
    // statement ends.
    endAction(Checked(open->Package(), file, [&] { return DescribeUnopenable(file, prefix); }, lost));
}

Routine ResourcesManager::OpenByWeb(std::string abStr, std::function<void(Package)> endAction, std::string lost) {
    const std::string file = ContentpackPath() + "/" + abStr;
    auto request = Platform::Get().Web().Get(FileUrl(file));
    co_await request;
    if (!request->Succeeded()) {
        // The request's own warning is the one line, naming the file and why: in the browser a
        // file may come from the site, which may not answer. That is no fault of the content.
        endAction(nullptr);
        co_return;
    }
    // The response holds the whole file, prefix included, while OpenMemory takes bytes alone, so
    // the prefix is cut off here. With a prefix of 8 and a body of 100 bytes, 92 are passed on; a
    // body no longer than the prefix leaves the vector empty.
    const uint64_t prefix = PackagePrefixLength(FileNameOf(abStr), TxtEncryption::Instance().encryptKey);
    const auto body = request->Bytes();
    const size_t size = body.size();
    std::vector<uint8_t> bytes;
    if (prefix < size) bytes.assign(body.begin() + static_cast<std::ptrdiff_t>(prefix), body.end());
    request.reset(); // its copy of the bytes goes now
    auto open = PackageLoader::Get().OpenMemory(std::move(bytes));
    co_await NextFrame();
    co_await open;
    // The size was saved earlier because by now the request is released and the bytes are moved
    // away, yet the message may still need it.
    endAction(Checked(open->Package(), file,
                      [size] { return "its " + std::to_string(size) + " bytes do not read as a package"; }, lost));
}

// Clearing the transition flag and the manual list makes this load equal to the one ChangeScene
// would start without the loading screen, which is what allows that call to adopt it.
void ResourcesManager::LoadAhead(const std::string& sceneName) {
    withTransitionScene = false;
    nextSceneName = sceneName;
    manualRes.clear();
    Unload();
    // Must follow Unload, which clears this name, and precede LoadPackages, which calls LoadEnded
    // at once for a scene without packages.
    aheadScene = sceneName;
    LoadPackages();
}

// There are three ways through: adopt a load made ahead, enter the loading screen and leave the
// loading to LoadNextScene, or unload and load right here.
void ResourcesManager::ChangeScene(const std::string& sceneName, bool withTransition, bool withAds,
                                   std::vector<std::string> manual) {
    // Manual packages rule out adoption, since the load made ahead did not include them.
    if (!withTransition && manual.empty() && !aheadScene.empty() && aheadScene == sceneName) {
        // Loaded, or loading, ahead: its load ending goes to it from now on.
        aheadScene.clear();
        // If the load is still running, nothing more is needed: with aheadScene now empty and
        // withTransitionScene false since LoadAhead, LoadEnded will enter "GameScene" itself.
        if (aheadLoaded) Engine::Current().LoadScene("GameScene");
        return;
    }
    withTransitionScene = withTransition;
    nextSceneName = sceneName;
    manualRes = std::move(manual);
    // The current packages are not dropped on this path; they stay until LoadNextScene calls
    // Unload.
    if (withTransition) {
        TransitionSettings::withAds = withAds;
        Engine::Current().LoadScene("TransitionScene");
        return;
    }
    Unload();
    LoadPackages();
}

// The returned record is the manager's own and is reused for each load, so a caller can keep it
// and watch progress and failed change. For an unknown scene, failed is already true on return,
// because LoadPackages sets it after Unload has cleared it.
std::shared_ptr<LoadData> ResourcesManager::LoadNextScene() {
    if (!loadData) loadData = std::make_shared<LoadData>();
    Unload();
    LoadPackages();
    return loadData;
}

// Drops the manager's references to everything of the scene; an object that is still shared
// elsewhere lives on. The common tables, nextSceneName and manualRes are left alone, which is why
// callers may set the latter two beforehand.
void ResourcesManager::Unload() {
    Log::Info("释放内存和资源");
    objectsList.clear();
    resList.clear();
    spritesMap.Clear();
    textureMap.Clear();
    objectsMap.Clear();
    damagedScenePackages.clear();
    curContentPacksName.clear();
    // Replacing the pointer is what cancels a running load: the weak copies held by its callbacks
    // expire, so a late package cannot add to the new scene's tables.
    loadOwner = std::make_shared<const int>(0);
    aheadScene.clear();
    aheadLoaded = false;
    if (loadData) {
        loadData->progress = 0;
        loadData->failed = false;
    }
}

void ResourcesManager::LoadPackages() {
    auto scene = sceneMap.find(nextSceneName);
    if (scene == sceneMap.end()) {
        Log::Error(nextSceneName + " 未找到对应场景");
        if (nextSceneName == "start") {
            ContentReport::Unusable(TxtPath() + " has no line for the start page \"start\": " + kRebuild);
        } else {
            ContentReport::Damaged(TxtPath(), "has no line for the game scene \"" + nextSceneName + "\"");
        }
        // Failure is told in two ways, a flag for code that polls loadData and an event for
        // listeners. "GameScene" is not entered.
        if (loadData) loadData->failed = true;
        OnLoadFailed.Invoke();
        return;
    }
    // Manual packages go to the front of the queue. The name "Town" becomes "Atlas/townatlas.ab".
    for (const std::string& name : manualRes) AddUnique(curContentPacksName, "Atlas/" + Lower(name) + "atlas.ab");
    manualRes.clear();
    for (const std::string& path : scene->second.resName) AddUnique(curContentPacksName, path);
    for (const std::string& path : scene->second.mockupsName) AddUnique(curContentPacksName, path);
    // Taken once the queue is complete and before the first path is removed, because
    // LoadNextPackage divides by it to get the progress.
    allCount = static_cast<int>(curContentPacksName.size());
    if (allCount == 0) {
        // A line without packages could never end its load; treat it as done.
        LoadEnded();
        return;
    }
    LoadNextPackage();
}

void ResourcesManager::LoadNextPackage() {
    if (curContentPacksName.empty()) return;
    const std::string path = curContentPacksName.front();
    curContentPacksName.erase(curContentPacksName.begin());
    // The path just taken is already counted, so progress shows packages begun, not finished. With
    // 4 packages the first gives (4 - 3) / 4 = 0.25, and the value reaches 1 while the last is
    // still loading; LoadEnded is the real sign of the end.
    if (loadData && allCount > 0) {
        loadData->progress = static_cast<float>(allCount - static_cast<int>(curContentPacksName.size())) /
                             static_cast<float>(allCount);
    }
    // The callbacks test this weak copy before they touch the manager. It expires on Unload and in
    // OnDestroyed, so the captured this is not used after either.
    const std::weak_ptr<const int> load = loadOwner;
    if (IsAtlasPackage(path)) {
        MobileLoad(path, [this, path, load](Package package) {
            if (!load.expired()) OnAtlasOpened(path, std::move(package));
        });
    } else if (IsTemplatePackage(path)) {
        MobileLoad(path, [this, path, load](Package package) {
            if (!load.expired()) OnTemplateOpened(path, std::move(package));
        });
    } else {
        LoadNextPackage();
    }
}

// A package that did not open is recorded and then counted as done, so one bad file does not keep
// the others from loading.
void ResourcesManager::OnAtlasOpened(const std::string& path, Package package) {
    if (!package) {
        damagedScenePackages.push_back(ContentpackPath() + "/" + path);
        PackageDone();
        return;
    }
    Log::Info("LoadRes " + package->Name() + " 完成");
    resList.push_back(package);
    // Its pictures are decoded off the frame while the loading screen shows; the load goes on once they are in.
    const size_t named = package->Names(EntryKind::Texture).size();
    package->LoadAllTexturesOffFrame(loadOwner, [this, path, package, named](std::vector<std::shared_ptr<Texture>> textures) {
        OnAtlasDecoded(path, package, named, textures);
    });
}

void ResourcesManager::OnAtlasDecoded(const std::string& path, const Package& package, size_t named,
                                      const std::vector<std::shared_ptr<Texture>>& textures) {
    // An unreadable picture was named by the package; its sprites are gone with it.
    if (textures.size() < named) {
        damagedScenePackages.push_back(ContentpackPath() + "/" + path);
    }
    // Textures are keyed by bare name, without the package prefix, so of two atlases with a
    // texture of the same name the first one loaded wins. Sprites below carry the prefix, as in
    // "start/door".
    for (const auto& texture : textures) textureMap.Add(texture->Name(), texture);
    const std::string prefix = PackagePrefix(package->Name());
    const auto sprites = package->LoadAllSprites();
    // A sprite without its picture (the package's own line says which) leaves the scene without it.
    if (sprites.size() < package->Names(EntryKind::Sprite).size() && textures.size() >= named) {
        damagedScenePackages.push_back(ContentpackPath() + "/" + path);
    }
    for (const auto& sprite : sprites) spritesMap.Add(prefix + "/" + sprite->Name(), sprite);
    PackageDone();
}

// Unlike an atlas, a template package has no decoding stage, so its tables are filled and
// PackageDone is reached within this one call.
void ResourcesManager::OnTemplateOpened(const std::string& path, Package package) {
    if (!package) damagedScenePackages.push_back(ContentpackPath() + "/" + path);
    if (package) {
        Log::Info(package->Name() + " 完成");
        objectsList.push_back(package);
        const std::string prefix = PackagePrefix(package->Name());
        const auto objects = package->LoadAllTemplates();
        // A template that does not parse (the package's own line says which) leaves the scene without it.
        if (objects.size() < package->Names(EntryKind::Template).size()) {
            damagedScenePackages.push_back(ContentpackPath() + "/" + path);
        }
        for (const auto& object : objects) objectsMap.Add(prefix + "/" + object->Name(), object);
    }
    PackageDone();
}

void ResourcesManager::PackageDone() {
    if (curContentPacksName.empty()) LoadEnded(); // after a failed last package too, so the load never stalls
    else LoadNextPackage();
}

// The ahead case is tested first because LoadAhead also clears withTransitionScene, and the next
// test would otherwise switch scenes at once. In transition mode the listener of OnLoadEnded
// decides when to go on.
void ResourcesManager::LoadEnded() {
    Log::Info("Load All 完成");
    allCount = 0;
    if (loadData) loadData->progress = 1;
    if (!aheadScene.empty()) {
        aheadLoaded = true; // it is gone to when asked for
        return;
    }
    if (!withTransitionScene) Engine::Current().LoadScene("GameScene");
    else OnLoadEnded.Invoke();
}

// The file name is lower-cased but the sprite is looked up by the name as given: "Town" opens
// "Atlas/townatlas.ab" and asks it for "Town".
void ResourcesManager::LoadBackdrop(const std::string& name, std::function<void(std::shared_ptr<Sprite>)> done) {
    const std::string path = std::string("Atlas/") + Lower(name) + AtlasSuffix + ".ab";
    const std::weak_ptr<const int> load = loadOwner;
    // By URL: in the browser the first download leaves these out, and they come from the site when asked for.
    WebLoad(path, [name, load, done = std::move(done)](Package package) {
        // After a scene change, done is not called at all, not even with nullptr, so a caller must
        // not wait on it across scenes.
        if (load.expired()) return;
        if (!package) {
            done(nullptr);
            return;
        }
        // Decoded off the frame like the scene's own atlases; the package goes once the sprite is cut.
        package->LoadAllTexturesOffFrame(load, [name, package, done](std::vector<std::shared_ptr<Texture>>) {
            // The sprite has to be taken before Unload, and the package is let go before done
            // runs. A name the package does not hold can still end in a null sprite, so done has
            // to test for it.
            std::shared_ptr<Sprite> sprite = package->LoadSprite(name);
            package->Unload();
            done(std::move(sprite));
        });
    }, "the picture " + name + " is not shown");
}

// The lists and name tables keep their entries, so lookups still work afterwards. The handlers add
// only packages that opened, which is why no null test is made here.
void ResourcesManager::ReleaseMemory() {
    for (auto* list : {&resList, &objectsList}) {
        for (auto& package : *list) {
            Log::Info("释放 " + package->Name() + " 镜像内存");
            package->Close();
        }
    }
}

// Returns a pointer into a table, valid until that table is next changed, so callers copy the
// value at once. A name with a slash costs one or two map lookups, common table first.
template <class V>
const V* ResourcesManager::Lookup(const OrderedTable<V>& common, const OrderedTable<V>& scene,
                                  const std::string& name) {
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        const std::string key = Lower(name.substr(0, slash)) + "/" + name.substr(slash + 1);
        if (const V* found = common.Get(key)) return found;
        return scene.Get(key);
    }
    // A name without a slash is compared with the part of each key after its slash, in insertion
    // order. The common table is scanned first, so the same name in several packages gives the
    // common one, then the one loaded earliest. This is a linear scan, slower than a name with its
    // prefix.
    for (const auto* table : {&common, &scene}) {
        for (const auto& [key, value] : table->Entries()) {
            const size_t at = key.find('/');
            if (at != std::string::npos && key.compare(at + 1, std::string::npos, name) == 0) return &value;
        }
    }
    return nullptr;
}

std::shared_ptr<Sprite> ResourcesManager::GetSprite(const std::string& name) const {
    if (const auto* found = Lookup(commonSpritesMap, spritesMap, name)) return *found;
    Log::Warning("未找到" + name + "资源");
    ContentReport::Missing(ContentReport::Kind::Sprite, name);
    return nullptr;
}

std::shared_ptr<ObjectTemplate> ResourcesManager::GetObject(const std::string& name) const {
    // An empty table stands in for the common one so that Lookup can be shared; common templates
    // are reached through GetCommonObject instead.
    static const OrderedTable<std::shared_ptr<ObjectTemplate>> none;
    if (const auto* found = Lookup(none, objectsMap, name)) return *found;
    Log::Warning("找不到" + name + "，请检查名字或查看ab原始资源");
    ContentReport::Missing(ContentReport::Kind::Template, name);
    return nullptr;
}

std::shared_ptr<ObjectTemplate> ResourcesManager::GetCommonObject(const std::string& name) const {
    if (!commonContentPack) {
        if (!failedCommonTemplates.empty()) {
            ContentReport::Damaged(failedCommonTemplates, "could not be opened, so \"" + name + "\" cannot open");
            ContentReport::Missing(ContentReport::Kind::Template, name);
        } else {
            // Asked too early, which is no fault of the content.
            Log::Warning("The common package is not loaded yet; " + name + " is not available");
        }
        return nullptr;
    }
    // Asking Has first separates a name the package does not list from a template that is listed
    // but does not load, which is handled below as damage to the scene.
    if (!commonContentPack->Has(EntryKind::Template, name)) {
        Log::Warning("找不到Common中" + name + "，请检查名字或查看ab原始资源");
        ContentReport::Missing(ContentReport::Kind::Template, name);
        return nullptr;
    }
    auto loaded = commonContentPack->LoadTemplate(name);
    // One that does not parse (the package's own line says so) leaves the scene composed with it unplayable.
    if (!loaded) damagedScenePackages.push_back(ContentpackPath() + "/" + commonContentPack->Name());
    return loaded;
}

bool ResourcesManager::HasCommonPage(const std::string& name, const std::string& instead) const {
    // The template is actually loaded, not just looked up, because a listed one may still fail to
    // parse. Unlike GetCommonObject, a failure here is not added to damagedScenePackages, so the
    // missing page does not by itself mark the scene as damaged.
    if (commonContentPack && commonContentPack->Has(EntryKind::Template, name) && commonContentPack->LoadTemplate(name)) {
        return true;
    }
    // Names the package that opened, else the one that failed, else a general phrase when neither
    // is known yet.
    const std::string file = !commonTemplatesFile.empty()     ? commonTemplatesFile
                             : !failedCommonTemplates.empty() ? failedCommonTemplates
                                                              : ContentpackPath() + "/the common templates";
    ContentReport::Damaged(file, "has no readable template \"" + name + "\"; " + instead);
    return false;
}

// Takes the bare texture name with exact case. A miss gives nullptr without a log line or content
// report, unlike GetSprite and GetObject.
std::shared_ptr<Texture> ResourcesManager::GetTexture2D(const std::string& name) const {
    const auto* found = textureMap.Get(name);
    return found != nullptr ? *found : nullptr;
}
