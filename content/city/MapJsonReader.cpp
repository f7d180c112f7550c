#include "content/city/MapJsonReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace content {
namespace {

using json = nlohmann::json;

// nlohmann-json's code for a number that does not fit a double (1e400).
constexpr int NUMBER_OVERFLOW = 406;
// Enough of an offending token to recognise it; the line stays one line.
constexpr std::size_t TOKEN_SHOWN = 32;

// A container open around the next value.
struct Frame {
    json* container = nullptr;
    bool array = false;
    std::string key;       // in an object: the field whose value comes next
    std::size_t index = 0; // in a list: the entry that comes next
};

// Builds the tree from the parser's events. nlohmann-json's own tree
// builder throws on the first fault and cannot say where in the tree it
// was; this one stops and remembers the place.
class TreeBuilder final : public nlohmann::json_sax<json> {
public:
    TreeBuilder(const std::string& text, int maxDepth, MapJsonResult& result)
        : text_(text), maxDepth_(maxDepth), result_(result) {}

    bool null() override { return Add(json(nullptr)); }
    bool boolean(bool value) override { return Add(json(value)); }
    bool number_integer(number_integer_t value) override { return Add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(json(value)); }
    bool string(string_t& value) override { return Add(json(std::move(value))); }
    bool binary(binary_t&) override { return Fail("holds binary data"); } // text never does
    bool start_object(std::size_t) override { return Open(json::object(), false); }
    bool start_array(std::size_t) override { return Open(json::array(), true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& frame = frames_.back();
        const bool twice = frame.container->contains(name);
        frame.key = std::move(name);
        // The reader would only ever see the last of the two.
        return twice ? Fail("given twice") : true;
    }

    bool parse_error(std::size_t position, const std::string& token, const json::exception& error) override {
        if (error.id == NUMBER_OVERFLOW)
            return Fail("the number " + token.substr(0, TOKEN_SHOWN) +
                        (token.size() > TOKEN_SHOWN ? "..." : "") + " is too large");
        const std::size_t end = std::min(position, text_.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return Fail("not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }

    json root;

private:
    bool Add(json value) {
        if (frames_.empty()) {
            root = std::move(value);
            return true;
        }
        Frame& frame = frames_.back();
        if (frame.array) {
            frame.container->push_back(std::move(value));
            ++frame.index;
        } else {
            (*frame.container)[frame.key] = std::move(value);
        }
        return true;
    }

    bool Open(json value, bool array) {
        if (static_cast<int>(frames_.size()) >= maxDepth_)
            return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        json* child = nullptr;
        if (frames_.empty()) {
            root = std::move(value);
            child = &root;
        } else if (Frame& parent = frames_.back(); parent.array) {
            // The parent list grows no further until this child closes, so
            // the pointer into it holds.
            parent.container->push_back(std::move(value));
            child = &parent.container->back();
        } else {
            child = &((*parent.container)[parent.key] = std::move(value));
        }
        frames_.push_back(Frame{child, array, {}, 0});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }

    bool Fail(std::string problem) {
        if (result_.problem.empty()) {
            result_.path = Path();
            result_.problem = std::move(problem);
        }
        return false;
    }

    // Where the next value goes, as the map reader writes field paths.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += '[';
                path += std::to_string(frame.index);
                path += ']';
            } else if (!frame.key.empty()) {
                if (!path.empty()) path += ".";
                path += MapJsonReader::Printable(frame.key);
            }
        }
        return path;
    }

    const std::string& text_;
    const int maxDepth_;
    MapJsonResult& result_;
    std::vector<Frame> frames_;
};

} // namespace

std::string MapJsonReader::Printable(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (out.size() >= KEY_SHOWN) {
            out += "...";
            break;
        }
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return out;
}

MapJsonResult MapJsonReader::Read(const std::string& text, int maxDepth) {
    MapJsonResult result;
    TreeBuilder builder(text, maxDepth, result);
    result.ok =
        json::sax_parse(text, &builder, json::input_format_t::json, true, false) && result.problem.empty();
    if (result.ok) result.root = std::move(builder.root);
    return result;
}

} // namespace content
