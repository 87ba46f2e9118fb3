#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class SoundClip;

// Plays one clip at a time on its object. It stops when its object is
// disabled or destroyed; a non-looping source stops by itself once the clip's
// length has passed (counted in unscaled frame time, device or not).
class AudioSource : public Component {
public:
    std::shared_ptr<SoundClip> clip;
    // Read when playing starts and each time the clip reaches its end.
    bool loop = false;
    // Starts playing when the source is first enabled.
    bool playOnAwake = false;

    // Starts the clip from its beginning (again, if it was playing); ignored, with
    // a log line, without a clip or while the source is not active and enabled.
    void Play();
    // Stops at once; nothing if it was not playing.
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds into the clip.
    double Time() const { return position; }

    float Volume() const { return volume; }
    // Clamped to 0..1 and applied at once, also while playing.
    void SetVolume(float value);

protected:
    void OnFirstEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class AudioSystem;
    float volume = 1;
    bool playing = false;
    double position = 0;
    int channel = -1; // the mixer channel, -1 when none
};

} // namespace engine
