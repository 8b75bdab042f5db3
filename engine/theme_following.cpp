#include "theme_following.h"

#include <set>
#include <string_view>
#include <unordered_set>

#include "knowledge/knowledge_files.h"
#include "text/cp_string.h"
#include "text/distinct_words.h"
#include "text/tobrin_error.h"

namespace tobrin {

namespace {

// The count that follows a theme's name in themeWork; nothing when the entry after what the
// search found is not a count (a question that happens to equal a theme's name).
std::optional<int> GroupCount(const StringList& themeWork, int nameIndex) {
    if (nameIndex < 0 || nameIndex + 1 >= themeWork.Count()) return std::nullopt;
    return TryParseInt(themeWork.Get(nameIndex + 1));
}

void AddGroup(StringList& themeWork, const std::string& name, std::string_view questions) {
    themeWork.Add(name);
    const int countAt = themeWork.Count();
    int count = 0;
    // A view moved along the list: a theme with many questions is read once.
    for (std::size_t q = questions.find(';'); q != std::string_view::npos && q > 0; q = questions.find(';')) {
        ++count;
        themeWork.Add(std::string(questions.substr(0, q)));
        questions.remove_prefix(q + 1);
    }
    themeWork.Insert(countAt, std::to_string(count));
}

// The theme work is built from themes.ai: a list error in it means a file whose questions
// read as theme names or counts, so the message says which theme of which line.
template <typename Step>
void NamingTheTheme(Dialogue& d, Step&& step) {
    try {
        step();
    } catch (const TobrinError& error) {
        const std::string& theme = d.state.currentTheme;
        std::string where = kThemesFile;
        const StringList& lines = d.Tables().themeList;
        for (int i = 0; i < lines.Count(); ++i) {
            const int colon = FindPos(":", lines.Get(i));
            if (colon > 0 && EqualIgnoringCase(LeftPart(lines.Get(i), colon - 1), theme)) {
                where += ":" + std::to_string(i + 1);
                break;
            }
        }
        throw TobrinError(where + ": temat \"" + theme + "\": " + error.what() +
                          " (pytanie brzmi jak nazwa tematu? zob. tobrin-check)");
    }
}

// The trigger words of the themes that occur in w. Each distinct word of w is cut into
// pieces of the triggers' lengths and the pieces are looked up, so that a long line is read
// a few times, not once per trigger word (a trigger word holds no blank, so it occurs in w
// exactly when it occurs inside one of w's words).
std::unordered_set<std::string_view> TriggersIn(std::string_view w, const StringList& themeList) {
    std::unordered_set<std::string_view> triggers;
    std::set<std::size_t> lengths;
    for (const std::string& line : themeList) {
        const auto colon = line.find(':');
        const std::string_view rest =
            colon == std::string::npos ? std::string_view(line) : std::string_view(line).substr(colon + 1);
        std::size_t from = 0;
        for (auto blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ', from)) {
            if (blank > from) {
                triggers.insert(rest.substr(from, blank - from));
                lengths.insert(blank - from);
            }
            from = blank + 1;
        }
    }
    std::unordered_set<std::string_view> found;
    DistinctWords seen;
    for (std::size_t a = 0; a < w.size();) {
        std::size_t b = w.find(' ', a);
        if (b == std::string_view::npos) b = w.size();
        if (b > a && seen.Insert(w.substr(a, b - a))) {
            for (std::size_t p = a; p < b; ++p) {
                for (std::size_t length : lengths) {
                    if (p + length > b) break;
                    const auto trigger = triggers.find(w.substr(p, length));
                    if (trigger != triggers.end()) found.insert(*trigger);
                }
            }
        }
        a = b + 1;
    }
    return found;
}

}  // namespace

void ScanThemes(Dialogue& d, const std::string& w) {
    ConversationState& s = d.state;
    const auto found = TriggersIn(w, d.Tables().themeList);
    for (const std::string& line : d.Tables().themeList) {
        // name ":" trigger words, each followed by a blank, "=" questions, each followed by ";".
        const int colon = FindPos(":", line);
        const int equals = FindPos("=", SubString(line, colon, Length(line)));
        const std::string triggerText = SubString(line, colon + 1, equals - 2);
        std::string_view triggers = triggerText;
        const std::string questions = TextAfter(line, colon + equals - 1);

        for (std::size_t p = triggers.find(' '); p != std::string_view::npos && p > 0; p = triggers.find(' ')) {
            const std::string_view word = triggers.substr(0, p);
            if (s.literalLookups ? Contains(w, word) : found.count(word) != 0) {
                const std::string name = LeftPart(line, colon - 1);
                s.currentTheme = name;
                if (s.themeWork.IndexOf(name) != -1) break;
                AddGroup(s.themeWork, name, questions);
            }
            triggers.remove_prefix(p + 1);
        }
    }
}

void PickThemeQuestion(Dialogue& d) {
    ConversationState& s = d.state;
    s.themeAnswerIndex = -1;
    if (d.Random().Random(5) != 1 || s.themeWork.Empty() || s.currentTheme.empty()) return;
    const int t = s.themeWork.IndexOf(s.currentTheme);
    const auto n = GroupCount(s.themeWork, t);
    if (!n || *n <= 0) return;
    const int r = d.Random().Rand() % *n + 1;
    NamingTheTheme(d, [&] { s.pendingKey = s.themeWork.Get(t + 1 + r); });
    s.themeAnswerIndex = t + 1 + r;
    s.botAsking = true;
}

void UseThemeQuestion(Dialogue& d) {
    d.Explain("temat: pytanie tematu " + d.state.currentTheme);
    ConversationState& s = d.state;
    d.Say(s.pendingKey);
    d.Play("Uncertain");
    s.lastQuestion = s.pendingKey;
    NamingTheTheme(d, [&] { s.themeWork.Delete(s.themeAnswerIndex); });
    const int t = s.themeWork.IndexOf(s.currentTheme);
    const int left = GroupCount(s.themeWork, t).value_or(1) - 1;
    if (t >= 0 && t + 1 < s.themeWork.Count()) s.themeWork.Put(t + 1, std::to_string(left));
    if (left <= 1) s.currentTheme.clear();
}

}  // namespace tobrin
