#pragma once
// Path arithmetic on "/"-separated paths, and the file-name patterns of the
// file list ("*" and "?", several separated by ";", without regard to case).
#include <string>
#include <string_view>

namespace tk {

// An absolute path without ".", ".." or repeated and trailing "/" ("/" for the
// root); a relative path is taken from base. ".." is applied to the text, as
// a shell's cd does, and never climbs above the root.
std::string normalizePath(std::string_view path, std::string_view base);
// dir and name with one "/" between them.
std::string joinPath(std::string_view dir, std::string_view name);
// The directory part of a normalized path ("/" for "/a" and for "/").
std::string parentPath(std::string_view path);
// The last part of a path ("" for "/").
std::string_view baseName(std::string_view path);
// Whether path is root or lies below it (whole parts only: "/home/al" is not within "/home/a").
bool pathIsWithin(std::string_view path, std::string_view root);

// Orders names without regard to case (PC code page 437), then by their bytes.
bool nameLess(std::string_view a, std::string_view b);

bool hasWildcards(std::string_view text);
// Whether the name matches one of the ";"-separated patterns. Letters match
// without regard to case (PC code page 437), and "*.*" matches every name.
bool matchesPattern(std::string_view name, std::string_view patterns);

}  // namespace tk
