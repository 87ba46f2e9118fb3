#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/WebClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// Each write is a committed, synced transaction, so this is bound by the disk.
void StoreCommittedWrite(benchmark::State& state) {
    test::TempFolder folder;
    engine::KeyValueStore store(folder.Path());
    int value = 0;
    for (auto _ : state) store.SetInt("diamonds", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreCommittedWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void StoreRead(benchmark::State& state) {
    test::TempFolder folder;
    engine::KeyValueStore store(folder.Path());
    store.SetInt("diamonds", 125);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("diamonds"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreRead);

// The per-frame cost of Poll while requests wait on a server that never answers.
void PollWithIdleRequests(benchmark::State& state) {
    test::LoopbackServer server;
    server.Stall("/stall");
    engine::WebSettings settings;
    settings.timeout = std::chrono::minutes(10);
    engine::WebClient client(settings);
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (int i = 0; i < count; ++i) requests.push_back(client.Get(server.Url("/stall")));
    // Measure only once every request is connected and waiting for its answer.
    for (int i = 0; i < 2000 && server.RequestsSeen() < count; ++i) {
        client.Poll();
        server.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.RequestsSeen() < count) state.SkipWithError("requests did not reach the server");
    for (auto _ : state) client.Poll();
    state.counters["active"] = client.ActiveCount();
}
BENCHMARK(PollWithIdleRequests)->Arg(0)->Arg(1)->Arg(10);

} // namespace
