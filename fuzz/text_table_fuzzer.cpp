// Any text as the game's text table (Language/UI_Language.json), read as the
// game reads it, then every language set and looked up in turn; whatever the
// table holds, the language asked for is the one set.
#include "engine/content/ResourceStore.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "localization/LanguageManager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct World {
    std::filesystem::path folder;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    std::unique_ptr<engine::ResourceStore> store;
    World() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        folder = std::filesystem::temp_directory_path() / ("text-table-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Language");
        store = std::make_unique<engine::ResourceStore>(folder);
        LanguageManager::Configure(store.get(), "English");
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::ofstream(world.folder / "Language" / "UI_Language.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LanguageManager table;
    for (const std::string& language : LanguageManager::LanguageNames()) {
        table.setLangeuage(language);
        if (table.GetLanguageName() != language) std::abort();
        for (const char* key : {"rewardmore", "Are you a grown-up?", "x"}) (void)table.GetTargetStr(key);
        (void)table.GetEnglishStr("rewardmore");
        (void)table.GetChineseStr("rewardmore");
    }
    table.setLangeuage("Klingon"); // not one of the twelve: the name is kept, the texts stay
    if (table.GetLanguageName() != "Klingon") std::abort();
    (void)table.GetTargetStr("rewardmore");
    return 0;
}
