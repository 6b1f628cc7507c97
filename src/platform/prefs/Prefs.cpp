#include "platform/prefs/Prefs.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

namespace sl {

namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float, so 0.1f is saved as 0.1 and not as
// 0.10000000149011612. The file keeps numbers as doubles, and rounding a decimal to double and then
// to float can in rare cases land on the neighbouring float; then the exact double is stored instead.
json floatJson(float value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    if (ec == std::errc() && std::from_chars(text, end, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == value) {
        return json(shortest);
    }
    return json(static_cast<double>(value));
}

}  // namespace

Prefs::Prefs(WarningSink warn) : warn_(std::move(warn)) {}

Prefs::Prefs(std::filesystem::path file, WarningSink warn, std::shared_ptr<PrefsFileSystem> fs)
    : file_(std::move(file)), warn_(std::move(warn)), fs_(std::move(fs)) {
    if (file_.empty() || !fs_) {
        file_.clear();
        fs_.reset();
        return;
    }
    load();
}

void Prefs::load() {
    // A temporary file left by a save that was cut short holds nothing we trust; the real file is
    // either the old or the new content, whole. Clear it away quietly.
    std::string ignored;
    fs_->remove(tempFile(), ignored);

    std::string bytes, error;
    switch (fs_->readFile(file_, bytes, error)) {
        case PrefsFileSystem::ReadResult::missing:
            return;
        case PrefsFileSystem::ReadResult::ok: {
            json parsed = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
            if (parsed.is_object()) {
                content_ = std::move(parsed);
                return;
            }
            error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
            break;
        }
        case PrefsFileSystem::ReadResult::failed:
            break;
    }

    // Moved aside rather than left in place: the next save would otherwise overwrite the only copy,
    // and whatever the bytes were (perhaps good data we merely failed to read) stay for a person to
    // look at.
    std::filesystem::path kept = file_;
    kept += ".corrupt";
    std::string line = file_.string() + " is unreadable or corrupt (" + error + "); starting from defaults";
    std::string keepError;
    if (fs_->replace(file_, kept, keepError)) {
        line += ", old file kept as " + kept.string();
    } else {
        line += ", could not keep it aside (" + keepError + ")";
    }
    warn(line);
}

void Prefs::setInt(const std::string& key, std::int32_t value) {
    put(key, json(value));
}

void Prefs::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        warn("refused to store a non-finite value under \"" + key + "\"");
        return;
    }
    put(key, floatJson(value));
}

void Prefs::setString(const std::string& key, const std::string& value) {
    json text(value);
    try {
        (void)text.dump();
    } catch (const json::type_error&) {
        // Invalid UTF-8 cannot be saved as is. Store the repaired text, so what the game reads in
        // this run matches what the next run reads from disk.
        text = json::parse(text.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    put(key, std::move(text));
}

void Prefs::put(const std::string& key, json value) {
    auto it = content_.find(key);
    if (it != content_.end() && *it == value && it->type() == value.type()) return;
    content_[key] = std::move(value);
    save();
}

std::int32_t Prefs::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = content_.find(key);
    if (it == content_.end()) return fallback;
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(v)
                   : fallback;
    }
    if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(v)
                   : fallback;
    }
    return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = content_.find(key);
    if (it == content_.end() || !it->is_number()) return fallback;
    if (it->is_number_unsigned()) return static_cast<float>(it->get<std::uint64_t>());
    if (it->is_number_integer()) return static_cast<float>(it->get<std::int64_t>());
    double v = it->get<double>();
    // A hand-edited 1e300 is a number, but not one a float can hold. The cut-off is halfway from the
    // largest float to the next power of two, not the largest float itself: -FLT_MAX is written
    // as -3.4028235e+38, a touch beyond it, and must still read back.
    static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(v) >= limit) return fallback;
    return static_cast<float>(v);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = content_.find(key);
    if (it == content_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

bool Prefs::hasKey(const std::string& key) const {
    return content_.contains(key);
}

void Prefs::deleteKey(const std::string& key) {
    if (content_.erase(key) > 0) save();
}

void Prefs::deleteAll() {
    if (content_.empty()) return;
    content_ = json::object();
    save();
}

std::filesystem::path Prefs::tempFile() const {
    std::filesystem::path temp = file_;
    temp += ".tmp";
    return temp;
}

void Prefs::save() {
    if (!fs_) return;
    // Write the whole object to a temporary file beside the real one, then rename it over the real
    // one: at every instant the real file is either the old content or the new, never half of each.
    const std::string bytes = content_.dump(2) + "\n";
    const std::filesystem::path temp = tempFile();
    const std::filesystem::path dir = file_.parent_path();
    std::string error;
    bool ok = (dir.empty() || fs_->createDirectories(dir, error)) && fs_->writeDurably(temp, bytes, error) &&
              fs_->replace(temp, file_, error);
    if (ok) return;
    std::string ignored;
    fs_->remove(temp, ignored);
    // Once is enough: a folder that refused one save will likely refuse them all, and the player
    // does not need a warning per coin collected.
    if (!saveWarned_) {
        saveWarned_ = true;
        warn("cannot save (" + error + "); playing on without saving");
    }
}

void Prefs::warn(const std::string& line) const {
    if (warn_) {
        warn_(line);
    } else {
        std::cerr << "prefs: " << line << '\n';
    }
}

}  // namespace sl
