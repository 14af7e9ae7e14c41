// The variable-strength area elements' equations. Resistance and
// multi-resistance varels state c q = h - H at their control points on the
// top of a layer (the signs of the head difference and of the influence
// reversed on the bottom), leaky varels c q = h(below) - h(above) across
// their interface. The head is linearised about the estimate hb of
// VACTRLBVAL, h = hb + (Phi - Phi(hb))/T.
//
// A polygon of n points, e of them EXTRA, has one basis coefficient per
// point that is not EXTRA and one uniform strength: its n rows form one
// least-squares block with the n - e coefficients, and an extra row (the
// coefficients add up to 0) forms a block of its own with the uniform
// strength. A one-point polygon has its uniform strength alone. A polygon in
// parameter-estimation mode gives its rows at its expected-head points.
//
// Storage varels take part from the first time step on. Their rows state
// the storage balance of the step at the control point,
//   2 S (h - h') / dt = s + s' - X - X' + 2 dP/dt,
// with h, s the head and the storage strength at the end of the step, h', s'
// those at the end of the step before, X, X' the given extraction rates of
// the two steps, S the mean specific yield of the two steps and dP/dt the
// rate of change of the transient wells' potential at the middle of the
// step. A solve at step 0 records the starting head and strength; the
// convergence test of every step records the values that start the next.
// The histories hold steps 0 to 75 (VAMAXSTEP): a step beyond is refused.
//
// Rows, columns and strengths all follow one order: resistance polygons
// layer by layer (top, then bottom), multi-resistance likewise, then the
// leaky polygons interface by interface, then (time step 1 on) the storage
// polygons layer by layer; within a polygon its varels in the order of their
// list.
#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/command/common.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/density/density.h"
#include "engine/elements/wells.h"
#include "engine/solver/families.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;

// One solved polygon in the family's order: kind 2 or 3 on boundary k (1
// top, 2 bottom) of layer L, kind 4 on interface b (L = b + 1 then), or
// kind 5 on the top of layer L (k = 1), and the list its varels are in.
struct Poly {
  int kind;
  int L;
  int k;
  int b;
  int p;
  const int* list;
  int count;
};

// Whether the storage varels have rows: from the first time step on, up to
// the last step their histories hold (phase 1 refuses a later one).
bool storageDue() { return MNGETISTEP() >= 1 && MNGETISTEP() <= VAMAXSTEP; }

bool estimating(int p) { return nv::isTrue(T.paflag[p - 1]); }

// f(poly) for the solved polygons of the layers first..last and of the
// interfaces from..to.
template <class F>
void forPolys(int first, int last, int from, int to, F&& f) {
  for (int kind : {VAKRESIST, VAKMULTI})
    for (int L = std::max(first, 1); L <= std::min(last, nv::MAXLAYERS); ++L)
      for (int k = 1; k <= 2; ++k)
        for (int p = 1; p <= T.ncont; ++p) {
          if (T.contKind[p - 1] != kind || T.jzycontlay[p - 1] != L || T.contBound[p - 1] != k) continue;
          const int* list = kind == VAKRESIST ? T.jzyptrr[L - 1][k - 1] : T.jzyptrmr[L - 1][k - 1];
          const int count = kind == VAKRESIST ? T.nptrr[L - 1][k - 1] : T.nptrmr[L - 1][k - 1];
          f(Poly{kind, L, k, 0, p, list, count});
        }
  for (int b = std::max(from, 1); b <= std::min(to, nv::MAXLAYERS - 1); ++b)
    for (int p = 1; p <= T.ncont; ++p)
      if (T.contKind[p - 1] == VAKLEAKY && T.contBound[p - 1] == b)
        f(Poly{VAKLEAKY, b + 1, 0, b, p, T.jzyptrl[b - 1], T.nptrl[b - 1]});
}

