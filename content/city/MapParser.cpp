/*
 * Turns the JSON text of a map into a MapData, or into a list of messages saying where the map is
 * wrong. The text first becomes a tree through MapJsonReader; Parse then walks it with a Reader,
 * which collects faults, and an Object wrapper per JSON object, which reports fields nobody asked
 * for when it is destroyed. Most faults do not stop the walk, so one run can show many of them.
 * Order matters: road defaults and nodes come before roads, and roads before whatever is placed on
 * them, because names are looked up in what has been read so far. The map is handed over only if
 * no message was added.
 */
#include "content/city/MapParser.h"

#include "content/city/MapJsonReader.h"
#include "content/city/RoadCurve.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

namespace content {
namespace {

using json = nlohmann::json;
using engine::Vector2;

// Supplies the words after "not" in the messages of Wrong. All three number kinds share one
// phrase, so 2.5 given to ReadWhole reads "needs a whole number, not a number".
std::string Describe(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a true/false value";
    case json::value_t::string:
        return "text";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number";
    default:
        return "something else";
    }
}

// A stream drops trailing zeros, so a limit of 2.5 is shown as "2.5", where std::to_string would
// give "2.500000".
std::string Format(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

class Reader {
public:
    // The error list is held by reference and belongs to the caller, so it must outlive the
    // Reader. Parse passes result.errors, which is why an empty list there later means success.
    Reader(std::string source, std::vector<std::string>& errors)
        : source_(std::move(source)), errors_(errors) {}

    // Builds "source: path: message". An empty path stands for the whole file and is left out
    // together with its colon.
    void Error(const std::string& path, const std::string& message) {
        errors_.push_back(source_ + ": " + (path.empty() ? std::string() : path + ": ") + message);
    }

    // One JSON object: fields are taken by name; whatever is left over is
    // reported, because a misspelt field would otherwise be silently lost.
    class Object {
    public:
        // Keeps references to the reader and the JSON value, not copies. Both must still exist
        // when the destructor runs, because that is when leftover fields are reported.
        Object(Reader& reader, const json& value, std::string path)
            : reader_(reader), value_(value), path_(std::move(path)) {}
        // Runs when the object's scope closes, so every field must have been asked for by then. A
        // value that is no object has no fields to compare, and its wrong type is for the caller
        // to report. The leftover names come straight from the file, hence Printable.
        ~Object() {
            if (!value_.is_object()) return;
            for (auto it = value_.begin(); it != value_.end(); ++it)
                if (!taken_.count(it.key()))
                    reader_.Error(Path(MapJsonReader::Printable(it.key())), "unknown field");
        }
        // A copy would carry its own set of taken names and report the leftovers a second time.
        Object(const Object&) = delete;
        Object& operator=(const Object&) = delete;

        bool Valid() const { return value_.is_object(); }
        std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
        // Marks the key as known even when it is absent. A null result means there is nothing to
        // read; a JSON null that is present does come back, and then fails the type check of the
        // caller. On a value that is no object it stays silent even for required fields, so
        // reading on after a failed Valid() adds no string of "missing" messages.
        const json* Get(const std::string& key, bool required) {
            taken_.insert(key);
            if (!value_.is_object()) return nullptr;
            auto it = value_.find(key);
            if (it == value_.end()) {
                if (required) reader_.Error(Path(key), "missing");
                return nullptr;
            }
            return &*it;
        }
        // Only looks and does not mark the key as taken. Without a Get for the same key, the field
        // would still be reported as unknown.
        bool Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

        // On false `out` is untouched, whether the field was absent or bad. Number, Whole, Flag
        // and Point keep the same rule, and callers lean on it: they pass a member that already
        // holds its default and ignore the result.
        bool Text(const std::string& key, std::string& out, bool required, bool allowEmpty = false) {
            const json* v = Get(key, required);
            if (!v) return false;
            if (!v->is_string()) return reader_.Wrong(Path(key), "text", *v);
            // Refers to the string inside the tree, so text that is refused is never copied.
            const auto& s = v->get_ref<const std::string&>();
            if (s.size() > MapParser::MAX_TEXT) {
                reader_.Error(Path(key),
                              "longer than " + std::to_string(MapParser::MAX_TEXT) + " characters");
                return false;
            }
            if (s.empty() && !allowEmpty) {
                reader_.Error(Path(key), "must not be empty");
                return false;
            }
            // The cast matters where char is signed: a byte of a UTF-8 letter such as 0xC3 would
            // count as -61, fall below 0x20 and get accented text refused.
            for (char c : s)
                if (static_cast<unsigned char>(c) < 0x20) {
                    reader_.Error(Path(key), "holds a control character");
                    return false;
                }
            out = s;
            return true;
        }
        bool Number(const std::string& key, float& out, float min, float max, bool required) {
            const json* v = Get(key, required);
            if (!v) return false;
            return reader_.ReadNumber(*v, Path(key), out, min, max);
        }
        bool Whole(const std::string& key, int& out, int min, int max, bool required) {
            const json* v = Get(key, required);
            if (!v) return false;
            return reader_.ReadWhole(*v, Path(key), out, min, max);
        }
        bool Flag(const std::string& key, bool& out) {
            const json* v = Get(key, false);
            if (!v) return false;
            // Strict about the type: 1 or "true" is refused rather than converted.
            if (!v->is_boolean()) return reader_.Wrong(Path(key), "true or false", *v);
            out = v->get<bool>();
            return true;
        }
        bool Point(const std::string& key, Vector2& out, bool required) {
            const json* v = Get(key, required);
            if (!v) return false;
            return reader_.ReadPoint(*v, Path(key), out);
        }

    private:
        Reader& reader_;
        const json& value_;
        std::string path_;
        // Names asked for through Get, whether or not the file holds them. The destructor reports
        // the file's fields that are not in here.
        std::set<std::string> taken_;
    };

    // Returns false in every case, so that a reading method can report and fail in one return
    // statement.
    bool Wrong(const std::string& path, const std::string& expected, const json& found) {
        Error(path, "needs " + expected + ", not " + Describe(found));
        return false;
    }

    // Both ends of the range are allowed. The check is made on the double, before narrowing, so
    // 1e300 is refused here instead of overflowing in the cast to float.
    bool ReadNumber(const json& v, const std::string& path, float& out, float min, float max) {
        if (!v.is_number()) return Wrong(path, "a number", v);
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Error(path, "needs a number from " + Format(min) + " to " + Format(max));
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    // Goes by how the number is written in the JSON: 3 is accepted, while 3.0 is stored as a
    // floating-point value and refused.
    bool ReadWhole(const json& v, const std::string& path, int& out, int min, int max) {
        if (!v.is_number_integer() && !v.is_number_unsigned()) return Wrong(path, "a whole number", v);
        // Read wide first: a huge value must fail the range check, not wrap.
        const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 0x7fffffffull
                                ? 0x7fffffffffffll
                                : v.get<long long>();
        // An unsigned value above the largest int was replaced by 0x7fffffffffff, which is greater
        // than any `max` an int can hold. For example 18446744073709551615, converted directly,
        // would become -1 and be judged as a small number; this way it fails against the upper
        // limit.
        if (n < min || n > max) {
            Error(path, "needs a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // The second number is z on the ground but is stored in the y member of Vector2, so code that
    // compares `.y` of such a point is comparing z.
    bool ReadPoint(const json& v, const std::string& path, Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Error(path, "needs a point [x, z] of two numbers");
            return false;
        }
        float x = 0, z = 0;
        const float m = MapParser::MAX_COORDINATE;
        // Stops at the first bad coordinate, so a point gives one message at most. `out` is
        // written only when both have been read.
        if (!ReadNumber(v[0], path + "[0]", x, -m, m) || !ReadNumber(v[1], path + "[1]", z, -m, m))
            return false;
        out = Vector2(x, z);
        return true;
    }

    // A list under `key`, each entry handed to `each` with its path.
    template <class F> void List(Object& parent, const std::string& key, bool required, F each) {
        // An absent, mistyped or overlong list never reaches `each`; an overlong one is refused
        // whole, not cut short. An empty list passes without a message, even when the list is
        // required, so a caller that needs entries has to check for them itself.
        const json* v = parent.Get(key, required);
        if (!v) return;
        const std::string path = parent.Path(key);
        if (!v->is_array()) {
            Wrong(path, "a list", *v);
            return;
        }
        if (v->size() > MapParser::MAX_ITEMS) {
            Error(path, "holds more than " + std::to_string(MapParser::MAX_ITEMS) + " entries");
            return;
        }
        for (std::size_t i = 0; i < v->size(); ++i)
            each((*v)[i], path + "[" + std::to_string(i) + "]");
    }

private:
    std::string source_;
    std::vector<std::string>& errors_;
};

// Used for "roadDefaults" and again for each road, which starts as a copy of those defaults. Since
// an absent field leaves its member alone, a road overrides just what it names.
void ReadRoadFields(Reader& reader, Reader::Object& o, MapRoad& road) {
    if (const json* lanes = o.Get("lanes", false)) {
        const std::string path = o.Path("lanes");
        if (!lanes->is_array() || lanes->size() != 2) {
            reader.Error(path, "needs two whole numbers [forward, backward]");
        } else {
            int f = 0, b = 0;
            const bool okF = reader.ReadWhole((*lanes)[0], path + "[0]", f, 0, 4);
            const bool okB = reader.ReadWhole((*lanes)[1], path + "[1]", b, 0, 4);
            // The two counts are replaced together or not at all: [2, 9] fails on the second and
            // leaves both as they were. Each may be 0 for a one-way road, but [0, 0] is reported.
            if (okF && okB) {
                if (f + b == 0) reader.Error(path, "needs at least one lane");
                road.lanesForward = f;
                road.lanesBackward = b;
            }
        }
    }
    o.Number("laneWidth", road.laneWidth, 2.5f, 6.f, false);
    o.Number("median", road.median, 0.f, 20.f, false);
    o.Number("sidewalk", road.sidewalk, 0.f, 12.f, false);
    o.Number("kerbHeight", road.kerbHeight, 0.f, 0.4f, false);
    o.Number("cornerRadius", road.cornerRadius, 5.f, 1000.f, false);
    o.Number("speedLimit", road.speedLimit, 5.f, 130.f, false);
    o.Number("trees", road.treeSpacing, 0.f, 500.f, false);
    o.Number("lamps", road.lampSpacing, 0.f, 500.f, false);
    o.Flag("medianTrees", road.medianTrees);
    // The range check above lets 0 to 500 through, because 0 means none; this closes the gap
    // between 0 and 4. A spacing of 3 is reported and then set to 0. The reset matters for
    // "roadDefaults": a bad value left there would be copied into each road and reported again for
    // every one that does not override it. Lamps follow the same pattern with 8.
    if (road.treeSpacing > 0.f && road.treeSpacing < 4.f) {
        reader.Error(o.Path("trees"), "needs 0 (none) or a spacing of at least 4 metres");
        road.treeSpacing = 0.f;
    }
    if (road.lampSpacing > 0.f && road.lampSpacing < 8.f) {
        reader.Error(o.Path("lamps"), "needs 0 (none) or a spacing of at least 8 metres");
        road.lampSpacing = 0.f;
    }
    std::string side;
    if (o.Text("buildings", side, false)) {
        if (side == "none")
            road.buildings = eRoadSide::None;
        else if (side == "left")
            road.buildings = eRoadSide::Left;
        else if (side == "right")
            road.buildings = eRoadSide::Right;
        else if (side == "both")
            road.buildings = eRoadSide::Both;
        else
            reader.Error(o.Path("buildings"), "needs \"none\", \"left\", \"right\" or \"both\"");
    }
}

// A road's corners as its centre line takes them: the nodes and bends in
// order, each within a centimetre of the one before dropped (it gives no
// direction). Each keeps its place in `via`, -1 for the nodes.
struct Corner {
    Vector2 point;
    // Lets CheckBends name the bend as the file lists it, even after earlier bends were dropped.
    int via;
};
std::vector<Corner> Corners(const MapNode& from, const MapNode& to, const MapRoad& road) {
    // The start node goes in unconditionally, so the result is never empty and Add can rely on
    // back().
    std::vector<Corner> corners{{from.position, -1}};
    // Measures from the last corner kept, not from the last one listed. With bends 6 mm and 12 mm
    // past the start, the first is dropped and the second kept. Neighbours in the result are
    // therefore always apart, which CheckBends needs.
    auto Add = [&](const Vector2& p, int via) {
        if (glm::length(p - corners.back().point) > RoadCurve::SAME_POINT) corners.push_back({p, via});
    };
    for (std::size_t i = 0; i < road.via.size(); ++i)
        Add(road.via[i], static_cast<int>(i));
    Add(to.position, -1);
    return corners;
}

// Adds up the straight pieces between corners, without regard to rounded bends. From (0, 0) by
// (30, 0) to (30, 40) it gives 30 + 40 = 70. If all the points fall together there is one corner
// and the length is 0.
double OutlineLength(const MapNode& from, const MapNode& to, const MapRoad& road) {
    double length = 0.0;
    const auto corners = Corners(from, to, road);
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i].point - corners[i - 1].point);
    return length;
}

// A bend that sends the road straight back has no side to round it to:
// the road would lie on itself.
void CheckBends(Reader& reader, const MapNode& from, const MapNode& to, const MapRoad& road,
                const std::string& viaPath) {
    const auto corners = Corners(from, to, road);
    // The dot product of two unit directions is the cosine of the turn: 1 straight on, 0 at a
    // right angle, -1 straight back. The cosine falls as the turn grows, so a turn sharper than
    // the limit shows as a value below this one.
    const float limit = std::cos(MapParser::MAX_TURN_DEGREES * engine::Math::DEG2RAD);
    // The first and last corners are skipped, since a turn needs a piece of road on both sides.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        // Normalizing would divide by zero if two neighbouring corners coincided; Corners has
        // already dropped such points.
        const Vector2 in = glm::normalize(corners[i].point - corners[i - 1].point);
        const Vector2 out = glm::normalize(corners[i + 1].point - corners[i].point);
        if (glm::dot(in, out) < limit && corners[i].via >= 0)
            reader.Error(viaPath + "[" + std::to_string(corners[i].via) + "]",
                         "turns the road straight back on itself; round it with two bends or more");
    }
}

void ReadPlacement(Reader& reader, Reader::Object& o, MapPlacement& place) {
    const bool byRoad = o.Has("road");
    const bool byPosition = o.Has("position");
    // Equal when both are given or neither is; exactly one is wanted.
    if (byRoad == byPosition) {
        reader.Error(o.Path("road"), "give either \"road\" with \"at\", or \"position\"");
        // Take the fields anyway so that they are not reported as unknown.
        o.Get("road", false);
        o.Get("position", false);
        o.Get("at", false);
        o.Get("lane", false);
        o.Get("backward", false);
        o.Get("offset", false);
        o.Get("heading", false);
        return;
    }
    if (byRoad) {
        o.Text("road", place.road, true);
        o.Number("at", place.at, 0.f, 100000.f, true);
        // The range here is only a coarse one. Whether the road really has that lane is checked at
        // the end of Parse by CheckLane.
        o.Whole("lane", place.lane, 0, 7, false);
        o.Flag("backward", place.backward);
        o.Number("offset", place.offset, -60.f, 60.f, false);
        if (o.Has("heading"))
            reader.Error(o.Path("heading"), "follows the road; give it only with \"position\"");
        // Has above did not mark the field, so this Get keeps it from being reported a second time
        // as unknown.
        o.Get("heading", false);
    } else {
        Vector2 p;
        // Goes through a local so that a faulty point leaves place.position as it was.
        if (o.Point("position", p, true)) place.position = p;
        o.Number("heading", place.heading, -360.f, 360.f, false);
        // These fields have a meaning only along a road. Each is reported under its own name and
        // then taken, so it gives one message and not two.
        for (const char* key : {"at", "lane", "backward", "offset"}) {
            if (o.Has(key)) reader.Error(o.Path(key), "belongs to a placement along a road");
            o.Get(key, false);
        }
    }
}

// Works on any list whose entries have an `id`. Every repeat after the first is reported: a, b, a
// gives one message, at index 2. Empty ids are passed over because Text has already reported them,
// and two of them would otherwise count as a repeat.
template <class T> void CheckUniqueIds(Reader& reader, const std::vector<T>& items, const std::string& list) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].id.empty()) continue;
        if (!seen.insert(items[i].id).second)
            reader.Error(list + "[" + std::to_string(i) + "].id", "\"" + items[i].id + "\" is used twice");
    }
}

} // namespace

