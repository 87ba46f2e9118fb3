/*
 * Keeps a source's play state and position, and leaves the mixer work to AudioSystem, which moves
 * the position on. Disabling and destroying both end in Stop, where a second call does nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource: \"" + Object().Name() + "\" has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: \"" + Object().Name() + "\" cannot play while inactive");
        return;
    }
    playing = true;
    position = 0;
    AudioSystem::Get().Start(*this);
}

void AudioSource::Stop() {
    if (!playing) return;
    playing = false;
    position = 0;
    // Stopping must also work without an engine or audio system; the state is already reset by
    // then.
    if (Engine* engine = Engine::CurrentOrNull()) {
        if (AudioSystem* system = engine->Find<AudioSystem>()) system->Halt(*this);
    }
}

void AudioSource::SetVolume(float value) {
    // NaN and infinities become 0; clamp would let NaN through.
    volume = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    if (playing) AudioSystem::Get().ApplyVolume(*this);
}

void AudioSource::OnFirstEnabled() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { Stop(); }

} // namespace engine
