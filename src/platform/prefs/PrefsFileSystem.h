// The few file operations a save needs, behind a seam so tests can fail or interrupt a save part way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class PrefsFileSystem {
  public:
    enum class ReadResult {
        ok,
        missing,   // nothing at the path: a fresh install
        tooLarge,  // a regular file longer than the limit; nothing of it was kept
        refused,   // something is there but it cannot be the save: not a regular file, or unreadable
    };
    enum class LockResult {
        held,         // this process alone writes the save while the handle lives
        busy,         // another process holds the lock
        unavailable,  // the lock file cannot be made or locked (an unwritable folder, something else
                      // standing at its name)
    };
    // Keeps a lock for as long as it lives, on the open lock file rather than on its name.
    class Lock {
      public:
        virtual ~Lock() = default;
        // False once the locked file is no longer the one at the lock's name (deleted, or replaced):
        // another process may then lock the new one and write the save too.
        virtual bool stillHeld() const = 0;
    };

    virtual ~PrefsFileSystem() = default;

    // At most `maxBytes` of the file into `bytes`. Only a regular file (or a link to one) is opened at
    // all, so a pipe or a device at the path is neither read from nor waited on.
    virtual ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes,
                                std::string& error) = 0;

    // What a chain of symbolic links at `file` leads to, followed link by link (a relative link from
    // its own folder), whether or not the last one exists; `file` itself when it is no link. False
    // when the chain loops or cannot be read.
    virtual bool resolveLinks(const std::filesystem::path& file, std::filesystem::path& target,
                              std::string& error) = 0;

    // True when anything at all, even a dangling link, stands at the path.
    virtual bool exists(const std::filesystem::path& path) = 0;

    // The names of the entries of a folder; empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::filesystem::path& dir) = 0;

    // The folder and any missing parents; true when it already exists.
    virtual bool createDirectories(const std::filesystem::path& dir, std::string& error) = 0;

    // An advisory lock on `lockFile`, created when missing and never deleted (deleting a lock file
    // lets two processes lock two different files). The lock goes with the process, even a killed one.
    virtual LockResult lock(const std::filesystem::path& lockFile, std::unique_ptr<Lock>& held,
                            std::string& error) = 0;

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
