// tobrin-console: Tobrin in a terminal, and for scripted runs. Lines come from standard
// input, the transcript goes to standard output, everything else to standard error.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "app/console/console_host.h"
#include "app/console/console_messenger.h"
#include "app/console/console_options.h"
#include "app/console/console_speech.h"
#include "app/console/line_reader.h"
#include "app/console/shutdown_signals.h"
#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "knowledge/folder_lock.h"
#include "presentation/idle_prompt.h"
#include "text/codepage.h"
#include "text/random_source.h"
#include "text/tobrin_error.h"

namespace tobrin::console {

namespace {

constexpr int kExitOk = 0;
// Also the status for wrong options, a failed write to standard output and a failed save.
constexpr int kExitFailure = 1;
// A working directory that cannot be entered counts as missing knowledge too.
constexpr int kExitMissingKnowledge = 2;

void ReportError(const std::string& cp1250Message) {
    WriteToStderr("tobrin-console: " + cp1250Message);
}

// Builds the parts of a conversation, runs it to its end and saves. The locals refer to one
// another by pointer and reference, so their order of declaration matters: what the dialogue uses
// stands before it and is destroyed after it.
int Run(const Options& options) {
    // From here on Ctrl-C, SIGTERM and SIGHUP end the run as the end of input does.
    const ShutdownSignals signals;
    const std::unique_ptr<speech::ThreadedSpeaker> speaker = OpenSpeaker(options, std::cerr);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) {
        std::cerr << "tobrin-console: nie można pracować w katalogu \"" << options.directory
                  << "\": " << std::strerror(errno) << '\n';
        return kExitMissingKnowledge;
    }

    KnowledgeTables tables;
    // A given seed makes the random choices repeatable from run to run.
    std::unique_ptr<RandomSource> random =
        options.seed ? std::make_unique<SeededRandom>(*options.seed) : std::make_unique<SeededRandom>();
    ConversationState state;
    state.tables = &tables;
    state.random = random.get();

    StdoutTranscript transcript;
    TextInput input;
    DeadlineTimer idleTimer;
    SleepingPauser pauser(options.noPauses);
    StderrMessageBox modal;
    NoMessenger noMessenger;
    const std::unique_ptr<AgentCharacter> character = MakeConsoleCharacter(options, speaker.get());
    std::unique_ptr<ConsoleMessenger> gg;
    // A nonzero result is the exit status and ends the run here. With 0, gg may still be null, and
    // the conversation then takes place in the terminal with noMessenger in its place.
    if (const int made = MakeConsoleMessenger(options, signals, state, input, *random, character.get(), gg)) {
        return made;
    }
    MessengerSession& messenger = gg ? gg->Session() : noMessenger;

    Host host{transcript, input, idleTimer, options.settings, pauser, modal, messenger, character.get(), std::cerr};
    Dialogue dialogue(state, host);
    LineExplainer explainer([](const std::string& line) { WriteToStderr(line); });
    if (options.explain) dialogue.explainer = &explainer;
    if (gg) gg->Attach(dialogue);

    try {
        // Must come before the first line or idle prompt, since the knowledge files are read here.
        RunStartup(dialogue);
    } catch (const TobrinError& error) {
        ReportError(error.what());
        std::cerr << "tobrin-console: pliki wiedzy dict.ai, generate.ai i themes.ai muszą leżeć w katalogu roboczym "
                     "(zob. -C KATALOG)\n";
        return kExitMissingKnowledge;
    }
    // Taken once the files are read, so that a failed start leaves no lock file behind. A
    // folder that another program holds is read, never written: this run saves nothing.
    const FolderLockAttempt folder = FolderLock::TryAcquire(".");
    if (!folder.lock) ReportError(folder.reason);

    // Piped input gets no deadline below, so a scripted run is never interrupted by an idle
    // prompt, however slowly its lines arrive.
    const bool interactive = isatty(STDIN_FILENO) == 1;
    // The signal descriptor wakes the reader even when it waits without a deadline.
    LineReader reader(STDIN_FILENO, signals.Fd());
    int status = kExitOk;
    if (gg) {
        status = gg->Run(reader, idleTimer);
        if (!gg->LoggedIn()) return status;  // nothing was said: the previous log stays
    }
    std::string line;
    // gg does not change inside the loop, so a messenger run skips it and a terminal run leaves it
    // only by a break.
    while (!gg) {
        // Checked before each wait, so a signal that came while an answer was being made ends the
        // run without another line being read.
        if (signals.Received() || !transcript.WriteFailure().empty()) break;
        // Asked for anew each turn, as a tick or an answer may have moved the next deadline.
        const auto deadline = idleTimer.Next();
        const auto result = reader.Next(line, interactive ? &deadline : nullptr);
        if (result == LineReader::Result::End) break;
        if (result == LineReader::Result::Woken) continue;  // a signal: the check above ends the run
        if (result == LineReader::Result::Timeout) {
            idleTimer.Ticked();
            AtEventBoundary([&] { IdlePrompt(dialogue.Devices()); });
            continue;
        }
        // Only the exact text ends the run; with a space after it, the line is said to Tobrin like
        // any other.
        if (line == "/koniec") break;
        // SendLine is given no text: the line travels through input, which the host shares with
        // the dialogue, so it has to be set first.
        input.SetText(Utf8ToCp1250(line));
        AtEventBoundary([&] { SendLine(dialogue); });
    }

    if (!transcript.WriteFailure().empty()) {
        std::cerr << "tobrin-console: nie można pisać na standardowe wyjście (" << transcript.WriteFailure()
                  << "): koniec rozmowy\n";
        status = kExitFailure;
    }
    // Reached after End, /koniec, a signal or a failed write alike. The folder lock is a local of
    // this function and is still held while the files are saved; without it the second argument is
    // false.
    for (const std::string& failure : RunShutdown(dialogue, folder.lock.has_value())) {
        ReportError(failure);
        status = kExitFailure;
    }
    // A signal's status takes precedence over a failure noted above: SIGINT, number 2, gives 130.
    return signals.Received() ? ShutdownSignals::ExitStatus(signals.Received()) : status;
}

}  // namespace

}  // namespace tobrin::console

int main(int argc, char** argv) {
    using namespace tobrin::console;
    const ParseResult parsed = ParseOptions(argc, argv);
    // Checked before help, so a wrong option beside a help request is still an error.
    if (!parsed.error.empty()) {
        std::cerr << "tobrin-console: " << parsed.error << '\n';
        return kExitFailure;
    }
    if (parsed.options.help) {
        std::cout << HelpText();
        return kExitOk;
    }
    return Run(parsed.options);
}
