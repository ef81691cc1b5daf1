#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/form_input_session.h"

namespace {

std::unique_ptr<numira::fuzz::Sandbox> gSandbox;

}  // namespace

// The program's files stay in a temporary folder of the process's own. The process keeps its
// current directory, where libFuzzer reads and writes the corpus and the crash files; the
// program never uses it, as its file system stands for the current directory (see
// form_input_sandbox.h).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gSandbox = std::make_unique<numira::fuzz::Sandbox>(NUMIRA_SOURCE_DIR "/data");
  std::atexit([] { gSandbox.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = numira::fuzz::RunFormSession(
      std::string_view(reinterpret_cast<const char*>(data), size), *gSandbox);
  if (!failure.empty()) {
    std::fprintf(stderr, "form input invariant broken: %s\n", failure.c_str());
    __builtin_trap();
  }
  return 0;
}
