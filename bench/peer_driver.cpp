// The Tobrin side of the peer comparison (bench/peer/): writes the synthetic brain of a
// size, or loads one and answers its input lines, printing the times as one JSON line.
//   tobrin_peer_driver write DIR LINES
//   tobrin_peer_driver run DIR [--literal]

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/synthetic_brain.h"
#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "text/random_source.h"

namespace tobrin {
namespace {

class NullTranscript : public Transcript {
public:
    void Append(const std::string&) override { ++lines; }
    StringList Lines() const override { return {}; }
    long lines = 0;
};
class NullInput : public InputBox {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};
class NullTimer : public IdleTimer {
public:
    void Restart() override {}
};
class NullPauser : public Pauser {
public:
    void Pause(int) override {}
};
class NullBox : public ModalBox {
public:
    void ShowMessage(const std::string&) override {}
};

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int Run(const std::string& dir, bool literal) {
    using Clock = std::chrono::steady_clock;
    std::filesystem::current_path(dir);
    StringList inputs;
    inputs.LoadFromFile("inputs.txt");
    const double before = ResidentMiB();
    KnowledgeTables tables;
    SeededRandom random(1);
    ConversationState state;
    state.tables = &tables;
    state.random = &random;
    state.literalLookups = literal;
    NullTranscript transcript;
    NullInput input;
    NullTimer timer;
    Settings settings;
    NullPauser pauser;
    NullBox box;
    NoMessenger messenger;
    std::ostringstream progress;
    Host host{transcript, input, timer, settings, pauser, box, messenger, nullptr, progress};
    Dialogue dialogue(state, host);
    const auto loadStart = Clock::now();
    RunStartup(dialogue);
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    const double loaded = ResidentMiB();
    const auto start = Clock::now();
    for (const std::string& line : inputs) {
        input.text = line;
        SendLine(dialogue);
    }
    const double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::cout << "{\"lines\":" << tables.dictList.Count() << ",\"load_ms\":" << loadMs
              << ",\"rss_after_load_mib\":" << loaded << ",\"rss_before_load_mib\":" << before
              << ",\"replies\":" << inputs.Count() << ",\"per_reply_ms\":" << totalMs / inputs.Count()
              << ",\"transcript_lines\":" << transcript.lines << "}\n";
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
        if (mode == "run" && (argc == 3 || argc == 4))
            return tobrin::Run(argv[2], argc == 4 && std::string(argv[3]) == "--literal");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: tobrin_peer_driver write DIR LINES | run DIR [--literal]\n";
    return 2;
}
