// Any text as an object template, cloned with the engine's own component
// types, every reference to another template answered by the template itself
// (so a template that names itself must stop at the nesting limit). The tree
// that comes out is bounded.
#include "engine/anim/AnimComponents.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/interaction/InteractionComponents.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// Sprites, textures and materials are never found; every template is the one read.
class SelfAssets final : public engine::AssetResolver {
public:
    const engine::ObjectTemplate* self = nullptr;
    std::shared_ptr<engine::Sprite> FindSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture> FindTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Material> FindMaterial(const std::string&) override { return nullptr; }
    const engine::ObjectTemplate* FindTemplate(const std::string&) override { return self; }
};

size_t CountAndMeasure(const engine::SceneObject& object, int depth, int& deepest) {
    deepest = std::max(deepest, depth);
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountAndMeasure(*object.Child(i), depth + 1, deepest);
    return count;
}

struct World {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::ComponentRegistry registry;
    World() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        engine::RegisterRenderComponents(registry);
        engine::ui::RegisterUiComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAnimComponents(registry);
        engine::RegisterInteractionComponents(registry);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const auto parsed = engine::ObjectTemplate::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed == nullptr) return 0;
    SelfAssets assets;
    assets.self = parsed.get();
    const std::unique_ptr<engine::SceneObject> tree = parsed->Clone(assets, world.registry);
    if (tree == nullptr) return 0;
    int deepest = 0;
    const size_t objects = CountAndMeasure(*tree, 0, deepest);
    if (objects > 100000 || deepest > 66) std::abort();
    return 0;
}
