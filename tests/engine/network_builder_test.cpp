/*
 * Checks how a network of phrases is learned from sentences. CorpusSentences prepares the raw
 * corpus lines, LearnNetworkFromSentences turns them into keys with lists of successors, and
 * BuildGenerateLines writes these in the form of the stored file. Small corpora show the rules,
 * and the last test runs the whole path on the real data.
 */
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
    // Successors are key numbers counted from 1: "3;1;" leads from "Ala ma" to "kota" and "...",
    // and "4;" from "..." to "psa". multiWordGenIndex counts from 0, so the same "Ala ma" is 1
    // there. The lone "hej" adds no key.
    EXPECT_EQ(network.genAnswers, (StringList{"4;", "3;1;", "", ""}));
    EXPECT_EQ(network.multiWordGenIndex, std::vector<int>{1});
}

TEST(NetworkBuilder, TiedWordsAreOnePhraseThatWalksOnlyIntoItsOwnSentence) {
    // Without the ties, "z" would lead from either sentence into the other's ending.
    const StringList corpus{Cp1250ToUtf8("gadam chętnie z~Tobą."), Cp1250ToUtf8("gram dziś z~kotem."),
                            Cp1250ToUtf8("ąę~ó")};
    const StringList sentences = CorpusSentences(corpus);
    // Each "~" becomes the byte A0, the no-break space of Windows-1250, so a split at blanks
    // leaves the tied words together.
    EXPECT_EQ(sentences, (StringList{"gadam chętnie z\xA0Tobą.", "gram dziś z\xA0kotem.", "ąę\xA0ó"}));
    const KnowledgeTables network = LearnNetworkFromSentences(sentences);
    EXPECT_EQ(network.genKeys, (StringList{"...", "gadam chętnie", "z\xA0Tobą.", "gram dziś", "z\xA0kotem."}));
    EXPECT_EQ(network.genAnswers, (StringList{"", "3;", "", "5;", ""}));
}

// Fails when the corpus or the learning rules change without generate.ai being rebuilt.
TEST(NetworkBuilder, ShippedNetworkIsTheOneLearnedFromTheShippedCorpus) {
    StringList corpus;
    corpus.LoadFromFile(TOBRIN_DATA_DIR "/corpus/zdania.txt");
    KnowledgeTables network = LearnNetworkFromSentences(CorpusSentences(corpus));

    StringList shipped;
    shipped.LoadFromFile(TOBRIN_DATA_DIR "/generate.ai");
    EXPECT_EQ(BuildGenerateLines(network), shipped)
        << "rebuild with: build/app/tobrin-build-network data/corpus/zdania.txt data/generate.ai";
}

}  // namespace
}  // namespace tobrin
