// tobrin-console run as a program: piped input, its standard output and exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/console_run.h"
#include "support/temp_dir.h"
#include "text/codepage.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// This file's literals are code page 1250; the console speaks UTF-8.
std::string U8(const std::string& cp1250) {
    return Cp1250ToUtf8(cp1250);
}

using test::ConsoleRun;
using test::kConsole;

// GoogleTest builds a new fixture object for each test, so each one gets its own copy of the
// knowledge files in work/ and may delete, replace or teach them without touching another test.
// The input and error files lie beside work/, outside the folder the console runs on.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        std::filesystem::create_directory(dir.Path() / "work");
        test::CopyTestKnowledge(dir.Path() / "work");
    }

    /// Runs the console on work/ with input (UTF-8) on its standard input.
    ConsoleRun Console(const std::string& input, const std::string& options = "") {
        dir.Write("in.txt", input);
        return test::RunConsole(dir, options);
    }

    /// Starts the console on work/ with pipes, for tests that talk to it while it runs.
    std::unique_ptr<test::ChildProcess> Start(std::vector<std::string> options = {}) {
        // The caller's options follow the fixed ones. Standard error goes to a file and not to a
        // pipe, so a test can read it after the process has ended without having to drain it
        // meanwhile.
        std::vector<std::string> argv{kConsole, "-C", "work", "--seed", "7", "--no-pauses"};
        argv.insert(argv.end(), options.begin(), options.end());
        return std::make_unique<test::ChildProcess>(argv, (dir.Path() / "started-err.txt").string());
    }

    // Opened in binary so that CR LF pairs and code page 1250 bytes come back unchanged. A file
    // that does not exist reads as an empty string.
    std::string Work(const std::string& name) const {
        std::ifstream file(dir.Path() / "work" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    test::TempDir dir;
};

TEST_F(ConsoleTest, PrintsTheTranscriptInUtf8AndWritesTheLog) {
    const ConsoleRun run = Console("czesc\njak sie masz?\n", "--no-more-thoughts");
    EXPECT_EQ(run.status, 0) << run.err;
    // An exchange is the echoed line, the answer and an empty line. Only the first answer is
    // pinned word for word; the second may be any text.
    EXPECT_THAT(run.out, StartsWith("Ty: czesc\nTobrin: Czesc!\n\nTy: jak sie masz?\nTobrin: "));
    EXPECT_THAT(run.out, Not(HasSubstr("\r")));
    // The log holds the same lines, in code page 1250 with CR LF.
    std::string log = Work("rozmowa.log");
    std::string expected = run.out;
    std::string crlf;
    // Rebuilds the log from the output by putting "\r" before each "\n": "Ty: czesc\n" becomes
    // "Ty: czesc\r\n". This relies on the output holding no "\r" of its own, which the check above
    // establishes.
    for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Cp1250ToUtf8(log), crlf);
    EXPECT_EQ(run.err, "");
}

TEST_F(ConsoleTest, PolishLettersArriveAndLeaveInUtf8) {
    const ConsoleRun run = Console(U8("co to jest żółw\n"), "--agent-trace");
    EXPECT_THAT(run.out, HasSubstr(U8("Ty: co to jest żółw\n")));
    // The agent trace goes to standard error, one call a line.
    EXPECT_THAT(run.err, HasSubstr("Connect\nLoad tobrin tobrin.acs\n"));
    EXPECT_THAT(run.err, HasSubstr("Speak  Nie wiem, co to jest?\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Speak")));
}