MapParseResult MapParser::Parse(const std::string& text, const std::string& sourceName) {
    MapParseResult result;
    Reader reader(sourceName, result.errors);
    // Checked before parsing, so that oversized text costs no tree.
    if (text.size() > MAX_BYTES) {
        reader.Error("", "larger than " + std::to_string(MAX_BYTES / (std::size_t{1024} * 1024)) + " MB");
        return result;
    }
    MapJsonResult read = MapJsonReader::Read(text, MAX_DEPTH);
    // Without a sound tree there is nothing to walk, so this returns at once with the one fault
    // the JSON reader named.
    if (!read.ok) {
        reader.Error(read.path, read.problem);
        return result;
    }
    const json& root = read.root;
    if (!root.is_object()) {
        reader.Wrong("", "an object at the top", root);
        return result;
    }

    // Built apart from the result, so a caller never receives a half-read map along with the
    // errors.
    MapData map;
    map.sourceName = sourceName;
    {
        // The enclosing block is there for the destructor of `top`: unknown top-level fields are
        // reported where the block closes, which has to be before the error list is tested for
        // being empty.
        Reader::Object top(reader, root, "");
        // The range of 1 to 1 accepts format 1 alone.
        top.Whole("format", map.format, 1, 1, true);
        top.Text("name", map.name, true);

        if (const json* decor = top.Get("decor", false)) {
            Reader::Object d(reader, *decor, "decor");
            // No return is needed after this: on a value of the wrong type every read below finds
            // nothing and stays silent.
            if (!d.Valid()) reader.Wrong("decor", "an object", *decor);
            // Whole fills an int, so the seed passes through one. The range starts at 0, which
            // keeps the cast to unsigned from changing the value. The 1 is never stored; without a
            // "seed" field the decor keeps its own.
            int seed = 1;
            if (d.Whole("seed", seed, 0, 0x7fffffff, false)) map.decor.seed = static_cast<unsigned>(seed);
            MapDecor& m = map.decor;
            d.Number("buildingSetback", m.buildingSetback, 0.f, 50.f, false);
            // Writes both ends or neither, so a bad range cannot pair a new minimum with an old
            // maximum. [8, 8] is accepted; [12, 8] is refused.
            auto Range = [&](const char* key, float& lo, float& hi, float min, float max) {
                const json* v = d.Get(key, false);
                if (!v) return;
                const std::string path = d.Path(key);
                if (!v->is_array() || v->size() != 2) {
                    reader.Error(path, "needs a range [smallest, largest]");
                    return;
                }
                float a = 0, b = 0;
                if (!reader.ReadNumber((*v)[0], path + "[0]", a, min, max) ||
                    !reader.ReadNumber((*v)[1], path + "[1]", b, min, max))
                    return;
                if (a > b) {
                    reader.Error(path, "the smallest is larger than the largest");
                    return;
                }
                lo = a;
                hi = b;
            };
            Range("buildingWidth", m.buildingWidthMin, m.buildingWidthMax, 3.f, 200.f);
            Range("buildingDepth", m.buildingDepthMin, m.buildingDepthMax, 3.f, 200.f);
            Range("buildingHeight", m.buildingHeightMin, m.buildingHeightMax, 2.f, 400.f);
            d.Number("towerChance", m.towerChance, 0.f, 1.f, false);
            d.Number("towerHeight", m.towerHeightMax, 2.f, 400.f, false);
            d.Number("groundMargin", m.groundMargin, 0.f, 5000.f, false);
        }

        // Has to be filled before the roads are read, because each road begins as a copy of it.
        MapRoad defaults;
        if (const json* v = top.Get("roadDefaults", false)) {
            Reader::Object d(reader, *v, "roadDefaults");
            if (!d.Valid()) reader.Wrong("roadDefaults", "an object", *v);
            ReadRoadFields(reader, d, defaults);
        }

        reader.List(top, "nodes", true, [&](const json& v, const std::string& path) {
            Reader::Object o(reader, v, path);
            if (!o.Valid()) {
                reader.Wrong(path, "an object", v);
                return;
            }
            MapNode node;
            o.Text("id", node.id, true);
            o.Point("position", node.position, true);
            o.Flag("open", node.open);
            // Kept even if another of its fields was bad. Otherwise every road naming this node
            // would add a misleading "no node" message.
            map.nodes.push_back(node);
        });
        // These run across all the roads, since both limits are for the map as a whole. The two
        // flags make each limit be reported once, at the road that crosses it, and not again for
        // every road after it.
        double roadLength = 0.0;
        std::size_t bends = 0;
        bool tooLong = false, tooBent = false;
        reader.List(top, "roads", true, [&](const json& v, const std::string& path) {
            Reader::Object o(reader, v, path);
            if (!o.Valid()) {
                reader.Wrong(path, "an object", v);
                return;
            }
            MapRoad road = defaults;
            o.Text("id", road.id, true);
            // Remembered so that a name that could not be read, and was reported for that, is not
            // also looked up and reported as an unknown node.
            const bool hasFrom = o.Text("from", road.from, true);
            const bool hasTo = o.Text("to", road.to, true);
            if (hasFrom && !map.FindNode(road.from))
                reader.Error(o.Path("from"), "no node \"" + road.from + "\"");
            if (hasTo && !map.FindNode(road.to)) reader.Error(o.Path("to"), "no node \"" + road.to + "\"");
            // Set to false by any bend that cannot be read. The bend and length checks are then
            // skipped, as they would judge a different shape from the one in the file.
            bool viaRead = true;
            reader.List(o, "via", false, [&](const json& p, const std::string& pointPath) {
                Vector2 point;
                if (reader.ReadPoint(p, pointPath, point))
                    road.via.push_back(point);
                else
                    viaRead = false;
            });
            // With no bend such a road has no length, and with one it runs out and back along the
            // same line.
            if (hasFrom && hasTo && road.from == road.to && road.via.size() < 2)
                reader.Error(o.Path("via"), "a road back to its own node needs at least two bends");
            ReadRoadFields(reader, o, road);
            const MapNode* from = map.FindNode(road.from);
            const MapNode* to = map.FindNode(road.to);
            bends += road.via.size();
            if (bends > MapParser::MAX_BENDS && !tooBent) {
                tooBent = true;
                reader.Error(o.Path("via"),
                             "takes the map past its " + std::to_string(MapParser::MAX_BENDS) + " bends");
            }
            if (from && to && viaRead) {
                CheckBends(reader, *from, *to, road, o.Path("via"));
                roadLength += OutlineLength(*from, *to, road);
                if (roadLength > MapParser::MAX_ROAD_LENGTH && !tooLong) {
                    tooLong = true;
                    reader.Error(path,
                                 "takes the map past its " +
                                     std::to_string(static_cast<int>(MapParser::MAX_ROAD_LENGTH / 1000.f)) +
                                     " km of road");
                }
            }
            map.roads.push_back(road);
        });

        // Shared by the lists whose entries carry a placement. `read` takes the fields special to
        // the type, then ReadPlacement takes the common ones from the same Object, so between them
        // they must ask for every allowed field. Calls must come after the roads are read, or each
        // road name would be reported as unknown.
        auto Placed = [&](const char* list, auto& out, auto read) {
            reader.List(top, list, false, [&](const json& v, const std::string& path) {
                Reader::Object o(reader, v, path);
                if (!o.Valid()) {
                    reader.Wrong(path, "an object", v);
                    return;
                }
                // `out` is a reference, so the reference has to be stripped before its value_type
                // can be named.
                typename std::remove_reference_t<decltype(out)>::value_type item;
                read(o, item);
                ReadPlacement(reader, o, item.place);
                // The name is empty for an entry placed by position, which has no road to look up.
                if (!item.place.road.empty() && !map.FindRoad(item.place.road))
                    reader.Error(o.Path("road"), "no road \"" + item.place.road + "\"");
                out.push_back(item);
            });
        };
        Placed("startPoints", map.startPoints,
               [&](Reader::Object& o, MapStartPoint& s) { o.Text("location", s.location, true); });
        Placed("checkpoints", map.checkpoints,
               [&](Reader::Object& o, MapCheckpoint& c) { o.Text("id", c.id, true); });
        Placed("stops", map.stops, [&](Reader::Object& o, MapStop& s) { o.Text("id", s.id, true); });
        Placed("terminals", map.terminals, [&](Reader::Object& o, MapTerminal& t) {
            o.Text("id", t.id, true);
            o.Text("map", t.map, true);
            Vector2 meeting;
            if (o.Point("meetingPoint", meeting, false)) t.meetingPoint = meeting;
        });
        Placed("gates", map.gates, [&](Reader::Object& o, MapGate& g) {
            o.Text("id", g.id, true);
            std::string kind = "toll";
            if (o.Text("kind", kind, false) && kind != "toll" && kind != "barrier")
                reader.Error(o.Path("kind"), "needs \"toll\" or \"barrier\"");
            g.kind = kind == "barrier" ? eGateKind::Barrier : eGateKind::Toll;
        });
        Placed("crossings", map.crossings, [&](Reader::Object& o, MapCrossing& c) {
            o.Text("id", c.id, true);
            o.Number("line", c.line, 50.f, 2000.f, false);
            o.Whole("carts", c.carts, 0, 12, false);
            o.Number("warnDistance", c.warnDistance, 30.f, 1000.f, false);
        });
        // Does not go through Placed, because a set of lights belongs to a node and has no
        // placement of its own.
        reader.List(top, "lights", false, [&](const json& v, const std::string& path) {
            Reader::Object o(reader, v, path);
            if (!o.Valid()) {
                reader.Wrong(path, "an object", v);
                return;
            }
            MapLightSet set;
            if (o.Text("node", set.node, true) && !map.FindNode(set.node))
                reader.Error(o.Path("node"), "no node \"" + set.node + "\"");
            o.Number("red", set.red, 2.f, 300.f, false);
            o.Number("green", set.green, 2.f, 300.f, false);
            o.Number("offset", set.offset, 0.f, 300.f, false);
            reader.List(o, "approaches", true, [&](const json& a, const std::string& aPath) {
                Reader::Object ao(reader, a, aPath);
                if (!ao.Valid()) {
                    reader.Wrong(aPath, "an object", a);
                    return;
                }
                MapLightApproach approach;
                if (ao.Text("road", approach.road, true) && !map.FindRoad(approach.road))
                    reader.Error(ao.Path("road"), "no road \"" + approach.road + "\"");
                std::string phase = "red";
                if (ao.Text("phase", phase, false) && phase != "red" && phase != "green")
                    reader.Error(ao.Path("phase"), "needs \"red\" or \"green\"");
                // An approach without a phase starts on red, as does one whose phase was refused;
                // only "green" turns it off.
                approach.startRed = phase != "green";
                set.approaches.push_back(approach);
            });
            map.lights.push_back(set);
        });
        Placed("fuelStations", map.fuelStations,
               [&](Reader::Object& o, MapFuelStation& f) { o.Text("id", f.id, true); });
        Placed("adOffers", map.adOffers, [&](Reader::Object& o, MapAdOffer& a) {
            o.Text("id", a.id, true);
            o.Number("length", a.length, 10.f, 500.f, false);
            // Both texts may be left out, but one that is given must not be empty, because
            // allowEmpty keeps its default of false.
            o.Text("textEnglish", a.textEnglish, false);
            o.Text("textIndonesian", a.textIndonesian, false);
        });
        Placed("children", map.children,
               [&](Reader::Object& o, MapChildren& c) { o.Text("id", c.id, true); });
        Placed("traffic", map.traffic, [&](Reader::Object& o, MapTrafficSite& t) {
            o.Text("id", t.id, true);
            // Left empty because a site has no default kind: the field is required, unlike the
            // kind of a gate.
            std::string kind;
            if (o.Text("kind", kind, true)) {
                if (kind == "spawner")
                    t.kind = eTrafficSite::Spawner;
                else if (kind == "crowd")
                    t.kind = eTrafficSite::Crowd;
                else if (kind == "trickle")
                    t.kind = eTrafficSite::Trickle;
                else if (kind == "motorcycles")
                    t.kind = eTrafficSite::Motorcycles;
                else if (kind == "drivers")
                    t.kind = eTrafficSite::Drivers;
                else
                    reader.Error(o.Path("kind"),
                                 "\"" + kind + "\" is not spawner, crowd, trickle, motorcycles or drivers");
            }
            // Read as a plain number and cut to a whole one, so 2.7 becomes 2. The lower limit of
            // 1 keeps the result from reaching 0. When the field is absent the default just makes
            // the trip to float and back.
            float cars = static_cast<float>(t.cars);
            o.Number("cars", cars, 1.f, 20.f, false);
            t.cars = static_cast<int>(cars);
        });
        Placed("tutorials", map.tutorials, [&](Reader::Object& o, MapTutorial& t) {
            static const std::pair<const char*, eTutorialStep> STEPS[] = {
                {"traffic-light", eTutorialStep::TrafficLamp},
                {"halte", eTutorialStep::Halte},
                {"fuel", eTutorialStep::Bensin},
                {"fuel-station", eTutorialStep::SPBU},
                {"dead-end", eTutorialStep::Mundur}};
            std::string step;
            // Leaves only this callback; Placed still reads the placement, so its fields are not
            // reported as unknown.
            if (!o.Text("step", step, true)) return;
            for (const auto& [name, value] : STEPS)
                if (step == name) {
                    t.step = value;
                    return;
                }
            reader.Error(o.Path("step"),
                         "\"" + step + "\" is not traffic-light, halte, fuel, fuel-station or dead-end");
        });
        reader.List(top, "sections", false, [&](const json& v, const std::string& path) {
            Reader::Object o(reader, v, path);
            if (!o.Valid()) {
                reader.Wrong(path, "an object", v);
                return;
            }
            MapSection section;
            o.Text("id", section.id, true);
            o.Text("scene", section.scene, true);
            const bool hasMin = o.Point("min", section.min, true);
            const bool hasMax = o.Point("max", section.max, true);
            // Compared only when both corners were read. The test is strict, so an area without
            // width is refused: min [0, 0] with max [100, 0] fails on the second axis, which is z.
            if (hasMin && hasMax && (section.max.x <= section.min.x || section.max.y <= section.min.y))
                reader.Error(o.Path("max"), "must lie beyond min on both axes");
            map.sections.push_back(section);
        });
    }

    CheckUniqueIds(reader, map.sections, "sections");
    CheckUniqueIds(reader, map.nodes, "nodes");
    CheckUniqueIds(reader, map.roads, "roads");
    CheckUniqueIds(reader, map.checkpoints, "checkpoints");
    CheckUniqueIds(reader, map.stops, "stops");
    CheckUniqueIds(reader, map.terminals, "terminals");
    CheckUniqueIds(reader, map.gates, "gates");
    CheckUniqueIds(reader, map.crossings, "crossings");
    CheckUniqueIds(reader, map.fuelStations, "fuelStations");
    CheckUniqueIds(reader, map.adOffers, "adOffers");
    // Lanes count from 0 within their own direction. On a road with lanes [2, 1], lane 1 is
    // accepted forward but refused backward, where only lane 0 exists.
    auto CheckLane = [&](const MapPlacement& place, const std::string& path) {
        const MapRoad* road = map.FindRoad(place.road);
        // An unknown road was already reported by Placed. Whole refuses negative lanes, so a
        // negative one can only be a default that no field replaced.
        if (!road || place.lane < 0) return;
        const int lanes = place.backward ? road->lanesBackward : road->lanesForward;
        if (place.lane >= lanes)
            reader.Error(path + ".lane", "road \"" + road->id + "\" has " + std::to_string(lanes) +
                                             " lane(s) " + (place.backward ? "backward" : "forward"));
    };
    for (std::size_t i = 0; i < map.startPoints.size(); ++i)
        CheckLane(map.startPoints[i].place, "startPoints[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.checkpoints.size(); ++i)
        CheckLane(map.checkpoints[i].place, "checkpoints[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.stops.size(); ++i)
        CheckLane(map.stops[i].place, "stops[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.terminals.size(); ++i)
        CheckLane(map.terminals[i].place, "terminals[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.gates.size(); ++i)
        CheckLane(map.gates[i].place, "gates[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.fuelStations.size(); ++i)
        CheckLane(map.fuelStations[i].place, "fuelStations[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < map.adOffers.size(); ++i)
        CheckLane(map.adOffers[i].place, "adOffers[" + std::to_string(i) + "]");
    // A missing or mistyped list has been reported by now; this catches "roads": [], which List
    // accepts. Testing for other errors first avoids blaming a map for having no roads when the
    // cause is already named.
    if (map.roads.empty() && result.errors.empty()) reader.Error("roads", "a map needs at least one road");

    if (result.errors.empty()) result.map = std::move(map);
    return result;
}

// Messages carry the bare file name, without its folders. A read failure is returned in the same
// form as a parse error, so callers have one kind of result to handle.
MapParseResult MapParser::ParseFile(const std::string& path) {
    const std::string label = std::filesystem::path(path).filename().string();
    // The limit goes along with the request, so that an oversized file is turned away at this
    // stage. Parse checks again, because it can also be called with text that did not come from a
    // file.
    engine::FileContents file = engine::Files::Read(path, MAX_BYTES);
    if (!file.ok) {
        MapParseResult result;
        // "larger than" in whole megabytes, as a map maker thinks of it.
        if (file.tooLarge)
            result.errors.push_back(label + ": larger than " +
                                    std::to_string(MAX_BYTES / (std::size_t{1024} * 1024)) + " MB");
        else
            result.errors.push_back(label + ": cannot be read (" + file.error + ")");
        return result;
    }
    return Parse(file.bytes, label);
}

} // namespace content
