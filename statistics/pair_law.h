#pragma once
// The fair law of the Pearson statistic over all pairs of numbers. A draw of k from N holds
// C(k, 2) pairs, so the pair counts are dependent; their covariance is invariant under relabelling
// the numbers and has two non-zero eigenvalues (the Johnson scheme of the pairs), so the
// statistic tends to w1 chi2(N - 1) + w2 chi2(N (N - 3) / 2) as the draws grow.
namespace numira {

// weight1 chi2(df1) + weight2 chi2(df2); a term with weight 0 or df 0 is absent.
struct WeightedChiSquareLaw {
  double weight1 = 0.0;
  int df1 = 0;
  double weight2 = 0.0;
  int df2 = 0;
  double mean() const { return weight1 * df1 + weight2 * df2; }
};

// For k-of-N draws (2 <= k < N): with q_j = k!/(k-j)! (N-j)!/N!, the chance that j given
// numbers are all in a draw, and the covariances of two pairs' indicators sharing 2, 1 or 0
// numbers c2 = q2 - q2², c1 = q3 - q2², c0 = q4 - q2², the weights are the eigenvalues
// (c2 + (N - 4) c1 - (N - 3) c0) / q2 and (c2 - 2 c1 + c0) / q2.
WeightedChiSquareLaw PairStatisticLaw(int picks, int highest);

struct TailChances {
  double lower = 1.0;  // P(X <= x)
  double upper = 1.0;  // P(X >= x)
};

// The two tails of the law at x, by numerical integration (adaptive Gauss-Kronrod) over one
// term's chi-square density of the other term's distribution function.
TailChances WeightedChiSquareTails(const WeightedChiSquareLaw& law, double x);

}  // namespace numira
