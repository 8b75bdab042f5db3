/*
 * Turns the text of a character file into a CharacterModel. Each line is split into words and the
 * first word picks the statement; a part or animation statement sets the target that the shapes or
 * keys after it are added to. An included file is read in place with the same parser state, so a
 * name has to be defined above its first use, counting included lines, and that target carries
 * over from one file to the next. The first fault throws, so a half-built model does not reach the
 * caller. Loading from disk only supplies the reader that fetches each file by name.
 */
#include "character_file.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "text/tobrin_error.h"

namespace tobrin {

namespace {

// The first file has depth 0, so depths 0 to 3 are read: the file itself and three levels of
// includes. The limit also stops a file that includes itself.
constexpr int kMaxIncludeDepth = 4;
constexpr int kMaxDurationMs = 10000;
constexpr int kMaxCanvas = 1000;

// Splits at white space, so a carriage return at the end of a line is dropped too. A "#" counts
// only at the start of the first word; later in the line it is data, as in the colour "#ff8000".
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (!words.empty() && words[0][0] == '#') words.clear();  // a comment line
    return words;
}

class Parser {
public:
    explicit Parser(const CharacterFileReader& read) : read_(read) {}

    // The checks wait until every include has been read, because the name, size and parts may come
    // from an included file. A width of 0 can only mean that no size was given, since Int refuses
    // values below 1. The model is moved out, so a Parser serves one run.
    CharacterModel Run(const std::string& fileName) {
        File(fileName, 0);
        if (model_.name.empty()) throw TobrinError(fileName + ": no character name");
        if (model_.width == 0) throw TobrinError(fileName + ": no size");
        if (model_.parts.empty()) throw TobrinError(fileName + ": no parts");
        return std::move(model_);
    }

private:
    void File(const std::string& fileName, int depth) {
        const std::string text = read_(fileName);
        std::istringstream in(text);
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            // Set again for each line, because an include below overwrites both fields and Fail
            // must name the including file once the parser is back in it.
            file_ = fileName;
            line_ = lineNo;
            const std::vector<std::string> w = Words(line);
            if (w.empty()) continue;
            if (w[0] == "include") {
                Count(w, 2, 2);
                // Tested before the nested file is read, so the message names the line holding the
                // include.
                if (depth + 1 >= kMaxIncludeDepth) Fail("includes nested too deeply");
                if (w[1].find('/') != std::string::npos) Fail("include names a file beside this one, not a path");
                File(w[1], depth + 1);
            } else {
                Statement(w);
            }
        }
    }

    void Statement(const std::vector<std::string>& w) {
        const std::string& k = w[0];
        if (k == "character") {
            Count(w, 2, 2);
            model_.name = w[1];
        } else if (k == "size") {
            Count(w, 3, 3);
            model_.width = Int(w[1], 1, kMaxCanvas);
            model_.height = Int(w[2], 1, kMaxCanvas);
        } else if (k == "talk") {
            Count(w, 2, 2);
            // The part has to be defined already, as only an index into the parts read so far is
            // stored.
            model_.talkPart = PartIndex(w[1]);
        } else if (k == "part") {
            NewPart(w);
        } else if (k == "ellipse" || k == "rect" || k == "polygon" || k == "line") {
            NewShape(w);
        } else if (k == "animation") {
            Count(w, 3, 3);
            // Has to come before the operator[] below, which would itself create the entry.
            if (model_.animations.count(w[1])) Fail("animation " + w[1] + " defined twice");
            Animation& a = model_.animations[w[1]];
            a.name = w[1];
            a.durationMs = Int(w[2], 1, kMaxDurationMs);
            // The pointer stays valid while further animations are added, since inserting into a
            // std::map does not move its elements.
            animation_ = &a;
        } else if (k == "key") {
            NewKey(w);
        } else {
            Fail("unknown statement \"" + k + "\"");
        }
    }

    void NewPart(const std::vector<std::string>& w) {
        Count(w, 5, 6);
        for (const Part& p : model_.parts)
            if (p.name == w[1]) Fail("part " + w[1] + " defined twice");
        Part part;
        part.name = w[1];
        // Looked up before the new part is added, so a parent's index is lower than its child's
        // and a part cannot be its own parent. PoseAt relies on this order.
        part.parent = w[2] == "-" ? -1 : PartIndex(w[2]);
        part.pivotX = Number(w[3]);
        part.pivotY = Number(w[4]);
        if (w.size() == 6) {
            if (w[5] != "hidden") Fail("expected \"hidden\", found \"" + w[5] + "\"");
            part.visible = false;
        }
        model_.parts.push_back(std::move(part));
    }

    void NewShape(const std::vector<std::string>& w) {
        if (model_.parts.empty()) Fail("a shape before the first part");
        Shape s;
        // Stays 0 for the shapes with a fixed number of values; the others set it, and the block
        // below then reads their coordinates.
        std::size_t first = 0;  // index of the first coordinate
        if (w[0] == "ellipse" || w[0] == "rect") {
            // An ellipse has 4 numbers and a rect 5. With the keyword, two colours and the outline
            // width that makes exactly 8 or 9 words.
            const std::size_t n = w[0] == "ellipse" ? 4 : 5;
            Count(w, n + 4, n + 4);
            s.kind = w[0] == "ellipse" ? ShapeKind::Ellipse : ShapeKind::Rect;
            for (std::size_t i = 1; i <= n; ++i) s.values.push_back(Number(w[i]));
            s.fill = Colour(w[n + 1]);
            s.stroke = Colour(w[n + 2]);
            s.strokeWidth = Number(w[n + 3]);
        } else if (w[0] == "polygon") {
            s.kind = ShapeKind::Polygon;
            // Four words before the coordinates and at least three points, so 10 words or more.
            Count(w, 4 + 6, 0);
            s.fill = Colour(w[1]);
            s.stroke = Colour(w[2]);
            s.strokeWidth = Number(w[3]);
            first = 4;
        } else {
            s.kind = ShapeKind::Line;
            // Three words before the coordinates and at least two points, so 7 words or more.
            Count(w, 3 + 4, 0);
            s.stroke = Colour(w[1]);
            s.strokeWidth = Number(w[2]);
            first = 3;
        }
        if (first) {
            // A polygon line of 11 words, for example, leaves 7 coordinates and is refused.
            if ((w.size() - first) % 2) Fail("coordinates come in x y pairs");
            for (std::size_t i = first; i < w.size(); ++i) s.values.push_back(Number(w[i]));
        }
        if (s.strokeWidth < 0) Fail("a negative outline width");
        model_.parts.back().shapes.push_back(std::move(s));
    }

