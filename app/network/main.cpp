// tobrin-build-network CORPUS OUT: learns the word network from CORPUS (UTF-8, one sentence a
// line, "~" ties two words into one phrase) as conversations would teach it, and writes it to OUT as a generate.ai file. Literals
// here stay UTF-8: they go to the terminal.

#include <iostream>
#include <string>

#include "engine/network_builder.h"
#include "knowledge/knowledge_files.h"
#include "text/codepage.h"
#include "text/tobrin_error.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "użycie: tobrin-build-network KORPUS.txt WYJŚCIE/generate.ai\n";
        return 2;
    }
    try {
        tobrin::StringList utf8;
        utf8.LoadFromFile(argv[1]);
        const tobrin::StringList sentences = tobrin::CorpusSentences(utf8);
        tobrin::KnowledgeTables network = tobrin::LearnNetworkFromSentences(sentences);
        tobrin::BuildGenerateLines(network).SaveToFile(argv[2]);
        std::cout << sentences.Count() << " zdań, " << network.genKeys.Count() << " fraz, "
                  << network.multiWordGenIndex.size() << " początków\n";
    } catch (const tobrin::TobrinError& error) {
        std::cerr << "tobrin-build-network: " << tobrin::Cp1250ToUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}
