#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/csv_import_invariants.h"

namespace numira {
namespace {

// Replays the fuzzer's corpus, so the inputs it once found keep passing in the normal build.
TEST(CsvImportCorpus, EveryInputKeepsTheInvariants) {
  const std::filesystem::path folder =
      std::filesystem::path(NUMIRA_SOURCE_DIR) / "tests/fuzz/corpus/csv_import";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(CheckCsvImportInvariants(bytes), "") << entry.path().filename();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus files in " << folder;
}

}  // namespace
}  // namespace numira
