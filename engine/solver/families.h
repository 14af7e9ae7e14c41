// Inside the solver: the element families in their fixed order, the calls of
// their phases, and the dense-solver side of one pass.
#pragma once

#include <functional>
#include <string>

#include "engine/solver/solver.h"

namespace nuvek {

// The largest system the dense solver's inverse permutation holds; a larger
// maximum of equations handed in counts as this one.
constexpr int SVMAXEQ = 2500;

// The families in the order every phase visits them.
enum SvFamily { SVF_VA, SVF_CU, SVF_RF, SVF_WL, SVF_LS, SVF_AR, SVF_DR, SVF_DB, SVF_COUNT };

namespace sv {

// One solved family: the count of its unknowns, its four phases and its
// convergence test (null where the family has none).
struct Family {
  int (*count)();
  void (*ctrl)(const int& first, const int& last, int& n, SvTables& t);
  void (*known)(const int& nlayers, int& n, SvTables& t);
  void (*row)(const int& nlayers, const int& r, int& col, SvTables& t);
  void (*str)(const int& nlayers, const double* sol, int& col);
  void (*conv)(int& converged, const double& accuracy);
};

// Every solved family, indexed by SvFamily. This table is the one place that
// lists them: the phases, the counts and the convergence tests all go
// through it.
extern const Family kFamilies[SVF_COUNT];

// The order in which every pass runs the convergence tests.
constexpr SvFamily kConvergenceOrder[] = {SVF_CU, SVF_AR, SVF_WL, SVF_LS, SVF_DB, SVF_VA};

// The number of unknowns of one family.
inline int count(SvFamily f) { return kFamilies[f].count(); }

}  // namespace sv

// Phase 1 of one family, and phases 2 to 4 of all families in order.
void svPhase1(int family, const int& first, const int& last, int& n, SvTables& t);
void svPhase2(const int& nlayers, int& n, SvTables& t);
void svPhase3(const int& nlayers, const int& r, int& col, SvTables& t);
void svPhase4(const int& nlayers, const double* sol, int& col);

// The tables of one pass over the arrays of a solve, with at most maxEq
// equations.
SvTables svTables(const SvWork& w, const int& maxEq);

// The dense-solver side of a pass.
struct SvDense {
  double* grid;   // store of the eliminated rows
  int maxEq;      // maximum number of equations
  double* eqrow;  // the equation row; the solution after the last equation
  double* work;   // work vector of the dense solver
  int* pivot;     // column permutation of the dense solver
  double* big;    // rows of an overspecified block, by columns
  int maxBig;     // leading dimension of big: the maximum rows of an overspecified block
};

// The dense solver's inverse permutation (SVMAXEQ + 1 entries).
int* svPinv();
// Hands equation k of n to the dense solver. The answer is NMDENSEOK, a
// failure of the dense solver (singular or ill-conditioned system), or one
// of the two below; anything but NMDENSEOK means that the system cannot be
// solved.
constexpr int SVDENSEVALUE = 11;  // a value of the equation is not a finite number
constexpr int SVDENSERANGE = 12;  // the solution exceeds single precision (checked after equation n)
int svDenseSolve(const SvDense& d, const int& n, const int& k);
// Ends a pass whose system could not be solved at equation k: ends the
// progress display, reports the reason (and what `blocking` adds to it), and
// marks the last solution, whose strengths stay, out of date; the pass has
// failed.
void svSolveFailed(const int& status, const int& k, const std::function<void()>& blocking = {});

// The two-line report of too many equations (count against the maximum).
void svReportEquations(const int& count, const int& maximum);
// Writes a line to the MESSAGES stream when the OUTPUT stream is not the
// console, and then to the OUTPUT stream (the SOLVING and ITERATION lines).
void svAnnounce(const std::string& text);

// A convergence test that finds its family not converged reports its
// largest error of the pass, so that an iteration without a maximum of
// passes can tell when further passes no longer reduce the error.
void svIterError(const double& error);

}  // namespace nuvek
