// One turn of the reply pipeline, and the start-up load, on generated knowledge files of
// 1,000, 10,000 and 100,000 dictionary lines (mixed key rules, a few hundred questions of
// the bot, a word network of the same size).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/quiet_bot.h"
#include "engine/dialogue.h"
#include "engine/reply_pipeline.h"
#include "engine/startup_shutdown.h"
#include "text/codepage.h"
#include "text/random_source.h"
#include "text/string_list.h"

namespace tobrin {
namespace {

const std::vector<std::string> kWords = {
    "kot",      "pies",    "dom",     "szkola", "praca",  "muzyka", "film",    "ksiazka", "rower",    "morze",
    "gory",     "lato",    "zima",    "deszcz", "slonce", "kawa",   "herbata", "obiad",   "kolega",   "mama",
    "tata",     "brat",    "siostra", "miasto", "wies",   "auto",   "pociag",  "gitara",  "piosenka", "gra",
    "komputer", "telefon", "wakacje", "sport",  "pilka",  "bieg",   "ogrod",   "kwiat",   "drzewo",   "rzeka",
};

std::string Word(std::mt19937& g) {
    return kWords[g() % kWords.size()] + std::to_string(g() % 50);
}
std::string Plain(std::mt19937& g) {
    return kWords[g() % kWords.size()];
}

std::string Answers(std::mt19937& g) {
    static const std::vector<std::string> forms = {"Fajnie, {im_u}.", "A co z #?",       "@ to ciekawe",
                                                   "Naprawde?",       "Ja jestem {im}.", "Opowiedz mi o tym wiecej :)"};
    std::string answers;
    const int count = 1 + static_cast<int>(g() % 3);
    for (int i = 0; i < count; ++i) answers += forms[g() % forms.size()] + ";";
    return answers;
}

// A key of the rule kind, cycling through every rule of the matcher.
std::string Key(int kind, std::mt19937& g) {
    switch (kind % 8) {
        case 0:
            return Plain(g) + " " + Plain(g);  // phrase
        case 1:
            return "$" + Word(g);  // deferred, anywhere
        case 2:
            return "jak " + Word(g);  // "jak": the input begins with it
        case 3:
            return "X" + Plain(g).substr(0, 3);  // anywhere
        case 4:
            return "^" + Plain(g).substr(1, 3);  // word ending
        case 5:
            return Plain(g).substr(0, 3);  // whole word
        case 6:
            return Plain(g).substr(0, 4);  // word start
        default:
            return Word(g);  // tolerant long word
    }
}

struct Files {
    std::filesystem::path dir;
    std::vector<std::string> inputs;
};

// Writes dict.ai with about lines lines, generate.ai of the same size, themes.ai, imiona.ai.
Files WriteKnowledge(int lines) {
    std::mt19937 g(static_cast<unsigned>(lines));
    Files files;
    files.dir = std::filesystem::temp_directory_path() / ("tobrin-bench-" + std::to_string(lines));
    std::filesystem::create_directories(files.dir);

    StringList dict;
    dict.Add("kim jestes=Jestem {im}.;");
    dict.Add("//Baza glowna");
    const int questions = 300;
    const int curses = 20;
    const int main = lines - questions - curses - 8;
    for (int i = 0; i < main; ++i) dict.Add(Key(i, g) + "=" + Answers(g));
    dict.Add("//Przeklenstwa");
    for (int i = 0; i < curses; ++i) dict.Add("kurw" + std::to_string(i) + "=Nie przeklinaj.;");
    dict.Add("//Pytania komputera");
    for (int i = 0; i < questions; ++i) dict.Add("czy lubisz " + Word(g) + "?=Tak.;Nie.;");
    dict.Add("//Dodatkowo wyuczone");
    dict.Add("//Na koniec ogólne");
    dict.SaveToFile((files.dir / "dict.ai").string());

    StringList network;
    for (int i = 0; i < lines; ++i) {
        std::string successors;
        for (int s = static_cast<int>(g() % 4); s > 0; --s) successors += std::to_string(1 + g() % lines) + ";";
        network.Add((i % 3 == 0 ? Plain(g) + " " + Plain(g) : Word(g)) + "=" + successors);
    }
    network.SaveToFile((files.dir / "generate.ai").string());

    StringList themes;
    for (int i = 0; i < 30; ++i)
        themes.Add("temat" + std::to_string(i) + ":" + Word(g) + " " + Word(g) + " =" + "co myslisz o " + Word(g) +
                   "?;a " + Word(g) + "?;");
    themes.SaveToFile((files.dir / "themes.ai").string());
    StringList({"anna", "ania", "piotr", "wuxa"}).SaveToFile((files.dir / "imiona.ai").string());

    for (int i = 0; i < 64; ++i) {
        std::ostringstream line;
        switch (i % 4) {
            case 0:
                line << "lubie " << Plain(g) << " i " << Word(g);
                break;
            case 1:
                line << "jak " << Word(g) << " " << Plain(g) << "?";
                break;
            case 2:
                line << "mam " << Plain(g) << " " << Plain(g) << " a ty";
                break;
            default:
                line << Word(g) << " " << Plain(g) << " " << Word(g) << " " << Plain(g);
                break;
        }
        files.inputs.push_back(line.str());
    }
    return files;
}

// The shipped knowledge files, copied so that the bot's log goes elsewhere, with everyday
// lines of a conversation (the corpus of the word network).
Files ShippedKnowledge() {
    Files files;
    files.dir = std::filesystem::temp_directory_path() / "tobrin-bench-shipped";
    std::filesystem::create_directories(files.dir);
    for (const char* name : {"dict.ai", "generate.ai", "themes.ai", "imiona.ai"}) {
        std::filesystem::copy_file(std::filesystem::path(TOBRIN_DATA_DIR) / name, files.dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    StringList corpus;
    corpus.LoadFromFile(TOBRIN_DATA_DIR "/corpus/zdania.txt");
    for (int i = 0; i < corpus.Count(); i += 16) files.inputs.push_back(Utf8ToCp1250(corpus.Get(i)));
    return files;
}

// Argument 0 stands for the shipped files; others for generated ones of that many lines.
const Files& KnowledgeOf(int lines) {
    static std::vector<std::pair<int, Files>> made;
    for (const auto& [size, files] : made) {
        if (size == lines) return files;
    }
    made.emplace_back(lines, lines == 0 ? ShippedKnowledge() : WriteKnowledge(lines));
    return made.back().second;
}

// A quiet bot started up on the files, searching through its indexes.
std::unique_ptr<bench::QuietBot> MakeBot(const Files& files) {
    return std::make_unique<bench::QuietBot>(files.dir, false);
}

void BM_RespondTurn(benchmark::State& run) {
    const Files& files = KnowledgeOf(static_cast<int>(run.range(0)));
    auto bot = MakeBot(files);
    std::size_t next = 0;
    int turns = 0;
    for (auto _ : run) {
        // Learning grows the tables a little every turn; start afresh now and then.
        if (++turns % 256 == 0) {
            run.PauseTiming();
            bot = MakeBot(files);
            run.ResumeTiming();
        }
        const std::string& line = files.inputs[next++ % files.inputs.size()];
        bot->input.text = line;
        SendLine(*bot->dialogue);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["dict_lines"] = static_cast<double>(bot->tables.dictList.Count());
}

void BM_StartupLoad(benchmark::State& run) {
    const Files& files = KnowledgeOf(static_cast<int>(run.range(0)));
    bench::QuietBot bot(files.dir, false);
    for (auto _ : run) {
        RunStartup(*bot.dialogue);
        benchmark::DoNotOptimize(bot.tables.dictList.Count());
    }
    run.counters["questions"] = static_cast<double>(bot.tables.questionList.Count());
    run.counters["gen_keys"] = static_cast<double>(bot.tables.genKeys.Count());
}

// One turn on a line of range(0) bytes of short words, on the shipped files: the cost must
// grow linearly with the line (the reported complexity).
void BM_LongLine(benchmark::State& run) {
    const Files& files = KnowledgeOf(0);
    std::string line;
    for (int i = 0; line.size() < static_cast<std::size_t>(run.range(0)); ++i)
        line += "slowo" + std::to_string(i % 5000) + " ";
    std::unique_ptr<bench::QuietBot> bot;
    for (auto _ : run) {
        run.PauseTiming();
        bot.reset();  // freeing the tables is not part of the turn
        bot = MakeBot(files);
        bot->input.text = line;
        run.ResumeTiming();
        SendLine(*bot->dialogue);
    }
    run.SetComplexityN(run.range(0));
}

BENCHMARK(BM_LongLine)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RespondTurn)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupLoad)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tobrin

BENCHMARK_MAIN();