TEST_F(ConsoleTest, EndLineStopsReadingAndLearningIsWrittenOnlyWithLearn) {
    const std::string dictBefore = Work("dict.ai");
    // "/koniec" ends the reading, so the "czesc" after it is never echoed. This run has no
    // --learn, so dict.ai must stay byte for byte as it was.
    ConsoleRun run = Console("gdzie mieszkasz?\n/koniec\nczesc\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, Not(HasSubstr("Ty: czesc")));
    EXPECT_EQ(Work("dict.ai"), dictBefore);

    run = Console("gdzie mieszkasz?\n", "--learn");
    EXPECT_EQ(run.status, 0);
    // The question lands straight under the marker line. Nothing follows its "=" because input
    // ended before another line could serve as its answer.
    EXPECT_THAT(Work("dict.ai"), HasSubstr("//Dodatkowo wyuczone\r\ngdzie mieszkasz?=\r\n"));
    EXPECT_THAT(Work("generate.ai"), HasSubstr("gdzie mieszkasz?="));
}

TEST_F(ConsoleTest, SecondProgramInTheFolderSavesNothingAndTheFirstSavesWhole) {
    const std::string dictBefore = Work("dict.ai");
    auto first = Start({"--learn"});
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(first->Write("gdzie mieszkasz?\n"));
    std::string line;
    ASSERT_TRUE(first->ReadLine(line));  // the first has started: the folder is locked
    EXPECT_EQ(line, "Ty: gdzie mieszkasz?");

    const ConsoleRun second = Console("czy lubisz koty?\n", "--learn");
    EXPECT_EQ(second.status, 0);
    EXPECT_THAT(second.err, HasSubstr(U8("używany przez inny program Tobrin (proces " + std::to_string(first->Pid()))));
    EXPECT_THAT(second.out, HasSubstr("Ty: czy lubisz koty?"));  // it still talks
    EXPECT_EQ(Work("dict.ai"), dictBefore);
    // No log may exist yet: the second program must not write one, and the first, still waiting
    // for input, has not saved its own.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "work" / "rozmowa.log"));

    // The end of its input is what lets the first program save and leave. The remaining output is
    // read before the wait, so the child cannot hang on a full pipe.
    first->CloseInput();
    const std::string rest = first->ReadRest();
    const int status = first->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string expected = dictBefore;
    const std::string marker = "//Dodatkowo wyuczone\r\n";
    // The expected file is the old one with a single line put in right after the marker: find
    // gives the marker's start, and adding its size steps over its CR LF. Comparing whole files
    // shows that nothing else changed and that the second program's question left no trace. The
    // test knowledge must therefore contain the marker.
    expected.insert(expected.find(marker) + marker.size(), "gdzie mieszkasz?=\r\n");
    EXPECT_EQ(Work("dict.ai"), expected);
    EXPECT_THAT(Work("rozmowa.log"), Not(HasSubstr("koty")));
    EXPECT_THAT(Work("generate.ai"), Not(HasSubstr("koty")));
}

// Each signal ends the run the way the end of input does: what was said and learned is saved.
// Standard input stays open, so only the signal can have ended it.
TEST_F(ConsoleTest, EachEndingSignalSavesTheLogAndTheLearningThenExitsWithItsStatus) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // The log of the round before is removed, so the match below can only come from what this
        // round wrote.
        std::filesystem::remove(dir.Path() / "work" / "rozmowa.log");
        auto console = Start({"--learn"});
        ASSERT_TRUE(console->Write("gdzie mieszkasz?\n"));
        std::string line;
        ASSERT_TRUE(console->ReadLine(line));
        // Sent only after the echo has arrived, so the signal meets a console that has finished
        // starting and has already taken the line.
        console->Signal(signal);
        const std::string rest = console->ReadRest();
        const int status = console->Wait();
        ASSERT_TRUE(WIFEXITED(status)) << signal << " killed the console";
        // SIGHUP is 1, SIGINT 2 and SIGTERM 15, so the statuses are 129, 130 and 143. They are
        // exit codes the console returns itself; death by the signal would already have failed the
        // WIFEXITED check.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_THAT(Work("rozmowa.log"), StartsWith("Ty: gdzie mieszkasz?\r\nTobrin: ")) << signal;
        EXPECT_THAT(Work("dict.ai"), HasSubstr("//Dodatkowo wyuczone\r\ngdzie mieszkasz?=\r\n")) << signal;
        EXPECT_THAT(Work("generate.ai"), HasSubstr("gdzie mieszkasz?=")) << signal;
        EXPECT_EQ(dir.Read("started-err.txt"), "") << signal;
    }
}

