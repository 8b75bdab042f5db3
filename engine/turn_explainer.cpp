/*
 * Formats each explainer event as one line of Polish text for the write_ callback, with stages,
 * matches and taken dictionary lines indented under the line that opened their turn.
 */
#include "engine/turn_explainer.h"

namespace tobrin {

namespace {

// Copies the view so that std::string's + can join it; quotes inside the text are not escaped.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void LineExplainer::TurnStarted(std::string_view line) { write_("[wyjaśnienie] linia " + Quoted(line)); }

void LineExplainer::Stage(std::string_view what) { write_("[wyjaśnienie]   etap: " + std::string(what)); }

void LineExplainer::Matched(int lineNumber, std::string_view key, MatchRule rule) {
    write_("[wyjaśnienie]   pasuje dict.ai:" + std::to_string(lineNumber) + " klucz " + Quoted(key) + " (" +
           MatchRuleName(rule) + ")");
}

void LineExplainer::Taken(int lineNumber, std::string_view key, bool deferred) {
    write_("[wyjaśnienie]   wzięta dict.ai:" + std::to_string(lineNumber) + " klucz " + Quoted(key) +
           (deferred ? " (odpowiedź odłożona do odpowiedzi zastępczej)" : ""));
}

}  // namespace tobrin
