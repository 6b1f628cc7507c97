/*
 * Reads level files and the level list from JSON text into plain structures, gathering faults
 * instead of stopping at the first, so an author sees many at once. The text is parsed into a JSON
 * tree; typed readers then walk it, writing into a spec and reporting to one shared Report under a
 * JSON pointer. A wrong field leaves its default in place, so the checks across platforms run only
 * when the values they need were read. parseLevel ends with throwIfAny, so a level with a reported
 * fault is never handed out.
 */
#include "content/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <queue>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace sl {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Caps on what one file may ask for. Level files come from outside the program, so none of them
// may make the game build an unbounded scene; real levels stay far below every one of these.
constexpr std::size_t kMaxStones = 200;
// A group counts as one entry, so a file may hold up to 200 x 10 = 2000 single doors.
constexpr std::size_t kMaxDoorEntries = 200;
constexpr std::size_t kMaxGroupDoors = 10;
constexpr std::size_t kMaxObstacles = 200;
// Bounds both forms of places: a bare count and a list of offsets.
constexpr int kMaxPlaces = 500;
constexpr int kMaxOccupants = 500;
constexpr int kMaxFinishEnemies = 500;
constexpr int kMaxBossHp = 100000;
constexpr int kMaxAddValue = 500;      // + and -
constexpr int kMaxMultiplyValue = 10;  // x and /: a x10 door already makes a crowd of hundreds
// Two keys are the fewest that can hold both required ends, [0, 0] and [1, 1].
constexpr std::size_t kMinCurveKeys = 2;
constexpr std::size_t kMaxCurveKeys = 64;
constexpr std::size_t kMaxLevels = 1000;
// Counted in bytes, not characters: in UTF-8 an accented letter takes two or more of them.
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxFileNameBytes = 255;
// Applies to each coordinate on its own and to both signs, so a point may lie from -10000 to 10000
// on an axis.
constexpr double kMaxCoordinate = 10000;
constexpr double kMaxRadius = 100;
constexpr double kMaxSeconds = 60;
// A broken file can hold thousands of faults; past this many the rest are only counted, so the
// output stays readable and bounded.
constexpr std::size_t kMaxReportedLines = 200;

// Precision counts significant digits, and trailing zeros are dropped: 2.5 stays 2.5, where
// std::to_string would give 2.500000. With a precision of 4, 12.3456 becomes 12.35.
std::string formatNumber(double value, int precision = 6) {
    std::ostringstream out;
    out.precision(precision);
    out << value;
    return out.str();
}

// Error lines go to a terminal one per line: control characters (a key may hold "\n") would break
// that, and bytes of invalid UTF-8 quoted by the JSON reader would garble it.
std::string printable(std::string_view text, bool asciiOnly) {
    // Bytes are replaced one for one, so the length stays the same. Bytes from 0x80 up pass unless
    // asciiOnly is set, which keeps UTF-8 file names and keys readable.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f || (asciiOnly && u >= 0x80)) ? '?' : c;
    }
    return out;
}

// Keys come from the file and may be of any length; a pointer names them, so it shortens them.
std::string child(const std::string& pointer, std::string_view key) {
    // The escapes are those of JSON Pointer, so a key "a/b" appears as a~1b and cannot be taken
    // for two levels. The limit counts bytes of the key before escaping.
    constexpr std::size_t kMaxKeyShown = 48;
    std::string out = pointer + "/";
    for (std::size_t i = 0; i < key.size() && i < kMaxKeyShown; ++i) {
        if (key[i] == '~')
            out += "~0";
        else if (key[i] == '/')
            out += "~1";
        else
            out += key[i];
    }
    if (key.size() > kMaxKeyShown) out += "...";
    return out;
}

// Array positions count from zero, so the third stone is /stones/2.
std::string child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Quotes text from the file in a message, cut so that a huge value cannot fill the line: of 40
// bytes the first 32 are shown, then dots.
std::string inQuotes(std::string_view text) {
    constexpr std::size_t kMaxShown = 32;
    if (text.size() <= kMaxShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kMaxShown)) + "...\"";
}

// Collects the error lines of one file.
class Report {
  public:
    // The name is used just as the prefix of the lines; nothing is opened here.
    explicit Report(std::string file) : file_(std::move(file)) {}

    void error(const std::string& pointer, const std::string& what, bool asciiOnly = false) {
        // Counted before the cap is tested, so throwIfAny can tell how many lines were dropped.
        // With 250 faults, 200 lines are kept and one more says that 50 are not shown.
        ++count_;
        if (lines_.size() >= kMaxReportedLines) return;
        std::string line = printable(file_, false) + ": ";
        if (!pointer.empty()) line += printable(pointer, false) + ": ";
        lines_.push_back(line + printable(what, asciiOnly));
    }

    std::size_t count() const { return count_; }

    // Does nothing while no error was reported, so it can follow any step. When it throws, it
    // moves the lines into the exception, so the report must not be used again afterwards.
    void throwIfAny() {
        if (count_ == 0) return;
        if (count_ > lines_.size())
            lines_.push_back(printable(file_, false) + ": " + std::to_string(count_ - lines_.size()) +
                             " more errors not shown");
        throw LevelError(std::move(lines_));
    }

  private:
    std::string file_;
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// --- Reading the text -------------------------------------------------------------------------

// Builds the JSON value and, unlike the library's own parser, reports a key given twice in one
// object (the second would silently win, hiding a copy-and-paste slip) and gives every syntax
// fault a line and a column, number overflows included.
class JsonBuilder : public json::json_sax_t {
  public:
    // Keeps a view and a reference, so text and report must outlive the builder.
    JsonBuilder(std::string_view text, Report& report) : text_(text), report_(report) {}

    json& root() { return root_; }
    bool failed() const { return failed_; }

