#include "levels/JsonReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/FileType.h"

namespace sl::levelfile {

namespace fs = std::filesystem;

std::string formatNumber(double value, int precision) {
    std::ostringstream out;
    out.precision(precision);
    out << value;
    return out.str();
}

std::string printable(std::string_view text, bool asciiOnly) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f || (asciiOnly && u >= 0x80)) ? '?' : c;
    }
    return out;
}

std::string child(const std::string& pointer, std::string_view key) {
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

std::string child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kMaxShown = 32;
    if (text.size() <= kMaxShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kMaxShown)) + "...\"";
}

namespace {

// --- Reading the text -------------------------------------------------------------------------

// Builds the JSON value and, unlike the library's own parser, reports a key given twice in one
// object (the second would silently win, hiding a copy-and-paste slip) and gives every syntax
// fault a line and a column, number overflows included.
class JsonBuilder : public json::json_sax_t {
  public:
    JsonBuilder(std::string_view text, Report& report) : text_(text), report_(report) {}

    json& root() { return root_; }
    bool failed() const { return failed_; }

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool value) override { return add(json(value)); }
    bool number_integer(number_integer_t value) override { return add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(json(value)); }
    bool string(string_t& value) override { return add(json(std::move(value))); }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Open& top = stack_.back();
        if (top.value->contains(key)) report_.error(child(pointer(), key), "given more than once");
        top.key = key;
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
        shortenLastRead(what);
        const std::size_t end = std::min(position, text_.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const std::size_t column = position - lineStart;
        report_.error("", "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what,
                      /*asciiOnly=*/true);
        return false;
    }

  private:
    // The reader quotes the token it stopped in, which can be a whole run of the file (a string
    // left open swallows everything after it, a number may have thousands of digits): a message
    // line shows its start and its length.
    static void shortenLastRead(std::string& what) {
        constexpr std::size_t kMaxShown = 32;
        for (const std::string_view opening :
             {std::string_view("; last read: '"), std::string_view("parsing '")}) {
            const std::size_t from = what.find(opening);
            if (from == std::string::npos) continue;
            const std::size_t start = from + opening.size();
            const std::size_t expected = what.rfind("'; expected ");
            const std::size_t end =
                expected != std::string::npos && expected >= start ? expected : what.rfind('\'');
            if (end == std::string::npos || end <= start || end - start <= kMaxShown) return;
            // What follows the token's closing quote is kept as it is.
            what = what.substr(0, start) + what.substr(start, kMaxShown) + "...' (" +
                   std::to_string(end - start) + " bytes)" + what.substr(end + 1);
            return;
        }
    }

    struct Open {
        json* value;
        std::string token;  // its name within its parent, for pointers
        std::string key;    // last key read, when an object
        json* slot = nullptr;
    };

    // The place where the next value goes. Pointers into open containers stay valid: a container
    // is only ever appended to while it is the innermost open one.
    json* place(json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& top = stack_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        *top.slot = std::move(value);
        return top.slot;
    }

    std::string tokenForNext() const {
        if (stack_.empty()) return {};
        const Open& top = stack_.back();
        return top.value->is_array() ? std::to_string(top.value->size()) : top.key;
    }

    bool add(json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(json&& container) {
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
        for (std::size_t i = 1; i < stack_.size(); ++i) out = child(out, stack_[i].token);
        return out;
    }

    std::string_view text_;
    Report& report_;
    json root_;
    std::vector<Open> stack_;
    bool failed_ = false;
};

}  // namespace

std::optional<json> parseJson(std::string_view text, Report& report) {
    JsonBuilder builder(text, report);
    json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.failed()) return std::nullopt;
    return std::move(builder.root());
}

namespace {

// Closes the descriptor on every way out of readFile.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool isInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    return f != file.end();
}

}  // namespace

std::optional<std::string> levelFileFault(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "no such file";
        return std::string("cannot be looked at: ") + std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        // A link may point at another level file of the same folder, never out of it: the folder is
        // what the player chose to load, and an error line could otherwise quote a file elsewhere.
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ELOOP) return "is a symbolic link that loops";
            if (errno == ENOENT || errno == ENOTDIR) return "is a symbolic link to a missing file";
            return std::string("is a symbolic link that cannot be followed: ") + std::strerror(errno);
        }
        std::error_code ec;
        const fs::path folder = fs::canonical(path.parent_path().empty() ? "." : path.parent_path(), ec);
        const fs::path target = ec ? fs::path() : fs::canonical(path, ec);
        if (ec) return "is a symbolic link that cannot be followed: " + ec.message();
        if (!isInside(target, folder)) return "is a symbolic link leading out of its folder";
    }
    if (!S_ISREG(st.st_mode)) return "is " + describeFileType(st.st_mode) + ", not a regular file";
    return std::nullopt;
}

bool readFile(const std::filesystem::path& path, std::string& bytes, Report& report) {
    if (const auto fault = levelFileFault(path)) {
        // A file that cannot even be looked at (a folder on the way the player may not enter)
        // cannot be read either, for the same reason.
        constexpr std::string_view kNotLookedAt = "cannot be looked at: ";
        if (fault->rfind("is ", 0) == 0)
            report.error("", *fault);
        else if (fault->rfind(kNotLookedAt, 0) == 0)
            report.error("", "cannot be read: " + fault->substr(kNotLookedAt.size()));
        else
            report.error("", "cannot be read: " + *fault);
        return false;
    }
    // Non-blocking and checked again once open: a pipe or device swapped in since the look above
    // must not hang the start or be read.
    const Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    struct stat st {};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
        report.error("", std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        report.error("", "is " + describeFileType(st.st_mode) + ", not a regular file");
        return false;
    }
    const std::string tooLarge = "is larger than " + std::to_string(kMaxLevelFileBytes / 1024) + " KiB";
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxLevelFileBytes) {
        report.error("", tooLarge);
        return false;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            report.error("", std::string("cannot be read: ") + std::strerror(errno));
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (bytes.size() > kMaxLevelFileBytes) {
            report.error("", tooLarge);
            return false;
        }
    }
}

bool inRange(Report& report, double value, const std::string& pointer, Range range) {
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
    const bool whole =
        value.is_number_integer() || (value.is_number_float() && std::isfinite(value.get<double>()) &&
                                      std::floor(value.get<double>()) == value.get<double>());
    if (!whole) {
        report.error(pointer, "must be a whole number");
        return std::nullopt;
    }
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

}  // namespace sl::levelfile
