// The game's save file: whole numbers, decimals and text by key, kept in one JSON object on disk and
// written out in full on every change, so a crash or power cut never costs more than the last change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsFileSystem.h"

namespace sl {

class Prefs {
  public:
    // Receives one line per warning, without the "prefs: " tag the default (standard error) adds.
    using WarningSink = std::function<void(const std::string& line)>;

    // Memory only: nothing is read or written. For tests and for running without a save file.
    explicit Prefs(WarningSink warn = {});

    // Loads `file`. A missing file is a fresh install; an unreadable or corrupt one is moved aside
    // to "<file>.corrupt" with one warning and play starts from defaults. If saving then fails
    // (say the folder cannot be created) the game warns once and plays on in memory.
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

  private:
    void load();
    void put(const std::string& key, nlohmann::json value);
    void save();
    void warn(const std::string& line) const;
    std::filesystem::path tempFile() const;

    std::filesystem::path file_;
    WarningSink warn_;
    std::shared_ptr<PrefsFileSystem> fs_;
    nlohmann::json content_ = nlohmann::json::object();
    bool saveWarned_ = false;
};

}  // namespace sl
