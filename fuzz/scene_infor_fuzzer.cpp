// Feeds arbitrary text to the scene-information parser, deciphering entries
// with the real cipher, and checks what it promises about its result.
#include "engine/content/Cipher.h"
#include "base/SceneInformation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SceneTable table = ParseSceneInfor(text, [](const std::string& entry) { return engine::DecryptEntry(entry, "Rwmt"); });
    for (const auto& [name, info] : table.scenes) {
        if (name.empty() || name == "Common") std::abort();
        for (const auto* list : {&info.mockupsName, &info.resName}) {
            for (size_t i = 0; i < list->size(); ++i) {
                if (std::count(list->begin(), list->end(), (*list)[i]) != 1) std::abort(); // no duplicates
            }
        }
        for (const std::string& path : info.mockupsName) {
            if (path.find("mockups") == std::string::npos) std::abort();
        }
    }
    return 0;
}
