// tobrin-cp1250-literals SOURCE OUTPUT: copies a UTF-8 C++ source with the text of its
// ordinary string and character literals (no prefix, or R) converted to code page 1250, as
// the engine keeps its text, and a #line directive first so that diagnostics name SOURCE.
// Comments, u8/u/U/L literals and everything else stay as written. This does in the build
// what GCC's -fexec-charset would do, for any compiler.

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Ends the conversion; main prints the text after the source's name and exits with 1.
struct Failure {
    std::string what;
};

class Converter {
public:
    Converter() : cd_(iconv_open("CP1250", "UTF-8")) {
        // iconv_open reports failure as -1 cast to its handle type, not as null.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Failure{"iconv_open UTF-8 -> CP1250"};
    }
    ~Converter() { iconv_close(cd_); }
    std::string Convert(std::string_view text, int line) {
        // As long as the input is always enough: the code page uses one byte a character and UTF-8
        // at least one. For "ż" two bytes go in and one comes out, so outLeft is 1 and the resize
        // trims it.
        std::string out(text.size(), '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        // Malformed UTF-8 fails here too, not only characters without a place in the code page.
        if (iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
            throw Failure{"line " + std::to_string(line) + ": a literal holds text that code page 1250 lacks"};
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// The cast matters: bytes of UTF-8 text can be negative as char, which isalnum does not accept.
bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// One pass over the source, with i as the read position. Each turn consumes a comment, an
// identifier or number, a literal, or a single other character. Comments are tried first, so that
// an apostrophe or quote inside one does not open a literal.
std::string Convert(const std::string& source) {
    Converter converter;
    std::string out;
    out.reserve(source.size());
    int line = 1;
    std::size_t i = 0;
    // Copies unchanged up to end and counts line breaks on the way. Code that moves i without it
    // has to keep line right itself, or the failure messages name the wrong line.
    auto copyUntil = [&](std::size_t end) {
        for (; i < end; ++i) {
            if (source[i] == '\n') ++line;
            out += source[i];
        }
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            // Stops before the line break, which the last step of the loop then copies and counts.
            const std::size_t end = source.find('\n', i);
            copyUntil(end == std::string::npos ? source.size() : end);
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const std::size_t end = source.find("*/", i + 2);
            copyUntil(end == std::string::npos ? source.size() : end + 2);
            continue;
        }
        if (IdentifierChar(c)) {
            // A whole identifier or number; a quote right after it may open a prefixed literal.
            const std::size_t start = i;
            // Numbers are told apart because of digit separators: in 1'000 the quote belongs to
            // the number and must not open a character literal.
            const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
            while (i < source.size() &&
                   (IdentifierChar(source[i]) ||
                    (number && source[i] == '\'' && i + 1 < source.size() && IdentifierChar(source[i + 1])) ||
                    (number && source[i] == '.'))) {
                if (source[i] == '\'') out += source[i++];  // a digit separator
                out += source[i++];
            }
            // A quote that follows directly is left in place, and the next turn reads it as an
            // ordinary literal.
            if (number || i >= source.size() || (source[i] != '"' && source[i] != '\'')) continue;
            const std::string_view prefix(source.data() + start, i - start);
            // For u8R"(x)" the prefix is u8R: raw is true and encoding is u8. For a plain R,
            // encoding is empty and the text is converted.
            const bool raw = !prefix.empty() && prefix.back() == 'R' && source[i] == '"';
            const std::string_view encoding = raw ? prefix.substr(0, prefix.size() - 1) : prefix;
            if (encoding == "u8" || encoding == "u" || encoding == "U" || encoding == "L") {
                // Not the engine's text: copied as written.
                if (raw) {
                    const std::size_t open = source.find('(', i);
                    // The closing mark repeats the delimiter: R"ab(text)ab" has "ab" between the
                    // quote and the parenthesis, so the search is for )ab and a quote.
                    const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
                    const std::size_t end = source.find(close, open);
                    copyUntil(end == std::string::npos ? source.size() : end + close.size());
                } else {
                    const char quote = source[i];
                    std::size_t end = i + 1;
                    while (end < source.size() && source[end] != quote) end += source[end] == '\\' ? 2 : 1;
                    // A backslash as the last character moves end past the source, hence the
                    // limit.
                    copyUntil(std::min(end + 1, source.size()));
                }
                continue;
            }
            if (raw) {
                const std::size_t open = source.find('(', i);
                if (open == std::string::npos) throw Failure{"line " + std::to_string(line) + ": raw string without ("};
                // Built from the delimiter as above, so that a quote or parenthesis inside the
                // body does not end the literal.
                const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = source.find(close, open);
                if (end == std::string::npos) throw Failure{"line " + std::to_string(line) + ": unclosed raw string"};
                copyUntil(open + 1);
                // Kept because line moves on over the body before Convert may fail; the message
                // names the line where the body begins.
                const int at = line;
                const std::string body = source.substr(open + 1, end - open - 1);
                for (char b : body) line += b == '\n';
                out += converter.Convert(body, at);
                // Skips the original body, already written in converted form. Only the closing
                // mark is left to copy.
                i = end;
                copyUntil(end + close.size());
                continue;
            }
            // Any other identifier before a quote: an ordinary literal follows.
            continue;
        }
        if (c == '"' || c == '\'') {
            out += source[i++];
            std::string body;
            // A line break ends the scan as well, so an unmatched quote cannot swallow the rest of
            // the source.
            while (i < source.size() && source[i] != c && source[i] != '\n') {
                // Takes the backslash and the next character as a pair, so that \" does not close
                // the literal. Escapes stay as spelled.
                if (source[i] == '\\' && i + 1 < source.size()) body += source[i++];
                body += source[i++];
            }
            out += converter.Convert(body, line);
            // The closing quote is missing when the scan ended at a line break or the end of the
            // source.
            if (i < source.size() && source[i] == c) out += source[i++];
            continue;
        }
        copyUntil(i + 1);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tobrin-cp1250-literals SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    try {
        const std::string converted = Convert(source.str());
        // Written beside the target and renamed when complete, so a failed write leaves no
        // half-written OUTPUT for the build to pick up.
        const std::string temporary = std::string(argv[2]) + ".part";
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(temporary, std::ios::binary);
            out << "#line 1 \"" << argv[1] << "\"\n" << converted;
            if (!out.flush()) throw Failure{std::string("cannot write ") + temporary};
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0) throw Failure{std::string("cannot write ") + argv[2]};
    } catch (const Failure& failure) {
        std::cerr << argv[1] << ": " << failure.what << '\n';
        return 1;
    }
    return 0;
}
