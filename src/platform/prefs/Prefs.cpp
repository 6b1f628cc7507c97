#include "platform/prefs/Prefs.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/DecimalText.h"
#include "platform/core/Quote.h"

namespace sl {

namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float, so 0.1f is saved as 0.1 and not as
// 0.10000000149011612. The file keeps numbers as doubles, and rounding a decimal to double and then
// to float can in rare cases land on the neighbouring float; then the exact double is stored instead.
json floatJson(float value) {
    char text[64];
    auto [end, ec] = formatShortest(text, text + sizeof text, value);
    double shortest = 0.0;
    if (ec == std::errc() && parseDecimal(text, end, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == value) {
        return json(shortest);
    }
    return json(static_cast<double>(value));
}

}  // namespace

Prefs::Prefs(WarningSink warn) : warn_(std::move(warn)) {}

Prefs Prefs::inMemory(nlohmann::json content, WarningSink warn) {
    Prefs prefs(std::move(warn));
    if (content.is_object()) prefs.content_ = std::move(content);
    return prefs;
}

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
    // "saves/prefs.json/" or "saves/." name a folder, not a file in one: refused before the folder
    // they name is made, which would stop every later start.
    const std::filesystem::path name = file_.filename();
    if (name.empty() || name == "." || name == "..")
        throw PrefsError("cannot use the save file: " + shown() + " names a folder, not a file");

    // Read before anything is created beside it: a path that cannot be the save leaves no trace. A
    // save being replaced meanwhile by another process reads as the old or the new content, whole.
    std::string bytes, error;
    const auto result = fs_->readFile(file_, kMaxFileBytes, bytes, error);
    if (result == PrefsFileSystem::ReadResult::refused)
        throw PrefsError("cannot use the save file: " + error);
    if (!fs_->resolveLinks(file_, target_, error)) throw PrefsError("cannot use the save file: " + error);
    if (target_.filename().empty())
        throw PrefsError("cannot use the save file: " + shown() + " names a folder");

    // The lock file lives beside the save, so the folder is made now rather than at the first save.
    // If it cannot be made, the lock cannot be taken either, and that says why.
    const std::filesystem::path dir = target_.parent_path();
    if (!dir.empty() && !fs_->exists(dir)) fs_->createDirectories(dir, error);
    lockFile_ = target_;
    lockFile_ += ".lock";
    switch (fs_->lock(lockFile_, lock_, error)) {
        case PrefsFileSystem::LockResult::held:
            break;
        case PrefsFileSystem::LockResult::busy:
            playReadOnly("is in use by another running copy of the game");
            break;
        case PrefsFileSystem::LockResult::unavailable:
            // Saving without the lock would let two copies write in turn, each over the other's
            // progress.
            playReadOnly("cannot be locked (" + error + ")");
            break;
    }

    // Temporary files left by saves that were cut short hold nothing we trust; the real file is
    // either the old or the new content, whole. Clear them away quietly, but only while holding the
    // lock: otherwise one may be the other process's save in progress.
    if (!readOnly_) {
        const std::string prefix = target_.filename().string() + ".tmp";
        for (const std::string& entry : fs_->list(dir))
            if (entry.starts_with(prefix)) fs_->remove(dir / entry, error);
    }

    switch (result) {
        case PrefsFileSystem::ReadResult::missing:
        case PrefsFileSystem::ReadResult::refused:
            return;
        case PrefsFileSystem::ReadResult::tooLarge:
            keepAside("larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
            return;
        case PrefsFileSystem::ReadResult::ok:
            break;
    }
    // The depth is checked on the text first: a value nested thousands deep is a stack overflow in
    // any recursive reader or writer of it.
    if (!nestsAtMost(bytes, kMaxDepth)) {
        keepAside("nested more than " + std::to_string(kMaxDepth) + " deep");
        return;
    }
    json parsed = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    // The file as this game writes it back must leave room below the limit, or the first key the
    // game adds would make every later save fail.
    if (parsed.is_object() && render(parsed).size() > kMaxLoadedBytes) {
        keepAside("larger than " + std::to_string(kMaxLoadedBytes / 1024) +
                  " KiB as written back, leaving no room to save");
        return;
    }
    if (parsed.is_object()) {
        content_ = std::move(parsed);
        takeVersion();
        return;
    }
    keepAside(parsed.is_discarded() ? "not valid JSON" : "not a JSON object");
}

// The version leaves the keys; anything but a whole number there counts as no version.
void Prefs::takeVersion() {
    auto it = content_.find(kVersionKey);
    if (it == content_.end()) return;
    if (it->is_number_unsigned()) version_ = it->get<std::uint64_t>();
    content_.erase(it);
}

std::string Prefs::shown() const {
    return quote(file_.string());
}

void Prefs::playReadOnly(const std::string& why) {
    readOnly_ = true;
    warn(shown() + " " + why + "; playing on without saving");
}

// Moved aside rather than left in place: the next save would otherwise overwrite the only copy, and
// whatever the bytes were stay for a person to look at.
void Prefs::keepAside(const std::string& why) {
    std::string line = shown() + " is corrupt (" + why + "); starting from defaults";
    if (readOnly_) {
        // The other process owns the file and will deal with it.
        warn(line);
        return;
    }
    std::filesystem::path kept;
    for (int copy = 1; copy <= kMaxCorruptCopies; ++copy) {
        kept = target_;
        kept += ".corrupt";
        if (copy > 1) kept += "." + std::to_string(copy);
        if (!fs_->exists(kept)) break;
    }
    std::string keepError;
    if (fs_->replace(target_, kept, keepError)) {
        warn(line + ", old file kept as " + quote(kept.string()));
        return;
    }
    // The corrupt bytes are the only copy of whatever progress they hold: never written over.
    readOnly_ = true;
    warn(line + "; it could not be kept aside (" + keepError + "), so the game plays on without saving");
}

bool Prefs::nestsAtMost(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string Prefs::render(const json& content) {
    if (!content.is_object() || content.empty()) return content.dump() + "\n";
    std::string out = "{";
    const char* separator = "\n  ";
    for (auto it = content.begin(); it != content.end(); ++it) {
        out += separator;
        out += json(it.key()).dump();
        out += ": ";
        out += it.value().dump();
        separator = ",\n  ";
    }
    out += "\n}\n";
    return out;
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

// Named for this process, so two processes that somehow both save never write into one file.
std::filesystem::path Prefs::tempFile() const {
    std::filesystem::path temp = target_;
    temp += ".tmp." + std::to_string(::getpid());
    return temp;
}

void Prefs::save() {
    if (!fs_ || readOnly_) return;
    if (lock_ && !lock_->stillHeld()) {
        playReadOnly("lost its lock: " + quote(lockFile_.string()) +
                     " was deleted or replaced while the game ran, and another copy may be saving");
        return;
    }
    // Write the whole object to a temporary file beside the real one, then rename it over the real
    // one: at every instant the real file is either the old content or the new, never half of each.
    json versioned = content_;
    versioned[kVersionKey] = version_ + 1;
    const std::string bytes = render(versioned);
    const std::filesystem::path temp = tempFile();
    const std::filesystem::path dir = target_.parent_path();
    std::string error;
    bool ok = bytes.size() <= kMaxFileBytes;
    if (!ok) error = "it would be larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
    ok = ok && (dir.empty() || fs_->createDirectories(dir, error)) && fs_->writeDurably(temp, bytes, error) &&
         fs_->replace(temp, target_, error);
    if (ok) {
        ++version_;
        return;
    }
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
