/*
 * Ties the string names of two animation components and their public settings to the C++ types and
 * members through the registry's chained calls. Playback state, such as the current frame time or
 * the particles in flight, is private to the components and isn't registered.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    // The strings are separate from the member names, so renaming a member leaves the registered
    // name as it was. Elements of states list their own fields in AnimatorState::DescribeFields.
    registry.Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
    // Every public data member of ParticleEffect has an entry here, so a new setting needs its own
    // line to be registered.
    registry.Register<ParticleEffect>("ParticleEffect")
        .Field("sprite", &ParticleEffect::sprite)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("loop", &ParticleEffect::loop)
        .Field("duration", &ParticleEffect::duration)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("bursts", &ParticleEffect::bursts)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("speedVariation", &ParticleEffect::speedVariation)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("emitRadius", &ParticleEffect::emitRadius)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("fadeOut", &ParticleEffect::fadeOut)
        .Field("sortingOrder", &ParticleEffect::sortingOrder)
        .Field("overCanvas", &ParticleEffect::overCanvas)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("destroyWhenDone", &ParticleEffect::destroyWhenDone);
}

} // namespace engine
