#include "theme_following.h"

#include <string_view>

#include "knowledge/knowledge_files.h"
#include "text/cp_string.h"
#include "text/list_entries.h"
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
    ForEachListEntry(questions, [&](std::string_view question) {
        ++count;
        themeWork.Add(std::string(question));
        return true;
    });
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

// Makes the theme of line current when one of its trigger words occurs, and gives it its
// group in themeWork the first time.
template <typename Occurs>
void ScanThemeLine(ConversationState& s, const ThemeLine& line, Occurs occurs) {
    for (const std::string& word : line.triggers) {
        if (!occurs(word)) continue;
        s.currentTheme = line.name;
        if (s.themeWork.IndexOf(line.name) != -1) break;
        AddGroup(s.themeWork, line.name, line.questions);
    }
}

}  // namespace

void ScanThemes(Dialogue& d, const std::string& w) {
    ConversationState& s = d.state;
    const StringList& themes = d.Tables().themeList;
    if (s.literalLookups) {
        for (const std::string& line : themes)
            ScanThemeLine(s, SplitThemeLine(line), [&](const std::string& word) { return Contains(w, word); });
        return;
    }
    ThemeIndex& index = d.Tables().themeIndex;
    const auto found = index.TriggersIn(themes, w);
    for (const ThemeLine& line : index.Lines(themes))
        ScanThemeLine(s, line, [&](const std::string& word) { return found.count(word) != 0; });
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
