#include "console_options.h"

#include <charconv>
#include <string_view>

namespace tobrin::console {

namespace {

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// "--name VALUE" or "--name=VALUE"; returns the value, or nothing when arg is another option.
std::optional<std::string_view> Valued(std::string_view arg, std::string_view name, int& i, int argc,
                                       const char* const* argv, std::string& error) {
    if (arg == name) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return std::string_view();
        }
        return std::string_view(argv[++i]);
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    std::string& error = result.error;
    for (int i = 1; i < argc && error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--learn") {
            o.settings.learn = true;
        } else if (arg == "--random-questions") {
            o.settings.randomQuestions = true;
        } else if (arg == "--no-more-thoughts") {
            o.settings.moreThoughts = false;
        } else if (arg == "--no-thoughts") {
            o.settings.botThoughts = false;
        } else if (arg == "--rotate") {
            o.settings.randomChoice = false;
        } else if (arg == "--plain-letters") {
            o.settings.polishLetters = false;
        } else if (arg == "--typing-delay") {
            o.settings.typingDelay = true;
        } else if (arg == "--longer-answers") {
            o.settings.longerAnswers = true;
        } else if (arg == "--no-pauses") {
            o.noPauses = true;
        } else if (arg == "--agent-trace") {
            o.agentTrace = true;
        } else if (arg == "--explain") {
            o.explain = true;
        } else if (arg == "-C" || (arg.size() > 2 && arg.substr(0, 2) == "-C")) {
            if (arg.size() > 2) {
                o.directory = std::string(arg.substr(2));
            } else if (i + 1 < argc) {
                o.directory = argv[++i];
            } else {
                error = "-C needs a directory";
            }
        } else if (auto length = Valued(arg, "--learn-length", i, argc, argv, error)) {
            int value = 0;
            if (error.empty() && (!ReadNumber(*length, value) || value < 0 || value > 20)) {
                error = "--learn-length takes a whole number from 0 to 20, not \"" + std::string(*length) + "\"";
            }
            o.settings.learnLength = value;
        } else if (auto seed = Valued(arg, "--seed", i, argc, argv, error)) {
            std::uint32_t value = 0;
            if (error.empty() && !ReadNumber(*seed, value)) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + std::string(*seed) + "\"";
            }
            o.seed = value;
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
        }
    }
    return result;
}

std::string HelpText() {
    // This target keeps its literals in UTF-8: the text goes straight to the terminal.
    return R"(Usage: tobrin-console [options]

Chat with Tobrin in a terminal. Each line read from standard input (UTF-8) is sent
as if typed in the window, a comma splitting it as there; every transcript line goes
to standard output at once. The end of input, or the line /koniec, closes the
conversation: "rozmowa.log" is always written, "dict.ai" and "generate.ai" only
with --learn. The knowledge files dict.ai, generate.ai, themes.ai and imiona.ai are
read from the current directory.

Options (the settings page starts from the window's defaults):
  -C DIR               work in directory DIR
  --learn              "Ucz się z programu" on: write what was learned at the end
  --random-questions   "Losowe pytania" on
  --no-more-thoughts   "Więcej myśli" off
  --no-thoughts        "Myśli programu" off
  --rotate             "Wybieraj losowo" off: answers are taken in turn
  --plain-letters      "Pisz z ogonkami" off: the transcript without Polish letters
  --typing-delay       "Opóźnienie pisania" on
  --longer-answers     "Dłuższe odpowiedzi" on
  --learn-length N     "Długość uczonych zwrotów": N from 0 to 20 (default 7)
  --seed N             seed both seedings of the start-up with N
  --no-pauses          every pause takes no time
  --agent-trace        a recording character stands in for the animated one; each of
                       its operations is written to standard error, one a line
  --explain            for authors of the knowledge files: for every turn, write to
                       standard error which stage answered and, for the dictionary,
                       each matching line (dict.ai:LINE, key, match rule) and the
                       lines taken
  --help               this text

After 70 s without input an idle prompt appears ("Podtrzymuj rozmowę"), when
standard input is a terminal.

Exit status: 0 when the conversation ended normally; 1 for a wrong option or a file
that could not be written at the end; 2 when a knowledge file (or DIR) is missing.
)";
}

}  // namespace tobrin::console
