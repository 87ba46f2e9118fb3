/*
 * Holds the "_Gray" parameter to 0..1, full colour when unset.
 */
#include "engine/render/Material.h"

#include "engine/core/Math.h"

namespace engine {

float Material::ColorAmount() const { return Clamp01(GetFloat("_Gray", 1)); }

} // namespace engine