// Counts line breaks, so a last line without one would not be counted. The tests compare the
// result with 1 to show that the error message came once and not for each failed write.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(ConsoleTest, ClosedOutputEndsReadingSavesAndSaysSoOnce) {
    auto console = Start({"--learn"});
    ASSERT_TRUE(console->Write("gdzie mieszkasz?\n"));
    std::string line;
    ASSERT_TRUE(console->ReadLine(line));
    // From here on a write by the console meets a pipe without a reader. That raises SIGPIPE,
    // which kills a process that does not ignore or handle it; the WIFEXITED check below tells
    // such a death from an orderly exit.
    console->CloseOutput();
    console->Write("czesc\n");  // fails once the console has gone; it may have
    const int status = console->Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = dir.Read("started-err.txt");
    EXPECT_EQ(LineCount(err), 1u) << err;
    EXPECT_THAT(err, HasSubstr(U8("standardowe wyjście")));
    EXPECT_THAT(Work("rozmowa.log"), StartsWith("Ty: gdzie mieszkasz?\r\nTobrin: "));
    // The second line may have been read (and taken as the answer) before a write failed.
    EXPECT_THAT(Work("dict.ai"), HasSubstr("//Dodatkowo wyuczone\r\n"));
    EXPECT_THAT(Work("dict.ai"), HasSubstr("\r\ngdzie mieszkasz?="));
}

TEST_F(ConsoleTest, FullDiskOnOutputEndsReadingSavesAndSaysSoOnce) {
    dir.Write("in.txt", "czesc\njak sie masz?\n");
    // Each write to /dev/full fails with ENOSPC, whose message is the "No space left on device"
    // looked for below. The paths are relative, so the command counts on the temporary folder
    // being the current directory.
    const std::string command = "'" + kConsole + "' -C work --seed 7 --no-pauses < in.txt > /dev/full 2> err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = dir.Read("err.txt");
    EXPECT_EQ(LineCount(err), 1u) << err;
    EXPECT_THAT(err, HasSubstr("No space left on device"));
    // The first write failed: reading stopped after the first line, which the log keeps.
    EXPECT_THAT(Work("rozmowa.log"), StartsWith("Ty: czesc\r\n"));
    EXPECT_THAT(Work("rozmowa.log"), Not(HasSubstr("jak sie masz")));
}

// An "=" in a learned question must not cut its key: the key reads back whole, is found
// again, and the file stays one the checker passes.
TEST_F(ConsoleTest, QuestionHoldingEqualsIsLearnedOnceAndReadBackInTheNextRun) {
    // The first run stores "czy kot pies?=nie wiem;": the "=" of the question turns into a blank
    // and the next line becomes the answer. The second run finds that key from the same question,
    // says "nie wiem" and adds "tak" to the line.
    ConsoleRun run = Console("czy kot=pies?\nnie wiem\n", "--learn");
    EXPECT_EQ(run.status, 0) << run.err;
    run = Console("czy kot=pies?\ntak\n", "--learn");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Ty: czy kot=pies?\nTobrin: nie wiem\n"));
    const std::string dict = Work("dict.ai");
    EXPECT_THAT(dict, HasSubstr("\r\nczy kot pies?=nie wiem;tak;\r\n"));
    // The first and the last occurrence are the same one, so the second run extended the stored
    // line and did not add another.
    EXPECT_EQ(dict.find("czy kot"), dict.rfind("czy kot")) << dict;
    const int check =
        std::system(("'" + std::string(TOBRIN_BINARY_DIR) + "/app/tobrin-check' work > check.txt").c_str());
    EXPECT_EQ(check, 0) << dir.Read("check.txt");
}

TEST_F(ConsoleTest, OptionsChangeTheSettings) {
    // Only the letter folding shows in the output, where "źle" comes back as "zle". For the other
    // options the test shows that they are accepted together.
    const ConsoleRun run = Console(U8("źle\n"), "--plain-letters --rotate --learn-length 3 --no-thoughts");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("Ty: zle\n"));  // folded in the transcript
}

TEST_F(ConsoleTest, ExplainWritesWhyToStandardErrorOnly) {
    const ConsoleRun plain = Console("jak sie masz?\n");
    const ConsoleRun run = Console("jak sie masz?\n", "--explain");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, plain.out);
    // The position is part of the match: a line added or removed above this key in the test
    // dictionary shifts the 5.
    EXPECT_THAT(run.err, HasSubstr(U8("pasuje dict.ai:5 klucz \"jak sie masz\" (fraza)")));
    EXPECT_THAT(run.err, HasSubstr(U8("etap: pytanie: odpowiedź ze słownika")));
}

TEST_F(ConsoleTest, MissingKnowledgeFileEndsWithStatusTwo) {
    std::filesystem::remove(dir.Path() / "work" / "themes.ai");
    const ConsoleRun run = Console("czesc\n");
    // A start that cannot load its knowledge ends with 2, while a refused option or a failed write
    // to standard output gives 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("themes.ai"));
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "work" / "tobrin.lock"));  // a failed start leaves nothing
}

