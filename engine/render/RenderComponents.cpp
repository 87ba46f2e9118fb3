/*
 * Connects SpriteRenderer and Camera to the component registry by field name, and reads the
 * material field from JSON as null, a shared asset's name or an object written in place.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// A material is named (shared, from the assets) or written out:
// {"name": "Gray", "floats": {"_Gray": 0}}.
bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, CloneContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_string()) {
        // Without assets, out keeps what it held and the read still counts as a success.
        if (ctx.assets != nullptr) out = ctx.assets->FindMaterial(j.get<std::string>());
        return true;
    }
    // The comma drops whatever Fail gives back, so the caller gets false.
    if (!j.is_object()) return ctx.Fail("wants a material name or {\"name\", \"floats\"}"), false;
    // Filled in a local and moved to out only at the end, so a bad float, such as "_Gray": "0",
    // leaves out untouched.
    auto material = Material::Create(j.value("name", std::string("Material")));
    if (auto floats = j.find("floats"); floats != j.end()) {
        if (!floats->is_object()) return ctx.Fail("wants \"floats\" as an object of numbers"), false;
        for (const auto& [key, value] : floats->items()) {
            if (!value.is_number()) return ctx.Fail("wants a number for \"" + key + "\""), false;
            material->SetFloat(key, value.get<float>());
        }
    }
    out = std::move(material);
    return true;
}

void RegisterRenderComponents(ComponentRegistry& registry) {
    // The material field's type, a shared_ptr to Material, is the one the codec above reads.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material);
    // Several cameras may set isMain; RenderSystem takes the first active one in the order they
    // were added.
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("minimumAspect", &Camera::minimumAspect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

} // namespace engine
