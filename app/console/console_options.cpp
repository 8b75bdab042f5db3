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
            error = std::string(name) + " wymaga wartości";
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
                error = "-C wymaga katalogu";
            }
        } else if (auto length = Valued(arg, "--learn-length", i, argc, argv, error)) {
            int value = 0;
            if (error.empty() && (!ReadNumber(*length, value) || value < 0 || value > 20)) {
                error = "--learn-length przyjmuje liczbę całkowitą od 0 do 20, nie \"" + std::string(*length) + "\"";
            }
            o.settings.learnLength = value;
        } else if (auto seed = Valued(arg, "--seed", i, argc, argv, error)) {
            std::uint32_t value = 0;
            if (error.empty() && !ReadNumber(*seed, value)) {
                error = "--seed przyjmuje liczbę całkowitą od 0 do 4294967295, nie \"" + std::string(*seed) + "\"";
            }
            o.seed = value;
        } else {
            error = "nieznana opcja \"" + std::string(arg) + "\" (zob. --help)";
        }
    }
    return result;
}

std::string HelpText() {
    // This target keeps its literals in UTF-8: the text goes straight to the terminal.
    return R"(Użycie: tobrin-console [opcje]

Rozmowa z Tobrinem w terminalu. Każda linia wejścia (UTF-8) idzie do bota tak, jakby
została wpisana w oknie (przecinek dzieli ją jak tam); każda linia rozmowy od razu
trafia na standardowe wyjście. Koniec wejścia albo linia /koniec kończy rozmowę:
"rozmowa.log" jest zapisywany zawsze, "dict.ai" i "generate.ai" tylko z --learn.
Pliki wiedzy dict.ai, generate.ai, themes.ai i imiona.ai są czytane z bieżącego
katalogu.

Opcje (ustawienia zaczynają od domyślnych wartości okna):
  -C KATALOG           pracuj w katalogu KATALOG
  --learn              "Ucz się z programu" włączone: na końcu zapisz, czego bot się nauczył
  --random-questions   "Losowe pytania" włączone
  --no-more-thoughts   "Więcej myśli" wyłączone
  --no-thoughts        "Myśli programu" wyłączone
  --rotate             "Wybieraj losowo" wyłączone: odpowiedzi po kolei
  --plain-letters      "Pisz z ogonkami" wyłączone: zapis rozmowy bez polskich liter
  --typing-delay       "Opóźnienie pisania" włączone
  --longer-answers     "Dłuższe odpowiedzi" włączone
  --learn-length N     "Długość uczonych zwrotów": N od 0 do 20 (domyślnie 7)
  --seed N             oba losowania ziarna przy starcie biorą N (powtarzalny przebieg)
  --no-pauses          żadna pauza nie trwa
  --agent-trace        zamiast animowanej postaci postać zapisująca: każde jej
                       działanie idzie na standardowe wyjście błędów, jedno na linię
  --explain            dla autorów plików wiedzy: przy każdej turze pisze na
                       standardowe wyjście błędów, który etap odpowiedział, każdą
                       pasującą linię słownika (dict.ai:LINIA, klucz, reguła)
                       i linie wzięte
  --help               ten tekst

Po 70 s bez wejścia bot sam się odzywa ("Podtrzymuj rozmowę"), gdy wejściem jest
terminal.

Ctrl-C, SIGTERM i SIGHUP kończą rozmowę jak koniec wejścia (z zapisem plików).
Katalog z plikami wiedzy należy do jednego programu naraz: drugi rozmawia, ale
niczego w nim nie zapisuje.

Kod wyjścia: 0, gdy rozmowa skończyła się zwyczajnie; 1 przy złej opcji, pliku,
którego nie udało się zapisać na końcu, albo wyjściu, na które nie da się pisać;
2, gdy brakuje pliku wiedzy (albo KATALOGU); 128 + numer sygnału po sygnale.
)";
}

}  // namespace tobrin::console
