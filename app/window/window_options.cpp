/*
 * Reads the program's own options into flags and an error text, and supplies the help and version
 * texts. Parsing prints nothing and does not exit; that is left to the caller.
 */
#include "window_options.h"

namespace tobrin::window {

WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments) {
    WindowOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            // The scan goes on after a match, so both flags and an error can be set together.
            options.version = true;
        } else if (argument.rfind("--", 0) == 0) {
            // A later unknown option replaces an earlier one: "--a --b" reports only --b.
            // Arguments without two leading dashes are skipped.
            options.error = "nieznana opcja " + argument + " (zob. --help)";
        }
    }
    return options;
}

std::string WindowHelpText() {
    return "Użycie: tobrin [--help] [--version]\n"
           "\n"
           "Chatterbot Tobrin: rozmowa po polsku w oknie.\n"
           "\n"
           "Pliki wiedzy (dict.ai, generate.ai, themes.ai, imiona.ai) i zapis rozmowy\n"
           "(rozmowa.log) leżą w folderze $TOBRIN_HOME, a gdy go nie ustawiono, w\n"
           "$XDG_DATA_HOME/tobrin (domyślnie ~/.local/share/tobrin). Przy pierwszym\n"
           "uruchomieniu folder dostaje kopie plików dostarczonych z programem.\n"
           "\n"
           "  --help     ten opis\n"
           "  --version  wersja programu\n";
}

std::string WindowVersionText() {
    // TOBRIN_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return "Tobrin " TOBRIN_VERSION "\n";
}

}  // namespace tobrin::window
