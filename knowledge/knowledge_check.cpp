/*
 * Checks the four knowledge files line by line and reports what would make a line be skipped,
 * misread or never matched. CheckKnowledgeDirectory loads each file into a StringList and hands it
 * to that file's checker; a checker can also be called on a list directly. Each checker builds its
 * own result vector and a Findings object that appends to it, and passes that object to the
 * helpers it uses. The lists are only read and the checkers share no state, so their order decides
 * only the order of the report. Rules that compare lines with each other collect keys, names or
 * counts from the whole file before they judge a line by them.
 */
#include "knowledge/knowledge_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "knowledge/knowledge_files.h"
#include "text/codepage.h"
#include "text/comparison_form.h"
#include "text/cp_string.h"
#include "text/list_entries.h"
#include "text/screening.h"
#include "text/tobrin_error.h"

namespace tobrin {

namespace {

// Stamps the same file name on each finding. It holds a reference to the checker's result vector,
// so the vector must be declared first and outlive it.
class Findings {
public:
    Findings(std::string file, std::vector<CheckFinding>& out) : file_(std::move(file)), out_(out) {}
    void Add(int line, std::string message) { out_.push_back({file_, line, std::move(message)}); }

private:
    std::string file_;
    std::vector<CheckFinding>& out_;
};

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A Polish letter written as UTF-8 reads as two or more code page 1250 characters: find one.
bool HoldsUtf8PolishLetter(std::string_view line) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const auto next = static_cast<unsigned char>(line[i + 1]);
        // Only two-byte sequences are considered: a lead byte from C2 to DF followed by a
        // continuation byte of the form 10xxxxxx. The letter ą, for instance, is C4 85 in UTF-8
        // and passes both tests.
        if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) continue;
        const std::string letter = Utf8ToCp1250(line.substr(i, 2));
        // The pair must convert to a single code page 1250 character that folding changes. A
        // character that folds to itself is no evidence, since its two bytes may be ordinary code
        // page text.
        if (letter.size() == 1 &&
            FoldChar(static_cast<unsigned char>(letter[0])) != static_cast<unsigned char>(letter[0]))
            return true;
    }
    return false;
}

// Gives at most one finding per line: the UTF-8 test runs only when every byte is valid in the
// code page.
void CheckEncoding(Findings& findings, int lineNumber, std::string_view line) {
    if (!IsValidCp1250(line))
        findings.Add(lineNumber, "bajty spoza strony kodowej 1250");
    else if (HoldsUtf8PolishLetter(line))
        findings.Add(lineNumber, "tekst zapisany w UTF-8 zamiast w stronie kodowej 1250");
}

// A text is in comparison form when converting it changes nothing.
bool InComparisonForm(std::string_view text) {
    return ToComparisonForm(text) == text;
}

constexpr std::array<const char*, 5> kMarkersInOrder = {"//Baza glowna", "//Przeklenstwa", "//Pytania komputera",
                                                        "//Dodatkowo wyuczone", "//Na koniec ogólne"};

