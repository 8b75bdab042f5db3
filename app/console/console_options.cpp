/*
 * Turns the arguments into an Options value and supplies the usage text. ParseOptions walks the
 * arguments once, left to right, and compares each with the known names in a fixed chain; Valued
 * fetches the value of an option that needs one, and ReadNumber converts the numeric ones
 * strictly. Problems go into one error string: the first message ends the walk, and the options
 * gathered by then are incomplete and may hold a rejected value.
 */
#include "console_options.h"

#include <charconv>
#include <string_view>

#include "text/codepage.h"

namespace tobrin::console {

namespace {

// Accepts text only when the whole of it is one number that fits Number. from_chars skips no
// spaces, takes no plus sign, and takes a minus only for signed types, so " 7", "+7" and, for an
// unsigned Number, "-1" fail.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The test of stop rejects trailing characters: "7x" converts to 7 but stops at the x. A
    // number too large for the type sets error, as 4294967296 does for a 32-bit unsigned value.
    return error == std::errc() && stop == end && !text.empty();
}

// "--name VALUE" or "--name=VALUE"; returns the value, or nothing when arg is another option.
std::optional<std::string_view> Valued(std::string_view arg, std::string_view name, int& i, int argc,
                                       const char* const* argv, std::string& error) {
    if (arg == name) {
        if (i + 1 >= argc) {
            error = std::string(name) + " wymaga wartości";
            // An empty value, not nullopt: the caller's branch is still taken, so the chain does
            // not run on and replace this message with the one for an unknown option. Callers that
            // check their value test error first for the same reason.
            return std::string_view();
        }
        // Moves the caller's index past the value, whatever it looks like: "--gg-status -1" has to
        // work, so a leading dash does not make it an option.
        return std::string_view(argv[++i]);
    }
    // The = right after the name keeps options with a common start apart: for the name "--gg", the
    // argument "--gg-status=1" has a dash at that place and is left to a later branch. "--gg="
    // matches with an empty value.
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
    // error is tested before each argument, so the first problem is the one reported. A repeated
    // option with a value overwrites the earlier one.
    for (int i = 1; i < argc && error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help switch, so a bad option behind it still sets error.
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
        } else if (arg == "--gg-trace") {
            o.ggTrace = true;
        } else if (auto number = Valued(arg, "--gg", i, argc, argv, error)) {
            // The number stays text, so leading zeros survive and no integer range applies; only
            // an empty value and non-digits are refused.
            if (error.empty() && (number->empty() || number->find_first_not_of("0123456789") != std::string_view::npos)) {
                error = "--gg przyjmuje numer gg (same cyfry), nie \"" + std::string(*number) + "\"";
            }
            o.ggNumber = std::string(*number);
        } else if (auto status = Valued(arg, "--gg-status", i, argc, argv, error)) {
            int value = 0;
            // ReadNumber runs before the range tests, so value is compared only after a successful
            // conversion. "5" converts, fails the upper limit, and is still stored below next to
            // the error.
            if (error.empty() && (!ReadNumber(*status, value) || value < -1 || value > 3)) {
                error = "--gg-status przyjmuje liczbę od -1 do 3, nie \"" + std::string(*status) + "\"";
            }
            o.ggStatus = value;
        } else if (auto description = Valued(arg, "--gg-description", i, argc, argv, error)) {
            o.ggDescription = std::string(*description);
        } else if (arg == "--speak") {
            o.speak = true;
        } else if (auto device = Valued(arg, "--sound-device", i, argc, argv, error)) {
            o.soundDevice = std::string(*device);
        } else if (auto wav = Valued(arg, "--speech-wav", i, argc, argv, error)) {
            o.speechWav = std::string(*wav);
            // An empty directory is refused because OpenSpeaker reads an empty speechWav as the
            // option not being given.
            if (error.empty() && o.speechWav.empty()) error = "--speech-wav wymaga katalogu";
        } else if (auto voice = Valued(arg, "--voice", i, argc, argv, error)) {
            // The voice is converted to code page 1250 here; the paths and the gg description keep
            // the bytes of the command line.
            o.settings.ttsEngine = Utf8ToCp1250(*voice);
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
            // The seed is an optional, so 0 remains a usable seed, distinct from none given.
            o.seed = value;
        } else {
            error = "nieznana opcja \"" + std::string(arg) + "\" (zob. --help)";
        }
    }
    return result;
}

// The raw literal ends at the first closing parenthesis followed directly by a double quote, so
// the text must not contain that pair. Limits such as 0 to 20 are written separately here and in
// ParseOptions and have to be changed together.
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
  --gg NUMER           automatyczny rozmówca w sieci Gadu-Gadu: loguje się numerem
                       NUMER i odpowiada każdemu, kto napisze (zapis rozmowy na
                       standardowe wyjście); hasło z TOBRIN_GG_PASSWORD, a gdy jej nie
                       ma, a wejściem jest terminal, pytanie o nie (bez echa); nigdy
                       z wiersza poleceń. Kończy go SIGINT albo SIGTERM (Ctrl-C):
                       "rozmowa.log" jest zapisywany, z --learn także pliki wiedzy.
                       TOBRIN_GG_SERVER=HOST:PORT: logowanie na ten serwer zamiast
                       wyszukanego przez bibliotekę
  --gg-status N        status przy logowaniu: 0 "Dostępny" (domyślnie), 1 "Zaraz
                       wracam", 2 "Niewidoczny", 3 "Niedostępny", -1 żaden
  --gg-description OPIS  opis statusu
  --gg-trace           ślad biblioteki libgadu na standardowe wyjście błędów (bez
                       zrzutów pakietów i bez niczego, co niesie hasło lub treść)
  --speak              bot mówi swoje linie na głos (espeak-ng); każda linia jest
                       wypowiadana do końca, zanim rozmowa pójdzie dalej
  --sound-device NAZWA urządzenie dźwiękowe ALSA dla --speak (domyślnie "default")
  --speech-wav KATALOG zamiast mówić, zapisuje każdą wypowiedzianą linię do pliku
                       KATALOG/0001.wav, 0002.wav, ... (22050 Hz, mono)
  --voice GŁOS         "Voice Engine TTS:": głos espeak-ng, np. "pl+f3"; nieznany
                       głos zastępuje polski; domyślnie identyfikator głosu polskiego
  --help               ten tekst

Po 70 s bez wejścia bot sam się odzywa ("Podtrzymuj rozmowę"), gdy wejściem jest
terminal.

Ctrl-C, SIGTERM i SIGHUP kończą rozmowę jak koniec wejścia (z zapisem plików).
Katalog z plikami wiedzy należy do jednego programu naraz: drugi rozmawia, ale
niczego w nim nie zapisuje.

Kod wyjścia: 0, gdy rozmowa skończyła się zwyczajnie; 1 przy złej opcji, pliku,
którego nie udało się zapisać na końcu, albo wyjściu, na które nie da się pisać;
2, gdy brakuje pliku wiedzy (albo KATALOGU); 3, gdy logowanie do gg się nie udało
albo połączenie zostało zerwane; 128 + numer sygnału po sygnale.
)";
}

}  // namespace tobrin::console
