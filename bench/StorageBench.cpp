// Save store writes and reads: each write is a committed transaction, and
// the wallet writes one on every coin change, so a write must stay far
// below a frame's budget (goal: well under 1 ms).

#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "game/Manager/EasySaveManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A fresh store file per benchmark run, removed afterwards.
class BenchStore {
public:
    BenchStore()
        : dir_(std::filesystem::temp_directory_path() / ("lintas-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        EasySaveManager::SetKeyClasses();
        engine::SaveStore::Open(dir_ / "save.db");
    }
    ~BenchStore() {
        engine::SaveStore::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// The wallet's write: "Money" is in the durable key class, so each write
// also asks the worker for a flush; this is what the main thread pays.
void BM_SaveWrite(benchmark::State& state) {
    BenchStore store;
    std::int32_t money = 10000;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveStore::SaveInt(EasySaveManager::MONEY, ++money));
    engine::SaveStore::WaitUntilDurable();
    state.counters["durable"] =
        engine::SaveStore::DurabilityOf(EasySaveManager::MONEY) == engine::eDurability::Full;
}
BENCHMARK(BM_SaveWrite);

// The same write, waited for until it is on the disk: how long after a
// purchase a power cut can no longer take it back.
void BM_SaveWriteUntilOnDisk(benchmark::State& state) {
    BenchStore store;
    std::int32_t money = 10000;
    for (auto _ : state) {
        engine::SaveStore::SaveInt(EasySaveManager::MONEY, ++money);
        engine::SaveStore::WaitUntilDurable();
    }
}
BENCHMARK(BM_SaveWriteUntilOnDisk)->UseRealTime();

// A checkpoint's kind of write: the ordinary key class.
void BM_SaveWriteNormal(benchmark::State& state) {
    BenchStore store;
    float fuel = 100.f;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveStore::SaveFloat(EasySaveManager::LAST_FUEL, fuel -= 0.01f));
}
BENCHMARK(BM_SaveWriteNormal);

// A checkpoint's snapshot: seven keys. Grouped, as the checkpoint writes
// it, they are one transaction; the separate form is what it cost when each
// key was a transaction of its own, for comparison.
void SaveSnapshot(int n) {
    const float f = static_cast<float>(n);
    EasySaveManager::SetLastPosition(engine::Vector3(f, 0.5f, -f));
    EasySaveManager::SetLastRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, f * 0.01f);
    EasySaveManager::SetFuel(100.f - f * 0.01f);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, n % 22);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, n % 7);
    EasySaveManager::SetLastMap("Jakarta");
}

void BM_SaveCheckpointGrouped(benchmark::State& state) {
    BenchStore store;
    int n = 0;
    for (auto _ : state) {
        engine::SaveGroup group;
        SaveSnapshot(++n);
    }
    state.counters["commits/op"] = benchmark::Counter(static_cast<double>(engine::SaveStore::CommitCount()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveCheckpointGrouped);

void BM_SaveCheckpointSeparate(benchmark::State& state) {
    BenchStore store;
    int n = 0;
    for (auto _ : state)
        SaveSnapshot(++n);
    state.counters["commits/op"] = benchmark::Counter(static_cast<double>(engine::SaveStore::CommitCount()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveCheckpointSeparate);

void BM_SaveLoad(benchmark::State& state) {
    BenchStore store;
    engine::SaveStore::SaveInt(EasySaveManager::MONEY, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveStore::LoadInt(EasySaveManager::MONEY, 0));
}
BENCHMARK(BM_SaveLoad);

} // namespace
