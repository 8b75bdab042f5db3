#include "dictionary_selection.h"

#include "knowledge/knowledge_files.h"
#include "text/answer_choice.h"
#include "text/cp_string.h"
#include "text/dictionary_matching.h"
#include "text/personalise.h"

namespace tobrin {

std::string ScanDictionary(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    const KnowledgeTables& tables = d.Tables();
    const bool longerAnswers = d.CurrentSettings().longerAnswers;
    int lastIndex = -1;
    int best = 0;  // the longest key taken so far, in the longest-key mode
    for (int h = 0; h < tables.dictList.Count(); ++h) {
        const std::string& line = tables.dictList.Get(h);
        lastIndex = h;
        const std::string_view key = LineKeyView(line);
        if (key.empty()) continue;
        s.currentDictLine = h;
        if (!KeyMatchesInput(turn.w, line, s)) continue;
        if (d.explainer) d.explainer->Matched(h + 1, key, KeyMatchRule(key, tables.sections.InCurses(h)));

        // A "$" key's answer waits for the next fallback; it takes no part in the contest.
        const bool deferred = Contains(key, "$");
        if (!longerAnswers && !deferred) {
            if (Length(key) <= best) continue;
            best = Length(key);
        }

        if (d.explainer) d.explainer->Taken(h + 1, key, deferred);
        const std::string before = turn.a;
        const std::string answers = LineAnswers(line);
        const int t = ChooseAlternative(answers, s);
        turn.a = TakeAlternative(answers, t, turn.a);
        UpdateMood(turn.w, h, s);
        PersonaliseAnswer(turn.a, key, turn.w, s);

        if (deferred) {
            s.deferredAnswers.push_back(turn.a);
            turn.a = before;
        } else if (!longerAnswers) {
            // A match in the priority section above "//Baza glowna" wins outright.
            if (h <= tables.sections.mainSection) break;
        } else if (Length(key) >= 3 || s.longAnswerCandidates.empty()) {
            // A "nie" key throws away what was gathered: its answer is the only candidate.
            const bool ends = Contains(key, "nie");
            if (ends) s.longAnswerCandidates.clear();
            s.longAnswerCandidates.push_back(turn.a);
            if (ends) break;
        }
    }
    return lastIndex == -1 ? std::string() : tables.dictList.Get(lastIndex);
}

void PickRandomQuestion(Dialogue& d, Turn& turn, const std::string& lastLine) {
    ConversationState& s = d.state;
    const StringList& questions = d.Tables().questionList;
    turn.randomQuestionTaken = false;
    if (Contains(lastLine, "?") && !s.botAsking && d.Random().Rand() % 5 == 1 && d.CurrentSettings().randomQuestions &&
        !questions.Empty()) {
        s.pendingKey = questions.Get(d.Random().Rand() % questions.Count());
        s.botAsking = true;
        turn.randomQuestionTaken = true;
    }
    if (s.themeAnswerIndex != -1) turn.randomQuestionTaken = false;
}

void ChooseLongerAnswer(Dialogue& d, Turn& turn) {
    std::vector<std::string>& candidates = d.state.longAnswerCandidates;
    int best = 0;
    for (const std::string& candidate : candidates) {
        if (Length(candidate) > best) {
            turn.a = candidate;
            best = Length(candidate);
        }
    }
    if (d.Random().Rand() % 5 != 0 && !candidates.empty()) {
        turn.a = candidates[static_cast<std::size_t>(d.Random().Rand() % static_cast<int>(candidates.size()))];
    }
    candidates.clear();
}

}  // namespace tobrin
