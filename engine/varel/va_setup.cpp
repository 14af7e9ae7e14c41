// The VAREL set-up: after input it derives the counts and cumulative counts
// per polygon, the varels' positions, the side factors, the pairs' local
// coordinates and end terms, the branch constants that make each basis
// term's stream function continuous from side to side, the basis terms' net
// discharges, the uniform term's side polynomials and far-field series, and
// then the given strengths and, in approximate mode, the fitted pair
// coefficients. Also the given-strength and storage solves.
#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/progress.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "gui/store/zy_access.h"

namespace nuvek {

NV_CONSTINIT VaFit VAFIT;

namespace {

VaTable& T = VATABLE;
VaSettings& S = VARELSET;

const dcomplex kK(0.0, -1.0 / (2.0 * 3.141592653589793));

void vertices(int c, int j, dcomplex& z1, dcomplex& z2) {
  const int p = T.jzybnptrcont[c - 1];
  BNVERTEX(z1, j, p);
  BNVERTEX(z2, j + 1, p);
}

// Stages 2: the side factors; false (status -1) past the side limit.
bool sideFactors(int& status) {
  for (int c = 1; c <= T.ncont; ++c) {
    const int p = T.jzybnptrcont[c - 1];
    const double P = BNPERIMETER(p);
    for (int j = 1; j <= T.nsides[c - 1]; ++j) {
      const int s = VASIDEINDEX(j, c);
      if (s > VAMAXSIDES) {
        io::messageSet(1, std::string("+++the total number of sides is larger than the ") + "maximum of ");
        io::messageSet(2, fmt::iw(VAMAXSIDES, 8) + "+++");
        IOLINE(STREAM_ERROR, 2);
        status = -1;
        return false;
      }
      const double h = BNSIDELEN(j, p) / 2.0;
      VASETSDPART(s, -(h * h * h / 9.0) / P);
      VASETSDFAC(s, -(h * h) / 4.0);
    }
  }
  return true;
}

// Stage 4: positions and pairs; false (status -2) past the pair limit.
bool pairs(int& status) {
  int pair = 0, point = 0;
  const bool exact = !nv::isTrue(S.APPR);
  for (int c = 1; c <= T.ncont; ++c) {
    T.npts[c - 1] = 0;
    T.nextra[c - 1] = 0;
    if (T.jzyadconstcont[c - 1] != 0) continue;
    int i = 0, extras = 0;
    for (int v = 1; v <= T.nvarel; ++v) {
      if (T.jzycont[v - 1] != c) continue;
      ++i;
      if (nv::isTrue(T.extra[v - 1])) ++extras;
      ++point;
      VASETZMPTRPTR(v, i);
      VASETADDELCONT(point, v);
      dcomplex zv;
      VAGETXY(zv, v);
      for (int j = 1; j <= T.nsides[c - 1]; ++j) {
        if (++pair > VAMAXPS) {
          io::messageSet(1,
                         std::string("+++the product of the number of control points per polygon and ") + "the number");
          io::messageSet(2, std::string("   of sides summed over all polygons is larger than the ") + "maximum of");
          io::messageSet(3, "  " + fmt::iw(VAMAXPS, 8) + "+++");
          IOLINE(STREAM_ERROR, 3);
          status = -2;
          return false;
        }
        dcomplex z1, z2, Z;
        vertices(c, j, z1, z2);
        NMZLOCAL(Z, zv, z1, z2);
        VASETPSLOC(pair, Z);
        if (!exact) continue;
        const double X = Z.real(), Y = Z.imag();
        const double ay = std::fabs(Y);
        T.jzyrootplus[pair - 1] = S.ROOT1 < ay && ay < S.ROOT2 ? 1 : 0;
        // The end values of u(t) = (t - X) + sqrt((t - X)^2 + Y^2): a + r
        // for a > 0 and, by the product of the roots, a - r for a <= 0,
        // unless the pair takes the other branch.
        const auto end = [&](double a) {
          const double r = std::hypot(a, Y);
          if (T.jzyrootplus[pair - 1] == 1) return a + r;
          const dcomplex q = std::sqrt(dcomplex(Y, -a)) * std::sqrt(dcomplex(-Y, -a));
          return a - q.imag();
        };
        const double e1 = end(-1.0 - X), e2 = end(1.0 - X);
        VASETPSEND1(pair, e1);
        VASETPSEND2(pair, e2);
        T.jzysplit[pair - 1] = e1 / e2 < 0.0 ? 1 : 0;
        // The logarithms of the magnitudes: the end values are negative
        // wherever a <= 0.
        VASETPSLOG1(pair, std::log(std::fabs(e1)));
        VASETPSLOG2(pair, std::log(std::fabs(e2)));
        VASETPSLOGY(pair, std::log(ay));
      }
    }
    T.nextra[c - 1] = extras;
    T.npts[c - 1] = i;
  }
  return true;
}

// Stage 7: branch constants and the basis terms' net discharges.
void branches() {
  for (int c = 1; c <= T.ncont; ++c) {
    for (int i = 1; i <= T.npts[c - 1]; ++i) {
      double sum = 0.0;
      for (int j = 1; j <= T.nsides[c - 1]; ++j) {
        const int p = VAPSINDEX(i, j, c);
        dcomplex Z;
        VAGETPSLOC(Z, p);
        const double X = Z.real(), Y = Z.imag();
        const double a = -1.0 - X, r = std::abs(Z + 1.0);
        const double m = VAGETSDPART(VASIDEINDEX(j, c));
        // Y^3 ln|a + r| tends to 0 with Y.
        const double logTerm = Y == 0.0 ? 0.0 : 1.5 * Y * Y * Y * std::log(std::fabs(a + r));
        VASETPSSUM(p, sum);
        const double branch = sum - m * (1.5 * a * Y * r + logTerm);
        VASETPSBRANCH(p, branch);
        dcomplex k;
        VASIDEKERN(k, dcomplex(1.0, 0.0), p, j, c);
        sum = branch + k.imag();
        if (!nv::isTrue(S.APPR)) VAPSSETUP(p, j, c);
      }
      VASETPTQ(VAPOINTINDEX(i, c), -sum);
    }
  }
}

// Stage 8: the uniform term's side polynomials, far-field series and areas.
void uniformTerm() {
  dcomplex scratch[VAMAXFTER + 2];
  for (int c = 1; c <= T.ncont; ++c) {
    dcomplex centre;
    VAGETCONTCEN(centre, c);
    double A = 0.0;
    for (int j = 1; j <= T.nsides[c - 1]; ++j) {
      const int s = VASIDEINDEX(j, c);
      dcomplex z1, z2, w;
      vertices(c, j, z1, z2);
      NMZLOCAL(w, centre, z1, z2);
      VASETSDZC(s, w);
      const double d = VAGETSDFAC(s);
      VASETSDAREA(s, A);
      const dcomplex q1(d * std::norm(w), 2.0 * d * w.imag() + A);
      const dcomplex q2 = -2.0 * d * std::conj(w);
      const dcomplex q3(d, 0.0);
      A += 4.0 * d * w.imag();
      VASETSDCOEF(1, s, q1);
      VASETSDCOEF(2, s, q2);
      VASETSDCOEF(3, s, q3);
      const int one = 1, three = 3, fter = S.FTER;
      const dcomplex zero(0.0, 0.0), left(-1.0, 0.0), right(1.0, 0.0);
      const double radius = 1.0;
      zyFillSideSeries(one, s, fter, three, kK, zero, left, right, radius, scratch);
      for (int k = 1; k <= S.FTER - 2; ++k) {
        dcomplex t;
        VAGETSDTCOEF(t, k + 2, s);
        VASETSDTCOEF(k, s, t);
      }
    }
    VASETCONTQ(c, -A);
  }
}

// Stage 9 in approximate mode: the two fits of every pair's side function.
void fitPairs(double* grid) {
  int status = 0;
  VACOEFALLOC(status);
  if (status != 0) GUFATAL("+++insufficient memory to store all requested varels+++");
  const int lw = MNMAXEQ();
  for (int c = 1; c <= T.ncont; ++c) {
    for (int i = 1; i <= T.npts[c - 1]; ++i) {
      for (int j = 1; j <= T.nsides[c - 1]; ++j) {
        VAFIT.point = i;
        VAFIT.side = j;
        VAFIT.poly = c;
        for (int part = 1; part <= 2; ++part) {
          int n = S.APTE, ok = 0, i1 = 0, n1 = 0, i2 = 0, n2 = 0, i3 = 0;
          NMCHEBSETUP(grid, lw, n, S.FTER, S.NODERATIO, ok, part, i1, n1, i2, n2, i3, VACHEBSIDEFN);
          const int mode = part == 1 ? 1 : 0;
          VACOEFSTORE(1, i, j, c, grid + i1 - 1, n1, mode);
          VACOEFSTORE(2, i, j, c, grid + i2 - 1, n2, mode);
          VACOEFSTORE(3, i, j, c, grid + i3 - 1, S.FTER, mode);
        }
      }
    }
  }
}

}  // namespace

void VASETUP(double* grid, const int& maxEq, double* row, double* w1, double* w2, double* w3, int& status,
             int& skip) {
  status = 0;
  if (!nv::isTrue(S.APPR) && nv::isTrue(VAMODULE.dilogPending)) NMDILOGTAB();
  VAMODULE.dilogPending = LFALSE;
  for (int c = 1; c <= T.ncont; ++c) {
    T.nsides[c - 1] = BNNSIDES(T.jzybnptrcont[c - 1]);
    VASETSUMOFSIDES(c, VAGETSUMOFSIDES(c - 1) + T.nsides[c - 1]);
  }
  if (!sideFactors(status)) return;
  for (int c = 1; c <= T.ncont; ++c) {
    int k = 0;
    for (int p = 1; p <= T.npa; ++p)
      if (T.jzypacont[p - 1] == c) T.jzypaptr[c - 1][k++] = p;
    T.npacont[c - 1] = k;
  }
  if (!pairs(status)) return;
  for (int v = 1; v <= T.nvarel; ++v) {
    const int c = T.jzycont[v - 1];
    T.single[v - 1] = LOGICAL(c >= 1 && c <= T.ncont && T.npts[c - 1] == 1);
  }
  for (int c = 1; c <= T.ncont; ++c) {
    T.sumofps[c - 1] = VAGETSUMOFPS(c - 1) + T.npts[c - 1] * T.nsides[c - 1];
    VASETSUMOFPOINTS(c, VAGETSUMOFPOINTS(c - 1) + T.npts[c - 1]);
  }
  branches();
  uniformTerm();
  VAMODULE.coefStale = LFALSE;
  if (nv::isTrue(skip)) {
    if (nv::isTrue(S.APPR)) skip = LFALSE;
    return;
  }
  if (nv::isTrue(S.APPR)) fitPairs(grid);
  // A boundary whose solve failed keeps the set-up's status failed; the
  // other boundaries are solved all the same.
  const int layers = AQNLAYERS();
  for (int L = 1; L <= layers; ++L)
    for (int b = 1; b <= 2; ++b) {
      int solved = 0;
      VASOLVEGIVEN(L, b, maxEq, grid, row, w1, w2, w3, solved);
      if (status == 0) status = solved;
    }
  if (nv::isTrue(S.APPR)) VACOEFBUILD();
}

void VASETUPGUI(double* grid, int& neq, double* vec, int& nvec) {
  const int q = nvec / 4;
  VAMODULE.guiSkip = LFALSE;
  int status = 0;
  GUCALCMSG();
  VASETUP(grid, neq, vec, vec + q, vec + 2 * q, vec + 3 * q, status, VAMODULE.guiSkip);
  GUREFRESHVIEW();
}

// ---------------------------------------------------------------------------
// Given-strength and storage solves
// ---------------------------------------------------------------------------

namespace {

// The strength of a polygon made of its basis terms and a uniform term,
// fitted to the values at its points: rows k = 1..m hold the basis terms at
// point k and 1, the last row makes the basis coefficients add up to 0.
// list[0..m-1] are the varels, values[0..m-1] the strengths at them;
// solution[0..m] receives the coefficients and the uniform strength.
bool solvePolygon(const int* list, const double* values, int m, double* grid, double* row, double* x, int* perm,
                  int* pinv, double* solution) {
  const int n = m + 1;
  for (int k = 1; k <= n; ++k) {
    for (int l = 0; l < m; ++l) {
      if (k <= m) {
        dcomplex z;
        VAGETXY(z, list[k - 1]);
        row[l] = VALEAKINFL(z, list[l]);
      } else {
        row[l] = 1.0;
      }
    }
    row[m] = k <= m ? 1.0 : 0.0;
    row[n] = k <= m ? values[k - 1] : 0.0;
    const int result = NMDENSESOLVE(grid, n, row, k, perm, x, pinv);
    if (k <= m) IOPROGTICK(10);
    if (result != NMDENSEOK) {
      nv::errorLine(std::string("+++") + nm::denseMessage(result) + "+++");
      return false;
    }
  }
  for (int k = 0; k < n; ++k) solution[k] = row[k];
  return true;
}

}  // namespace

void VASOLVEGIVEN(const int& L, const int& b, const int& maxEq, double* grid, double* row, double* w1, double* w2,
                  double* w3, int& status) {
  status = 0;
  const int count = T.nptrs[L - 1][b - 1];
  if (count == 0) return;
  for (int c = 1; c <= T.ncont; ++c) {
    if (T.npts[c - 1] == 0) continue;
    int list[VAMAXVAREL];
    double values[VAMAXVAREL];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const int v = T.jzyptrs[L - 1][b - 1][i];
      if (T.jzycont[v - 1] != c) continue;
      list[m] = v;
      values[m++] = VAGETGSTR(v);
    }
    if (m == 0) continue;
    const int n = m + 1;
    if (maxEq < n) {
      nv::errorLine("+++maximum number of varel eqs, " + fmt::iw(maxEq, 6) + " exceeded+++");
      status = 1;
      return;
    }
    io::message(STREAM_OUTPUT, "solving for given varel strengths; " + fmt::iw(n, 6) + " equations");
    double solution[VAMAXVAREL + 1];
    const bool solved = solvePolygon(list, values, m, grid, row, w1, reinterpret_cast<int*>(w2),
                                     reinterpret_cast<int*>(w3), solution);
    int cancel = LFALSE;
    IOPROGSTART(cancel);
    // A polygon the solver refuses is reported and left as it was; the
    // others are solved.
    if (!solved) {
      status = 1;
      continue;
    }
    for (int k = 0; k < m; ++k) VASETSTR(list[k], solution[k]);
    VASETCONTSTR(c, solution[m]);
  }
}