    // Adds a key to the latest animation, in the track of its part. The track is made with its
    // first key, so no track is left empty; TrackLocal reads the first key without a test.
    void NewKey(const std::vector<std::string>& w) {
        if (!animation_) Fail("a key before the first animation");
        Count(w, 3, 0);
        PartKey key;
        key.timeMs = Int(w[1], 0, animation_->durationMs);
        const int part = PartIndex(w[2]);
        for (std::size_t i = 3; i < w.size(); ++i) Field(w[i], key);
        Track* track = nullptr;
        for (Track& t : animation_->tracks)
            if (t.part == part) track = &t;
        if (!track) {
            animation_->tracks.push_back(Track{part, {}});
            track = &animation_->tracks.back();
        }
        // Times must strictly rise within one part, which keeps the span TrackLocal divides by
        // above zero. Keys of different parts may be mixed in any order.
        if (!track->keys.empty() && track->keys.back().timeMs >= key.timeMs)
            Fail("keys of part " + w[2] + " out of time order");
        track->keys.push_back(key);
    }

    // Sets one field of the key; a field given twice keeps the later value, and one not given
    // keeps its default from PartKey.
    void Field(const std::string& word, PartKey& key) {
        if (word == "show" || word == "hide") {
            key.visibility = word == "show" ? 1 : -1;
            return;
        }
        const auto eq = word.find('=');
        if (eq == std::string::npos) Fail("expected field=value, found \"" + word + "\"");
        const std::string name = word.substr(0, eq);
        const double value = Number(word.substr(eq + 1));
        if (name == "rot") {
            key.rotate = value;
        } else if (name == "dx") {
            key.dx = value;
        } else if (name == "dy") {
            key.dy = value;
        } else if (name == "sx") {
            key.sx = value;
        } else if (name == "sy") {
            key.sy = value;
        } else {
            Fail("unknown field \"" + name + "\"");
        }
    }

    // Parts are only ever appended, so an index returned here stays right for the rest of the
    // parse.
    int PartIndex(const std::string& name) {
        for (std::size_t i = 0; i < model_.parts.size(); ++i)
            if (model_.parts[i].name == name) return static_cast<int>(i);
        Fail("unknown part \"" + name + "\"");
    }

    // max 0: no upper bound.
    void Count(const std::vector<std::string>& w, std::size_t min, std::size_t max) {
        if (w.size() < min || (max && w.size() > max)) Fail("wrong number of values for \"" + w[0] + "\"");
    }

    // The whole text has to be used up, so "1.5x" and an empty value as in "rot=" both fail.
    // from_chars ignores the locale: the decimal sign is a point everywhere.
    double Number(const std::string& text) {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) Fail("\"" + text + "\" is not a number");
        return value;
    }

    // A number too large for int also fails the first test and is reported as not whole; the range
    // check includes both ends.
    int Int(const std::string& text, int min, int max) {
        int value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) Fail("\"" + text + "\" is not a whole number");
        if (value < min || value > max)
            Fail(text + " is outside " + std::to_string(min) + " to " + std::to_string(max));
        return value;
    }

    // "none" returns the default Color, whose none flag is set. "#ff8000" gives 255, 128, 0.
    Color Colour(const std::string& text) {
        Color c;
        if (text == "none") return c;
        // Reads two digits and requires both to be used. It does not check the length itself, so
        // the size test below must run before the first call.
        auto hex = [&](std::size_t at) {
            unsigned v = 0;
            auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + 2, v, 16);
            if (ec != std::errc() || ptr != text.data() + at + 2) Fail("\"" + text + "\" is not a colour #rrggbb");
            return static_cast<std::uint8_t>(v);
        };
        if (text.size() != 7 || text[0] != '#') Fail("\"" + text + "\" is not a colour #rrggbb");
        c.r = hex(1);
        c.g = hex(3);
        c.b = hex(5);
        c.none = false;
        return c;
    }

    // Being noreturn lets PartIndex end without a return value after calling it.
    [[noreturn]] void Fail(const std::string& message) {
        throw TobrinError(file_ + ":" + std::to_string(line_) + ": " + message);
    }

    const CharacterFileReader& read_;
    CharacterModel model_;
    // Points into model_.animations; null until the first animation statement.
    Animation* animation_ = nullptr;
    std::string file_;
    int line_ = 0;
};

}  // namespace

CharacterModel ParseCharacter(const std::string& fileName, const CharacterFileReader& read) {
    return Parser(read).Run(fileName);
}

CharacterModel LoadCharacterFile(const std::filesystem::path& path) {
    const std::filesystem::path dir = path.parent_path();
    // The first file goes through the same reader as its includes, so fault messages show bare
    // file names; only a failed open shows the directory too.
    return ParseCharacter(path.filename().string(), [&dir](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) throw TobrinError("cannot open the character file " + (dir / name).string());
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
}

}  // namespace tobrin
