// The few file operations a save needs, behind a seam so tests can fail or interrupt a save part way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class PrefsFileSystem {
  public:
    enum class ReadResult { ok, missing, failed };

    virtual ~PrefsFileSystem() = default;

    // The whole file into `bytes`. A file that is not there is `missing` (a fresh install), kept apart
    // from one that is there but cannot be read. Anything but a regular file is a failure.
    virtual ReadResult readFile(const std::filesystem::path& file, std::string& bytes,
                                std::string& error) = 0;

    // The folder and any missing parents; true when it already exists.
    virtual bool createDirectories(const std::filesystem::path& dir, std::string& error) = 0;

    // Creates or truncates `file`, writes all of `bytes` and flushes them to the disk before returning.
    virtual bool writeDurably(const std::filesystem::path& file, std::string_view bytes,
                              std::string& error) = 0;

    // Puts `from` in the place of `to` in one step, then flushes the folder so the rename itself
    // survives a power cut. Both live in the same folder.
    virtual bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& error) = 0;

    // Deletes a file; true when it is gone, including when it never was there.
    virtual bool remove(const std::filesystem::path& file, std::string& error) = 0;
};

// The real disk, through POSIX calls.
std::shared_ptr<PrefsFileSystem> posixPrefsFileSystem();

}  // namespace sl