// f(poly) for the storage polygons of the layers first..last. Storage
// polygons lie on the top of their layer (their boundary field holds 1, as
// the field sums read it): the polygon's layer picks them.
template <class F>
void forStoragePolys(int first, int last, F&& f) {
  for (int L = std::max(first, 1); L <= std::min(last, nv::MAXLAYERS); ++L) {
    if (T.nstorl[L - 1] == 0) continue;
    for (int p = 1; p <= T.ncont; ++p)
      if (T.contKind[p - 1] == VAKSTORAGE && T.jzycontlay[p - 1] == L)
        f(Poly{VAKSTORAGE, L, 1, 0, p, T.storVarel[L - 1], T.nstorl[L - 1]});
  }
}

template <class F>
void forAll(int nlayers, F&& f) {
  forPolys(1, nlayers, 1, nlayers - 1, f);
  if (storageDue()) forStoragePolys(1, nlayers, f);
}

// f(v) for the varels of the polygon, in list order.
template <class F>
void forVarels(const Poly& q, F&& f) {
  for (int i = 0; i < q.count; ++i)
    if (T.jzycont[q.list[i] - 1] == q.p) f(q.list[i]);
}

// The storage element of the i-th entry (from 0) of layer L's storage list.
int storageElement(int L, int i) { return T.storElem[L - 1][i]; }

// f(v, s) for the varels of a storage polygon in list order, s their
// storage elements (from 1).
template <class F>
void forStorage(const Poly& q, F&& f) {
  for (int i = 0; i < q.count; ++i)
    if (T.jzycont[q.list[i] - 1] == q.p) f(q.list[i], storageElement(q.L, i));
}

// The storage data of the step: the mean specific yield of the step and the
// step before (element s, step n >= 1), and dt over twice that mean; 0 when
// the mean is not positive.
double meanYield(int s, int n) { return 0.5 * (T.syield[s - 1][n] + T.syield[s - 1][n - 1]); }
double storageFactor(int s, int n) {
  const double S = meanYield(s, n);
  return S > 0.0 ? MNGETTSTEP() / (2.0 * S) : 0.0;
}

// The rate of change of the transient wells' potential at z in layer L at
// the middle of the current step.
double wellRate(int L, const dcomplex& z) { return WLDPHIDT(L, z, MNGETTIME() - 0.5 * MNGETTSTEP()); }

// The head in layer L at z as the storage balance reads it: at the base of
// the layer where it has variable density.
double storageHead(int L, const dcomplex& z) {
  if (!nv::isTrue(VDLAYERON(L))) return FEHEADD(L, z);
  return FEHEADVD(L, z, AQBASED(L, z));
}

// Records the head and the storage strength at the storage control points
// of the layers first..last as the values at the end of step n.
void recordStorage(int first, int last, int n) {
  forStoragePolys(first, last, [n](const Poly& q) {
    forStorage(q, [&](int v, int s) {
      dcomplex z;
      VAGETXY(z, v);
      T.shead[s - 1][n] = storageHead(q.L, z);
      T.sstr[s - 1][n] = VASTORSTRAT(q.L, z);
    });
  });
}

dcomplex pointOf(int v) {
  dcomplex z;
  VAGETXY(z, v);
  return z;
}

// The resistance and given head of a resistance or multi-resistance varel
// at its control point.
double resistanceOf(const Poly& q, int v, const dcomplex& z) {
  return q.kind == VAKRESIST ? VAGETRES(v, 1) : ATMRESAT(q.L, q.L - 1 + q.k, z, 0.0);
}
double headOf(const Poly& q, int v, const dcomplex& z) {
  return q.kind == VAKRESIST ? VAGETHEAD(v, 1) : ATMFHEAT(q.L, q.L - 1 + q.k, z, 0.0);
}

// The factor 1/T of a row; a control point without transmissivity gives no
// equation: the pass fails (reported once by phase 1).
double inverse(double t, bool& failed) {
  if (t > 0.0) return 1.0 / t;
  failed = true;
  return 0.0;
}