// Goes through the whole list once per marker, so findings come out grouped by marker and not by
// line.
void CheckMarkers(Findings& findings, const StringList& lines) {
    int previousIndex = -1;
    const char* previousMarker = nullptr;
    for (const char* marker : kMarkersInOrder) {
        int first = -1;
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string& line = lines.Get(i);
            // Only the first occurrence sets the marker's position; each repeat is reported
            // against it.
            if (EqualIgnoringCase(line, marker)) {
                if (first < 0)
                    first = i;
                else
                    findings.Add(i + 1, "znacznik " + Quote(marker) + " powtórzony (pierwszy w linii " +
                                            std::to_string(first + 1) + ")");
            } else if (line.size() > std::string_view(marker).size() &&
                       EqualIgnoringCase(std::string_view(line).substr(0, std::string_view(marker).size()), marker) &&
                       line.find_first_not_of(' ', std::string_view(marker).size()) == std::string::npos) {
                // Reached when nothing but blanks follows the marker's text. Such a line does not
                // set first, so a marker present only in this form is also reported as missing.
                findings.Add(i + 1, "znacznik " + Quote(marker) + " ze spacją na końcu nie zostanie rozpoznany");
            }
        }
        if (first < 0) {
            findings.Add(0, "brak znacznika " + Quote(marker));
            // A missing marker leaves previousIndex alone, so the next one is compared with the
            // last marker that was found.
            continue;
        }
        // previousMarker is still null only while previousIndex is -1, and first is at least 0
        // here, so Quote never gets a null pointer.
        if (first < previousIndex)
            findings.Add(first + 1, "znacznik " + Quote(marker) + " stoi przed " + Quote(previousMarker));
        // Set even after an order finding, so each marker is compared with its nearest found
        // predecessor only. With markers at indexes 10, 5 and 7, the second is reported and the
        // third is not.
        previousIndex = first;
        previousMarker = marker;
    }
}

// Tests each answer between semicolons separately, including a last one without its semicolon.
// Empty answers pass without a finding.
void CheckPlaceholders(Findings& findings, int lineNumber, std::string_view answers) {
    std::size_t start = 0;
    while (start < answers.size()) {
        std::size_t end = answers.find(';', start);
        if (end == std::string_view::npos) end = answers.size();
        const std::string_view answer = answers.substr(start, end - start);
        int placeholders = 0;
        // The search resumes one character after the last opening brace, not after the closing
        // one, so a nested brace is examined as well: "{{im}" gives the unknown token "{{im}" and
        // then the known "{im}".
        for (std::size_t open = answer.find('{'); open != std::string_view::npos; open = answer.find('{', open + 1)) {
            const std::size_t close = answer.find('}', open);
            if (close == std::string_view::npos) {
                findings.Add(lineNumber, "nawias " + Quote("{") + " bez zamknięcia w odpowiedzi " + Quote(answer));
                break;
            }
            const std::string_view token = answer.substr(open, close - open + 1);
            // Only known tokens are counted, and the test for exactly 2 reports an answer once
            // however many more follow.
            if (token != "{im}" && token != "{im_u}" && token != "{sam}")
                findings.Add(lineNumber, "nieznany znacznik " + Quote(token) + " (znane: {im}, {im_u}, {sam})");
            else if (++placeholders == 2)
                findings.Add(lineNumber, "tylko pierwszy znacznik odpowiedzi zostanie wypełniony: " + Quote(answer));
        }
        // A closing brace is reported only when the answer has no opening brace at all.
        if (answer.find('}') != std::string_view::npos && answer.find('{') == std::string_view::npos)
            findings.Add(lineNumber, "nawias " + Quote("}") + " bez otwarcia w odpowiedzi " + Quote(answer));
        // For the last answer end is the text's size, so start passes it and the loop stops.
        start = end + 1;
    }
}

}  // namespace

