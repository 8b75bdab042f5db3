#include "engine/network_builder.h"

#include <gtest/gtest.h>

#include "knowledge/knowledge_files.h"
#include "support/temp_dir.h"
#include "text/codepage.h"

namespace tobrin {
namespace {

TEST(NetworkBuilder, LearnsPhrasesAndSuccessionsAsConversationsDo) {
    const KnowledgeTables network = LearnNetworkFromSentences(StringList{"Ala ma kota", "", "ala ma  psa", "hej"});
    // "Ala ma" and "ala ma" are one phrase; the double blank gives the empty word "...".
    EXPECT_EQ(network.genKeys, (StringList{"...", "Ala ma", "kota", "psa"}));
    EXPECT_EQ(network.genAnswers, (StringList{"4;", "3;1;", "", ""}));
    EXPECT_EQ(network.multiWordGenIndex, std::vector<int>{1});
}

TEST(NetworkBuilder, ShippedNetworkIsTheOneLearnedFromTheShippedCorpus) {
    StringList corpus;
    corpus.LoadFromFile(TOBRIN_DATA_DIR "/corpus/zdania.txt");
    StringList sentences;
    for (const auto& line : corpus) sentences.Add(Utf8ToCp1250(line));
    KnowledgeTables network = LearnNetworkFromSentences(sentences);

    StringList shipped;
    shipped.LoadFromFile(TOBRIN_DATA_DIR "/generate.ai");
    EXPECT_EQ(BuildGenerateLines(network), shipped)
        << "rebuild with: build/app/tobrin-build-network data/corpus/zdania.txt data/generate.ai";
}

}  // namespace
}  // namespace tobrin
