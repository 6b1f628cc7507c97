// The reading half of the level files, below their schema: the error lines of one file, a JSON
// reader that gives every syntax fault a line and a column and reports a key given twice, JSON
// pointers that name a field in a message, and typed readers that check a field and report what
// is wrong with it under its pointer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "levels/LevelLoader.h"

namespace sl::levelfile {

using nlohmann::json;

// A broken file can hold thousands of faults; past this many the rest are only counted, so the
// output stays readable and bounded.
constexpr std::size_t kMaxReportedLines = 200;

std::string formatNumber(double value, int precision = 6);
// Error lines go to a terminal one per line: control characters (a key may hold "\n") would break
// that, and bytes of invalid UTF-8 quoted by the JSON reader would garble it.
std::string printable(std::string_view text, bool asciiOnly);
// Keys come from the file and may be of any length; a pointer names them, so it shortens them.
std::string child(const std::string& pointer, std::string_view key);
std::string child(const std::string& pointer, std::size_t index);
// Text from the file, quoted and shortened for a message.
std::string inQuotes(std::string_view text);

// Collects the error lines of one file.
class Report {
  public:
    explicit Report(std::string file) : file_(std::move(file)) {}

    void error(const std::string& pointer, const std::string& what, bool asciiOnly = false) {
        ++count_;
        if (lines_.size() >= kMaxReportedLines) return;
        std::string line = printable(file_, false) + ": ";
        if (!pointer.empty()) line += printable(pointer, false) + ": ";
        lines_.push_back(line + printable(what, asciiOnly));
    }

    std::size_t count() const { return count_; }

    void throwIfAny() {
        if (count_ == 0) return;
        throw LevelError(takeLines());
    }

    // The lines so far, with a last one counting those not shown; the report starts afresh.
    std::vector<std::string> takeLines() {
        if (count_ > lines_.size())
            lines_.push_back(printable(file_, false) + ": " + std::to_string(count_ - lines_.size()) +
                             " more errors not shown");
        count_ = 0;
        return std::exchange(lines_, {});
    }

  private:
    std::string file_;
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// The JSON value of `text`; nothing when it is not JSON, with the fault reported.
std::optional<json> parseJson(std::string_view text, Report& report);
// What keeps `path` from being read as a level file, if anything: missing, not a regular file, or
// a symbolic link that dangles, loops or leads out of the file's folder.
std::optional<std::string> levelFileFault(const std::filesystem::path& path);
// Reads a whole file, refusing anything but a regular file of sensible size, without exceptions.
bool readFile(const std::filesystem::path& path, std::string& bytes, Report& report);

struct Range {
    double min;
    double max;
    bool aboveMin = false;  // min itself is out of range
};

bool inRange(Report& report, double value, const std::string& pointer, Range range);
std::optional<double> readNumber(Report& report, const json& value, const std::string& pointer, Range range);
std::optional<int> readWhole(Report& report, const json& value, const std::string& pointer, int min, int max);
std::optional<glm::vec3> readPoint(Report& report, const json& value, const std::string& pointer,
                                   double limit);

// One JSON object being read. Fields not in `known` are reported at once: they are nearly always
// misspellings of a known one, and silently taking the default instead would hide that.
class Fields {
  public:
    Fields(Report& report, const json& value, std::string pointer,
           std::initializer_list<std::string_view> known)
        : report_(report), pointer_(std::move(pointer)) {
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
        return it == object_->end() ? nullptr : &*it;
    }
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Reports a missing field of an object that is there.
    bool require(std::string_view key) {
        if (has(key)) return true;
        if (object_) report_.error(pointer(key), "is missing");
        return false;
    }

    // Each reader leaves `out` alone when the field is absent or wrong, and says whether it read it.
    bool number(std::string_view key, float& out, Range range) {
        const json* value = find(key);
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
        if (!value->is_boolean()) {
            report_.error(pointer(key), "must be true or false");
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    bool point(std::string_view key, glm::vec3& out, double limit) {
        const json* value = find(key);
        if (!value) return false;
        const auto point = readPoint(report_, *value, pointer(key), limit);
        if (point) out = *point;
        return point.has_value();
    }

    // Fields that make sense only with some other setting: reported, though still checked.
    void onlyWith(std::initializer_list<std::string_view> keys, bool allowed, const std::string& why) {
        if (allowed) return;
        for (std::string_view key : keys)
            if (has(key)) report_.error(pointer(key), why);
    }

  private:
    Report& report_;
    std::string pointer_;
    const json* object_ = nullptr;
};

}  // namespace sl::levelfile