std::vector<CheckFinding> CheckDictionary(const StringList& lines) {
    std::vector<CheckFinding> out;
    Findings findings(kDictFile, out);
    CheckMarkers(findings, lines);
    std::map<std::string, int> firstLineOfKey;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        const int lineNumber = i + 1;
        CheckEncoding(findings, lineNumber, line);
        const std::string key = LineKey(line);
        // Lines without a key get the encoding check only.
        if (key.empty()) continue;
        std::string_view searched = key;
        // One leading match marker is taken off before the form is tested, because the capital X
        // would fail a test for small letters. The view points into key, which has at least one
        // character here.
        if (searched[0] == '$' || searched[0] == 'X' || searched[0] == '^') searched.remove_prefix(1);
        if (!InComparisonForm(searched))
            findings.Add(
                lineNumber,
                "klucz " + Quote(key) +
                    " nie jest w postaci porównawczej (małe litery, bez polskich znaków), więc nigdy nie pasuje");
        // Unlike the form test, this one gets the key with its marker.
        if (const auto pair = FindMashPair(key); !pair.empty())
            findings.Add(lineNumber, "klucz " + Quote(key) + " zawiera parę liter " + Quote(pair) +
                                         ", przez którą wejście uchodzi za bełkot, więc nigdy nie pasuje");
        const std::string answers = LineAnswers(line);
        // A key with no answers at all is accepted; the semicolon is required only once there is
        // some text.
        if (!answers.empty() && !EndsWith(answers, ";"))
            findings.Add(lineNumber,
                         "odpowiedzi nie kończą się znakiem \";\" (ostatnia zostanie odczytana jako pusta)");
        CheckPlaceholders(findings, lineNumber, answers);
        if (Contains(answers, "tobrin"))
            findings.Add(lineNumber, "\"tobrin\" małą literą w odpowiedzi zostanie zastąpione imieniem rozmówcy");
        // emplace keeps the existing entry, so each repeat names the first line with that key. The
        // marker is part of the key: "$kot" and "kot" do not count as repeats.
        const auto [seen, added] = firstLineOfKey.emplace(key, lineNumber);
        if (!added)
            findings.Add(lineNumber,
                         "klucz " + Quote(key) + " powtórzony (pierwszy w linii " + std::to_string(seen->second) + ")");
    }
    return out;
}

std::vector<CheckFinding> CheckNetwork(const StringList& lines) {
    std::vector<CheckFinding> out;
    Findings findings(kGenerateFile, out);
    // The total is needed before the first successor is judged, because SuccessorFault gets the
    // same count for each line. Lines without a key are not counted.
    int entries = 0;
    for (const auto& line : lines)
        if (!NetworkLineKey(line).empty()) ++entries;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        const int lineNumber = i + 1;
        CheckEncoding(findings, lineNumber, line);
        if (NetworkLineKey(line).empty()) {
            findings.Add(lineNumber, "linia bez klucza zostanie pominięta");
            continue;
        }
        const std::string list = NetworkLineSuccessors(line);
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = list.find(';', start);
            // Text after the last semicolon is reported as unclosed and not passed to
            // SuccessorFault. In "a;b", "a" is judged and "b" gets this finding.
            if (end == std::string::npos) {
                findings.Add(lineNumber,
                             "następnik " + Quote(std::string_view(list).substr(start)) + " bez znaku \";\"");
                break;
            }
            const std::string fault = SuccessorFault(std::string_view(list).substr(start, end - start), entries);
            if (!fault.empty()) findings.Add(lineNumber, fault);
            start = end + 1;
        }
    }
    return out;
}

namespace {

// The questions that the theme scan takes from a line's question text: each ended by ";",
// up to the first empty one.
std::vector<std::string_view> ThemeQuestions(std::string_view questions) {
    // The views point into the caller's text, which must stay alive while they are used.
    std::vector<std::string_view> taken;
    ForEachListEntry(questions, [&](std::string_view question) {
        taken.push_back(question);
        return true;
    });
    return taken;
}

// A theme's group is found again by its name, ignoring case, among names and questions alike:
// a question that reads as a theme name, or a name given twice, sends the search to the wrong
// entry, and its questions are misread or never added.
void CheckThemeNames(Findings& findings, const StringList& lines) {
    // Filled completely before any question is compared, so that a question is also matched
    // against a theme name further down the file.
    std::map<std::string, int> lineOfName;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        const int colon = FindPos(":", line);
        // FindPos counts from 1 and gives 0 when nothing is found. A line without a colon has no
        // name; CheckThemes reports it.
        if (colon == 0) continue;
        const std::string name = LeftPart(line, colon - 1);
        const auto [seen, added] = lineOfName.emplace(CaseFolded(name), i + 1);
        if (!added)
            findings.Add(i + 1, "nazwa tematu " + Quote(name) + " powtórzona (pierwsza w linii " +
                                    std::to_string(seen->second) + "): pytania tego tematu nie zostaną dodane");
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        const int colon = FindPos(":", line);
        const std::string afterColon = TextAfter(line, colon);
        const int equals = FindPos("=", afterColon);
        if (colon == 0 || equals == 0) continue;
        // Since equals counts from 1, using it as an offset from 0 starts just after the sign. For
        // "kot:mruczy =Masz kota?;" the colon is at 4, equals is 8, and the questions are "Masz
        // kota?;".
        for (const std::string_view question : ThemeQuestions(std::string_view(afterColon).substr(equals))) {
            const auto name = lineOfName.find(CaseFolded(question));
            if (name != lineOfName.end())
                findings.Add(i + 1, "pytanie " + Quote(question) + " brzmi jak nazwa tematu z linii " +
                                        std::to_string(name->second) +
                                        ": grupa tego tematu zostanie pomylona z pytaniem");
        }
    }
}

}  // namespace

