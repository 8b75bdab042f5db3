// The reply path over arbitrary bytes and settings, on knowledge the checker passes: the first
// bytes choose the settings and the seed, the rest are input lines (a line "\x01" is the
// idle timer's tick). With knowledge files the checker passes, no turn may fail.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "fuzz_support.h"
#include "presentation/idle_prompt.h"
#include "support/test_host.h"
#include "text/random_source.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

KnowledgeTables LoadFrom(const char* folder) {
    fuzz::WorkInFreshFolder(folder);
    KnowledgeTables loaded;
    LoadGenerateFile(loaded);
    LoadThemesFile(loaded);
    LoadDictFile(loaded);
    return loaded;
}

// The small knowledge of the engine's tests makes turns cheap; the shipped one, for one input in
// 64, brings its many lines (copied for each, which is slow). Names are read from the shipped folder.
const KnowledgeTables& Knowledge(bool shipped) {
    static const KnowledgeTables small = LoadFrom(TOBRIN_TEST_DATA "/engine");
    static const KnowledgeTables full = LoadFrom(TOBRIN_DATA_DIR);
    return shipped ? full : small;
}

Settings SettingsFrom(std::uint8_t bits, std::uint8_t length) {
    Settings settings;
    settings.learn = bits & 0x01;
    settings.randomQuestions = bits & 0x02;
    settings.moreThoughts = bits & 0x04;
    settings.botThoughts = bits & 0x08;
    settings.randomChoice = bits & 0x10;
    settings.polishLetters = bits & 0x20;
    settings.longerAnswers = bits & 0x40;
    settings.typingDelay = bits & 0x80;
    settings.learnLength = length % 21;
    return settings;
}

}  // namespace
}  // namespace tobrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tobrin;
    if (size < 5) return 0;
    KnowledgeTables tables = Knowledge((data[4] & 0xFC) == 0xFC);
    SeededRandom random(static_cast<std::uint32_t>(data[2] | data[3] << 8));
    ConversationState state{tables, random};
    test::TestHost host;
    host.settings = SettingsFrom(data[0], data[1]);
    host.messenger.open = data[4] & 0x01;
    host.messenger.peer = 1234;
    Dialogue dialogue{state, host.host};
    state.SetShowValues();
    state.characterShown = data[4] & 0x02;

    std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        try {
            if (line == "\x01") {
                IdlePrompt(dialogue.Devices());
            } else {
                host.input.SetText(line);
                SendLine(dialogue);
            }
        } catch (const TobrinError& error) {
            fuzz::Finding(std::string("a turn failed: ") + error.what());
        }
    }
    return 0;
}
