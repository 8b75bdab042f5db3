// The dictionary and word-network lookups at 1,000 to 1,000,000 dictionary lines, on the
// synthetic brain: a turn (half of the lines hit a key), the start-up (files to ready
// tables) next to merely reading the four files, the resident memory the loaded tables
// take, and a line of 1 MB. "Literal" runs search line by line, as the reference does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bench/quiet_bot.h"
#include "bench/synthetic_brain.h"

namespace tobrin {
namespace {

const bench::Brain& BrainOf(long lines) {
    static std::map<long, bench::Brain> made;
    auto found = made.find(lines);
    if (found == made.end()) {
        found = made.emplace(lines, bench::WriteBrain(lines, std::filesystem::temp_directory_path() /
                                                                 ("tobrin-index-bench-" + std::to_string(lines))))
                    .first;
    }
    return found->second;
}

void Turns(benchmark::State& run, bool literal) {
    const bench::Brain& brain = BrainOf(run.range(0));
    bench::QuietBot bot(brain.dir, literal);
    std::size_t next = 0;
    for (auto _ : run) bot.Send(brain.inputs[next++ % brain.inputs.size()]);
    run.counters["dict_lines"] = static_cast<double>(bot.tables.dictList.Count());
}
void BM_Turn(benchmark::State& run) {
    Turns(run, false);
}
void BM_TurnLiteral(benchmark::State& run) {
    Turns(run, true);
}

void BM_Startup(benchmark::State& run) {
    const bench::Brain& brain = BrainOf(run.range(0));
    bench::QuietBot bot(brain.dir, false);
    for (auto _ : run) {
        // A program starts with empty tables: freeing the last run's is not part of it.
        run.PauseTiming();
        bot.tables = KnowledgeTables{};
        run.ResumeTiming();
        RunStartup(*bot.dialogue);
        benchmark::DoNotOptimize(bot.tables.dictList.Count());
    }
}

// What the start-up cannot do without: the four files read into memory.
void BM_ReadFiles(benchmark::State& run) {
    const bench::Brain& brain = BrainOf(run.range(0));
    for (auto _ : run) {
        for (const char* name : {"dict.ai", "generate.ai", "themes.ai", "imiona.ai"}) {
            StringList lines;
            lines.LoadFromFile((brain.dir / name).string());
            benchmark::DoNotOptimize(lines.Count());
        }
    }
}

// In a fresh process (the driver), so that the figure is the tables' own: the resident set
// after the start-up, with the indexes and without them.
double DriverResidentMiB(const bench::Brain& brain, bool literal) {
    const std::string command =
        std::string(TOBRIN_PEER_DRIVER) + " run " + brain.dir.string() + " 0" + (literal ? " --literal" : "");
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    const std::string out(buffer, got);
    const auto at = out.find("\"rss_after_load_mib\":");
    return at == std::string::npos ? -1 : std::stod(out.substr(at + 21));
}

void BM_MemoryAfterLoad(benchmark::State& run) {
    const bench::Brain& brain = BrainOf(run.range(0));
    for (auto _ : run) {
        run.counters["rss_MiB"] = DriverResidentMiB(brain, false);
        run.counters["rss_literal_MiB"] = DriverResidentMiB(brain, true);
    }
}

// One turn on a line of 1 MB of short words.
void BM_MegabyteLine(benchmark::State& run) {
    const bench::Brain& brain = BrainOf(run.range(0));
    std::string line;
    for (int i = 0; line.size() < (1u << 20); ++i) line += "slowo" + std::to_string(i % 5000) + " ";
    std::unique_ptr<bench::QuietBot> bot;
    for (auto _ : run) {
        run.PauseTiming();
        bot.reset();  // a brain of a million lines takes a while to free: not part of the turn
        bot = std::make_unique<bench::QuietBot>(brain.dir, false);
        run.ResumeTiming();
        bot->Send(line);
    }
}

#define TOBRIN_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)
BENCHMARK(BM_Turn) TOBRIN_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnLiteral)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Startup) TOBRIN_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFiles) TOBRIN_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAfterLoad) TOBRIN_SIZES->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MegabyteLine) TOBRIN_SIZES->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tobrin

BENCHMARK_MAIN();
