#include "dictionary_selection.h"

#include "knowledge/knowledge_files.h"
#include "text/answer_choice.h"
#include "text/cp_string.h"
#include "text/dictionary_matching.h"
#include "text/personalise.h"

namespace tobrin {

std::string ScanDictionary(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    KnowledgeTables& tables = d.Tables();
    const bool longerAnswers = d.CurrentSettings().longerAnswers;
    int best = 0;  // the longest key taken so far, in the longest-key mode

    // Tests the line at h (its key not empty); returns whether the scan ends with it.
    auto test = [&](int h) {
        const std::string& line = tables.dictList.Get(h);
        const std::string_view key = LineKeyView(line);
        s.currentDictLine = h;
        if (!KeyMatchesInput(turn.w, line, s)) return false;
        if (d.explainer) d.explainer->Matched(h + 1, key, KeyMatchRule(key, tables.sections.InCurses(h)));

        // A "$" key's answer waits for the next fallback; it takes no part in the contest.
        const bool deferred = Contains(key, "$");
        if (!longerAnswers && !deferred) {
            if (Length(key) <= best) return false;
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
            if (h <= tables.sections.mainSection) return true;
        } else if (Length(key) >= 3 || s.longAnswerCandidates.empty()) {
            // A "nie" key throws away what was gathered: its answer is the only candidate.
            const bool ends = Contains(key, "nie");
            if (ends) s.longAnswerCandidates.clear();
            s.longAnswerCandidates.push_back(turn.a);
            if (ends) return true;
        }
        return false;
    };

    const StringList& dict = tables.dictList;
    if (s.literalLookups) {
        for (int h = 0; h < dict.Count(); ++h) {
            if (LineKeyView(dict.Get(h)).empty()) continue;
            if (test(h)) return dict.Get(h);
        }
    } else {
        // Only the lines that can match are tested, in file order; the others would have
        // failed their test and changed nothing but the line being tested.
        std::vector<int> candidates;
        tables.dictIndex.Candidates(dict, turn.w, s.inputWords, candidates);
        for (int h : candidates) {
            if (test(h)) return dict.Get(h);
        }
        for (int h = dict.Count() - 1; h >= 0; --h) {
            if (!LineKeyView(dict.Get(h)).empty()) {
                s.currentDictLine = h;
                break;
            }
        }
    }
    return dict.Empty() ? std::string() : dict.Get(dict.Count() - 1);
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
