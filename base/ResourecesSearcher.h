#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "base/Singleton.h"

#include <memory>
#include <string>
#include <vector>

// Content lookups by plain name for every scene, forwarded to ResourcesManager:
// common packages first, then the current game scene's.
class ResourecesSearcher : public Singleton<ResourecesSearcher> {
public:
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    // isGameOrUI is not used; it is kept for callers that pass it.
    std::shared_ptr<engine::ObjectTemplate> GetObject(const std::string& name, int isGameOrUI = 0) const;
    std::shared_ptr<engine::ObjectTemplate> GetCommonObject(const std::string& name) const;
    std::shared_ptr<engine::Texture> GetTexture2D(const std::string& name) const;
};

// Template clones made by game code find their sprites, textures and
// templates through the lookups above.
class SearcherAssets final : public engine::AssetResolver {
public:
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& name) override;
    std::shared_ptr<engine::Texture> FindTexture(const std::string& name) override;
    std::shared_ptr<engine::Material> FindMaterial(const std::string& name) override;
    const engine::ObjectTemplate* FindTemplate(const std::string& name) override;

private:
    std::vector<std::shared_ptr<engine::ObjectTemplate>> held; // keeps looked-up templates alive during a clone
};
