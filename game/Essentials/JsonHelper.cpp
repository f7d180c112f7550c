/*
 * Builds a JSON tree from nlohmann's parser events and writes text out as a JSON literal.
 * ReadUntrusted runs the parser over a BoundedBuilder, whose callbacks end in Add, Open, Close or
 * Fail, with a stack of open containers telling each new value where it belongs. A callback that
 * returns false ends the parse, and the reason reaches the caller through a string the builder
 * shares with the result. Quote stands apart from this and works byte by byte.
 */
#include "game/Essentials/JsonHelper.h"

#include <utility>

namespace {

using json = nlohmann::json;

// A container open around the next value.
struct Frame {
    // Borrowed: it points into the builder's root, which owns the whole tree.
    json* container = nullptr;
    bool array = false;
    std::string key; // in an object: the field whose value comes next
};

// Builds the tree from the parser's events, under the limits; the first
// fault stops the parse.
class BoundedBuilder final : public nlohmann::json_sax<json> {
public:
    // Both arguments are kept as references, so they must outlive the builder.
    BoundedBuilder(const JsonLimits& limits, std::string& problem) : limits_(limits), problem_(problem) {}

    bool null() override { return Add(json(nullptr)); }
    bool boolean(bool value) override { return Add(json(value)); }
    bool number_integer(number_integer_t value) override { return Add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(json(value)); }
    bool string(string_t& value) override {
        if (value.size() > limits_.maxTextBytes) return Fail("a text is longer than " + Bytes());
        return Add(json(std::move(value)));
    }
    bool binary(binary_t&) override { return Fail("it holds binary data"); }
    bool start_object(std::size_t) override { return Open(json::object(), false); }
    bool start_array(std::size_t) override { return Open(json::array(), true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // A key costs one count of its own, so {"a":1} uses three: the object, the key and the number.
    bool key(string_t& name) override {
        if (!Count()) return false;
        if (name.size() > limits_.maxTextBytes) return Fail("a key is longer than " + Bytes());
        Frame& frame = frames_.back();
        // The value of an earlier key is stored before the next key arrives, so a repeat is
        // already visible in the container.
        if (frame.container->contains(name)) return Fail("a key is given twice");
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const json::exception&) override {
        return Fail("it is not valid JSON (at byte " + std::to_string(position) + ")");
    }

    json root;

private:
    bool Count() {
        // Counted before comparing: with a limit of 20000 the 20000th value passes and the next
        // one fails.
        if (++values_ > limits_.maxValues)
            return Fail("it holds more than " + std::to_string(limits_.maxValues) + " values");
        return true;
    }

    bool Add(json value) {
        if (!Count()) return false;
        // No container is open, so this is a text made of one bare value, such as 5, which becomes
        // the root itself.
        if (frames_.empty()) {
            root = std::move(value);
            return true;
        }
        Frame& frame = frames_.back();
        if (frame.array)
            frame.container->push_back(std::move(value));
        else
            (*frame.container)[frame.key] = std::move(value);
        return true;
    }

    bool Open(json value, bool array) {
        if (!Count()) return false;
        // Checked before the new container is stored. With maxDepth 8, eight frames may be open at
        // once and a ninth container is refused.
        if (static_cast<int>(frames_.size()) >= limits_.maxDepth)
            return Fail("it is nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        json* child = nullptr;
        if (frames_.empty()) {
            root = std::move(value);
            child = &root;
        } else if (Frame& parent = frames_.back(); parent.array) {
            // The parent grows no further until this child closes, so the
            // pointer into it holds.
            parent.container->push_back(std::move(value));
            child = &parent.container->back();
        } else {
            // The assignment yields the element stored in the parent, so child points into the
            // tree and not at the local value that was moved from.
            child = &((*parent.container)[parent.key] = std::move(value));
        }
        frames_.push_back(Frame{child, array, {}});
        return true;
    }

    bool Close() {
        // The parser reports an end only for a container it has opened, so the stack is not empty
        // here.
        frames_.pop_back();
        return true;
    }

    bool Fail(std::string problem) {
        // The first reason is kept; a later one would only describe a consequence.
        if (problem_.empty()) problem_ = std::move(problem);
        return false;
    }

    std::string Bytes() const { return std::to_string(limits_.maxTextBytes) + " bytes"; }

    const JsonLimits& limits_;
    std::string& problem_;
    std::vector<Frame> frames_;
    std::size_t values_ = 0;
};

} // namespace

JsonReadResult JsonHelper::ReadUntrusted(std::string_view text, const JsonLimits& limits) {
    JsonReadResult result;
    BoundedBuilder builder(limits, result.problem);
    // The last two arguments make the parser demand the end of the text after the value, so "{} x"
    // is refused, and treat comments as errors.
    const bool parsed =
        json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    // The tree is moved out only on full success; after a failure the root stays null and the
    // partly built tree goes with the builder.
    result.ok = parsed && result.problem.empty();
    if (result.ok)
        result.root = std::move(builder.root);
    else if (result.problem.empty())
        result.problem = "it is not valid JSON";
    return result;
}

// Goes through Entry, which checks the range before converting: 2147483647 and -2147483648 are
// read, while 2147483648 and 1.0 give empty.
std::optional<std::int32_t> JsonHelper::ReadInt32(const nlohmann::json& value) {
    return Entry<std::int32_t>(value);
}

std::string JsonHelper::Quote(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed. Without the cast a UTF-8 byte from 0x80 up could be negative,
        // pass the control character test below and index HEX out of range.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The remaining control characters become four hex digits: 0x1B has high half 1 and
            // low half 11, giving 001b after the backslash and u.
            if (byte < 0x20) {
                out += "\\u00";
                out += HEX[byte >> 4];
                out += HEX[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}