// The potential of the head estimate hb at z in layer L and the density
// term D of a varel on boundary k (1 top, 2 bottom) with the given
// thickness of its resistance layer.
void estimatePotential(int L, int k, double thickness, double hb, const dcomplex& z, double& phib, double& D) {
  if (!nv::isTrue(VDLAYERON(L))) {
    phib = AQPOTFROMHEADD(L, hb, z);
    D = 0.0;
    return;
  }
  vd::boundaryEstimate(L, k, thickness, hb, z, phib, D);
}

// The density term of a leaky varel and the potentials of its two head
// estimates, upper layer b and lower layer b + 1.
void leakyEstimates(int b, double hU, double hL, const dcomplex& z, double& phiU, double& phiL, double& D) {
  if (!nv::isTrue(VDLAYERON(b)) && !nv::isTrue(VDLAYERON(b + 1))) {
    phiU = AQPOTFROMHEADD(b, hU, z);
    phiL = AQPOTFROMHEADD(b + 1, hL, z);
    D = 0.0;
    return;
  }
  vd::interfaceEstimates(b, hU, hL, z, phiU, phiL, D);
}

// The head in layer L at z at the elevation e where the layer has variable
// density, and the plain head where it has not.
double headAt(int L, const dcomplex& z, double e) {
  return nv::isTrue(VDLAYERON(L)) ? FEHEADVD(L, z, e) : FEHEADD(L, z);
}

// The influence of one unknown: a basis term (v > 0) or the uniform
// strength of polygon p (v = 0).
dcomplex potential(const dcomplex& z, int v, int p) {
  dcomplex w;
  if (v > 0) VAPOTINFL(w, z, v);
  else VACONSTPOTINFL(w, z, p);
  return w;
}
dcomplex discharge(const dcomplex& z, int v, int p) {
  dcomplex w;
  if (v > 0) VADISINFL(w, z, v);
  else VACONSTDISINFL(w, z, p);
  return w;
}
double leakage(const dcomplex& z, int v, int p) { return v > 0 ? VALEAKINFL(z, v) : VACONSTLEAKINFL(z, p); }

// f(v) for the unknowns of a polygon in column order: its basis terms (the
// varels that are not EXTRA), then its uniform strength (v = 0); a
// one-point polygon has its uniform strength alone.
template <class F>
void forColumns(const Poly& q, F&& f) {
  if (T.npts[q.p - 1] == 1) {
    f(0);
    return;
  }
  forVarels(q, [&](int v) {
    if (!nv::isTrue(T.extra[v - 1])) f(v);
  });
  f(0);
}

// Whether row r is one of this family's rows before the storage rows, or
// one of them at all.
bool ownRow(int r) { return r >= VAMODULE.eqRange[0] && r <= VAMODULE.eqRange[1]; }
bool anyOwnRow(int r) { return r >= VAMODULE.eqRange[0] && r <= VAMODULE.eqRange[3]; }
bool storageRow(int r) { return r >= VAMODULE.eqRange[2] && r <= VAMODULE.eqRange[3]; }

}  // namespace

void VAEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  VaModule& M = VAMODULE;
  // Storage varels wait for the first time step other than 0; the latch is
  // cleared here, on the engine's thread, rather than by field evaluation.
  const int step = MNGETISTEP();
  if (step != 0) M.storLatch = LFALSE;
  if (VAGETNUNKN() == 0) return;
  // A pending set-up runs on the work arrays: before the pass fills them.
  if (nv::isTrue(M.coefStale)) GUVAARRAYS();
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  int from = 1, to = std::min(last, nv::MAXLAYERS) - 1;
  if (first == last) {
    from = first == 1 ? 1 : first - 1;
    to = first == nlayers ? first - 1 : first;
  }
  to = std::min(to, nlayers - 1);
  M.eqRange[0] = n + 1;
  bool failed = false, tooMany = false, noYield = false;
  // The blocks of a polygon whose rows end at n: its coefficients, then the
  // extra row with its uniform strength.
  const auto closePolygon = [&](const Poly& q, int before) {
    if (n == before) return;
    const int unknowns = VANUNKCONT(q.p);
    if (unknowns < 2) {
      sv::closeBlock(t, n + 1, t.openUnknown + unknowns);
      return;
    }
    sv::closeBlock(t, n + 1, t.openUnknown + unknowns - 1);
    const dcomplex lastPoint = n <= t.maxRows ? t.pts1[n - 1] : dcomplex(0.0, 0.0);
    const int second = q.kind == VAKLEAKY ? q.b : q.kind == VAKSTORAGE ? q.L : 0;
    sv::addRow(t, n, dcomplex(0.0, 0.0), q.L, 1.0, lastPoint, second, 1.0, 5);
    const int k = n - M.eqRange[0];
    if (k < VAMAXVAREL) T.jzycontrow[k] = q.p;
    else tooMany = true;
    sv::closeBlock(t, n + 1, t.openUnknown + 1);
  };
  forPolys(first, last, from, to, [&](const Poly& q) {
    const int before = n;
    const int second = q.kind == VAKLEAKY ? q.b : q.k;
    if (q.kind != VAKMULTI && estimating(q.p)) {
      for (int i = 0; i < T.npacont[q.p - 1]; ++i) {
        const int a = T.jzypaptr[q.p - 1][i];
        if (sv::addRow(t, n, T.paXY[a - 1], T.paLayer[a - 1], 1.0, dcomplex(0.0, 0.0), second, 0.0, 1))
          t.leak1[n - 1] = 1.0;
      }
    } else {
      forVarels(q, [&](int v) {
        const dcomplex z = pointOf(v);
        const double c = q.kind == VAKLEAKY ? VAGETRES(v, 1) : resistanceOf(q, v, z);
        if (q.kind == VAKLEAKY) {
          const double t1 = VACTRLBVAL(q.b + 1, q.b, v, VAKLEAKY, 2, z);
          const double t2 = VACTRLBVAL(q.b, q.b, v, VAKLEAKY, 1, z);
          const double f1 = inverse(t1, failed), f2 = inverse(t2, failed);
          if (sv::addRow(t, n, z, q.b + 1, f1, z, q.b, f2, -1)) t.leak1[n - 1] = c * t1;
          return;
        }
        const double tr = VACTRLBVAL(q.L, q.L - 1 + q.k, v, q.kind, q.k, z);
        const double sign = q.k == 1 ? 1.0 : -1.0;
        if (sv::addRow(t, n, z, q.L, sign * inverse(tr, failed), dcomplex(0.0, 0.0), q.k, 0.0, 1))
          t.leak1[n - 1] = sign * c * tr;
      });
    }
    closePolygon(q, before);
  });
  M.eqRange[1] = n;
  M.eqRange[2] = n + 1;
  if (step == 0) {
    // No storage rows yet: the solve records where the first step starts.
    recordStorage(first, last, 0);
  } else if (T.nstor > 0 && step > VAMAXSTEP) {
    // The histories end at step VAMAXSTEP.
    nv::errorLine("+++STORAGE VARELS HOLD AT MOST " + fmt::iw(VAMAXSTEP, 6) + " TIME STEPS; TIME STEP " +
                  fmt::iw(step, 6) + " REFUSED+++");
    SVSTATE.SOLFAIL = LTRUE;
  } else {
    forStoragePolys(first, last, [&](const Poly& q) {
      const int before = n;
      forStorage(q, [&](int v, int s) {
        const dcomplex z = pointOf(v);
        const double tr = VACTRLBVAL(q.L, q.L, v, VAKSTORAGE, s, z);
        const double factor = storageFactor(s, step);
        if (!(factor > 0.0)) noYield = true;
        if (sv::addRow(t, n, z, q.L, inverse(tr, failed), dcomplex(0.0, 0.0), 1, 1.0, 1))
          t.leak1[n - 1] = tr * factor;
      });
      closePolygon(q, before);
    });
  }
  M.eqRange[3] = n;
  if (failed) {
    nv::errorLine("+++Error constructing equations for varel elements; rho=0+++");
    SVSTATE.SOLFAIL = LTRUE;
  }
  if (noYield) {
    // Without specific yield (or with a time step of 0) the balance has no
    // storage term to divide by.
    nv::errorLine("+++NO SPECIFIC YIELD OR TIME STEP FOR STORAGE VARELS; STEP " + fmt::iw(step, 6) + " REFUSED+++");
    SVSTATE.SOLFAIL = LTRUE;
  }
  if (tooMany) {
    nv::errorLine("+++TOO MANY VAREL CONTROL POINTS; MAXIMUM " + fmt::iw(VAMAXVAREL, 6) + "+++");
    SVSTATE.SOLFAIL = LTRUE;
  }
}

void VAEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  if (VAGETNUNKN() == 0) return;
  forAll(nlayers, [&](const Poly& q) {
    const int before = n;
    if (q.kind != VAKMULTI && q.kind != VAKSTORAGE && estimating(q.p)) {
      for (int i = 0; i < T.npacont[q.p - 1]; ++i) {
        const int a = T.jzypaptr[q.p - 1][i];
        const int L = T.paLayer[a - 1];
        const dcomplex z = T.paXY[a - 1];
        sv::setKnown(t, n, AQPOTFROMHEADD(L, T.paHead[a - 1], z) - fe::phiGiven(L, z));
      }
    } else if (q.kind == VAKSTORAGE) {
      // h' - hb + (Phi(hb) - Phi_given)/T + dt/(2S) (s' - X' - X + 2 dP/dt),
      // with the head estimate hb and its potential from phase 1.
      const int step = MNGETISTEP();
      forStorage(q, [&](int v, int s) {
        const dcomplex z = pointOf(v);
        const double f1 = n < t.maxRows ? t.fac1[n] : 0.0;
        const double storage = T.sstr[s - 1][step - 1] - T.srate[s - 1][step - 1] - T.srate[s - 1][step] +
                               2.0 * wellRate(q.L, z);
        const double value = (T.shead[s - 1][step - 1] - VAGETBVAL(v, 1)) +
                             std::fabs(f1) * (VAGETBVAL(v, 2) - fe::phiGiven(q.L, z)) +
                             storageFactor(s, step) * storage;
        sv::setKnown(t, n, value);
      });
    } else {
      forVarels(q, [&](int v) {
        const dcomplex z = pointOf(v);
        const double f1 = n < t.maxRows ? t.fac1[n] : 0.0;
        if (q.kind == VAKLEAKY) {
          const int b = q.b;
          const double hU = VAGETBVAL(v, 1), hL = VAGETBVAL(v, 2);
          double phiU, phiL, D;
          leakyEstimates(b, hU, hL, z, phiU, phiL, D);
          const double f2 = n < t.maxRows ? t.fac2[n] : 0.0;
          const double AU = f2 * (fe::phiGiven(b, z) - phiU) + hU;
          const double AL = f1 * (fe::phiGiven(b + 1, z) - phiL) + hL;
          const double leak = 0.5 * (FELEAKGIVD(b, b + 1, z, 0.0) + FELEAKGIVD(b + 1, b + 1, z, 0.0));
          sv::setKnown(t, n, D + AU - AL + VAGETRES(v, 1) * leak);
          return;
        }
        const double hb = VAGETBVAL(v, 1);
        double phib, D;
        estimatePotential(q.L, q.k, VAGETTHICK(v), hb, z, phib, D);
        const double A = std::fabs(f1) * (fe::phiGiven(q.L, z) - phib) + hb;
        const double H = headOf(q, v, z);
        const double value = q.k == 1 ? D - A + H : D + A - H;
        sv::setKnown(t, n, value + resistanceOf(q, v, z) * FELEAKGIVD(q.L, q.L - 1 + q.k, z, 0.0));
      });
    }
    if (n != before && VANUNKCONT(q.p) >= 2) sv::setKnown(t, n, 0.0);
  });
}

void VAEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  if (VAGETNUNKN() == 0) return;
  const int row = r - 1;
  t.rowFlags[row] = LFALSE;
  const dcomplex z1 = t.pts1[row], z2 = t.pts2[row];
  const int L1 = t.lay1[row], L2 = t.lay2[row];
  const int kind = t.kinds[row];
  const int K = std::abs(kind);
  const bool own = ownRow(r);
  const int sumPoly = anyOwnRow(r) && r - VAMODULE.eqRange[0] < VAMAXVAREL ? T.jzycontrow[r - VAMODULE.eqRange[0]] : 0;
  forAll(nlayers, [&](const Poly& q) {
    // The sign of the polygon's influence in layer L, 0 where it does not act.
    auto sign = [&q](int L) {
      if (q.kind != VAKLEAKY) return L == q.L ? (q.k == 1 ? 1.0 : -1.0) : 0.0;
      if (L == q.b + 1) return 1.0;
      if (L == q.b) return -1.0;
      return 0.0;
    };
    const double s1 = sign(L1), s2 = sign(L2);
    // A row states its own varels' leakage: a resistance, multi-resistance
    // or leaky row that of its boundary, a storage row that of the storage
    // varels of its own layer.
    bool ownLeak;
    if (q.kind == VAKSTORAGE)
      ownLeak = storageRow(r) && L1 == q.L && !estimating(q.p);
    else
      ownLeak = own && !estimating(q.p) && (q.kind == VAKLEAKY ? L1 == q.b + 1 : (L2 == q.k && L1 == q.L));
    forColumns(q, [&](int v) {
      double first = 0.0, second = 0.0;
      if (K == 5) {
        first = (sumPoly == q.p && v > 0) ? 1.0 : 0.0;
      } else if (K == 3 || K == 4) {
        if (s1 != 0.0) {
          const dcomplex w = discharge(z1, v, q.p) * z2;
          first = s1 * (K == 3 ? w.imag() : w.real());
        }
      } else if (K == 1 || K == 2) {
        if (s1 != 0.0) {
          const dcomplex p = potential(z1, v, q.p);
          first = s1 * (K == 1 ? p.real() : p.imag());
          if (ownLeak) first -= leakage(z1, v, q.p) * t.leak1[row];
        }
        if (kind < 0 && s2 != 0.0) {
          const dcomplex p = potential(z2, v, q.p);
          second = s2 * (K == 1 ? p.real() : p.imag());
        }
      }
      sv::setColumn(t, col, first, second, LFALSE);
    });
  });
}

void VAEQSTR(const int& nlayers, const double* sol, int& col) {
  if (VAGETNUNKN() == 0) return;
  forAll(nlayers, [&](const Poly& q) {
    const bool single = T.npts[q.p - 1] == 1;
    forColumns(q, [&](int v) {
      const double x = sol[col];
      col += 1;
      if (v > 0) {
        VASETSTR(v, x);
        return;
      }
      VASETCONTSTR(q.p, x);
      if (single) forVarels(q, [](int w) { VASETSTR(w, 0.0); });
    });
  });
  if (nv::isTrue(VARELSET.APPR)) VACOEFUPDATE();
  aq::resetCaches();
}

