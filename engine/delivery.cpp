#include "delivery.h"

#include "engine/fallback.h"
#include "engine/theme_following.h"
#include "knowledge/knowledge_files.h"
#include "text/cp_string.h"
#include "text/dictionary_line.h"
#include "text/dictionary_matching.h"
#include "text/sentence_generator.h"

namespace tobrin {

namespace {

void InsertLearned(KnowledgeTables& tables, const std::string& line) {
    tables.dictIndex.Insert(tables.dictList, tables.sections.learned, line);
}

// The first line whose key is text (in KeyForm), through the index unless the reference is
// asked for; -1 when there is none.
int KeyLine(const ConversationState& s, const std::string& text) {
    KnowledgeTables& tables = *s.tables;
    if (s.literalLookups) return DictKeyLine(text, tables.dictList);
    return tables.dictIndex.FirstLineWithKey(tables.dictList, KeyForm(text));
}

// IsDictKey, through the index unless the reference is asked for.
bool KnownKey(const ConversationState& s, const std::string& text) {
    return text.empty() || KeyLine(s, text) != -1;
}

std::string Thought(Dialogue& d) {
    return GenerateSentence(d.state.thoughtStart, d.state);
}

void AnswerQuestion(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    KnowledgeTables& tables = d.Tables();
    if (turn.a.empty()) {
        // No answer: the bot repeats the question, and it becomes a key to be answered.
        d.Explain("pytanie bez odpowiedzi: powtórzone i zapamiętane jako nowy klucz");
        d.Say(turn.w);
        d.Play("Confused");
        InsertLearned(tables, KeyForm(turn.w) + "=");
        s.pendingKey = turn.w;
    } else {
        d.Explain("pytanie: odpowiedź ze słownika");
        d.Say(turn.a);
        if (d.Random().Random(6) == 1 && s.thoughtStart != 0) {
            const std::string thought = Thought(d);
            d.Say(thought);
            d.Play("Suggest");
            d.Think(thought);
        }
        if (Length(turn.w) >= 5) {
            s.pendingKey = Contains(turn.w, " ") ? turn.w : " " + turn.w;
            // A question that is already a key stays pending; a new one is stored unanswered.
            if (!KnownKey(s, s.pendingKey)) {
                InsertLearned(tables, KeyForm(s.pendingKey) + "=");
                s.pendingKey.clear();
            }
        }
        FindRelatedQuestion(d, turn);
        if (s.botAsking && Contains(s.pendingKey, "?")) {
            d.Say(s.pendingKey);
            d.Play("Uncertain");
            s.lastQuestion = s.pendingKey;
        }
    }
    s.forgetPendingKey = true;
}

void AnswerStatement(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    KnowledgeTables& tables = d.Tables();
    // A short answer or a "co to" word takes the pending key; a theme question picked this
    // turn then waits for another turn rather than have that text said in its place.
    bool answerTookPendingKey = false;
    if (turn.a.empty()) {
        Fallback(d, turn.w);
    } else if (Length(turn.a) < d.CurrentSettings().learnLength || Contains(turn.w, "co to")) {
        answerTookPendingKey = true;
        d.Explain(Contains(turn.w, "co to") ? "\"co to\": odpowiedź ze słownika, czeka na definicję"
                                            : "krótka odpowiedź ze słownika: staje się kluczem");
        s.pendingKey = turn.a;
        if (Contains(turn.w, "co to")) {
            // The word asked about, shortened by one letter so that its forms still match.
            DeleteAt(s.reflectedRest, Length(s.reflectedRest), 1);
            if (KnownKey(s, s.reflectedRest)) {
                s.pendingKey.clear();
            } else {
                s.pendingKey = s.reflectedRest;
                s.botAsking = true;
                s.expectDefinition = true;
                InsertDefinitionKey(tables, KeyForm(s.pendingKey) + "=");
            }
        } else if (!KnownKey(s, s.pendingKey)) {
            // A short answer becomes a key; the user's next line is stored as its answer.
            InsertLearned(tables, KeyForm(s.pendingKey) + "=");
        }
        d.Say(turn.a);
        if (d.Random().Random(2) == 1 && s.thoughtStart != 0) {
            const std::string thought = Thought(d);
            d.Note(thought);
            d.Think(thought);
        }
    } else {
        d.Explain("stwierdzenie: odpowiedź ze słownika");
        d.Say(turn.a);
        if (!s.pendingKey.empty() && !turn.w.empty()) {
            s.botAsking = true;  // the pending key stays the question on the table
        } else if (d.Random().Random(4) == 1 && s.thoughtStart != 0) {
            const std::string thought = Thought(d);
            d.Note(thought);
            d.Think(thought);
        }
    }

    FindRelatedQuestion(d, turn);
    if (s.themeAnswerIndex == -1) {
        if (turn.randomQuestionTaken) {
            if (Contains(s.pendingKey, "?")) {
                d.Say(s.pendingKey);
                s.lastQuestion = s.pendingKey;
            }
            d.Play("Uncertain");
        }
    } else if (s.botAsking && !answerTookPendingKey) {
        UseThemeQuestion(d);
    }
}

}  // namespace

void InsertDefinitionKey(KnowledgeTables& tables, const std::string& line) {
    const int marker = tables.sections.generalEnd;
    const int at = marker >= 0 && marker <= tables.dictList.Count() ? marker : tables.dictList.Count();
    tables.dictIndex.Insert(tables.dictList, at, line);
}

void TakePendingAnswer(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    if (s.pendingKey.empty()) return;
    if (s.pendingKey == s.previousPendingKey) {
        // The key has had its answer already: it retires into the last question.
        s.lastQuestion = s.pendingKey;
        s.pendingKey.clear();
    }
    KnowledgeTables& tables = d.Tables();
    StringList& dict = tables.dictList;
    if (!s.pendingKey.empty()) {
        const int at = KeyLine(s, s.pendingKey);  // as the key was stored
        if (at != -1) tables.dictIndex.Put(dict, at, dict.Get(at) + s.rawInput + ";");
    }
    s.previousPendingKey = s.pendingKey;
    if (!Contains(turn.w, "na tym") &&
        (Contains(turn.w, "a ty") || Contains(turn.w, "a u ciebie") || Contains(turn.w, "a twoj"))) {
        turn.w = s.lastQuestion;  // the user turns the question back
        d.Play("Think");
    }
    if (Contains(turn.w, "na przyklad") || Contains(turn.w, "czyli")) {
        turn.w = s.pendingKey;  // the user asks for an example or a paraphrase
        d.Play("Think");
    }
}

void Deliver(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    if (Contains(s.pendingKey, "co to") || Contains(turn.a, "co to")) s.expectDefinition = true;
    if (Contains(turn.a, "?")) d.Play("Uncertain");
    if (turn.leadPhrase == "a ty") turn.leadPhrase.clear();
    if (Contains(turn.w, "cos ciekawego")) {
        d.Explain("\"cos ciekawego\": myśl z sieci słów");
        d.Play("Read");
        d.Say(GenerateSentence(0, s));
    }
    if (!Contains(turn.w, "co to") && s.expectDefinition && Contains(turn.w, "to ") && !Contains(turn.w, "?")) {
        // A definition: the pending-key step has stored it; the empty answer leads to an
        // acknowledgement.
        turn.a.clear();
        s.botAsking = true;
        d.Play("Write");
        d.host.pauser.Pause(2000);
    } else if (Contains(turn.w, "co to")) {
        d.Play("Read");
    }

    if (Contains(turn.w, "?") && !Contains(turn.w, "co to")) {
        AnswerQuestion(d, turn);
    } else {
        AnswerStatement(d, turn);
    }
}

void FindRelatedQuestion(Dialogue& d, const Turn& turn) {
    ConversationState& s = d.state;
    if (!s.pendingKey.empty() || d.Random().Rand() % 3 != 1) return;
    std::string probe = turn.leadPhrase;
    if (!probe.empty()) probe += " ";
    if (d.Random().Rand() % 2 == 1) probe = s.reflectedRest;
    const StringList& questions = d.Tables().questionList;
    s.relatedQuestions.clear();
    if (!s.botAsking) {
        for (int i = 0; i < questions.Count(); ++i) {
            if (Contains(questions.Get(i), probe)) s.relatedQuestions.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (s.relatedQuestions.empty()) return;
    const int pick = d.Random().Rand() % static_cast<int>(s.relatedQuestions.size());
    s.pendingKey = questions.Get(static_cast<int>(s.relatedQuestions[static_cast<std::size_t>(pick)]));
    s.botAsking = true;
}

void StorePendingKey(Dialogue& d) {
    ConversationState& s = d.state;
    KnowledgeTables& tables = d.Tables();
    if (!s.pendingKey.empty() && !KnownKey(s, s.pendingKey)) {
        InsertLearned(tables, KeyForm(s.pendingKey) + "=" + s.rawInput + ";");
    }
}

}  // namespace tobrin
