#include "text/sentence_generator.h"

#include <vector>

#include "text/answer_choice.h"
#include "text/cp_string.h"
#include "text/dictionary_line.h"
#include "text/list_entries.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

constexpr int kMaxSteps = 10;

struct NetworkEntry {
    std::string key;
    std::string successors;
};

// A position outside the network can only come from a damaged generate.ai; it is reported
// instead of being read.
NetworkEntry EntryAt(const KnowledgeTables& tables, int position, const std::string& what) {
    if (position < 0 || position >= tables.genKeys.Count() || position >= tables.genAnswers.Count()) {
        throw TobrinError("generate.ai: " + what + " (wpis nr " + std::to_string(position + 1) +
                          ") leży poza siecią słów (liczba wpisów: " + std::to_string(tables.genKeys.Count()) + ")");
    }
    return {tables.genKeys.Get(position), tables.genAnswers.Get(position)};
}

// Returns the 0-based position named by one successor entry of key's list.
int SuccessorPosition(const KnowledgeTables& tables, const std::string& key, const std::string& entry) {
    const std::string where = "generate.ai: następnik \"" + entry + "\" klucza \"" + key + "\"";
    const auto number = ReadSuccessor(entry);
    if (!number) throw TobrinError(where + " nie jest liczbą");
    if (*number < 1 || *number > tables.genKeys.Count()) {
        throw TobrinError(where + " wskazuje poza sieć słów (liczba wpisów: " + std::to_string(tables.genKeys.Count()) +
                          ")");
    }
    return *number - 1;
}

}  // namespace

std::string GenerateSentence(int start, const TextContext& ctx) {
    if (!ctx.thoughtsOn) return {};
    const KnowledgeTables& tables = *ctx.tables;
    NetworkEntry current;
    if (start == 0) {
        // Without an opening pair there is nothing to start from.
        if (tables.multiWordGenIndex.empty()) return {};
        const std::size_t k = static_cast<std::size_t>(ctx.random->Rand()) % tables.multiWordGenIndex.size();
        current = EntryAt(tables, tables.multiWordGenIndex[k], "para otwierająca");
    } else {
        current = EntryAt(tables, start, "początek myśli");
        if (current.successors.empty()) return ctx.random->Rand() % 5 == 1 ? std::string("...") : current.key;
    }

    std::string sentence;
    int next = 0;  // keeps its value when a step can take nothing
    for (int steps = 0;;) {
        sentence += current.key + " ";
        const int t = ctx.random->Random(CountAlternatives(current.successors, ';') + 1) + 1;
        // The t-th successor, or the last one past the end; the list is read once.
        int k = 0;
        ForEachListEntry(current.successors, [&](std::string_view entry) {
            next = SuccessorPosition(tables, current.key, std::string(entry));
            return ++k != t;
        });
        // Successor number 1 ends the walk.
        if (next == 0) break;
        current = EntryAt(tables, next, "następnik klucza \"" + current.key + "\"");
        if (++steps == kMaxSteps) return current.key;
        if (current.successors.empty()) break;
    }
    return sentence + current.key + " ";
}

int PickGenStart(std::string_view word, const TextContext& ctx) {
    if (Length(word) < 3) return 0;
    const std::string prefix = LeftPart(word, 3);
    const StringList& keys = ctx.tables->genKeys;
    if (!ctx.literalLookups) {
        const std::vector<int>& candidates = ctx.tables->genKeyIndex.StartingWith(keys, prefix);
        if (candidates.empty()) return 0;
        return candidates[static_cast<std::size_t>(ctx.random->Rand()) % candidates.size()];
    }
    std::vector<int> candidates;
    for (int i = 0; i < keys.Count(); ++i) {
        if (BeginsWith(keys.Get(i), prefix)) candidates.push_back(i);
    }
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(ctx.random->Rand()) % candidates.size()];
}

}  // namespace tobrin