TEST_F(ConsoleTest, BadKnowledgeFileIsRefusedAtStartWithItsNameAndReason) {
    struct Case {
        const char* file;
        void (*plant)(const std::filesystem::path& path);
        const char* reason;
    };
    // Each case names the knowledge file to replace, the function that puts something unusable in
    // its place, and a piece of the expected message. In the two-line generate.ai the successor 2
    // on the first line is accepted, being the last line, while 3 points past it. The FIFO has no
    // writer, so an ordinary open for reading would block for ever. The last text is given its
    // length, 6, because it holds NUL bytes.
    const Case cases[] = {
        {"dict.ai", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "katalog"},
        {"themes.ai", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); }, "kolejka FIFO"},
        {"generate.ai", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); },
         "urządzenie"},
        {"generate.ai", [](const std::filesystem::path& p) { std::ofstream(p) << "ala ma=2;\r\nkota=0x2;\r\n"; },
         "generate.ai:2: następnik \"0x2\" nie jest liczbą"},
        {"generate.ai", [](const std::filesystem::path& p) { std::ofstream(p) << "ala ma=2;\r\nkota=3;\r\n"; },
         "generate.ai:2: następnik 3 wskazuje poza plik"},
        {"dict.ai", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string("\xFF\xFEk\0=\0", 6); },
         "UTF-16"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = dir.Path() / "work" / c.file;
        const std::filesystem::path saved = dir.Path() / "saved";
        // The good file is moved aside and put back at the end of the round, so each case meets a
        // folder with exactly one bad file.
        std::filesystem::rename(path, saved);
        c.plant(path);
        const ConsoleRun run = Console("czesc\n", "--learn");
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_THAT(run.err, HasSubstr(c.file)) << c.reason;
        EXPECT_THAT(run.err, HasSubstr(U8(c.reason)));
        EXPECT_EQ(run.out, "");
        // remove_all also copes with the planted directory, and for the symbolic link it removes
        // the link, not its target.
        std::filesystem::remove_all(path);
        std::filesystem::rename(saved, path);
    }
}

TEST_F(ConsoleTest, MissingDirectoryEndsWithStatusTwo) {
    std::filesystem::remove_all(dir.Path() / "work");
    EXPECT_EQ(Console("czesc\n").status, 2);
}

TEST_F(ConsoleTest, WrongOptionIsRefusedAndHelpNamesTheCaptions) {
    EXPECT_EQ(Console("", "--learn-length 21").status, 1);
    EXPECT_EQ(Console("", "--bogus").status, 1);
    const ConsoleRun help = Console("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr(U8("\"Ucz się z programu\"")));
    EXPECT_THAT(help.out, HasSubstr(U8("\"Dłuższe odpowiedzi\"")));
}

TEST_F(ConsoleTest, ErrorInALineIsReportedAndTheConversationGoesOn) {
    // The names file goes missing while the bot waits for the name.
    std::filesystem::remove(dir.Path() / "work" / "imiona.ai");
    // Unlike themes.ai, this file is not missed at start: the error comes up in the middle of the
    // talk, and the lines after it are still answered. The status stays 0.
    const ConsoleRun run = Console("zielony stol\ncokolwiek\nania\nopowiesc\n", "--no-more-thoughts");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("imiona.ai"));
    EXPECT_THAT(run.out, HasSubstr("Ty: opowiesc\n"));
}

TEST_F(ConsoleTest, OddBytesAndAFinalLineWithoutBreakAreAnswered) {
    std::string input("\x01\x02\r\n", 4);
    // Built by count, because appending a literal that begins with a NUL would add nothing.
    input += std::string(1, '\0') + "\n";
    input += std::string(100000, 'x') + "\n";
    input += "opowiesc";
    const ConsoleRun run = Console(input);
    EXPECT_EQ(run.status, 0) << run.err;
    // Four lines, each echoed and answered (the last one by the name question).
    std::size_t echoes = 0;
    for (std::size_t at = run.out.find("Ty: "); at != std::string::npos; at = run.out.find("Ty: ", at + 1)) ++echoes;
    EXPECT_EQ(echoes, 4u);
    EXPECT_NE(run.out.find("Ty: opowiesc\nTobrin: "), std::string::npos);
    // The last input line had no break, yet its answer is closed by a line break and an empty line
    // like the others.
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\n\n");
}

}  // namespace
}  // namespace tobrin
