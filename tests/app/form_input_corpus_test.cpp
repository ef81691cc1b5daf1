#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/form_input_session.h"

namespace numira::fuzz {
namespace {

// Replays the form-input fuzzer's corpus through the whole program, so the sessions it once
// found keep passing in the normal build.
TEST(FormInputCorpus, EverySessionKeepsTheInvariants) {
  const std::filesystem::path source(NUMIRA_SOURCE_DIR);
  const Sandbox sandbox(source / "data");
  const std::filesystem::path folder = source / "tests/fuzz/corpus/form_input";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(RunFormSession(bytes, sandbox), "") << entry.path().filename();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus files in " << folder;
}

}  // namespace
}  // namespace numira::fuzz
