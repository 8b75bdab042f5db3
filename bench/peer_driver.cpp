// The Tobrin side of the peer comparison (bench/peer/): writes the synthetic brain of a
// size, or loads one and answers its input lines, printing the times as one JSON line.
//   tobrin_peer_driver write DIR LINES
//   tobrin_peer_driver run DIR REPLIES [--literal]   (the first REPLIES input lines)

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/quiet_bot.h"
#include "bench/synthetic_brain.h"

namespace tobrin {
namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int Run(const std::string& dir, int replies, bool literal) {
    using Clock = std::chrono::steady_clock;
    std::filesystem::current_path(dir);
    StringList inputs;
    inputs.LoadFromFile("inputs.txt");
    while (inputs.Count() > replies) inputs.Delete(inputs.Count() - 1);
    const double before = ResidentMiB();
    const auto loadStart = Clock::now();
    bench::QuietBot bot(dir, literal);
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    const double loaded = ResidentMiB();
    const auto start = Clock::now();
    for (const std::string& line : inputs) bot.Send(line);
    const double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::cout << "{\"lines\":" << bot.tables.dictList.Count() << ",\"load_ms\":" << loadMs
              << ",\"rss_after_load_mib\":" << loaded << ",\"rss_before_load_mib\":" << before
              << ",\"replies\":" << inputs.Count() << ",\"per_reply_ms\":" << totalMs / inputs.Count()
              << ",\"transcript_lines\":" << bot.transcript.lines << "}\n";
    return 0;
}

}  // namespace
}  // namespace tobrin

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "write" && argc == 4) {
            tobrin::bench::WriteBrain(std::stol(argv[3]), argv[2]);
            return 0;
        }
        if (mode == "run" && (argc == 4 || argc == 5))
            return tobrin::Run(argv[2], std::stoi(argv[3]), argc == 5 && std::string(argv[4]) == "--literal");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: tobrin_peer_driver write DIR LINES | run DIR REPLIES [--literal]\n";
    return 2;
}
