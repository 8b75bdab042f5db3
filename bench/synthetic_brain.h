#pragma once

// A synthetic brain of any size for the benchmarks and the peer comparison: distinct made-up
// words (four syllables), keys of every match rule, the sections of a real dictionary with
// the learned part at the end, a word network of the same size, and a thousand input lines
// of which half hit a key. The same size always gives the same files.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "text/string_list.h"

namespace tobrin::bench {

inline const std::vector<std::string>& Syllables() {
    static const std::vector<std::string> s = {"ka",  "lo",  "mi", "ra",  "to", "wi", "be", "ny", "sza", "cze",
                                               "dro", "gru", "pa", "ste", "zo", "ku", "le", "ma", "pi",  "ro",
                                               "su",  "te",  "wa", "zy",  "bo", "de", "fi", "go", "ha",  "ru",
                                               "si",  "tu",  "we", "gi",  "ze", "bu", "fa", "lu", "mo",  "pe"};
    return s;
}

/// The i-th made-up word: four syllables, all distinct for i below 40^4.
inline std::string MadeUpWord(long i) {
    const auto& s = Syllables();
    // Numbers are scattered over all words (the multiplier is prime to 40^4), so that
    // neighbours share no endings.
    i = static_cast<long>((static_cast<unsigned long long>(i) * 2654435761ull + 12345) % 2560000ull);
    std::string word;
    for (int d = 0; d < 4; ++d) {
        word += s[static_cast<std::size_t>(i % 40)];
        i /= 40;
    }
    return word;
}

struct BrainKey {
    std::string key;
    std::string hit;  // an input text that matches the key
};

/// The key of the dictionary's i-th bulk line, cycling through the rules.
inline BrainKey BulkKey(long i) {
    const std::string w = MadeUpWord(2 * i);
    const std::string v = MadeUpWord(2 * i + 1);
    switch (i % 7) {
        case 0:
            return {w + " " + v, w + " i " + v};  // phrase
        case 1:
            return {"$" + w, w};  // anywhere, deferred
        case 2:
            return {"jak" + w, "jak" + w};  // the input begins with it
        case 3:
            return {"X" + w, w + "ami"};  // anywhere
        case 4:
            return {"^" + w.substr(2), "po" + w};  // word ending
        case 5:
            return {w, w + "mi"};  // a word, inflected
        default:
            return {w, w.substr(0, 2) + w[3] + w[2] + w.substr(4)};  // a typing error
    }
}

struct Brain {
    std::filesystem::path dir;
    std::vector<std::string> inputs;
    std::vector<BrainKey> keys;  // every key with its hit, in file order
};

/// Writes dict.ai (about lines lines), generate.ai, themes.ai and imiona.ai into dir.
inline Brain WriteBrain(long lines, const std::filesystem::path& dir) {
    std::mt19937 g(static_cast<unsigned>(lines));
    Brain brain;
    brain.dir = dir;
    std::filesystem::create_directories(dir);
    const std::vector<std::string> answers = {"Fajnie, {im}.;Naprawde?;", "A co z #?;", "@ to ciekawe;",
                                              "Opowiedz mi o tym wiecej :);Hmm.;", "Ja tez.;"};
    auto answer = [&] { return answers[g() % answers.size()]; };
    StringList dict;
    auto add = [&](const BrainKey& k) {
        dict.Add(k.key + "=" + answer());
        brain.keys.push_back(k);
    };
    add({"kim jestes", "kim jestes"});
    add({"jak masz na imie", "jak masz na imie"});
    dict.Add("//Baza glowna");
    // Short keys: a language has few of them, whatever the size of the dictionary.
    for (const std::string& s : Syllables()) add({s, "no " + s + " tak"});
    for (std::size_t a = 0; a < 40; ++a)
        add({Syllables()[a] + Syllables()[(a * 7 + 3) % 40], Syllables()[a] + Syllables()[(a * 7 + 3) % 40] + "wy"});
    const long bulk = lines - 80 - 20 - 300 - 10;
    for (long i = 0; i < bulk; ++i) add(BulkKey(i));
    dict.Add("//Przeklenstwa");
    for (int i = 0; i < 20; ++i) dict.Add("kurw" + Syllables()[static_cast<std::size_t>(i)] + "=Nie przeklinaj.;");
    dict.Add("//Pytania komputera");
    for (int i = 0; i < 300; ++i) dict.Add("czy lubisz " + MadeUpWord(2 * bulk + i) + "?=Tak.;Nie.;");
    dict.Add("//Dodatkowo wyuczone");
    dict.Add("//Na koniec ogólne");
    dict.SaveToFile((dir / "dict.ai").string());

    StringList network;
    for (long i = 0; i < lines; ++i) {
        std::string successors;
        for (int s = static_cast<int>(g() % 4); s > 0; --s) successors += std::to_string(1 + g() % lines) + ";";
        const std::string w = MadeUpWord(3 * i + 7);
        network.Add((i % 3 == 0 ? w + " " + MadeUpWord(i) : w) + "=" + successors);
    }
    network.SaveToFile((dir / "generate.ai").string());
    StringList themes;
    for (int i = 0; i < 30; ++i)
        themes.Add("temat" + std::to_string(i) + ":" + MadeUpWord(5000000 + i) + " =co myslisz o " + MadeUpWord(i) +
                   "?;");
    themes.SaveToFile((dir / "themes.ai").string());
    StringList({"anna", "ania", "piotr"}).SaveToFile((dir / "imiona.ai").string());

    // A thousand lines: half around a key of the bulk, half of words no key knows.
    static const std::vector<std::string> fillers = {"hej", "wiesz", "dzis", "ale", "serio", "moze", "chyba"};
    const long first = 80 + 2;  // the bulk's first entry in brain.keys
    for (int i = 0; i < 1000; ++i) {
        const std::string& f = fillers[g() % fillers.size()];
        if (i % 2 == 0) {
            const BrainKey& k = brain.keys[static_cast<std::size_t>(first + static_cast<long>(g() % bulk))];
            brain.inputs.push_back(k.key.rfind("jak", 0) == 0 ? k.hit + " " + f
                                                              : f + " " + k.hit + " " + fillers[g() % fillers.size()]);
        } else {
            brain.inputs.push_back(f + " " + MadeUpWord(2 * bulk + 1000 + static_cast<long>(g() % 100000)) + " " +
                                   fillers[g() % fillers.size()]);
        }
    }
    StringList inputs;
    for (const auto& line : brain.inputs) inputs.Add(line);
    inputs.SaveToFile((dir / "inputs.txt").string());
    return brain;
}

}  // namespace tobrin::bench
