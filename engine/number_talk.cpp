/*
 * Answers a number in the input with a canned remark: the number's size picks a row of phrases,
 * and a counter kept in the conversation state picks the entry, so successive remarks rotate
 * through four columns.
 */
#include "number_talk.h"

#include <array>

#include "text/cp_string.h"

namespace tobrin {

namespace {

using PhraseRow = std::array<const char*, 4>;  // by the counter, 0 to 3

constexpr PhraseRow kLarge = {"moze sto piecdziesiat?", "tysiac piecset sto dziewiencset", "dwa miliony trzysta",
                              "czterysta"};
constexpr PhraseRow kSome = {"no to pare jest", "wystarczy tyle?", "troche jest", "nie za dużo"};
constexpr PhraseRow kFew = {"to mało", "wystarczy tyle?", "nie za dużo tego jest", "malutko"};

const char* Phrase(int number, int counter) {
    // Below 4, zero and negatives included, falls to kFew; 4 to 9 take kSome.
    const PhraseRow& row = number >= 10 ? kLarge : number >= 4 ? kSome : kFew;
    return row[static_cast<std::size_t>(counter)];
}

}  // namespace

bool TalkNumbers(Dialogue& d, const std::string& w) {
    ConversationState& s = d.state;
    for (const std::string& word : s.inputWords) {
        const auto number = TryParseInt(word);
        if (!number) continue;
        s.lastNumber = *number;
        // "xd", the laughing emoticon, reads as hexadecimal 13; alone it is no amount.
        if (w == "xd") continue;

        // Advanced before use: from 0, the number 12 gets kLarge's entry 1. After 3 it wraps to 0,
        // which keeps Phrase's unchecked index inside the row.
        s.numberTalkCounter = (s.numberTalkCounter + 1) % 4;
        d.Say(Phrase(s.lastNumber, s.numberTalkCounter));
        d.Separator();
        d.Play("Explain");
        d.ClearInput();
        return true;
    }
    return false;
}

}  // namespace tobrin
