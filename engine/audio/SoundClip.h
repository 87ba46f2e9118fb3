#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound decoded into the mixer's format (WAV or OGG), ready to be played by
// any number of sources at once.
class SoundClip {
public:
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Decodes a file; none, with one log line, when it is missing or unreadable.
    static std::shared_ptr<SoundClip> Load(const std::filesystem::path& file);
    // Decodes a file's bytes fetched from elsewhere; none, logged, when unreadable.
    static std::shared_ptr<SoundClip> Decode(std::span<const std::uint8_t> bytes, std::string clipName);

    // Length in seconds.
    double Length() const { return length; }
    // The file it was read from.
    const std::filesystem::path& File() const { return file; }
    // Bytes of decoded sound it holds (none without a device).
    size_t Bytes() const { return samples.size(); }

    // Free to set: the game names clips after the path it asked for.
    std::string name;

private:
    friend class AudioSystem;
    SoundClip() = default;
    bool Read(void* rw, const std::string& label); // takes an SDL_RWops and closes it
    Mix_Chunk* chunk = nullptr; // none when no device could be opened: silent, length kept
    std::vector<std::uint8_t> samples; // in the device's format; the chunk plays from them
    double length = 0;
    std::filesystem::path file;
};

} // namespace engine
