#pragma once
// The command line's wheel: the tickets on out, one per line, the summary on err; the exit
// status 0 when the guarantee was proved, 1 when the request is impossible or too large.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "toolkit/platform/platform.h"

namespace numira {

struct WheelJob {
  std::string pool;  // numbers and ranges, "1-12 17 23"
  int picks = 6;
  int guarantee = 0;
  int drawn = 0;
  int highest = 49;
  double seconds = 10;
  uint64_t seed = 1;
  uint64_t steps = 0;  // 0: as many as the seconds allow
};

int MakeWheel(const WheelJob& job, tk::Platform& platform, std::ostream& out, std::ostream& err);

}  // namespace numira
