#pragma once
// How likely the equal-frequency test is to find one number that is more likely than the
// others, for a history of D draws of k from N.
namespace numira {

// The biased number is in a draw with chance (1 + increase) k / N (at most 1); given whether it
// is, the other numbers are a fair draw of the rest. The power is that of the corrected
// chi-square judged on both tails at level (reject when either tail's chance is below level /
// 2), from the noncentral chi-square law of N - 1 degrees of freedom with noncentrality
// D increase² (k / N) N / (N - k), the statistic's mean shift.
double EqualFrequencyPower(int draws, int picks, int highest, double increase, double level);

}  // namespace numira
