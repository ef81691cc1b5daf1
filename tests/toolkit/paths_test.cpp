/*
 * Checks the helpers for paths, file patterns and name order with small tables of strings and
 * exact expected results. The base directory is passed as an argument, so the cases need neither
 * files nor a set working directory.
 */
#include "toolkit/platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tk {
namespace {

// A relative path starts from the base; an absolute one ignores it. Each ".." removes one part and
// stops at the root: "/a/../../b" loses "a", stays at "/" for the second "..", then gains "b".
TEST(Paths, NormalizeResolvesDotsSlashesAndRelativeParts) {
  struct Case {
    const char* path;
    const char* base;
    const char* want;
  };
  for (const Case& c : {
           Case{"/", "/x", "/"},
           Case{"/a/b/", "/x", "/a/b"},
           Case{"//a///b", "/x", "/a/b"},
           Case{"/a/./b/../c", "/x", "/a/c"},
           Case{"/..", "/x", "/"},
           Case{"/a/../../b", "/x", "/b"},
           Case{"sub", "/x/y", "/x/y/sub"},
           Case{"../z", "/x/y", "/x/z"},
           Case{"", "/x/y", "/x/y"},
           Case{".", "/", "/"},
       }) {
    EXPECT_EQ(normalizePath(c.path, c.base), c.want) << c.path << " from " << c.base;
  }
  EXPECT_EQ(joinPath("/", "a"), "/a");
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(parentPath("/a/b"), "/a");
  EXPECT_EQ(parentPath("/a"), "/");
  EXPECT_EQ(baseName("/a/b.lot"), "b.lot");
  EXPECT_EQ(baseName("/"), "");
}

// A shared beginning is not enough: "/home/alice" starts with "/home/al", but the next character
// is not a slash.
TEST(Paths, WithinComparesWholeParts) {
  EXPECT_TRUE(pathIsWithin("/home/al", "/home/al"));
  EXPECT_TRUE(pathIsWithin("/home/al/x", "/home/al"));
  EXPECT_FALSE(pathIsWithin("/home/alice", "/home/al"));
  EXPECT_FALSE(pathIsWithin("/home", "/home/al"));
  EXPECT_TRUE(pathIsWithin("/anything", "/"));
  EXPECT_TRUE(pathIsWithin("/", "/"));
}

TEST(Paths, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // "*.*" also takes a name without a dot, while "*.LOT" needs one. The long row of a's would keep
  // a matcher that tries every split of its stars busy for ages.
  for (const Case& c : {
           Case{"sample.lot", "*.LOT", true},
           Case{"SAMPLE.LOT", "*.lot", true},
           Case{"a.b.lot", "*.LOT", true},
           Case{"sample.lotx", "*.LOT", false},
           Case{"lot", "*.LOT", false},
           Case{"B1.LOT", "B*.LOT", true},
           Case{"AB.LOT", "B*.LOT", false},
           Case{"B1.LOT", "B?.LOT", true},
           Case{"B12.LOT", "B?.LOT", false},
           Case{"README", "*.*", true},
           Case{"x.txt", "*.LOT;*.TXT", true},
           Case{"x.doc", "*.LOT;*.TXT", false},
           Case{"\x84pfel.lot", "\x8E*.LOT", true},  // a with diaeresis, both cases
           Case{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
       }) {
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;
  }
  EXPECT_TRUE(hasWildcards("B*.LOT"));
  EXPECT_TRUE(hasWildcards("B?.LOT"));
  EXPECT_FALSE(hasWildcards("B.LOT"));
}

TEST(Paths, NamesSortWithoutRegardToCase) {
  std::vector<std::string> names = {"beta.lot", "Alpha.lot", "ALPHA.LOT", "alpha.lot", "Gamma"};
  std::sort(names.begin(), names.end(), nameLess);
  // Names equal but for case still need a fixed order, since std::sort may swap equal elements:
  // capitals come first.
  EXPECT_EQ(names,
            (std::vector<std::string>{"ALPHA.LOT", "Alpha.lot", "alpha.lot", "beta.lot", "Gamma"}));
}

}  // namespace
}  // namespace tk
