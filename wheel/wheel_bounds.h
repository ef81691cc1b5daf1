#pragma once
// What any wheel needs at least, and the chance that a draw meets a wheel's condition.
#include <cstdint>

namespace numira::wheel {

// Schönheim's lower bound on the covering number C(v, k, t): ceil(v/k ceil((v-1)/(k-1) ...)).
uint64_t SchonheimBound(int v, int k, int t);

// The fewest tickets any wheel "t if m" of a pool of v needs: Schönheim's bound when m = t,
// otherwise the m-sets of the pool over the most of them one ticket can meet in t or more.
uint64_t LeastTickets(int v, int k, int m, int t);

// The chance that at least m of the k numbers drawn from 1 to highest are among v pool numbers
// (the hypergeometric upper tail).
double ConditionChance(int highest, int k, int v, int m);

}  // namespace numira::wheel