    // The handlers are called by sax_parse in the order of the text. Returning true goes on with
    // the parse; only parse_error returns false, which ends it.
    bool null() override { return add(json(nullptr)); }
    bool boolean(bool value) override { return add(json(value)); }
    bool number_integer(number_integer_t value) override { return add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(json(value)); }
    bool string(string_t& value) override { return add(json(std::move(value))); }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }

    // The size argument is ignored: in JSON text the number of elements is not known when a
    // container opens.
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Open& top = stack_.back();
        // Must be asked before operator[] below, which creates the entry. The parse continues
        // after a repeated key, so later faults are found too, and the reported error still makes
        // the load fail.
        if (top.value->contains(key)) report_.error(child(pointer(), key), "given more than once");
        top.key = key;
        // Inserts a null under the key and remembers where it is; the value event that follows
        // fills it.
        top.slot = &(*top.value)[key];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const json::exception& ex) override {
        failed_ = true;
        // The library's text starts with its own tag and, for syntax errors, a position we give
        // ourselves for every kind of fault.
        std::string what = ex.what();
        if (const auto tagEnd = what.find("] "); tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
        if (what.rfind("parse error", 0) == 0) {
            if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        }
        // The reported position can lie past the last byte, as when the text ends too early, so
        // the scan for line breaks is limited to the text.
        const std::size_t end = std::min(position, text_.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        // position counts the bytes read so far, which makes the column start at 1. With a line
        // break at index 9, lineStart is 10 and a position of 13 gives column 3.
        const std::size_t column = position - lineStart;
        report_.error("", "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what,
                      /*asciiOnly=*/true);
        return false;
    }

  private:
    // One container still being filled. The stack runs from the root at the bottom to the
    // innermost container on top, and value points into the tree under root_.
    struct Open {
        json* value;
        std::string token;  // its name within its parent, for pointers
        std::string key;    // last key read, when an object
        json* slot = nullptr;
    };

    // The place where the next value goes. Pointers into open containers stay valid: a container
    // is only ever appended to while it is the innermost open one.
    json* place(json&& value) {
        // The first value has no parent, so it becomes the root, whether it is a container or a
        // lone number.
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& top = stack_.back();
        if (top.value->is_array()) {
            // The value is moved in first and its address taken afterwards, since growing the
            // array may move its elements.
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        *top.slot = std::move(value);
        return top.slot;
    }

    std::string tokenForNext() const {
        if (stack_.empty()) return {};
        const Open& top = stack_.back();
        // In an array the current size is the index of the element still to come; in an object the
        // name is the last key read.
        return top.value->is_array() ? std::to_string(top.value->size()) : top.key;
    }

    bool add(json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(json&& container) {
        // Taken before place(), which makes the array longer: with two elements present the new
        // one is 2, but afterwards this would give 3.
        std::string token = tokenForNext();
        json* where = place(std::move(container));
        stack_.push_back({where, std::move(token), {}, nullptr});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    // Built only for a message, so deep nesting costs nothing until something is wrong.
    std::string pointer() const {
        std::string out;
        // Starts at 1 because the bottom entry is the root, which has no name in a pointer. A
        // stack of root, stones and its third element gives /stones/2.
        for (std::size_t i = 1; i < stack_.size(); ++i) out = child(out, stack_[i].token);
        return out;
    }

    std::string_view text_;
    Report& report_;
    json root_;
    std::vector<Open> stack_;
    bool failed_ = false;
};

// Empty only after a syntax fault, which is in the report by then. A repeated key still gives a
// tree, so callers must also check the report before they use the result.
std::optional<json> parseJson(std::string_view text, Report& report) {
    JsonBuilder builder(text, report);
    // By default this also refuses text left over after the first value. The return value is not
    // needed, as the builder remembers a failure itself.
    json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.failed()) return std::nullopt;
    return std::move(builder.root());
}

// Reads a whole file, refusing anything but a regular file of sensible size, without exceptions.
bool readFile(const fs::path& path, std::string& bytes, Report& report) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, since a missing file may set ec as well and would then get the system's
    // wording instead of this plain message.
    if (status.type() == fs::file_type::not_found) {
        report.error("", "cannot be read: no such file");
        return false;
    }
    if (ec) {
        report.error("", "cannot be read: " + ec.message());
        return false;
    }
    // Keeps out folders and pipes, where opening or reading could fail or wait forever. status()
    // follows symbolic links, so a link to a regular file is accepted.
    if (!fs::is_regular_file(status)) {
        report.error("", "cannot be read: not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.error("", "cannot be read: cannot open it");
        return false;
    }
    // One byte more than allowed tells an oversized file apart without reading all of it.
    bytes.resize(kMaxLevelFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reading a file shorter than the buffer sets the end and fail flags, which is the normal case
    // here; only bad() means that the read itself went wrong.
    if (in.bad()) {
        report.error("", "cannot be read: read error");
        return false;
    }
    // Cuts the buffer to what was read. A file of exactly the limit leaves the extra byte unused
    // and passes; any longer one fills it and is refused below.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxLevelFileBytes) {
        report.error("", "is larger than " + std::to_string(kMaxLevelFileBytes / 1024) + " KiB");
        return false;
    }
    return true;
}

// --- Typed fields -----------------------------------------------------------------------------

struct Range {
    double min;
    double max;
    bool aboveMin = false;  // min itself is out of range
};

constexpr Range kPositive{0, kMaxRadius, true};
constexpr Range kDuration{0, kMaxSeconds, true};
// Zero is allowed here, unlike for kDuration: something may wait no time at all between moves, but
// a move itself has to take some time.
constexpr Range kPause{0, kMaxSeconds};

bool inRange(Report& report, double value, const std::string& pointer, Range range) {
    // Written as a negated comparison so that NaN, for which each comparison is false, counts as
    // out of range.
    if (range.aboveMin ? !(value > range.min) : !(value >= range.min)) {
        report.error(pointer, (range.aboveMin ? "must be greater than " : "must be at least ") +
                                  formatNumber(range.min));
        return false;
    }
    if (value > range.max) {
        report.error(pointer, "must be at most " + formatNumber(range.max));
        return false;
    }
    return true;
}

// Reports at most one fault per value, in the order type, finiteness, range. The result stays a
// double, so range and order checks see the number before callers narrow it to float.
std::optional<double> readNumber(Report& report, const json& value, const std::string& pointer, Range range) {
    if (!value.is_number()) {
        report.error(pointer, "must be a number");
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        report.error(pointer, "must be a finite number");
        return std::nullopt;
    }
    if (!inRange(report, number, pointer, range)) return std::nullopt;
    return number;
}

std::optional<int> readWhole(Report& report, const json& value, const std::string& pointer, int min,
                             int max) {
    // A float without a fraction counts as whole, so 3.0 is read as 3 while 2.5 is refused.
    const bool whole =
        value.is_number_integer() || (value.is_number_float() && std::isfinite(value.get<double>()) &&
                                      std::floor(value.get<double>()) == value.get<double>());
    if (!whole) {
        report.error(pointer, "must be a whole number");
        return std::nullopt;
    }
    // The range is checked on the double, before the cast: converting a number such as 1e12 to int
    // first would be undefined.
    const double number = value.get<double>();
    if (!inRange(report, number, pointer, {static_cast<double>(min), static_cast<double>(max)}))
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<glm::vec3> readPoint(Report& report, const json& value, const std::string& pointer,
                                   double limit) {
    if (!value.is_array() || value.size() != 3) {
        report.error(pointer, "must be [x, y, z]");
        return std::nullopt;
    }
    glm::vec3 point{0.0f};
    // Goes through all three coordinates even after a fault, so that each wrong one gets its own
    // line: [1, "a", null] reports /1 and /2.
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = readNumber(report, value[i], child(pointer, i), {-limit, limit});
        if (c)
            point[static_cast<int>(i)] = static_cast<float>(*c);
        else
            ok = false;
    }
    return ok ? std::optional(point) : std::nullopt;
}

// One JSON object being read. Fields not in `known` are reported at once: they are nearly always
// misspellings of a known one, and silently taking the default instead would hide that.
class Fields {
  public:
    // A new field has to be added to the caller's known list as well as read, or files using it
    // are refused as holding an unknown field.
    Fields(Report& report, const json& value, std::string pointer,
           std::initializer_list<std::string_view> known)
        : report_(report), pointer_(std::move(pointer)) {
        // On anything but an object object_ stays null. find() then returns nothing and the
        // readers stay silent, so this one message is not followed by a line for each missing
        // field.
        if (!value.is_object()) {
            report_.error(pointer_, "must be an object");
            return;
        }
        object_ = &value;
        for (const auto& [key, ignored] : value.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || key == k;
            if (!isKnown) report_.error(child(pointer_, key), "unknown field");
        }
    }

    bool isObject() const { return object_ != nullptr; }
    const std::string& pointer() const { return pointer_; }
    std::string pointer(std::string_view key) const { return child(pointer_, key); }

    const json* find(std::string_view key) const {
        if (!object_) return nullptr;
        const auto it = object_->find(key);
        // Points into the parsed tree, so it is valid only as long as that tree is alive and
        // unchanged.
        return it == object_->end() ? nullptr : &*it;
    }
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Reports a missing field of an object that is there.
    bool require(std::string_view key) {
        if (has(key)) return true;
        // Silent when the value is no object, since the constructor has already reported that.
        if (object_) report_.error(pointer(key), "is missing");
        return false;
    }

    // Each reader leaves `out` alone when the field is absent or wrong, and says whether it read it.
    bool number(std::string_view key, float& out, Range range) {
        const json* value = find(key);
        // False stands for absent as well as wrong. A caller for whom a default is fine must ask
        // has() too, as readCrowd does for jumpRadius.
        if (!value) return false;
        const auto number = readNumber(report_, *value, pointer(key), range);
        if (number) out = static_cast<float>(*number);
        return number.has_value();
    }

    bool whole(std::string_view key, int& out, int min, int max) {
        const json* value = find(key);
        if (!value) return false;
        const auto number = readWhole(report_, *value, pointer(key), min, max);
        if (number) out = *number;
        return number.has_value();
    }

    bool flag(std::string_view key, bool& out) {
        const json* value = find(key);
        if (!value) return false;
        // Takes true and false alone; 0, 1 or "true" are refused rather than converted.
        if (!value->is_boolean()) {
            report_.error(pointer(key), "must be true or false");
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    bool point(std::string_view key, glm::vec3& out, double limit = kMaxCoordinate) {
        const json* value = find(key);
        if (!value) return false;
        const auto point = readPoint(report_, *value, pointer(key), limit);
        if (point) out = *point;
        return point.has_value();
    }

    // Fields that make sense only with some other setting: reported, though still checked.
    void onlyWith(std::initializer_list<std::string_view> keys, bool allowed, const std::string& why) {
        // The callers run this after reading the fields, so one field can get two lines: one for
        // its bad value and one for being out of place.
        if (allowed) return;
        for (std::string_view key : keys)
            if (has(key)) report_.error(pointer(key), why);
    }

  private:
    Report& report_;
    std::string pointer_;
    const json* object_ = nullptr;
};

// --- The level --------------------------------------------------------------------------------

// Reads `places` into out, if present; false when they are there but wrong. `radius` is the
// platform's, when it was read.
bool readPlaces(Report& report, Fields& f, std::optional<float> radius, PlacesSpec& out) {
    const json* value = f.find("places");
    // Absent counts as success: out keeps its defaults, and the stone's occupants are then
    // compared with the default count.
    if (!value) return true;
    const std::string pointer = f.pointer("places");
    if (value->is_number()) {
        const auto count = readWhole(report, *value, pointer, 1, kMaxPlaces);
        // Setting a count also empties the offsets, so the two forms never mix.
        if (count) out = {*count, {}};
        return count.has_value();
    }
    if (!value->is_array()) {
        report.error(pointer, "must be a count or a list of [x, y, z] offsets");
        return false;
    }
    if (value->empty()) {
        report.error(pointer, "must list at least 1 place");
        return false;
    }
    if (value->size() > static_cast<std::size_t>(kMaxPlaces)) {
        report.error(pointer, "must list at most " + std::to_string(kMaxPlaces) + " places");
        return false;
    }
    // Filled apart from out, so a list with a wrong entry leaves the caller's places untouched.
    PlacesSpec places;
    bool ok = true;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string at = child(pointer, i);
        const auto offset = readPoint(report, (*value)[i], at, kMaxRadius);
        if (!offset) {
            ok = false;
            continue;
        }
        // Height is left out: only the distance in x and z has to fit. On a radius of 3, an offset
        // of [3, 0, 1] lies about 3.162 away and is refused. The slack of 1e-4 absorbs rounding to
        // float, and without a valid radius the check is skipped.
        const double across = std::hypot(offset->x, offset->z);
        if (radius && across > *radius + 1e-4) {
            report.error(at, "lies " + formatNumber(across, 4) + " from the centre, beyond the radius " +
                                 formatNumber(*radius));
            ok = false;
            continue;
        }
        places.offsets.push_back(*offset);
    }
    if (!ok) return false;
    // Keeps count equal to the length of the list, so the occupant check in readStone works for
    // either form.
    places.count = static_cast<int>(places.offsets.size());
    out = std::move(places);
    return true;
}

// Radius first, since the places are checked against it. Returns the radius if it is valid.
std::optional<float> readRadius(Fields& f, float& radius) {
    // An absent radius still returns the default, which is a usable size. Only a wrong one returns
    // nothing, which turns off the checks that depend on it.
    if (!f.has("radius")) return radius;
    return f.number("radius", radius, kPositive) ? std::optional(radius) : std::nullopt;
}

void readCurve(Report& report, const json& value, const std::string& pointer, CurveSpec& out) {
    if (value.is_string()) {
        // Borrows the string inside the tree instead of copying it.
        const auto& name = value.get_ref<const std::string&>();
        if (isEaseName(name))
            out = {name, {}};
        else
            report.error(pointer, inQuotes(name) +
                                      " is not an ease name (linear, inQuad, outQuad, inOutQuad, ... "
                                      "inOutBounce; see docs/levels.md)");
        return;
    }
    if (!value.is_array()) {
        report.error(pointer, "must be an ease name or a list of [t, v] keys");
        return;
    }
    if (value.size() < kMinCurveKeys || value.size() > kMaxCurveKeys) {
        report.error(pointer, "must list from " + std::to_string(kMinCurveKeys) + " to " +
                                  std::to_string(kMaxCurveKeys) + " keys");
        return;
    }
    // Either the name or the keys are filled in the result, never both, and out changes only if
    // the whole list is accepted.
    std::vector<CurveKeySpec> keys;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = child(pointer, i);
        const json& key = value[i];
        if (!key.is_array() || key.size() != 2) {
            report.error(at, "must be [t, v]");
            ok = false;
            continue;
        }
        const auto t = readNumber(report, key[0], child(at, 0), {0, 1});
        // Values may leave the span from 0 to 1, so a curve can overshoot or swing back, while t
        // has to stay within it.
        const auto v = readNumber(report, key[1], child(at, 1), {-10, 10});
        if (!t || !v) {
            ok = false;
            continue;
        }
        if (!keys.empty() && !(*t > keys.back().t)) {
            report.error(child(at, 0),
                         "must be greater than the previous key's t (" + formatNumber(keys.back().t) + ")");
            ok = false;
        }
        // Kept even when its t is out of order, so the next key is compared with this one and a
        // single slip gives a single message. ok already bars the list from use.
        keys.push_back({static_cast<float>(*t), static_cast<float>(*v)});
    }
    // Past this point the list holds at least two keys, because the size was checked and none was
    // skipped, so front() and back() are valid.
    if (!ok) return;
    // The ends are fixed so that the curve starts at the start and arrives at the goal. Both ends
    // are tested, so a curve wrong at each gets two lines.
    if (keys.front().t != 0 || keys.front().value != 0) {
        report.error(child(pointer, 0), "the first key must be [0, 0]");
        ok = false;
    }
    if (keys.back().t != 1 || keys.back().value != 1) {
        report.error(child(pointer, keys.size() - 1), "the last key must be [1, 1]");
        ok = false;
    }
    if (ok) out = {"", std::move(keys)};
}

// Returns whether jumpRadius is usable for the reach check.
bool readCrowd(Report& report, const json& value, CrowdSpec& crowd) {
    Fields f(report, value, "/crowd", {"mouseSpeed", "jumpRadius", "interval", "curve"});
    f.number("mouseSpeed", crowd.mouseSpeed, kPositive);
    // Absent counts as good, since the default distance then applies; only a wrong value makes the
    // reach check pointless.
    const bool jumpOk = !f.has("jumpRadius") || f.number("jumpRadius", crowd.jumpRadius, {0, 1000, true});
    f.number("interval", crowd.interval, {0, 10});
    if (const json* curve = f.find("curve")) readCurve(report, *curve, f.pointer("curve"), crowd.curve);
    return f.isObject() && jumpOk;
}

// What the checks across platforms need of one platform: its place and its size.
struct Footprint {
    bool at = false;
    bool radius = false;
};

Footprint readStone(Report& report, const json& value, const std::string& pointer, StoneSpec& stone) {
    Fields f(report, value, pointer,
             {"at", "radius", "places", "enemies", "archers", "findRadius", "recruits"});
    // require() reports a missing place and point() a malformed one; the && stops after the first,
    // so a stone gets no two messages for one fault.
    const bool atOk = f.require("at") && f.point("at", stone.at);
    const auto radius = readRadius(f, stone.radius);
    const bool placesOk = readPlaces(report, f, radius, stone.places);

    constexpr std::pair<std::string_view, Occupant> kinds[] = {
        {"enemies", Occupant::Enemies}, {"archers", Occupant::Archers}, {"recruits", Occupant::Recruits}};
    std::vector<std::string_view> present;
    for (const auto& [key, kind] : kinds) {
        if (!f.has(key)) continue;
        // Noted before the count is read, so a kind with a bad count still takes part in the test
        // for more than one kind.
        present.push_back(key);
        int count = 0;
        if (!f.whole(key, count, 1, kMaxOccupants)) continue;
        // The first readable kind is kept. If there are several, the error below refuses the level
        // anyway.
        if (stone.occupant == Occupant::None) {
            stone.occupant = kind;
            stone.occupantCount = count;
        }
    }
    if (present.size() > 1) {
        std::string list;
        // Builds "enemies and archers" for two kinds and "enemies, archers and recruits" for
        // three.
        for (std::size_t i = 0; i < present.size(); ++i)
            list += (i == 0 ? "" : i + 1 == present.size() ? " and " : ", ") + std::string(present[i]);
        report.error(pointer, "has " + list + ": a stone holds one kind at most");
    } else if (stone.occupant != Occupant::None && placesOk && stone.occupantCount > stone.places.count) {
        // Reached only when places was read or absent, so the number compared is the one the stone
        // will have: 8 enemies on 6 places are refused.
        report.error(f.pointer(occupantName(stone.occupant)),
                     std::to_string(stone.occupantCount) + " is more than the stone's " +
                         std::to_string(stone.places.count) + " places");
    }
    f.number("findRadius", stone.findRadius, kPositive);
    // Asks for the archers field rather than the occupant read, so a stone whose archer count is
    // wrong gets no second complaint about findRadius.
    f.onlyWith({"findRadius"}, f.has("archers"), "only for a stone with archers");
    return {atOk, radius.has_value()};
}

void readDoor(Report& report, const json& value, const std::string& pointer, DoorSpec& door) {
    Fields f(report, value, pointer,
             {"at", "op", "value", "size", "moving", "right", "travel", "slideTime", "pause"});
    if (f.require("at")) f.point("at", door.at);

    bool opOk = false;
    if (f.require("op")) {
        const json& op = *f.find("op");
        // Anything but a string becomes an empty text here, because get on another type would
        // throw.
        const std::string text = op.is_string() ? op.get<std::string>() : std::string();
        // The typed signs and their typographic forms lead to the same operation, so "x" and "×"
        // are equal in a file.
        constexpr std::pair<std::string_view, DoorOp> kSigns[] = {
            {"+", DoorOp::Add},      {"-", DoorOp::Subtract}, {"x", DoorOp::Multiply},
            {"×", DoorOp::Multiply}, {"/", DoorOp::Divide},   {"÷", DoorOp::Divide}};
        for (const auto& [sign, kind] : kSigns) {
            if (op.is_string() && text == sign) {
                door.op = kind;
                opOk = true;
            }
        }
        if (!opOk)
            report.error(f.pointer("op"), std::string("must be one of + - x / (or × ÷)") +
                                              (op.is_string() ? ", not " + inQuotes(text) : ""));
    }

    if (f.require("value")) {
        const json& v = *f.find("value");
        // With an unreadable op the wider limit applies, so the author is not told off for a value
        // that may fit the intended sign. A value of 50 then passes here, and only the op is
        // reported.
        const bool multiplies = opOk && (door.op == DoorOp::Multiply || door.op == DoorOp::Divide);
        // Zero would fail the lower bound anyway; this branch exists for the clearer message.
        if (opOk && door.op == DoorOp::Divide && v.is_number() && v.get<double>() == 0)
            report.error(f.pointer("value"), "must be at least 1: a door cannot divide by 0");
        else
            f.whole("value", door.value, 1, multiplies ? kMaxMultiplyValue : kMaxAddValue);
    }

    if (const json* size = f.find("size")) {
        const std::string at = f.pointer("size");
        if (!size->is_array() || size->size() != 2) {
            report.error(at, "must be [width, height]");
        } else {
            const auto w = readNumber(report, (*size)[0], child(at, 0), {0, 20, true});
            const auto h = readNumber(report, (*size)[1], child(at, 1), {0, 20, true});
            // Set as a pair, so one bad number keeps both defaults.
            if (w && h) door.size = {static_cast<float>(*w), static_cast<float>(*h)};
        }
    }

    f.flag("moving", door.moving);
    f.flag("right", door.right);
    f.number("travel", door.travel, kPositive);
    f.number("slideTime", door.slideTime, kDuration);
    f.number("pause", door.pause, kPause);
    f.onlyWith({"right", "travel", "slideTime", "pause"}, door.moving,
               "only for a moving door (\"moving\": true)");
}

void readDoors(Report& report, const json& value, std::vector<DoorEntrySpec>& out) {
    const std::string pointer = "/doors";
    if (!value.is_array()) return report.error(pointer, "must be a list");
    if (value.size() > kMaxDoorEntries)
        return report.error(pointer,
                            "must list at most " + std::to_string(kMaxDoorEntries) + " doors and groups");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = child(pointer, i);
        DoorEntrySpec entry;
        // The group key alone decides what an entry is. Since it is the only known field of a
        // group, an "at" or "op" beside it is reported as unknown.
        if (value[i].is_object() && value[i].contains("group")) {
            entry.isGroup = true;
            Fields f(report, value[i], at, {"group"});
            const json& group = *f.find("group");
            const std::string groupAt = f.pointer("group");
            if (!group.is_array()) {
                report.error(groupAt, "must be a list of doors");
            } else if (group.empty() || group.size() > kMaxGroupDoors) {
                report.error(groupAt, "must list from 1 to " + std::to_string(kMaxGroupDoors) + " doors");
            } else {
                entry.doors.resize(group.size());
                for (std::size_t d = 0; d < group.size(); ++d)
                    readDoor(report, group[d], child(groupAt, d), entry.doors[d]);
            }
        } else {
            // A single door is stored as a list of one, so the level builder can read both kinds
            // of entry from the same field.
            entry.doors.resize(1);
            readDoor(report, value[i], at, entry.doors[0]);
        }
        // Entries with faults are kept too, even a group without doors. The reported error stops
        // parseLevel from returning them.
        out.push_back(std::move(entry));
    }
}

void readObstacle(Report& report, const json& value, const std::string& pointer, ObstacleSpec& obstacle) {
    Fields f(report, value, pointer,
             {"kind", "at", "pause", "low", "high", "moveTime", "angle", "strikeTime", "returnTime"});
    bool kindOk = false;
    if (f.require("kind")) {
        const json& kind = *f.find("kind");
        // Comparing with a JSON value of another type is simply false, so no separate test for a
        // string is needed.
        if (kind == "lift" || kind == "swing") {
            obstacle.kind = kind == "lift" ? ObstacleKind::Lift : ObstacleKind::Swing;
            kindOk = true;
        } else {
            report.error(f.pointer("kind"), "must be \"lift\" or \"swing\"");
        }
    }
    if (f.require("at")) f.point("at", obstacle.at);
    f.number("pause", obstacle.pause, kPause);

    const bool lowOk = f.number("low", obstacle.low, {-kMaxRadius, kMaxRadius});
    const bool highOk = f.number("high", obstacle.high, {-kMaxRadius, kMaxRadius});
    f.number("moveTime", obstacle.moveTime, kDuration);
    f.number("angle", obstacle.angle, {-360, 360});
    f.number("strikeTime", obstacle.strikeTime, kDuration);
    f.number("returnTime", obstacle.returnTime, kDuration);
    // Without a valid kind nobody can tell which of the fields belong, so the remaining checks
    // would only add misleading lines.
    if (!kindOk) return;
    const bool lift = obstacle.kind == ObstacleKind::Lift;
    f.onlyWith({"low", "high", "moveTime"}, lift, "only for a lift");
    f.onlyWith({"angle", "strikeTime", "returnTime"}, !lift, "only for a swing");
    // An absent end counts with its default, so a low given alone is compared with the default
    // high. Equal heights are refused too, as the lift would not move. A wrong value skips the
    // test, since it has its own message.
    if (lift && (lowOk || !f.has("low")) && (highOk || !f.has("high")) && !(obstacle.low < obstacle.high))
        report.error(f.pointer(f.has("low") ? "low" : "high"), "low (" + formatNumber(obstacle.low) +
                                                                   ") must be below high (" +
                                                                   formatNumber(obstacle.high) + ")");
}

Footprint readFinish(Report& report, const json& value, FinishSpec& finish) {
    Fields f(report, value, "/finish", {"at", "radius", "places", "boss", "enemies"});
    const bool atOk = f.require("at") && f.point("at", finish.at);
    const auto radius = readRadius(f, finish.radius);
    // The result is not used: unlike a stone's occupants, the finish's enemies are not compared
    // with these places, which belong to the crowd.
    readPlaces(report, f, radius, finish.places);

    const bool boss = f.has("boss"), enemies = f.has("enemies");
    // Exactly one kind of defender is asked for. The missing case is reported only for an object,
    // as a finish of another type already has its message.
    if (boss && enemies) report.error(f.pointer(), "has both boss and enemies: give exactly one");
    if (!boss && !enemies && f.isObject()) report.error(f.pointer(), "needs a boss or enemies");
    if (boss) {
        // A nested object gets its own Fields, so its faults carry the longer pointer, such as
        // /finish/boss/hp.
        Fields b(report, *f.find("boss"), f.pointer("boss"), {"hp"});
        if (b.require("hp")) b.whole("hp", finish.bossHp, 1, kMaxBossHp);
        if (!enemies) finish.defenders = Defenders::Boss;
    }
    if (enemies) {
        f.whole("enemies", finish.enemyCount, 1, kMaxFinishEnemies);
        if (!boss) finish.defenders = Defenders::Enemies;
    }
    return {atOk, radius.has_value()};
}

void readName(Report& report, Fields& f, std::string& name) {
    if (!f.require("name")) return;
    const json& value = *f.find("name");
    const std::string at = f.pointer("name");
    if (!value.is_string()) return report.error(at, "must be a string");
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return report.error(at, "must not be empty");
    // The order matters for the messages: type, empty, length, then contents, each ending the
    // check, so a name gets one line at most.
    if (text.size() > kMaxNameBytes)
        return report.error(at, "must be at most " + std::to_string(kMaxNameBytes) + " bytes long");
    // The cast is needed where char is signed: bytes from 0x80 up would be negative, fall below
    // 0x20 and make accented names fail.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return report.error(at, "must not hold control characters");
    name = text;
}

// Platforms keep apart in x and z. The aim marker tracks the last platform it entered and counts
// as over water once it leaves one, so a marker over two platforms at once could lose the second
// on leaving the first. Platforms at least the marker's width apart never share it. Stones are
// aimed at through their round tops; the finish through a square zone 2 x radius across.
void checkOverlaps(Report& report, const LevelSpec& level) {
    const std::vector<StoneSpec>& stones = level.stones;
    auto across = [](const glm::vec3& a, const glm::vec3& b) {
        // Worked out in double, so large coordinates do not lose digits in the subtraction.
        return std::hypot(double(b.x) - a.x, double(b.z) - a.z);
    };
    // A little slack, so platforms laid out exactly the gap apart are not failed by rounding.
    constexpr double kSlack = 1e-4;
    // Visits each pair once and blames the later stone. At the cap of 200 stones that is 19900
    // pairs.
    for (std::size_t j = 1; j < stones.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            const double apart = across(stones[i].at, stones[j].at);
            const double need = double(stones[i].radius) + stones[j].radius + kPlatformGap;
            if (apart + kSlack >= need) continue;
            report.error(child("/stones", j), "overlaps /stones/" + std::to_string(i) + ": the centres are " +
                                                  formatNumber(apart, 4) + " apart, less than the radii " +
                                                  formatNumber(stones[i].radius) + " + " +
                                                  formatNumber(stones[j].radius) + " and a gap of " +
                                                  formatNumber(kPlatformGap));
        }
    }
    const FinishSpec& finish = level.finish;
    for (std::size_t i = 0; i < stones.size(); ++i) {
        // From the stone's centre to the nearest point of the finish's square.
        const double dx = std::max(0.0, std::abs(double(stones[i].at.x) - finish.at.x) - finish.radius);
        const double dz = std::max(0.0, std::abs(double(stones[i].at.z) - finish.at.z) - finish.radius);
        // Zero when the stone's centre lies inside the square. For a finish at the origin with
        // radius 4, a stone at x 7, z 8 is 3 and 4 outside, so 5 from the corner.
        const double apart = std::hypot(dx, dz);
        const double need = double(stones[i].radius) + kPlatformGap;
        if (apart + kSlack >= need) continue;
        report.error("/finish", "overlaps /stones/" + std::to_string(i) + ": its square aim zone (" +
                                    formatNumber(2 * finish.radius) + " across) comes within " +
                                    formatNumber(apart, 4) + " of the stone's centre, less than its radius " +
                                    formatNumber(stones[i].radius) + " and a gap of " +
                                    formatNumber(kPlatformGap));
    }
}

// The crowd starts on the first stone and can only jump forward (the aim cannot go behind it) and
// at most jumpRadius far. Distances are horizontal, centre to centre: the player can then always
// aim at the middle of the next platform, where the autoplay bot aims too, rather than at a rim.
void checkReach(Report& report, const LevelSpec& level) {
    const std::size_t stones = level.stones.size();
    // The finish takes the index after the last stone, so the search treats all platforms alike.
    auto at = [&](std::size_t i) { return i < stones ? level.stones[i].at : level.finish.at; };
    auto apart = [&](std::size_t a, std::size_t b) {
        return std::hypot(double(at(b).x) - at(a).x, double(at(b).z) - at(a).z);
    };
    // A little slack, so platforms laid out exactly jumpRadius apart are not failed by rounding.
    auto canJump = [&](std::size_t from, std::size_t to) {
        // The step in z has to be greater than zero: a platform exactly beside the current one
        // cannot be jumped to, however near it is.
        return at(to).z > at(from).z && apart(from, to) <= level.crowd.jumpRadius + 1e-4;
    };

    std::vector<bool> reached(stones + 1, false);
    std::queue<std::size_t> open;
    reached[0] = true;
    open.push(0);
    // A breadth-first search in which each platform is queued once at most. With jumpRadius 6,
    // stones at z 0, 5 and 12 and a finish at z 17, it goes from 0 to 5 and stops, as the next gap
    // is 7. The message then names /stones/1, 12 from the finish.
    while (!open.empty()) {
        const std::size_t from = open.front();
        open.pop();
        for (std::size_t to = 1; to <= stones; ++to) {
            if (!reached[to] && canJump(from, to)) {
                reached[to] = true;
                // The finish is marked but not queued, since the level ends there.
                if (to < stones) open.push(to);
            }
        }
    }
    if (reached[stones]) return;

    // Stone 0 is always reached, so it is a valid first guess for the reached stone nearest to the
    // finish.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < stones; ++i)
        if (reached[i] && apart(i, stones) < apart(nearest, stones)) nearest = i;
    const std::string name = "/stones/" + std::to_string(nearest);
    // A stone level with the finish or past it may be well within jumpRadius, so quoting the
    // distance would mislead; the direction is what fails.
    if (at(nearest).z >= level.finish.at.z)
        report.error("/finish", "not reachable: the crowd gets no farther than " + name +
                                    ", which is not behind the finish in z");
    else
        report.error("/finish", "not reachable: the crowd gets no farther than " + name + ", " +
                                    formatNumber(apart(nearest, stones), 4) +
                                    " from the finish (jumpRadius " + formatNumber(level.crowd.jumpRadius) +
                                    ")");
}

LevelSpec readLevel(Report& report, const json& root, const std::string& source) {
    LevelSpec level;
    level.source = source;
    if (!root.is_object()) {
        report.error("", "must hold one JSON object");
        return level;
    }
    Fields f(report, root, "", {"name", "crowd", "stones", "doors", "obstacles", "finish"});
    readName(report, f, level.name);

    // Both flags start true and are only ever lowered, so one unreadable part is enough to skip a
    // check that would otherwise report faults caused by default values.
    bool reachable = true;  // whether everything the reach check needs was read
    bool laidOut = true;    // whether every platform's place and size were read, for the overlap check
    if (const json* crowd = f.find("crowd")) reachable = readCrowd(report, *crowd, level.crowd);

    if (f.require("stones")) {
        const json& stones = *f.find("stones");
        if (!stones.is_array()) {
            report.error("/stones", "must be a list");
            // laidOut may stay true here: the stone list is left empty, so checkOverlaps has
            // nothing to compare.
            reachable = false;
        } else if (stones.empty()) {
            report.error("/stones", "must list at least 1 stone: the crowd starts on the first");
            reachable = false;
        } else if (stones.size() > kMaxStones) {
            report.error("/stones", "must list at most " + std::to_string(kMaxStones) + " stones");
            reachable = false;
        } else {
            // Sized up front, so each reader fills its own element in place and a faulty stone
            // keeps its index.
            level.stones.resize(stones.size());
            for (std::size_t i = 0; i < stones.size(); ++i) {
                const Footprint read = readStone(report, stones[i], child("/stones", i), level.stones[i]);
                // Reach is measured from centre to centre, so the place is enough. The overlap
                // check needs the radius as well.
                reachable = read.at && reachable;
                laidOut = read.at && read.radius && laidOut;
            }
        }
    } else {
        reachable = false;
    }

    // Doors and obstacles are optional and take no part in the two checks below, so a fault in
    // them does not hold those back.
    if (const json* doors = f.find("doors")) readDoors(report, *doors, level.doors);

    if (const json* obstacles = f.find("obstacles")) {
        if (!obstacles->is_array()) {
            report.error("/obstacles", "must be a list");
        } else if (obstacles->size() > kMaxObstacles) {
            report.error("/obstacles", "must list at most " + std::to_string(kMaxObstacles) + " obstacles");
        } else {
            level.obstacles.resize(obstacles->size());
            for (std::size_t i = 0; i < obstacles->size(); ++i)
                readObstacle(report, (*obstacles)[i], child("/obstacles", i), level.obstacles[i]);
        }
    }

    if (f.require("finish")) {
        const Footprint read = readFinish(report, *f.find("finish"), level.finish);
        reachable = read.at && reachable;
        laidOut = read.at && read.radius && laidOut;
    } else {
        reachable = false;
    }

    // Run last, because both checks compare all stones with the finish and overlap and reach
    // faults are worth reporting together.
    if (laidOut) checkOverlaps(report, level);
    if (reachable) checkReach(report, level);
    return level;
}

// A level list entry names a file in the levels folder and nothing else, so a list can never make
// the game read a file elsewhere.
std::optional<std::string> plainFileNameFault(std::string_view name) {
    // Returns the text of the fault, or nothing if the name passes; the caller adds the pointer.
    if (name.empty()) return "must not be empty";
    if (name.size() > kMaxFileNameBytes) return "is too long for a file name";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "must not hold control characters";
    // The backslash is refused on all systems, not just where it separates folders, so a list
    // means the same everywhere.
    if (name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return inQuotes(name) + " must be a plain file name in the levels folder, without folders or \"..\"";
    return std::nullopt;
}

void readListEntries(Report& report, const json& levels, LevelList& list) {
    if (!levels.is_array()) return report.error("/levels", "must be a list of file names");
    if (levels.empty()) return report.error("/levels", "must list at least 1 level");
    if (levels.size() > kMaxLevels)
        return report.error("/levels", "must list at most " + std::to_string(kMaxLevels) + " levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string at = child("/levels", i);
        if (!levels[i].is_string()) {
            report.error(at, "must be a file name");
            continue;
        }
        const auto& name = levels[i].get_ref<const std::string&>();
        if (const auto fault = plainFileNameFault(name)) {
            report.error(at, *fault);
            continue;
        }
        std::error_code ec;
        // With ec this returns false instead of throwing, so a file that cannot be examined is
        // reported like a missing one.
        if (!fs::is_regular_file(list.dir / name, ec)) {
            report.error(at, "no level file " + inQuotes(name) + " in " + list.dir.string());
            continue;
        }
        // Only names that passed are kept, in the order of the file. The level itself is not
        // parsed here; loadLevel does that.
        list.files.push_back(name);
    }
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    // Puts breaks between the lines but not after the last one.
    for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

}  // namespace

// The base class is initialised before the members, so joinLines reads the lines before they are
// moved away.
LevelError::LevelError(std::vector<std::string> lines)
    : std::runtime_error(joinLines(lines)), lines_(std::move(lines)) {}

// Joins the folder and each name, keeping the order of the list.
std::vector<fs::path> LevelList::paths() const {
    std::vector<fs::path> out;
    out.reserve(files.size());
    for (const auto& file : files) out.push_back(dir / file);
    return out;
}

LevelSpec parseLevel(std::string_view text, const std::string& displayName) {
    Report report(displayName);
    LevelSpec level;
    // Checked here as well as in readFile, since the text may come from a caller that read no
    // file.
    if (text.size() > kMaxLevelFileBytes) {
        report.error("", "is larger than " + std::to_string(kMaxLevelFileBytes / 1024) + " KiB");
    } else if (const auto root = parseJson(text, report)) {
        level = readLevel(report, *root, displayName);
    }
    // Parsing and reading only collect faults; this is where they turn into an exception. Whatever
    // gets past it had none reported.
    report.throwIfAny();
    return level;
}

LevelSpec loadLevel(const fs::path& path) {
    const std::string name = path.string();
    Report report(name);
    std::string bytes;
    // A failed read always leaves a message, so this throws and the parse below never sees a
    // half-read file. parseLevel starts a report of its own under the same name.
    if (!readFile(path, bytes, report)) report.throwIfAny();
    return parseLevel(bytes, name);
}

// Adds its faults to errors instead of throwing them and returns the entries that did pass. A
// caller must therefore look at errors, not at whether the list is empty.
LevelList readLevelList(const fs::path& dir, std::vector<std::string>& errors) {
    const fs::path file = dir / "levels.json";
    Report report(file.string());
    LevelList list{dir, {}};
    try {
        std::string bytes;
        if (!readFile(file, bytes, report)) report.throwIfAny();
        const auto root = parseJson(bytes, report);
        // parseJson returns nothing only after reporting a fault, so this always throws then, and
        // root can be dereferenced below.
        if (!root) report.throwIfAny();
        if (!root->is_object()) {
            report.error("", "must hold one JSON object");
            report.throwIfAny();
        }
        Fields f(report, *root, "", {"levels"});
        if (f.require("levels")) readListEntries(report, *f.find("levels"), list);
        report.throwIfAny();
    } catch (const LevelError& e) {
        // Appended, so faults the caller gathered earlier are kept.
        errors.insert(errors.end(), e.lines().begin(), e.lines().end());
    }
    return list;
}

LevelList loadLevelList(const fs::path& dir) {
    std::vector<std::string> errors;
    LevelList list = readLevelList(dir, errors);
    // The strict form of readLevelList: a single bad entry is enough to refuse the whole list,
    // even if the others passed.
    if (!errors.empty()) throw LevelError(std::move(errors));
    return list;
}

}  // namespace sl
