#pragma once

// Random dictionaries, word networks and inputs for the tests that hold the indexed lookups
// against the line-by-line reference. Keys take every marker and length class of the match
// rules, and words come from the shipped knowledge files; inputs hit keys, miss them
// narrowly, misspell and inflect them, and run long. Everything is drawn from one seeded
// generator, so a seed reproduces a case.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/comparison_form.h"
#include "text/dictionary_line.h"
#include "text/string_list.h"

namespace tobrin::test {

/// Words of the shipped files (keys of dict.ai and generate.ai, in comparison form), loaded once.
inline const std::vector<std::string>& ShippedWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all;
        for (const char* name : {"/dict.ai", "/generate.ai"}) {
            StringList lines;
            lines.LoadFromFile(std::string(TOBRIN_DATA_DIR) + name);
            for (const std::string& line : lines) {
                const std::string key = ToComparisonForm(std::string(line.substr(0, line.find('='))));
                std::size_t from = 0;
                while (from < key.size()) {
                    std::size_t end = key.find(' ', from);
                    if (end == std::string::npos) end = key.size();
                    std::string word = key.substr(from, end - from);
                    word.erase(std::remove_if(word.begin(), word.end(),
                                              [](char c) { return c == '$' || c == '^' || c == 'X' || c == '='; }),
                               word.end());
                    if (!word.empty() && word.size() <= 14) all.push_back(word);
                    from = end + 1;
                }
            }
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return words;
}

class RandomBrain {
public:
    explicit RandomBrain(unsigned seed) : g_(seed) {}

    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(g_() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

    std::string Word() {
        if (OneIn(6)) return Pick(kShortWords());
        return Pick(ShippedWords());
    }

    /// A piece of a word: its start, its end or its middle, of length 1 to max.
    std::string Piece(int max) {
        const std::string w = Word();
        const int length = 1 + Below(std::min<int>(max, static_cast<int>(w.size())));
        switch (Below(3)) {
            case 0:
                return w.substr(0, static_cast<std::size_t>(length));
            case 1:
                return w.substr(w.size() - static_cast<std::size_t>(length));
            default:
                return w.substr(static_cast<std::size_t>(Below(static_cast<int>(w.size()) - length + 1)),
                                static_cast<std::size_t>(length));
        }
    }

    /// A key of a random rule, marker and length class.
    std::string Key() {
        switch (Below(14)) {
            case 0:
            case 1: {  // phrase, the last word sometimes short
                std::string key = Word();
                for (int n = 1 + Below(3); n > 0; --n) key += (OneIn(12) ? "  " : " ") + (OneIn(3) ? Piece(2) : Word());
                if (OneIn(8)) key = (OneIn(2) ? "$" : "^") + key;
                if (OneIn(10)) key += "?";
                return key;
            }
            case 2:
                return "$" + (OneIn(8) ? std::string() : OneIn(3) ? Piece(4) : Word());
            case 3:
                return "X" + (OneIn(8) ? std::string() : OneIn(2) ? Piece(4) : Word());
            case 4: {  // "jak" anywhere
                static const std::vector<std::string> forms = {"jak",  "jaki", "jakie", "jakis",
                                                               "^jak", "Xjak", "nijak"};
                std::string key = Pick(forms);
                if (OneIn(2)) key += (OneIn(2) ? " " : "") + Piece(5);
                return key;
            }
            case 5: {  // word ending, its fallback on the last word
                if (OneIn(12)) return OneIn(2) ? "^" : "^" + Piece(2) + " ";
                return "^" + Piece(7);
            }
            case 6:
            case 7: {  // whole word, sometimes with a blank at an end
                std::string key = Piece(3);
                if (OneIn(15)) key = OneIn(2) ? " " + key.substr(0, 2) : key.substr(0, 2) + " ";
                return key;
            }
            case 8:
            case 9: {  // word start
                std::string w = Word();
                while (w.size() < 4) w += Word();
                return w.substr(0, 4);
            }
            case 10:
                return Misspelt(Word());
            default: {  // tolerant word, five characters or more
                std::string w = Word();
                while (w.size() < 5) w += Word();
                if (OneIn(3)) w = w.substr(0, 5 + static_cast<std::size_t>(Below(static_cast<int>(w.size()) - 4)));
                if (OneIn(10)) w += "nie";
                return w;
            }
        }
    }

    std::string Answers() {
        static const std::vector<std::string> forms = {
            "Tak.",       "Nie wiem.", "A ty?",     "Opowiedz mi o tym.", "co to jest?",   "Lubie {im}.", "Hmm",
            "ok",         "Naprawde?", "nie sadze", "@ no i co",          "# i co dalej?", "spoko",       "jasne",
            "To ciekawe", "co to",     "",
        };
        std::string answers;
        for (int n = Below(4); n > 0; --n) answers += Pick(forms) + ";";
        return answers;
    }

    /// A dictionary: some priority lines, the main part, curses, the bot's questions, the
    /// learned part and the general end; now and then a marker is missing or written in
    /// other letters, and lines without a key stand between.
    StringList Dictionary(int mainLines) {
        StringList dict;
        auto lines = [&](int n) {
            for (int i = 0; i < n; ++i) {
                const int kind = Below(40);
                if (kind == 0) {
                    dict.Add("=" + Answers());
                } else if (kind == 1) {
                    dict.Add("// " + Word());
                } else {
                    dict.Add(Key() + "=" + Answers());
                }
            }
        };
        auto marker = [&](const char* text) {
            if (OneIn(15)) return;
            std::string line = text;
            if (OneIn(10))
                std::transform(line.begin(), line.end(), line.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
            dict.Add(line);
        };
        lines(Below(4));
        marker("//Baza glowna");
        lines(mainLines);
        marker("//Przeklenstwa");
        for (int n = Below(6); n > 0; --n) dict.Add((OneIn(2) ? Word() : Piece(6)) + "=Nie przeklinaj.;");
        marker("//Pytania komputera");
        for (int n = Below(6); n > 0; --n) dict.Add("czy lubisz " + Word() + "?=" + Answers());
        marker("//Dodatkowo wyuczone");
        lines(Below(5));
        marker("//Na koniec ogólne");
        lines(Below(3));
        return dict;
    }

    /// generate.ai lines over the given words, with successors in range.
    StringList Network(int entries) {
        StringList lines;
        for (int i = 0; i < entries; ++i) {
            std::string key = OneIn(3) ? Word() + " " + Word() : Word();
            if (OneIn(8)) key[0] = static_cast<char>(key[0] >= 'a' && key[0] <= 'z' ? key[0] - 'a' + 'A' : key[0]);
            std::string successors;
            for (int n = Below(4); n > 0; --n) successors += std::to_string(1 + Below(entries)) + ";";
            lines.Add(key + "=" + successors);
        }
        return lines;
    }

    /// A word with a typing error: two neighbours swapped, one dropped, doubled or changed.
    std::string Misspelt(std::string w) {
        if (w.size() < 3) return w;
        const std::size_t at = 1 + static_cast<std::size_t>(Below(static_cast<int>(w.size()) - 2));
        switch (Below(4)) {
            case 0:
                std::swap(w[at], w[at + 1]);
                break;
            case 1:
                w.erase(at, 1);
                break;
            case 2:
                w.insert(at, 1, w[at]);
                break;
            default:
                w[at] = static_cast<char>('a' + Below(26));
                break;
        }
        return w;
    }

    /// The text a key looks for, its markers taken off.
    static std::string Bare(std::string key) {
        if (!key.empty() && (key[0] == '$' || key[0] == 'X' || key[0] == '^')) key.erase(0, 1);
        return key;
    }

    /// An input line: words around pieces of the dictionary's keys, as they are, misspelt,
    /// inflected or cut; sometimes long.
    std::string Input(const StringList& dict) {
        static const std::vector<std::string> endings = {"ami", "ach", "y", "e", "ek", "owi", "a", "iem", "nie"};
        const int parts = OneIn(25) ? 40 + Below(120) : 1 + Below(6);
        std::string line;
        for (int i = 0; i < parts; ++i) {
            std::string part;
            const std::string key = dict.Empty() ? Word() : Bare(LineKey(dict.Get(Below(dict.Count()))));
            switch (Below(7)) {
                case 0:
                    part = Word();
                    break;
                case 1:
                    part = Misspelt(key);
                    break;
                case 2:
                    part = key + Pick(endings);
                    break;
                case 3:
                    part = key.substr(0, key.size() / 2 + 1);
                    break;
                case 4:
                    part = Piece(4) + key;
                    break;
                default:
                    part = key;
                    break;
            }
            if (!line.empty()) line += OneIn(15) ? "  " : " ";
            line += part;
        }
        if (OneIn(4)) line += "?";
        if (OneIn(12)) line += " ";
        if (OneIn(15)) line = " " + line;
        return line;
    }

private:
    static const std::vector<std::string>& kShortWords() {
        static const std::vector<std::string> words = {"a",   "i",   "ty",  "ja",  "co", "to",
                                                       "nie", "tak", "jak", "czy", "ok", "no"};
        return words;
    }
    std::mt19937 g_;
};

}  // namespace tobrin::test
