/*
 * Works on the text of paths and names alone and never touches the disk. normalizePath puts a path
 * into the form that parentPath and pathIsWithin rely on. nameLess and matchesPattern fold case
 * byte by byte with toUpper, so they expect names in code page 437, not UTF-8.
 */
#include "toolkit/platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/text/cp437.h"

namespace tk {

std::string normalizePath(std::string_view path, std::string_view base) {
  std::string whole;
  if (path.empty() || path.front() != '/') {
    whole.assign(base);
    whole.push_back('/');
  }
  whole.append(path);
  // The parts are views into whole, which must not change from here on. "../b/./c" from "/a/x"
  // gives a, x, drops x, then adds b and c: "/a/b/c".
  std::vector<std::string_view> parts;
  const std::string_view text(whole);
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('/', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(at, end - at);
    if (part == "..") {
      // At the root there is nothing to drop, so a surplus ".." is ignored.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  if (parts.empty()) return "/";
  std::string out;
  for (const std::string_view part : parts) {
    out.push_back('/');
    out.append(part);
  }
  return out;
}

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

std::string parentPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

// The result points into the argument's text and is valid only as long as that text is.
std::string_view baseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool pathIsWithin(std::string_view path, std::string_view root) {
  // The root needs its own case: it already ends in "/", so the test below would look for a second
  // one and refuse "/a".
  if (root == "/") return !path.empty() && path.front() == '/';
  if (path.size() < root.size() || path.substr(0, root.size()) != root) return false;
  return path.size() == root.size() || path[root.size()] == '/';
}

bool nameLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = toUpper(static_cast<uint8_t>(a[i]));
    const uint8_t y = toUpper(static_cast<uint8_t>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal but for case are ordered by bytes, "A" before "a", so two different names never
  // compare as equal and sorting gives one fixed order.
  return a < b;
}

bool hasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

namespace {

bool sameLetter(char a, char b) {
  return toUpper(static_cast<uint8_t>(a)) == toUpper(static_cast<uint8_t>(b));
}

// Glob matching with backtracking to the last "*" only: linear in practice.
bool matchesOne(std::string_view name, std::string_view pattern) {
  // Taken literally, this pattern would demand a dot and miss names such as "Makefile".
  if (pattern == "*.*") return true;
  size_t n = 0;
  size_t p = 0;
  size_t starP = std::string_view::npos;
  size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last "*" take one more character and retries. For "aab" and "*ab", the first try
      // fails at the second "a"; the star then takes one "a" and "ab" matches the rest.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool matchesPattern(std::string_view name, std::string_view patterns) {
  size_t at = 0;
  while (at <= patterns.size()) {
    size_t end = patterns.find(';', at);
    if (end == std::string_view::npos) end = patterns.size();
    const std::string_view one = patterns.substr(at, end - at);
    // Empty patterns are skipped, so "" or ";" matches nothing.
    if (!one.empty() && matchesOne(name, one)) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace tk
