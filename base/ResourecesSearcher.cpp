/*
 * Forwards lookups by name to the ResourcesManager and answers asset requests from template clones
 * through the same route. Each getter first asks Manager for the manager and gives null when there
 * is none. SearcherAssets reaches the getters through the searcher's Instance, which needs a
 * current engine; materials alone come from a map kept here.
 */
#include "base/ResourecesSearcher.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "base/ResourcesManager.h"

#include <map>

using namespace engine;

namespace {

// Warns on every failed call and still hands back null, so each caller must test the result.
ResourcesManager* Manager(const std::string& name) {
    ResourcesManager* manager = ResourcesManager::Instance();
    if (manager == nullptr) Log::Warning("No ResourcesManager, so \"" + name + "\" cannot be looked up");
    return manager;
}

} // namespace

std::shared_ptr<Sprite> ResourecesSearcher::GetSprite(const std::string& name) const {
    ResourcesManager* manager = Manager(name);
    return manager != nullptr ? manager->GetSprite(name) : nullptr;
}

std::shared_ptr<ObjectTemplate> ResourecesSearcher::GetObject(const std::string& name, int) const {
    ResourcesManager* manager = Manager(name);
    return manager != nullptr ? manager->GetObject(name) : nullptr;
}

std::shared_ptr<ObjectTemplate> ResourecesSearcher::GetCommonObject(const std::string& name) const {
    ResourcesManager* manager = Manager(name);
    return manager != nullptr ? manager->GetCommonObject(name) : nullptr;
}

std::shared_ptr<Texture> ResourecesSearcher::GetTexture2D(const std::string& name) const {
    ResourcesManager* manager = Manager(name);
    return manager != nullptr ? manager->GetTexture2D(name) : nullptr;
}

std::shared_ptr<Sprite> SearcherAssets::FindSprite(const std::string& name) {
    return ResourecesSearcher::Instance().GetSprite(name);
}

std::shared_ptr<Texture> SearcherAssets::FindTexture(const std::string& name) {
    return ResourecesSearcher::Instance().GetTexture2D(name);
}

std::shared_ptr<Material> SearcherAssets::FindMaterial(const std::string& name) {
    // Materials are shared by name for the run, like the engine's material assets.
    static std::map<std::string, std::shared_ptr<Material>> materials;
    // A new name gets an empty slot here, and the reference lets the next line fill it in place.
    auto& material = materials[name];
    if (!material) material = Material::Create(name);
    return material;
}

// "Common/comb" is looked up as "comb", the prefix being 7 characters. The raw pointer owns
// nothing: the entry in held keeps the template alive, so don't use the pointer after this
// resolver is gone.
const ObjectTemplate* SearcherAssets::FindTemplate(const std::string& name) {
    // A "Common/" name is taken from the common package; others from the game scene.
    auto found = name.rfind("Common/", 0) == 0 ? ResourecesSearcher::Instance().GetCommonObject(name.substr(7))
                                                : ResourecesSearcher::Instance().GetObject(name);
    if (found) held.push_back(found);
    return found.get();
}