std::vector<CheckFinding> CheckThemes(const StringList& lines) {
    std::vector<CheckFinding> out;
    Findings findings(kThemesFile, out);
    // Runs first, so findings about names and questions stand before those of the line-by-line
    // checks.
    CheckThemeNames(findings, lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.Get(i);
        const int lineNumber = i + 1;
        CheckEncoding(findings, lineNumber, line);
        const int colon = FindPos(":", line);
        if (colon == 0) {
            findings.Add(lineNumber, "brak \":\" po nazwie tematu");
            // Without the colon, and below without the equals sign, the remaining parts cannot be
            // told apart, so the line's other checks are skipped.
            continue;
        }
        const std::string afterColon = TextAfter(line, colon);
        const int equals = FindPos("=", afterColon);
        if (equals == 0) {
            findings.Add(lineNumber, "brak \"=\": temat nigdy nie zostanie rozpoznany");
            continue;
        }
        const std::string triggers = LeftPart(afterColon, equals - 1);
        const std::string questions = TextAfter(afterColon, equals);
        // The empty test must come first, as it guards the access to the first character. Each
        // trigger word has to end with a blank, which is why a last word touching the equals sign
        // is reported.
        if (triggers.empty() || triggers[0] == ' ')
            findings.Add(lineNumber, "brak słów wyzwalających (spacja zaraz po \":\" kończy listę)");
        else if (!EndsWith(triggers, " "))
            findings.Add(lineNumber, "ostatnie słowo wyzwalające bez spacji przed \"=\" nie będzie rozpoznawane");
        if (Contains(triggers, "  ")) findings.Add(lineNumber, "podwójna spacja kończy listę słów wyzwalających");
        if (!InComparisonForm(triggers))
            findings.Add(lineNumber,
                         "słowa wyzwalające nie są w postaci porównawczej (małe litery, bez polskich znaków)");
        // A theme without questions is allowed: once recognised it is the current theme, so it
        // quiets the themes recognised before it without asking anything itself.
        if (!questions.empty() && !EndsWith(questions, ";"))
            findings.Add(lineNumber, "ostatnie pytanie bez \";\" zostanie pominięte");
        if (Contains(questions, ";;") || BeginsWith(questions, ";"))
            findings.Add(lineNumber, "puste pytanie kończy listę pytań");
    }
    return out;
}

