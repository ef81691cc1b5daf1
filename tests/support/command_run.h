#pragma once
// A fixture for tests of the command line: "numira ARGS" run in the work folder of a fresh
// temporary tree, on a fake platform, with what it prints kept in out and err.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/temp_tree.h"
#include "toolkit/platform/fake_platform.h"

namespace numira::test {

class CommandRunTest : public ::testing::Test {
 protected:
  void SetUp() override { platform.files.workingDirectory = tree.mkdir("work"); }

  // Runs "numira COMMAND ARGS", or "numira ARGS" when command is null.
  CommandLine runCommand(const char* command, const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"numira"};
    if (command != nullptr) argv.push_back(command);
    for (const std::string& a : args) argv.push_back(a.c_str());
    out.str("");
    err.str("");
    return RunCommandLine(static_cast<int>(argv.size()), argv.data(), platform, out, err);
  }

  TempTree tree;
  tk::FakePlatform platform;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace numira::test
