#include "engine/content/PackageFile.h"
#include "engine/core/Log.h"

#include <cstdlib>

// Feeds arbitrary bytes to the package reader and reads every entry of what it
// accepts; besides crashes it stops on a broken index (an entry that Find does
// not return, or bytes that do not match the entry's size).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    static_cast<void>(quiet);

    const auto package = engine::PackageFile::OpenMemory(std::vector<std::uint8_t>(data, data + size));
    if (package == nullptr) return 0;
    for (const engine::PackageEntry& entry : package->Entries()) {
        if (package->Find(entry.kind, entry.name) != &entry) std::abort();
        if (package->ReadBytes(entry).size() != entry.size) std::abort();
        if (entry.kind == engine::EntryKind::Sprite) {
            const auto sprite = package->ReadSprite(entry);
            if (sprite && !engine::IsValidSpriteInfo(*sprite)) std::abort();
        }
    }
    return 0;
}
