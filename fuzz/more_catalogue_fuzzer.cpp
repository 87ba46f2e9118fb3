// The more-games catalogue reader on any bytes: JSON of any shape, types and
// sizes. It must not crash, and no entry it keeps may name a picture file
// outside its own folder of the data folder.
#include "more/MoreCatalogue.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto catalogue = MoreCatalogue::Read(text);
    if (!catalogue) return 0;
    if (catalogue->entries.size() > MoreCatalogue::kMaxEntries) std::abort();
    const std::filesystem::path folder = "/data/sunny-salon";
    for (const MoreEntry& entry : catalogue->entries) {
        for (const char* kind : {"/MoreImage/logo", "/MoreImage/bg"}) {
            const std::filesystem::path path = MoreCatalogue::PicturePath(folder, kind, entry.mainID).lexically_normal();
            if (path.parent_path() != (folder.string() + kind) || path.extension() != ".png") std::abort();
        }
    }
    return 0;
}
