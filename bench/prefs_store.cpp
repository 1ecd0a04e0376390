// What the preference store costs the frame: a committed write (each one reaches the disk
// before it returns), a cached read, and opening a store of a hundred keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "fd-bench-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
};

void CommittedIntWrite(benchmark::State& state) {
    Folder folder;
    fd::Prefs prefs(folder.path);
    int value = 0;
    for (auto _ : state)
        prefs.setInt("Level", ++value);
}
BENCHMARK(CommittedIntWrite)->Unit(benchmark::kMicrosecond);

void CachedRead(benchmark::State& state) {
    Folder folder;
    fd::Prefs prefs(folder.path);
    prefs.setFloat("MusicOnPref", 0.2f);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.getFloat("MusicOnPref"));
}
BENCHMARK(CachedRead);

void OpenHundredKeys(benchmark::State& state) {
    Folder folder;
    {
        fd::Prefs prefs(folder.path);
        for (int i = 0; i < 100; ++i)
            prefs.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        fd::Prefs prefs(folder.path);
        benchmark::DoNotOptimize(prefs.getInt("key50"));
    }
}
BENCHMARK(OpenHundredKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    fd::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