void VASOLVESTOR(const int& L, const int& maxEq, double* grid, double* row, int* perm, double* work, int* pinv,
                 int& status) {
  status = 0;
  const int count = T.nstorl[L - 1];
  if (count == 0) return;
  const int t = std::min(std::max(MNGETISTEP(), 0), VAMAXSTEP);
  for (int c = 1; c <= T.ncont; ++c) {
    if (T.npts[c - 1] == 0) continue;
    int list[VAMAXVAREL], elems[VAMAXVAREL];
    double values[VAMAXVAREL];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const int v = T.storVarel[L - 1][i];
      if (T.jzycont[v - 1] != c) continue;
      list[m] = v;
      elems[m] = T.storElem[L - 1][i];
      values[m] = T.srate[elems[m] - 1][t];
      ++m;
    }
    if (m == 0) continue;
    const int n = m + 1;
    if (maxEq < n) {
      nv::errorLine("+++maximum number of varel eqs, " + fmt::iw(maxEq, 6) + " exceeded+++");
      status = 1;
      return;
    }
    io::message(STREAM_OUTPUT, "solving for given storage varel strengths; " + fmt::iw(n, 6) + " equations");
    double solution[VAMAXVAREL + 1];
    const bool solved = solvePolygon(list, values, m, grid, row, work, perm, pinv, solution);
    int cancel = LFALSE;
    IOPROGSTART(cancel);
    if (!solved) {
      status = 1;
      continue;
    }
    for (int k = 0; k < m; ++k) T.scoef[elems[k] - 1] = solution[k];
    T.sunif[c - 1] = solution[m];
  }
}

}  // namespace nuvek
