// The save at close and the next start's load, on tables as learning leaves them: dictionary
// lines and network keys of any bytes, successor lists of numbers that point into the
// network. What is written reads back as the tables in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "text/codepage.h"
#include "text/tobrin_error.h"

namespace {

// A line break inside an entry is written as a blank, so that the entry stays one line.
std::string AsWritten(std::string_view entry) {
    std::string written(entry);
    for (char& c : written)
        if (c == '\r' || c == '\n') c = ' ';
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tobrin;
    static const bool ready = (fuzz::WorkInFreshFolder(nullptr), true);
    (void)ready;

    // Records separated by 0xFF; the first byte of each says which table it belongs to.
    KnowledgeTables tables;
    StringList transcript;
    std::vector<std::string> successorBytes;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\xFF');
        const std::string_view record = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (record.empty()) continue;
        const std::string_view body = record.substr(1);
        switch (static_cast<unsigned char>(record[0]) % 3) {
            case 0:
                tables.dictList.Add(std::string(body));
                break;
            case 1: {
                // Key, then after a 0xFE the bytes that choose its successors.
                const std::size_t split = body.find('\xFE');
                tables.genKeys.Add(std::string(body.substr(0, split)));
                successorBytes.emplace_back(split == std::string_view::npos ? std::string_view()
                                                                            : body.substr(split + 1));
                break;
            }
            default:
                transcript.Add(std::string(body));
        }
    }
    const int entries = tables.genKeys.Count();
    for (const std::string& bytes : successorBytes) {
        std::string list;
        for (unsigned char b : bytes) list += std::to_string(b % entries + 1) + ";";
        tables.genAnswers.Add(list);
    }
    const StringList dictInMemory = tables.dictList;
    StringList keysInMemory = tables.genKeys;
    const StringList answersInMemory = tables.genAnswers;

    const auto failures = WriteFilesAtClose(tables, transcript, true);
    if (!failures.empty()) fuzz::Finding("a save failed: " + failures.front());

    // A file whose first bytes read as another encoding's mark is refused at start by design.
    const bool dictForeign = ForeignEncoding(dictInMemory.Text()) != nullptr;
    KnowledgeTables back;
    try {
        LoadDictFile(back);
        if (dictForeign) fuzz::Finding("a dictionary in a foreign encoding was read");
    } catch (const TobrinError& error) {
        if (!dictForeign) fuzz::Finding(std::string("the saved dictionary did not load: ") + error.what());
    }
    if (!dictForeign) {
        if (back.dictList.Count() != dictInMemory.Count()) fuzz::Finding("dictionary lines lost or added");
        for (int i = 0; i < dictInMemory.Count(); ++i)
            if (back.dictList.Get(i) != AsWritten(dictInMemory.Get(i))) fuzz::Finding("a dictionary line changed");
    }

    for (int i = 0; i < keysInMemory.Count(); ++i) {
        std::string key = AsWritten(keysInMemory.Get(i));
        keysInMemory.Put(i, key.empty() ? ", " : key);
    }
    StringList generateLines;
    for (int i = 0; i < keysInMemory.Count(); ++i)
        generateLines.Add(keysInMemory.Get(i) + "=" + answersInMemory.Get(i));
    const bool networkForeign = ForeignEncoding(generateLines.Text()) != nullptr;
    try {
        LoadGenerateFile(back);
        if (networkForeign) fuzz::Finding("a network in a foreign encoding was read");
    } catch (const TobrinError& error) {
        if (!networkForeign) fuzz::Finding(std::string("the saved network did not load: ") + error.what());
    }
    if (!networkForeign) {
        if (!(back.genKeys == keysInMemory)) fuzz::Finding("network keys changed");
        if (!(back.genAnswers == answersInMemory)) fuzz::Finding("successor lists changed");
        std::vector<int> openings;
        for (int i = 0; i < keysInMemory.Count(); ++i)
            if (keysInMemory.Get(i).find(' ') != std::string::npos) openings.push_back(i);
        if (back.multiWordGenIndex != openings) fuzz::Finding("opening pairs changed");
    }
    return 0;
}
