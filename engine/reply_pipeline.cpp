#include "reply_pipeline.h"

#include "engine/delivery.h"
#include "engine/dictionary_selection.h"
#include "engine/name_dialogue.h"
#include "engine/number_talk.h"
#include "engine/theme_following.h"
#include "engine/turn.h"
#include "engine/word_associations.h"
#include "text/comparison_form.h"
#include "text/cp_string.h"
#include "text/dictionary_line.h"
#include "text/screening.h"

namespace tobrin {

namespace {

// Screening's replies are bot lines like any other.
class ReplySink : public LineSink {
public:
    explicit ReplySink(Dialogue& d) : d_(d) {}
    void Say(const std::string& line) override { d_.Output(line, true); }

private:
    Dialogue& d_;
};

void Echo(Dialogue& d) {
    const std::string typed = d.host.input.Text();
    if (d.host.messenger.IsOpen()) {
        d.Output(std::to_string(d.host.messenger.PeerNumber()) + ": " + typed, false);
    } else {
        d.Output("Ty: " + typed, false);
    }
}

void MainPath(Dialogue& d, Turn& turn) {
    ConversationState& s = d.state;
    const Settings& settings = d.CurrentSettings();

    TakePendingAnswer(d, turn);
    if (s.forgetPendingKey) {
        s.pendingKey.clear();
        s.botAsking = false;
    }
    LearnAssociations(d, turn);
    PickThemeQuestion(d);
    const std::string lastLine = ScanDictionary(d, turn);
    PickRandomQuestion(d, turn, lastLine);
    if (settings.longerAnswers) ChooseLongerAnswer(d, turn);
    if (settings.typingDelay) d.host.pauser.Pause(d.Random().Rand() % 1000 + 500);
    if (!s.forgetPendingKey) s.botAsking = false;
    Deliver(d, turn);
    if (Contains(turn.a, "?")) s.lastQuestion = turn.a;
    if (!s.greeted) {
        d.Play("Greet");
        s.greeted = true;
    }
    s.lastReply = turn.a;
    StorePendingKey(d);
    if (!s.splitInput) d.Separator();
    d.ClearInput();
    s.lastInput = turn.w;
}

}  // namespace

void RunTurn(Dialogue& d, const std::string& line) {
    ConversationState& s = d.state;
    // The text operations read these two settings from the context.
    s.randomChoice = d.CurrentSettings().randomChoice;
    s.thoughtsOn = d.CurrentSettings().botThoughts;

    if (d.explainer) d.explainer->TurnStarted(line);
    Turn turn;
    s.rawInput = line;
    // A dictionary key cannot hold "=": in the working input it is a blank, so that what is
    // learned from the line reads back as written and matches the line again.
    turn.w = KeyForm(ToComparisonForm(line));
    d.host.idleTimer.Restart();

    bool colon = false;
    if (!s.splitInput) {
        Echo(d);
        colon = Contains(turn.w, ":");
    }

    ReplySink sink(d);
    if (!ScreenInput(turn.w, s, sink)) {
        d.Explain("przesiew wejścia: powtórzenie, pusta linia, sam pytajnik albo bełkot");
        // Written straight to the transcript: nothing is spoken, gestured or sent.
        d.host.transcript.Append("");
        d.ClearInput();
        return;
    }
    ScanThemes(d, turn.w);
    if (colon) {
        const int at = FindPos(":", turn.w);
        if (at > 0) InsertAt(turn.w, " ", at);  // "hej:)" is matched as "hej :)"
    }
    if (TalkNumbers(d, turn.w)) {
        d.Explain("liczby: w linii jest liczba");
        return;
    }
    if (s.awaitingName && TakeNameAnswer(d, turn.w)) {
        d.Explain("imię: odpowiedź na pytanie o imię");
        return;
    }
    if (!s.nameKnown && s.fallbackSeen) {
        d.Explain("imię: pytanie o imię po pierwszej odpowiedzi zastępczej");
        AskName(d);
        return;
    }
    MainPath(d, turn);
}

void Respond(Dialogue& d, const std::string& line) {
    if (!d.EventRunning()) {
        d.RunOrHold([&d, line] { RunTurn(d, line); });
        return;
    }
    // Arrived through the modal box in the middle of a turn: answered after it, with the
    // input line as it stood when the line came.
    d.RunOrHold([&d, line, typed = d.host.input.Text()] {
        d.host.input.SetText(typed);
        RunTurn(d, line);
    });
}

}  // namespace tobrin
