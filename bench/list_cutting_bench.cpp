// Cutting long lists costs time linear in their length: a dictionary line's alternatives, a
// theme's questions, a network key's successors, and the checker's names, themes and
// successors, at 10^4 to 10^6 entries (fitted complexity).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/dialogue.h"
#include "engine/theme_following.h"
#include "knowledge/knowledge_check.h"
#include "support/test_host.h"
#include "text/answer_choice.h"
#include "text/sentence_generator.h"

namespace tobrin {
namespace {

// Draws the largest value every time, so that every cut walks to the end of its list.
class HighestRandom : public RandomSource {
public:
    int Rand() override { return 32767; }
    // The highest index of a range of n, so Random(5) gives 4; an empty or negative range gives 0
    // instead of a negative index.
    int Random(int n) override { return n > 0 ? n - 1 : 0; }
    void Reseed() override {}
};

// Puts the separator after the last entry too: Numbered("a", 3, ";") gives "a0;a1;a2;". The
// callers' lists therefore end in a separator, not in an entry.
std::string Numbered(const char* stem, int count, const char* separator) {
    std::string text;
    for (int i = 0; i < count; ++i) text += stem + std::to_string(i) + separator;
    return text;
}

// Runs 10^4, 10^5 and 10^6 entries. RangeMultiplier has to come before Range, which builds the
// sizes with the multiplier set at that moment. The linear fit takes its n from SetComplexityN, so
// a benchmark that applies this must call it after its loop.
void Linear(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void BM_TakeLastAlternative(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string answers = Numbered("odpowiedz", n, ";");
    for (auto _ : state) {
        // Counting stays inside the timed loop, so the measured time covers both the count and the
        // cut that relies on it.
        const int count = CountAlternatives(answers, ';');
        benchmark::DoNotOptimize(TakeAlternative(answers, count + 1, ""));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TakeLastAlternative)->Apply(Linear);

void BM_ChooseByMood(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string answers = Numbered("Ty ", n, ";");
    KnowledgeTables tables;
    HighestRandom random;
    ConversationState s{tables, random};
    s.mood = 50;
    for (auto _ : state) benchmark::DoNotOptimize(ChooseByMood(answers, s));
    state.SetComplexityN(n);
}
BENCHMARK(BM_ChooseByMood)->Apply(Linear);

void BM_ThemeWithManyQuestions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    KnowledgeTables tables;
    tables.themeList.Add("zwierzeta:kot pies =" + Numbered("pytanie", n, "?;"));
    HighestRandom random;
    ConversationState s{tables, random};
    test::TestHost host;
    Dialogue d{s, host.host};
    for (auto _ : state) {
        // Starts each iteration with an empty work list, so that no questions carry over from the
        // iteration before and the work stays that of n questions.
        s.themeWork.Clear();
        ScanThemes(d, "mam kota");
        benchmark::DoNotOptimize(s.themeWork.Count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ThemeWithManyQuestions)->Apply(Linear);

void BM_WalkPastManySuccessors(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    KnowledgeTables tables;
    tables.genKeys = {"x", "kot", "pies"};
    // Entry 3 ("pies") after n entries 2 ("kot"): the walk takes the last, then ends.
    std::string successors;
    for (int i = 0; i < n; ++i) successors += "2;";
    // Runs parallel to genKeys, with entries numbered from 1: "x" holds the long list, "kot" and
    // "pies" have no successors. For n = 3 the list is "2;2;2;3;".
    tables.genAnswers = {"", successors + "3;", ""};
    HighestRandom random;
    ConversationState s{tables, random};
    s.thoughtsOn = true;
    for (auto _ : state) benchmark::DoNotOptimize(GenerateSentence(1, s));
    state.SetComplexityN(n);
}
BENCHMARK(BM_WalkPastManySuccessors)->Apply(Linear);

void BM_CheckManyNames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StringList names;
    for (int i = 0; i < n; ++i) {
        // Distinct names of letters only, none inside another.
        std::string name = "q";
        // Appends i in base 20, lowest digit first, as letters a to t, padded with 'a' to at least
        // four digits. With the closing z, 25 becomes "qfbaaz". Since q and z are never digits,
        // they occur only at the ends, which keeps one name from lying inside another.
        for (int v = i; v > 0 || name.size() < 5; v /= 20) name += static_cast<char>('a' + v % 20);
        names.Add(name + "z");
    }
    for (auto _ : state) benchmark::DoNotOptimize(CheckNames(names).size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_CheckManyNames)->Apply(Linear);

void BM_CheckThemeWithManyQuestions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const StringList themes{"zwierzeta:kot pies =" + Numbered("pytanie", n, "?;")};
    for (auto _ : state) benchmark::DoNotOptimize(CheckThemes(themes).size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_CheckThemeWithManyQuestions)->Apply(Linear);

void BM_CheckManySuccessors(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string successors;
    for (int i = 0; i < n; ++i) successors += "2;";
    // Each successor names entry 2, the "kota" line, so the list is long while the network itself
    // stays at two lines.
    const StringList network{"ala ma=" + successors, "kota="};
    for (auto _ : state) benchmark::DoNotOptimize(CheckNetwork(network).size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_CheckManySuccessors)->Apply(Linear);

}  // namespace
}  // namespace tobrin

BENCHMARK_MAIN();
