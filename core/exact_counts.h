#pragma once
// Exact binomial coefficients: the counts of entries and of draws that match them, kept as
// integers until the last division.
namespace numira {

// n choose k, exact for every n up to 120 (C(60, 30) is about 1.2e17); 0 when k < 0 or k > n.
__extension__ using ExactCount = unsigned __int128;
ExactCount BinomialCoefficient(int n, int k);

}  // namespace numira
