// The game's save file: whole numbers, decimals and text by key, kept in one JSON object on disk and
// written out in full on every change, so a crash or power cut never costs more than the last change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsFileSystem.h"

namespace sl {

// A save file the game must not touch: something other than a regular file stands at its path, or
// it cannot be read. The message is one line saying why.
class PrefsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Prefs {
  public:
    // A save is a handful of numbers; anything longer or deeper than these is not one of ours, and
    // reading it as one would cost the stack, or grow with every save. No save longer than
    // kMaxFileBytes is written. One is read only when it leaves kSaveRoomBytes below that as this
    // game writes it back, many times what the game's own keys can add, so a save that was read
    // can always be written again.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kSaveRoomBytes = 4 * 1024;
    static constexpr std::size_t kMaxLoadedBytes = kMaxFileBytes - kSaveRoomBytes;
    static constexpr int kMaxDepth = 16;
    // Corrupt files moved aside: "<file>.corrupt", then "<file>.corrupt.2" and up to this many. The
    // earliest are kept, as the likeliest to hold progress worth repairing; past the last, the
    // last is replaced. A corrupt file that cannot be moved aside is never written over: the run
    // plays on without saving.
    static constexpr int kMaxCorruptCopies = 5;

    // The save's version, kept in the file beside the keys: raised by one with every save, so of
    // two copies of a save the newer is known even where two writers each keep their own (the
    // browser's tabs). A file from before versions reads as version 0. It is not one of the keys:
    // content() and the getters never show it.
    static constexpr const char* kVersionKey = "saveVersion";

    // Receives one line per warning, without the "prefs: " tag the default (standard error) adds.
    using WarningSink = std::function<void(const std::string& line)>;

    // Memory only: nothing is read or written. For tests and for running without a save file.
    explicit Prefs(WarningSink warn = {});
    // Memory only, starting with `content` (an object; anything else starts empty) as it is.
    static Prefs inMemory(nlohmann::json content, WarningSink warn = {});

    // Loads `file`. A missing file is a fresh install; a corrupt one (not a JSON object, too large,
    // too deeply nested) is moved aside to a ".corrupt" copy with one warning and play starts from
    // defaults. Anything but a regular file at the path, a path that names a folder ("saves/" or
    // "saves/."), or a file that cannot be read, throws PrefsError and is left as it is, with
    // nothing created. If saving fails (say the disk is full) the game warns once and plays on in
    // memory.
    //
    // A save that is a symbolic link stays one: the saves go to the file it leads to, replaced
    // there as a whole, with the lock and any corrupt copies beside that file.
    //
    // One process at a time writes a save, by an advisory lock held on the open "<file>.lock". A
    // process that cannot take the lock, whatever the reason (another copy holds it, or something
    // other than a file stands at its name), reads the save, says why in one line and plays on
    // without saving. So does a writer whose lock file was deleted or replaced while it ran, at its
    // next save: another copy may have locked the new file and saved since.
    explicit Prefs(std::filesystem::path file, WarningSink warn = {},
                   std::shared_ptr<PrefsFileSystem> fs = posixPrefsFileSystem());

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    Prefs(Prefs&&) = default;
    Prefs& operator=(Prefs&&) = default;

    // Each change is saved before the call returns. Setting a key replaces whatever type it held.
    void setInt(const std::string& key, std::int32_t value);
    // Infinities and NaN have no JSON form; they are refused with a warning and the old value stays.
    void setFloat(const std::string& key, float value);
    // Text that is not valid UTF-8 is stored with the bad bytes replaced by U+FFFD.
    void setString(const std::string& key, const std::string& value);

    // A missing key, or one holding another type, reads as `fallback`. Whole numbers read as
    // decimals too, but not the other way round, and whole numbers beyond 32 bits are not ints.
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Everything stored, as one JSON object, including keys of types this class never writes.
    const nlohmann::json& content() const { return content_; }

    // The save file; empty in memory-only mode.
    const std::filesystem::path& file() const { return file_; }
    // True when this store may not write the save (see above): changes stay in memory.
    bool readOnly() const { return readOnly_; }

    // The version of the save last read or written; 0 for a fresh install or an old file.
    std::uint64_t version() const { return version_; }

    // One line to this store's warning sink; the rules that read stored values report through it.
    void warn(const std::string& line) const;

    // The file's text for `content`: one key a line, each value on its line as compact JSON, so a
    // nested value never multiplies in size by indentation.
    static std::string render(const nlohmann::json& content);
    // True when no array or object in `text` nests deeper than `limit` (strings are skipped).
    static bool nestsAtMost(std::string_view text, int limit);

  private:
    void load();
    void takeVersion();
    void keepAside(const std::string& why);
    void playReadOnly(const std::string& why);
    // The save's path as messages show it: quoted, escaped and cut.
    std::string shown() const;
    void put(const std::string& key, nlohmann::json value);
    void save();
    std::filesystem::path tempFile() const;

    std::filesystem::path file_;
    // Where the saves go: `file_`, or the file a symbolic link at `file_` leads to.
    std::filesystem::path target_;
    std::filesystem::path lockFile_;
    WarningSink warn_;
    std::shared_ptr<PrefsFileSystem> fs_;
    std::unique_ptr<PrefsFileSystem::Lock> lock_;
    bool readOnly_ = false;
    nlohmann::json content_ = nlohmann::json::object();
    std::uint64_t version_ = 0;
    bool saveWarned_ = false;
};

}  // namespace sl
