// The cost of a busy frame of sound: 20 one-shot effects started at once,
// as when diamonds land and a list scrolls in the same moment.
#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEffects = {"button", "jem", "jemfly", "heart", "put", "photo", "coin2",
                                           "hair1", "hair2", "hair3", "hair4", "hair5", "make1", "make2",
                                           "make3", "make4", "make5", "haircut", "pinzi", "hairchoose"};

void TwentyOneShotsInOneFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine::ResourceStore store(SALON_BUILT_RESOURCES);
    AudioManager::Configure(&store);
    AudioPlayer& player = AudioPlayer::Instance();
    // Clips load once and stay cached, as in the game after the first play.
    for (const std::string& name : kEffects) player.GetSoundLength(name);
    for (auto _ : state) {
        for (const std::string& name : kEffects) player.PlaySound(name);
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
        state.PauseTiming();
        AudioManager::Instance()->StopAll();
        engine.RunFrame(1.0 / 60);
        state.ResumeTiming();
    }
    AudioManager::Configure(nullptr);
}
BENCHMARK(TwentyOneShotsInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
