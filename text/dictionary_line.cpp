#include "text/dictionary_line.h"

#include "text/cp_string.h"

namespace tobrin {

std::string LineKey(std::string_view line) {
    const int p = FindPos("=", line);
    return p <= 1 ? std::string() : LeftPart(line, p - 1);
}

std::string LineAnswers(std::string_view line) {
    const int p = FindPos("=", line);
    return p == 0 ? std::string() : TextAfter(line, p);
}

}  // namespace tobrin
