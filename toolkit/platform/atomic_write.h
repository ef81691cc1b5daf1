#pragma once
// Replacing a file on the disk in one step, so that a failure part way never
// leaves a damaged file: temporary file, checked writes, flush, rename.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace tk {

// Writes bytes to an open file descriptor as ::write does (tests pass one that fails).
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Writes content to a temporary file beside path, flushes it to the disk and
// renames it over path. A symbolic link is followed to the file it names; a
// replaced file keeps its permission bits (and its owner where allowed); a new
// file gets the usual 0666 less the umask. Anything but a regular file at the
// target is refused with Bad file name. Throws tk::Error; on failure the old
// file is untouched and the temporary file is removed. An empty write uses ::write.
void writeFileAtomically(const std::string& path, std::string_view content,
                         const WriteCall& writeCall = {});

// Writes a new file in the same way but never replaces anything: the flushed
// temporary file gets the name in a step that fails when the name is taken,
// also when it was taken meanwhile. Returns false, leaving the disk as it was,
// when something (a file, a folder, a link) has that name. A new file gets the
// usual 0666 less the umask. Throws tk::Error on other failures.
bool createFileAtomically(const std::string& path, std::string_view content,
                          const WriteCall& writeCall = {});

}  // namespace tk
