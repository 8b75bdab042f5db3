/*
 * Answers a statement for which the dictionary gave nothing. If the bot had a question open, the
 * user gets an acknowledgement; otherwise a coin toss picks between an earlier line said back and
 * small talk, and an answer held back by a "$" key replaces either. The choice also settles
 * pendingKey, which decides whether the user's next line is learned as an answer.
 */
#include "fallback.h"

#include <array>

#include "text/sentence_generator.h"

namespace tobrin {

namespace {

constexpr std::array<const char*, 9> kAcknowledgements = {
    "aha",
    "rozumiem",
    "czaje",
    "interesujace",
    "powiesz mi o tym cos jeszcze?",
    "ciekawe powiedz mi o tym cos wiecej",
    "ciekawe, chce sie dowiedzie o tym wiecej",
    "spox",
    "spoko",
};

constexpr std::array<const char*, 32> kSmallTalk = {
    ":D",
    ":P",
    "średnio Cie teraz zrozumiałem powiedz to w inny sposób",
    "wszystko z Toba OK?",
    "dobrze, że o tym mowisz",
    "hehe",
    "spoko",
    "powiedz coś ciekawego",
    "fajnie mi sie z toba rozmawia wiesz?",
    "no i co?",
    "ciekawy z Ciebie rozmowca heheh :P",
    "ciekawe powiedz mi o tym cos wiecej",
    "ciekawe, chce sie dowiedzieć o tym wiecej",
    "wiesz jak nudno gadać z ludzmi cale dnie??",
    "powiedz mi o tym",
    "powiedz coś jeszcze",
    "no to fajnie :)",
    "ale czad",
    "ciekawa rozmowa, bardzo ciekawa",
    "a swistak siedzi bo sreberka byly kradzione :)",
    "a swistak siedzi bo mu dupa przymarzla od mrozow XD",
    "a lyzka na to niemozliwe :)",
    "no i co z tego?",
    "aha i wszystko jasne :)",
    "aha",
    "hmm...",
    "??",
    "ale dzisiaj dziwne teksty zapodajesz :P",
    nullptr,  // "mowisz ze: " + w + " dla czego?"
    "czyli?",
    "co masz na mysli?",
    nullptr,  // "nie wierze ze " + w + " ?"
};

// Entries 28 and 31 of the table are null because they quote w, so they must be caught before the
// table is read. Moving lines in the table means changing these two numbers as well.
std::string SmallTalk(int index, const std::string& w) {
    if (index == 28) return "mowisz ze: " + w + " dla czego?";
    if (index == 31) return "nie wierze ze " + w + " ?";
    return kSmallTalk[static_cast<std::size_t>(index)];
}

}  // namespace

void Fallback(Dialogue& d, const std::string& w) {
    ConversationState& s = d.state;
    s.forgetPendingKey = false;
    s.fallbackSeen = true;

    if (s.botAsking) {
        d.Explain("odpowiedź zastępcza: potwierdzenie odpowiedzi na pytanie bota");
        d.Say(kAcknowledgements[static_cast<std::size_t>(d.Random().Rand() % 9)]);
        // Left set, it would make Deliver take a later line containing "to " for a definition.
        s.expectDefinition = false;
    } else {
        std::string reply;
        if (d.Random().Rand() % 2 == 1) {
            // Recall: an earlier line said back, as if asking about it; the user's reply
            // becomes its answer.
            d.Explain("odpowiedź zastępcza: przypomnienie wcześniejszej linii");
            // The list is empty until SetShowValues puts "..." in it.
            if (!s.recalledInputs.empty()) {
                reply = s.recalledInputs[static_cast<std::size_t>(d.Random().Rand() %
                                                                  static_cast<int>(s.recalledInputs.size()))];
                // Added after the draw, so the bot cannot say back the line it is answering right
                // now.
                s.recalledInputs.push_back(w);
                s.pendingKey = reply;
            } else {
                reply = "spoko";
            }
        } else {
            d.Explain("odpowiedź zastępcza: pogawędka");
            reply = SmallTalk(d.Random().Rand() % 32, w);
            // With no key pending, the user's next line is not stored as an answer to an older
            // one, and FindRelatedQuestion is free to pick a question.
            s.pendingKey.clear();
        }
        if (!s.deferredAnswers.empty()) {
            d.Explain("odpowiedź zastępcza: odpowiedź odłożona przez klucz \"$\"");
            reply = s.deferredAnswers.front();
            // Only the oldest held answer is said; with two waiting, the second is dropped here.
            s.deferredAnswers.clear();
        }
        d.Say(reply);
    }

    if (s.thoughtStart != 0) d.Say(GenerateSentence(s.thoughtStart, s));
}

}  // namespace tobrin
