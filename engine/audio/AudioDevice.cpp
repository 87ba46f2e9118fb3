#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine::audio_detail {

namespace {

// The format every sound of the game is made in (22,050 Hz mono, see
// content/sound), so loading a clip converts nothing: resampled to 44.1 kHz
// stereo, a scene's music took 30-45 ms of its first frame and four times the
// memory.
constexpr int kFrequency = 22050;
constexpr int kChannels = 1;
// About 23 ms of sound a buffer.
constexpr int kBufferFrames = 512;
constexpr int kFirstChannelCount = 16;

// One device for the process: reopening it per engine would cost a device
// start in every test, and clips decoded for it would not survive a format change.
class Device {
public:
    ~Device() {
        if (!open) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Open() {
        if (tried) return open;
        tried = true;
        if (TryDriver(nullptr)) return open = true;
        Log::Info("Audio: the sound device cannot be opened; trying the dummy driver");
        if (TryDriver("dummy")) return open = true;
        Log::Warning("Audio: no sound device; sounds are silent but keep their timing");
        return false;
    }

private:
    static bool TryDriver(const char* driver) {
        if (driver != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // No change allowed: a device that wants another rate or layout gets it
        // from SDL's converter, a buffer at a time, not from every clip at load.
        if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(kFirstChannelCount);
        return true;
    }
    bool tried = false;
    bool open = false;
};

} // namespace

bool OpenDevice() {
    static Device device;
    return device.Open();
}

} // namespace engine::audio_detail
