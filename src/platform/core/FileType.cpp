/*
 * Turns the type bits of a stat mode into a noun phrase with its article, ready to drop into a
 * sentence; unmatched modes get the fallback.
 */
#include "platform/core/FileType.h"

#include <sys/stat.h>

namespace sl {

std::string describeFileType(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

}  // namespace sl
