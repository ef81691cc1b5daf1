#pragma once
// The distributions the statistics need, from Boost.Math, beside the exact binomial coefficients.
// Arguments outside a distribution's range give the limiting value instead of an error.
#include "core/exact_counts.h"

namespace numira {

// The chi-square test's rule of thumb: it holds when every cell expects at least 5.
inline constexpr int kLeastExpected = 5;

// The chance that k numbers drawn from total, of which marked are marked, hold exactly hits
// marked ones (the hypergeometric law); 0 outside what can happen.
double HypergeometricProbability(int total, int marked, int drawn, int hits);

// The chance that a chi-square variable with this many degrees of freedom (at least 1) is x
// or more; 1 for x <= 0.
double ChiSquareUpperTail(double x, int degreesOfFreedom);

// For a count that is Binomial(trials, chance): the chance that it is at least count, and the
// chance that it is at most count.
double BinomialAtLeast(int trials, double chance, int count);
double BinomialAtMost(int trials, double chance, int count);

}  // namespace numira