std::vector<CheckFinding> CheckNames(const StringList& lines) {
    // A name is looked for in the input in file order, so a name inside a later, longer one
    // hides it. The later names' pieces are looked up among the names by their lengths, which
    // keeps this linear in the number of names instead of comparing every pair.
    std::unordered_map<std::string_view, int> firstLine;  // name -> its first index
    firstLine.reserve(static_cast<std::size_t>(lines.Count()));
    std::set<std::size_t> lengths;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& name = lines.Get(i);
        if (name.empty()) continue;
        firstLine.emplace(name, i);
        lengths.insert(name.size());
    }
    // Both are indexes from 0, and earlier is always smaller than later.
    struct Pair {
        int earlier;
        int later;
        bool duplicate;
    };
    std::vector<Pair> pairs;
    for (int j = 0; j < lines.Count(); ++j) {
        const std::string_view later = lines.Get(j);
        if (later.empty()) continue;
        // at cannot throw, because each name that is not empty was entered above. A third copy is
        // paired with the first one, not with the second.
        if (const int first = firstLine.at(later); first < j) pairs.push_back({first, j, true});
        const std::size_t reportedFrom = pairs.size();
        for (const std::size_t length : lengths) {
            // The set is ascending, so the loop can stop at the name's own length: only strictly
            // shorter pieces can be hidden names, and equal length is the duplicate case above.
            if (length >= later.size()) break;
            for (std::size_t at = 0; at + length <= later.size(); ++at) {
                const auto found = firstLine.find(later.substr(at, length));
                // A piece whose first line is not above this one hides nothing, because the longer
                // name is met first.
                if (found == firstLine.end() || found->second >= j) continue;
                // A short name can occur more than once inside one longer name. Only the pairs
                // added for this later name are searched, so each combination is reported once.
                const bool again = std::any_of(pairs.begin() + static_cast<std::ptrdiff_t>(reportedFrom), pairs.end(),
                                               [&](const Pair& p) { return p.earlier == found->second; });
                if (!again) pairs.push_back({found->second, j, false});
            }
        }
    }
    // The report loop walks the pairs with a single iterator and relies on this order. For "an",
    // "anna", "anna" the pairs are (0,1) and (0,2) for hiding and (1,2) for the duplicate.
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return std::tie(a.earlier, a.later) < std::tie(b.earlier, b.later); });

    std::vector<CheckFinding> out;
    Findings findings(kNamesFile, out);
    auto pair = pairs.begin();
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& name = lines.Get(i);
        const int lineNumber = i + 1;
        CheckEncoding(findings, lineNumber, name);
        if (name.empty()) {
            findings.Add(lineNumber, "pusta linia");
            // Skipping here cannot strand the pair iterator, since empty lines never enter a pair.
            continue;
        }
        if (!InComparisonForm(name))
            findings.Add(lineNumber, "imię " + Quote(name) +
                                         " nie jest w postaci porównawczej, więc nigdy nie zostanie znalezione");
        if (name.front() == ' ' || name.back() == ' ')
            findings.Add(lineNumber, "imię " + Quote(name) + " ze spacją na brzegu");
        for (; pair != pairs.end() && pair->earlier == i; ++pair) {
            const std::string& later = lines.Get(pair->later);
            // A duplicate is reported at the later line, a hiding name at its own line, so line
            // numbers in the result need not ascend.
            if (pair->duplicate)
                findings.Add(pair->later + 1, "imię " + Quote(name) + " powtórzone (pierwsze w linii " +
                                                  std::to_string(lineNumber) + ")");
            else
                findings.Add(lineNumber, "imię " + Quote(name) + " zasłania dłuższe " + Quote(later) + " z linii " +
                                             std::to_string(pair->later + 1) + ": dłuższe musi stać wyżej");
        }
    }
    return out;
}

std::vector<CheckFinding> CheckKnowledgeDirectory(const std::string& directory) {
    std::vector<CheckFinding> out;
    struct FileCheck {
        const char* name;
        std::vector<CheckFinding> (*check)(const StringList&);
    };
    const FileCheck checks[] = {{kDictFile, CheckDictionary},
                                {kGenerateFile, CheckNetwork},
                                {kThemesFile, CheckThemes},
                                {kNamesFile, CheckNames}};
    for (const auto& file : checks) {
        StringList lines;
        try {
            lines.LoadFromFile((std::filesystem::path(directory) / file.name).string());
        } catch (const TobrinError& error) {
            out.push_back({file.name, 0, error.what()});
            continue;
        }
        auto findings = file.check(lines);
        out.insert(out.end(), findings.begin(), findings.end());
    }
    return out;
}

}  // namespace tobrin
