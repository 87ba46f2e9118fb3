// Any text as the remote advert switch document, applied by the game manager
// of a game whose project id is "salon". A document that is refused changes
// nothing: the interstitials stay as they were.
#include "ads/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct World {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    GameManager* manager = nullptr;
    World() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        auto object = engine::SceneObject::Create("GameManager");
        manager = &object->AddComponent<GameManager>();
        manager->projectID = "salon";
        engine.ActiveScene().Add(std::move(object));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    static bool before = true;
    world.manager->isshowCSJ = before;
    const bool changed = world.manager->ApplySwitchDocument(std::string(reinterpret_cast<const char*>(data), size));
    if (!changed && world.manager->GetisShwoCSJ() != before) std::abort();
    before = !before; // both starting states in turn
    return 0;
}
