#pragma once

// A conversation on the fixture knowledge files of tests/data/engine, run in a fresh
// directory with a test host. Draws come from a ScriptedRandom: a test queues the draws a
// turn makes, in order; past the queue they come from a fixed seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue.h"
#include "engine/reply_pipeline.h"
#include "engine/startup_shutdown.h"
#include "support/scripted_random.h"
#include "support/temp_dir.h"
#include "support/test_knowledge.h"
#include "support/test_host.h"

namespace tobrin::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        test::CopyTestKnowledge(dir.Path());
        state.tables = &tables;
        state.random = &random;
        dialogue = std::make_unique<Dialogue>(state, host.host);
    }

    /// Runs the start-up; the draws it makes are none.
    void Start() { RunStartup(*dialogue); }

    /// Sends line as typed into the input box; returns the transcript lines it added.
    std::vector<std::string> Type(const std::string& line) {
        const int before = host.transcript.lines.Count();
        host.input.text = line;
        SendLine(*dialogue);
        return Since(before);
    }

    /// Sends line with the draws of its turn queued, and checks that all were used.
    std::vector<std::string> Type(const std::string& line, std::initializer_list<int> draws) {
        EXPECT_TRUE(random.Exhausted()) << "draws left over before \"" << line << "\"";
        random.Queue(draws);
        auto lines = Type(line);
        EXPECT_TRUE(random.Exhausted()) << "not every draw was used by \"" << line << "\"";
        return lines;
    }

    std::vector<std::string> Since(int from) const {
        const auto& all = host.transcript.lines.Lines();
        return {all.begin() + from, all.end()};
    }

    /// Returns whether the dictionary holds exactly this line.
    bool DictHas(const std::string& line) const { return DictPos(line) != -1; }

    /// Returns the position of a dictionary line, or -1.
    int DictPos(const std::string& line) const {
        const auto& lines = tables.dictList.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) return static_cast<int>(i);
        }
        return -1;
    }

    /// Returns the character calls since the last call of this function.
    std::vector<std::string> NewCalls() {
        const auto& calls = host.character.Calls();
        std::vector<std::string> fresh(calls.begin() + static_cast<long>(seenCalls_), calls.end());
        seenCalls_ = calls.size();
        return fresh;
    }

    TempDir dir;
    ScriptedRandom random;
    KnowledgeTables tables;
    ConversationState state;
    TestHost host;
    std::unique_ptr<Dialogue> dialogue;

private:
    std::size_t seenCalls_ = 0;
};

}  // namespace tobrin::test
