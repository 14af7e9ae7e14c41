// The doublet family's equations. The unknowns of a doublet are its
// Chebyshev coefficients; at each control point the head must be the same
// on both sides, each side with its own conductivity, thickness and base.
// With Phi1 = mean + (dC + lambda)/2 and Phi2 = mean - (dC + lambda)/2, the
// condition h1 = h2, that is Phi2 = P2(h1), is linearised about the current
// solution (dP/dh = T):
//   (T2 - T1) mean + (T1 + T2)/2 lambda = T1 res + (T2 - T1)(Phi1 - dC/2),
//   res = Phi1 - P2(h1) - dC,
// and the iteration repeats the solution until the heads agree. Each
// doublet is one block (its control points the rows, its terms the
// unknowns), solved in the least-squares sense when it has more points.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/solver/families.h"

namespace nuvek {

NV_CONSTINIT DbEquations DBEQ;

namespace {

const DbTable& T = DBTABLE;

// Calls f(layer, doublet) for the doublets of the layers first..last,
// layers ascending, in table order.
template <class F>
void forEach(int first, int last, F&& f) {
  for (int L = std::max(first, 1); L <= last && L <= nv::MAXLAYERS; ++L)
    for (int n = 1; n <= T.COUNT; ++n)
      if (T.LAYER[n - 1] == L) f(L, n);
}

// The heads of the two sides for their potentials at a control point.
struct Sides {
  double k1, H1, b1, k2, H2, b2, C1, dC;
  explicit Sides(int n) {
    const double* s = T.SIDE[n - 1];
    k1 = s[0], H1 = s[1], b1 = s[2], k2 = s[3], H2 = s[4], b2 = s[5], C1 = s[6], dC = s[7];
  }
  double head1(int L, const dcomplex& z, double phi) const {
    return VDPOTTOHEAD(L, z.real(), z.imag(), H1 + b1, phi, k1, H1, b1);
  }
  double head2(int L, const dcomplex& z, double phi) const {
    return VDPOTTOHEAD(L, z.real(), z.imag(), H2 + b2, phi, k2, H2, b2);
  }
  double pot2(int L, const dcomplex& z, double h) const {
    return VDHEADTOPOT(L, z.real(), z.imag(), H2 + b2, h, k2, H2, b2);
  }
};

int pointIndex(int row) { return row - DBEQ.FAMFIRST; }

bool storedPoint(int idx) { return idx >= 0 && idx < DBMAX * DBCTRLMAX; }

}  // namespace

void DBEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  if (T.COUNT == 0) return;
  DBEQ.FAMFIRST = n + 1;
  forEach(first, last, [&](int L, int d) {
    const int i = d - 1;
    const Sides s(d);
    DBEQ.FIRSTROW[i] = n + 1;
    const int M = std::min(T.NCTRL[i], DBCTRLMAX);
    for (int k = 0; k < M; ++k) {
      const dcomplex z = T.CTRL[i][k];
      const double mean = DBOMEGAAT(L, d, z);
      const double lambda = DBJUMP(d, z).real();
      const double w = 0.5 * (s.dC + lambda);
      const double phi1 = std::max(0.0, mean + w);
      const double phi2 = std::max(0.0, mean - w);
      const double h1 = s.head1(L, z, phi1);
      const double h2 = s.head2(L, z, phi2);
      double T1, T2, res;
      if (phi1 > 0.0 && phi2 > 0.0) {
        T1 = AQTRANSFORM(h1, s.k1, s.H1, s.b1);
        T2 = AQTRANSFORM(h1, s.k2, s.H2, s.b2);
        res = phi1 - s.pot2(L, z, h1) - s.dC;
      } else if (phi1 == 0.0 && phi2 == 0.0) {
        // Both sides dry: equal heads hold whatever the strength, and the
        // row would vanish (a doublet dry at all its points would leave its
        // strengths undetermined and the system singular). The strength
        // then closes the jump of the potential, lambda = -dC, the
        // continuation of the two dry sides, with the weight of a hundredth
        // of the sides' mean full transmissivity, below that of wet points.
        T1 = T2 = 0.005 * (s.k1 * s.H1 + s.k2 * s.H2);
        res = -s.dC;
      } else if (phi2 == 0.0) {
        T1 = AQTRANSFORM(h1, s.k1, s.H1, s.b1);
        T2 = 0.0;
        res = phi1 - s.dC;
      } else {
        T1 = 0.0;
        T2 = AQTRANSFORM(h2, s.k2, s.H2, s.b2);
        res = -AQPOTFORMULA(h2, s.k2, s.H2, s.b2) - s.dC;
      }
      const int idx = pointIndex(n + 1);
      if (storedPoint(idx)) {
        DBEQ.PHI1[idx] = phi1;
        DBEQ.T1[idx] = T1;
        DBEQ.RES[idx] = res;
      }
      sv::addRow(t, n, z, L, T2 - T1, z, L, 0.5 * (T1 + T2), 1);
    }
    DBEQ.LASTROW[i] = n;
    sv::closeBlock(t, n + 1, t.openUnknown + T.ORDER[i]);
  });
  DBEQ.FAMLAST = n;
}

void DBEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  if (T.COUNT == 0) return;
  forEach(1, nlayers, [&](int L, int d) {
    const int i = d - 1;
    const Sides s(d);
    const int M = std::min(T.NCTRL[i], DBCTRLMAX);
    for (int k = 0; k < M; ++k) {
      const int row = n + 1;
      const int idx = pointIndex(row);
      double known = 0.0;
      if (storedPoint(idx) && row >= 1 && row <= t.maxRows) {
        const double K = DBKNOWN(L, d, T.CTRL[i][k]);
        known = DBEQ.T1[idx] * DBEQ.RES[idx] + (DBEQ.PHI1[idx] - K - 0.5 * s.dC) * t.fac1[row - 1];
      }
      sv::setKnown(t, n, known);
    }
  });
}

void DBEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  if (T.COUNT == 0) return;
  const int row = r - 1;
  t.rowFlags[row] = LOGICAL(r >= DBEQ.FAMFIRST && r <= DBEQ.FAMLAST);
  const int K = t.kinds[row];
  const int absK = std::abs(K);
  const dcomplex z = t.pts1[row], z2 = t.pts2[row];
  const int L1 = t.lay1[row], L2 = t.lay2[row];
  forEach(1, nlayers, [&](int L, int d) {
    const int i = d - 1;
    const bool own = absK == 1 && nv::isTrue(t.rowFlags[row]) && r >= DBEQ.FIRSTROW[i] && r <= DBEQ.LASTROW[i];
    for (int j = 1; j <= T.ORDER[i]; ++j) {
      double first = 0.0, second = 0.0;
      int flag = LFALSE;
      if (own) {
        if (L1 == L) {
          first = t.fac2[row] * DBBASIS(d, j, z);
          flag = LTRUE;
        }
      } else if (absK >= 1 && absK <= 4) {
        dcomplex v;
        if (absK <= 2) {
          if (L1 == L) {
            DBOMEGATERM(v, d, j, z);
            first = absK == 1 ? v.real() : v.imag();
          }
          if (K < 0 && L2 == L) {
            DBOMEGATERM(v, d, j, z2);
            second = absK == 1 ? v.real() : v.imag();
          }
        } else if (L1 == L) {
          DBDISCHTERM(v, d, j, z);
          const dcomplex p = v * z2;
          first = absK == 3 ? p.imag() : p.real();
        }
      }
      sv::setColumn(t, col, first, second, flag);
    }
  });
}

void DBEQSTR(const int& nlayers, const double* sol, int& col) {
  if (T.COUNT == 0) return;
  forEach(1, nlayers, [&](int, int d) {
    const int i = d - 1;
    for (int j = 0; j < T.ORDER[i]; ++j) DBTABLE.COEF[i][j] = sol[col + j];
    col += T.ORDER[i];
  });
  DBCOEFS();
}

void DBEQCONV(int& converged, const double& accuracy) {
  converged = LTRUE;
  if (T.COUNT == 0) return;
  double maxErr = 0.0, sum = 0.0;
  int count = 0;
  double e = DBEQ.LASTERROR;
  forEach(1, AQNLAYERS(), [&](int L, int d) {
    const int i = d - 1;
    const Sides s(d);
    const int M = std::min(T.NCTRL[i], DBCTRLMAX);
    for (int k = 0; k < M; ++k) {
      const dcomplex z = T.CTRL[i][k];
      const double mean = DBOMEGAAT(L, d, z);
      const double lambda = DBJUMP(d, z).real();
      const double phi1 = mean + 0.5 * (lambda + s.dC);
      const double phi2 = mean - 0.5 * (lambda + s.dC);
      const double h1 = s.head1(L, z, phi1);
      const double h2 = s.head2(L, z, phi2);
      if (h1 > s.b1 + 0.1 && h2 > s.b2 + 0.1 && h1 > s.b2 + 0.1 && h2 > s.b1 + 0.1) {
        e = std::fabs(h1 - h2);
      } else if (phi1 <= 0.0 && phi2 <= 0.0) {
        // Dry on both sides: no water on either side to have a head.
        e = 0.0;
      } else if (phi1 <= 0.01) {
        e = h2 > s.b1 ? std::fabs(h2 - s.b1) : std::fabs(AQHEADFORMULA(std::fabs(phi1), s.k1, s.H1, s.b1));
      } else if (phi2 < 0.01) {
        e = h1 > s.b2 ? std::fabs(h1 - s.b2) : std::fabs(AQHEADFORMULA(std::fabs(phi2), s.k2, s.H2, s.b2));
      }
      maxErr = std::max(maxErr, e);
      sum += e;
      ++count;
    }
  });
  DBEQ.LASTERROR = e;
  const double average = count > 0 ? sum / count : 0.0;
  converged = LOGICAL(accuracy >= average);
  io::message(STREAM_OUTPUT, "DOUBLET ITER:MAX ER,AV ER,ACC " + fmt::pew(maxErr, 13, 5) + fmt::pew(average, 13, 5) +
                   fmt::pew(accuracy, 13, 5));
  if (!nv::isTrue(converged)) svIterError(maxErr);
}

}  // namespace nuvek
