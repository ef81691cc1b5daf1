#pragma once
// How long a number stays away in a fair history. A run of g draws without a given number
// between two draws with it can start at D - g - 1 places, each with chance p² (1 - p)^g for
// p = k / N, so a complete absence (one ended by the number's return) is g draws long with
// chance proportional to (D - g - 1) (1 - p)^g: the geometric law, weighted for the history's
// end.
#include <vector>

namespace numira {

// The chance that a complete absence in a fair history of draws draws is g long, g = 0 to
// D - 2; empty when no absence can complete (D < 2) or p is 0 or 1.
std::vector<double> CompleteAbsenceLaw(int draws, double p);

}  // namespace numira