void VAEQCONV(int& converged, const double& accuracy) {
  converged = LTRUE;
  if (VAGETNUNKN() == 0) return;
  VaModule& M = VAMODULE;
  M.vaiterflag = LTRUE;
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  const int step = MNGETISTEP();
  // A solve at step 0 leaves the head and strength that start the first
  // step: those of its solution, not of the one before its last pass.
  if (step == 0) recordStorage(1, nlayers, 0);
  int count[4] = {0, 0, 0, 0};
  double worst[4] = {0.0, 0.0, 0.0, 0.0}, sum[4] = {0.0, 0.0, 0.0, 0.0};
  const auto add = [&](int c, double residual, double norm) {
    count[c] += 1;
    worst[c] = std::max(worst[c], residual);
    sum[c] += norm;
  };
  forPolys(1, nlayers, 1, nlayers - 1, [&](const Poly& q) {
    if (q.kind != VAKMULTI && estimating(q.p)) return;
    forVarels(q, [&](int v) {
      const dcomplex z = pointOf(v);
      double residual, norm;
      if (q.kind == VAKLEAKY) {
        const int b = q.b;
        double hU, hL, D = 0.0;
        if (!nv::isTrue(VDLAYERON(b)) && !nv::isTrue(VDLAYERON(b + 1))) {
          hU = FEHEADD(b, z);
          hL = FEHEADD(b + 1, z);
        } else {
          double kU, HU, bU, nU, kL, HL, bL, nL;
          AQPROPS(b, z, kU, HU, bU, nU);
          AQPROPS(b + 1, z, kL, HL, bL, nL);
          const double eU = bU, eL = bL + HL;
          hU = headAt(b, z, eU);
          hL = headAt(b + 1, z, eL);
          D = (eU - eL) * 0.5 * (VDRELDENS(b, z.real(), z.imag(), eU) + VDRELDENS(b + 1, z.real(), z.imag(), eL));
        }
        const double N = 0.5 * (FELEAKD(b, b + 1, z, 0.0) + FELEAKD(b + 1, b + 1, z, 0.0));
        residual = std::fabs((hL - hU - D) / VAGETRES(v, 1) - N);
        norm = std::fabs(N);
      } else {
        const int L = q.L;
        double h, D;
        vd::boundaryHead(L, q.k, VAGETTHICK(v), z, h, D);
        double delta = h - headOf(q, v, z);
        if (q.k == 2) delta = -delta;
        const double N = FELEAKD(L, L - 1 + q.k, z, 0.0);
        residual = std::fabs((delta - D) / resistanceOf(q, v, z) - N);
        norm = std::fabs(N);
      }
      add(q.kind - VAKRESIST, residual, norm);
    });
  });
  // The storage balance of the step; its head and strength start the next.
  if (storageDue())
    forStoragePolys(1, nlayers, [&](const Poly& q) {
      if (estimating(q.p)) return;
      forStorage(q, [&](int v, int s) {
        const dcomplex z = pointOf(v);
        const double h = storageHead(q.L, z);
        T.shead[s - 1][step] = h;
        T.sstr[s - 1][step] = VASTORSTRAT(q.L, z);
        const double Q = T.sstr[s - 1][step] + T.sstr[s - 1][step - 1] - T.srate[s - 1][step] -
                         T.srate[s - 1][step - 1] + 2.0 * wellRate(q.L, z);
        const double S = meanYield(s, step), dt = MNGETTSTEP();
        const double residual = dt > 0.0 ? std::fabs((h - T.shead[s - 1][step - 1]) * 2.0 * S / dt - Q) : 0.0;
        add(3, residual, std::fabs(Q));
      });
    });
  static const char* const titles[4] = {"resistance zy-elements with given head:",
                                        "multi-resistance zy-elements with given head:", "leaky elements :",
                                        "transient storage elements :"};
  for (int c = 0; c < 4; ++c) {
    if (count[c] == 0) continue;
    const double average = sum[c] / count[c];
    if (!(average > 0.0)) continue;
    M.eqResid[c] = worst[c] / average;
    io::messageSet(1, titles[c]);
    io::messageSet(2, std::string(c == 3 ? "(diff in head/eq. resistance-(storage-given extr)="
                                         : "(diff in head/resistance-leakage)/average leakage=") +
                          fmt::pdw(M.eqResid[c], 13, 5));
    IOLINE(STREAM_MESSAGES, 2);
  }
  const double largest = *std::max_element(M.eqResid, M.eqResid + 4);
  converged = LOGICAL(accuracy >= largest);
  if (!nv::isTrue(converged)) svIterError(largest);
}

}  // namespace nuvek
