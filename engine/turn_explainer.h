#pragma once

// For the people who write the knowledge files: why the bot said what it said. The engine
// tells an explainer, when one is attached, which stage answered each turn and, for the
// dictionary scan, every matching line and every line it took.

#include <functional>
#include <string>
#include <string_view>

#include "text/dictionary_matching.h"

namespace tobrin {

class TurnExplainer {
public:
    virtual ~TurnExplainer() = default;
    /// A new turn begins with this line, as received.
    virtual void TurnStarted(std::string_view line) = 0;
    /// A stage answered, or a step of the answer was decided.
    virtual void Stage(std::string_view what) = 0;
    /// Dictionary line lineNumber (1-based, as in the file) matched by its rule.
    virtual void Matched(int lineNumber, std::string_view key, MatchRule rule) = 0;
    /// Dictionary line lineNumber was taken; deferred: its answer waits for a fallback.
    virtual void Taken(int lineNumber, std::string_view key, bool deferred) = 0;
};

/// Writes the explanation as text lines, one call of write per line.
class LineExplainer : public TurnExplainer {
public:
    explicit LineExplainer(std::function<void(const std::string&)> write) : write_(std::move(write)) {}
    void TurnStarted(std::string_view line) override;
    void Stage(std::string_view what) override;
    void Matched(int lineNumber, std::string_view key, MatchRule rule) override;
    void Taken(int lineNumber, std::string_view key, bool deferred) override;

private:
    std::function<void(const std::string&)> write_;
};

}  // namespace tobrin
