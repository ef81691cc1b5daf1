/*
 * Hands the fuzzer's raw bytes to the tickets file check and, when that names a broken invariant,
 * prints it and traps so the run counts as a crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/tickets_file_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = numira::CheckTicketsFileInvariants(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "tickets_file invariant broken: %s\n", failure.c_str());
    __builtin_trap();
  }
  return 0;
}
