// The equations of curvilinear strings: the rows of their control points,
// the known values, the coefficients of their unknowns, the strengths back
// from the solution and the convergence of the resistance strings.
//
// Unknowns of a string, in order: the flagged nodal strengths (node by
// node, the strength before its slope), the total discharge when it is an
// unknown, the Chebyshev degrees of freedom element by element. Each group
// is one block of the solver, whose rows are the control points on the
// elements the group acts on:
//   leaky, impermeable, left discharge: the normal discharge Im(W t);
//   crack: the discharge along the crack Re(W t);
//   drains: the potential equals that at the string's first control point;
//   head, resistance, multi-resistance: the potential.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace cu {

EquationRows equationRows;

namespace {


bool solved(int s) { return CUGETSTRTYPE(s) != CU_GIVEN; }

bool resistanceType(int type) { return type == CU_RESISTANCE || type == CU_MRESISTANCE; }

// Calls f(c) for every control point of s on element e.
template <typename F>
void pointsOn(int s, int e, F f) {
  const int c0 = CUGETSTRFIRSTCP(s);
  for (int c = c0; c < c0 + CUGETSTRNUMCP(s); ++c)
    if (CUGETCPELEMENT(c) == e) f(c);
}

// Walks the groups of unknowns of s: node(j, u) for every node with u > 0
// flagged strengths (a closed string's last node closes onto its first),
// string() for the total discharge, element(e, order) for every element of
// positive order.
template <typename Node, typename Str, typename Element>
void groups(int s, Node node, Str str, Element element) {
  const int f = CUGETSTRFIRSTEL(s), nodes = CUGETSTRNUMNODE(s);
  const bool open = nv::isTrue(CUGETSTROPEN(s));
  for (int j = 1; j <= nodes; ++j) {
    const int e = f + j - 1;
    const int u = (nv::isTrue(CUGETSTRGFLAG(1, e)) ? 1 : 0) + (nv::isTrue(CUGETSTRGFLAG(2, e)) ? 1 : 0);
    if (u > 0 && (open || j != nodes)) node(e, u);
  }
  if (nv::isTrue(CUGETSTRUNKFLAG(s))) str(CUGETIQELT(s));
  for (int e = f; e < f + CUGETSTRNUMEL(s); ++e)
    if (CUGETELORDER(e) > 0) element(e, CUGETELORDER(e));
}

// Calls f(c) for the control points of every row of s, in phase order.
template <typename F>
void rowPoints(int s, F f) {
  groups(
      s,
      [&](int e, int) {
        const int c0 = CUGETSTRFIRSTCP(s);
        for (int c = c0; c < c0 + CUGETSTRNUMCP(s); ++c) {
          const int ce = CUGETCPELEMENT(c);
          if (ce != 0 && (ce == CUGETELPREV(e) || ce == CUGETELNEXT(e))) f(c);
        }
      },
      [&](int q) { pointsOn(s, q, f); }, [&](int e, int) { pointsOn(s, e, f); });
}

bool drainFirst(int s, int c) {
  const int type = CUGETSTRTYPE(s);
  return (type == CU_DRAIN || type == CU_QDRAIN) && c == CUGETSTRFIRSTCP(s);
}

void appendRow(int s, int c, int& n, SvTables& t) {
  if (drainFirst(s, c)) return;
  const int layer = CUGETSTRLAYER(s);
  const dcomplex zc = CUGETCPPOINT(c);
  dcomplex second(0.0, 0.0);
  int kind = 1;
  switch (CUGETSTRTYPE(s)) {
    case CU_LEAKY:
    case CU_IMPERMEABLE:
    case CU_LDISCHARGE:
      CUELTANGENT(second, zc, CUGETCPELEMENT(c));
      kind = 3;
      break;
    case CU_CRACK:
      CUELTANGENT(second, zc, CUGETCPELEMENT(c));
      kind = 4;
      break;
    case CU_DRAIN:
    case CU_QDRAIN:
      second = CUGETCPPOINT(CUGETSTRFIRSTCP(s));
      kind = -1;
      break;
    default: break;
  }
  if (sv::addRow(t, n, zc, layer, 1.0, second, layer, 1.0, kind)) t.tags[n - 1] = c;
}

double givenPhi(int layer, const dcomplex& z) {
  dcomplex omega;
  FEOMEGAGIVD(omega, layer, z);
  return omega.real();
}

double givenLeakage(int layer, const dcomplex& z) { return FELEAKGIVD(layer, layer, z, FEHEADTOPD(layer, z)); }

double knownValue(int s, int c) {
  const int L = CUGETSTRLAYER(s);
  const int type = CUGETSTRTYPE(s);
  const dcomplex zc = CUGETCPPOINT(c);
  auto givenFlux = [&](bool normal) {
    dcomplex w, t;
    FEDISCHGIVD(w, L, zc);
    CUELTANGENT(t, zc, CUGETCPELEMENT(c));
    const dcomplex p = w * t;
    return normal ? p.imag() : p.real();
  };
  switch (type) {
    case CU_LEAKY:
    case CU_IMPERMEABLE: return -givenFlux(true);
    case CU_CRACK: return -givenFlux(false);
    case CU_DRAIN:
    case CU_QDRAIN: return givenPhi(L, CUGETCPPOINT(CUGETSTRFIRSTCP(s))) - givenPhi(L, zc);
    case CU_HEAD: return AQPOTFROMHEADD(L, CUGETCPHEAD(c), zc) - givenPhi(L, zc);
    case CU_LDISCHARGE: return -CUGETCPDISCH(c) - givenFlux(true);
    default: break;
  }
  // Resistance strings: the potential linearised about the head a the
  // control point used last.
  const double v = CUCPRESVALUE(zc, L, type, c, 1);
  const double hc = CUGETCPHEAD(c), a = CUGETCPAUX(c);
  double r = CUGETCPRESIST(c, 1);
  if (type == CU_MRESISTANCE) {
    const double h = nv::isTrue(CUSTATE.CURSOL) ? FEHEADD(L, zc) : hc;
    if (CUGETCPSEPHEAD(c) < h) r = CUGETCPRESIST(c, 2);
  }
  return (AQPOTFROMHEADD(L, a, zc) - givenPhi(L, zc)) + (hc - a) * v / r + v * givenLeakage(L, zc);
}

// The control point c' and its element e' of row r when the row belongs
// to the curvilinear rows and c' lies on an element next to node or
// element X.
bool link(const SvTables& t, int r, int X, int& c, int& e) {
  if (r < equationRows.first || r > equationRows.last) return false;
  c = t.tags[r - 1];
  if (c <= 0) return false;
  e = CUGETCPELEMENT(c);
  return e != 0 && (e == CUGETELPREV(X) || e == CUGETELNEXT(X));
}

}  // namespace
}  // namespace cu

void CUEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  cu::equationRows.first = n + 1;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    const int layer = CUGETSTRLAYER(s);
    if (!cu::solved(s) || layer < first || layer > last) continue;
    auto close = [&](int unknowns) { sv::closeBlock(t, n + 1, t.openUnknown + unknowns); };
    cu::groups(
        s,
        [&](int e, int u) {
          const int c0 = CUGETSTRFIRSTCP(s);
          for (int c = c0; c < c0 + CUGETSTRNUMCP(s); ++c) {
            const int ce = CUGETCPELEMENT(c);
            if (ce != 0 && (ce == CUGETELPREV(e) || ce == CUGETELNEXT(e))) cu::appendRow(s, c, n, t);
          }
          close(u);
        },
        [&](int q) {
          cu::pointsOn(s, q, [&](int c) { cu::appendRow(s, c, n, t); });
          close(1);
        },
        [&](int e, int order) {
          cu::pointsOn(s, e, [&](int c) { cu::appendRow(s, c, n, t); });
          close(order);
        });
  }
  cu::equationRows.last = n;
}

void CUEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (!cu::solved(s) || CUGETSTRLAYER(s) > nlayers) continue;
    cu::rowPoints(s, [&](int c) {
      if (cu::drainFirst(s, c)) return;
      sv::setKnown(t, n, cu::knownValue(s, c));
    });
  }
}

void CUEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  const int i = r - 1;
  const dcomplex z1 = t.pts1[i], z2 = t.pts2[i];
  const int L1 = t.lay1[i], L2 = t.lay2[i];
  const int K = t.kinds[i];
  t.rowFlags[i] = LFALSE;
  // The resistance factor of the row's own control point, once per row.
  bool haveFactor = false;
  double factor = 0.0;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (!cu::solved(s) || CUGETSTRLAYER(s) > nlayers) continue;
    const int layer = CUGETSTRLAYER(s), type = CUGETSTRTYPE(s);
    auto column = [&](int X, auto P, auto W, auto strength, auto resist, auto flux) {
      double first = 0.0, second = 0.0;
      if (layer == L1) {
        int cl = 0, el = 0;
        switch (K) {
          case 1:
          case -1:
            first = P(z1).real();
            if (cu::resistanceType(type) && cu::link(t, r, X, cl, el)) {
              if (!haveFactor) {
                factor = CUCPRESVALUE(z1, L1, type, cl, 2);
                haveFactor = true;
              }
              first -= resist(z1, el, cl) * factor;
            }
            break;
          case 2:
          case -2: first = P(z1).imag(); break;
          case 3:
            first = (W(z1) * z2).imag();
            if (type == CU_LEAKY && cu::link(t, r, X, cl, el))
              first -= strength(z1, el) / (CUGETCPRESIST(cl, 1) * AQPERMD(L1, CUGETCPPOINT(cl)));
            // On the element of a left-discharge string the discharge
            // crossing it is taken from its left side.
            if (type == CU_LDISCHARGE && cu::link(t, r, X, cl, el)) {
              int near = LFALSE;
              const double v = flux(z1, el, near);
              if (nv::isTrue(near)) first = v;
            }
            break;
          case 4:
            first = (W(z1) * z2).real();
            if (type == CU_CRACK && cu::link(t, r, X, cl, el))
              first += strength(z1, el) * AQPERMD(L1, CUGETCPPOINT(cl)) / CUGETCPTRANSM(cl);
            break;
          default: break;
        }
      }
      if (layer == L2) {
        if (K == -1) second = P(z2).real();
        if (K == -2) second = P(z2).imag();
      }
      sv::setColumn(t, col, first, second, LFALSE);
    };
    const int f = CUGETSTRFIRSTEL(s);
    for (int j = f; j < f + CUGETSTRNUMNODE(s); ++j)
      for (int imu = 1; imu <= 2; ++imu) {
        if (!nv::isTrue(CUGETSTRGFLAG(imu, j))) continue;
        column(
            j, [&](dcomplex z) { return CUCOEFPOT(z, j, imu, LFALSE); },
            [&](dcomplex z) {
              dcomplex w;
              CUCOEFDIS(w, z, j, imu, LFALSE);
              return w;
            },
            [&](dcomplex z, int e) { return CUCOEFAUX1(z, e, j, imu).real(); },
            [&](dcomplex z, int e, int c) { return CURESCOEF1(z, e, j, imu, c); },
            [&](dcomplex z, int e, int& near) { return CUCOEFFLUX(z, e, j, imu, near); });
      }
    if (nv::isTrue(CUGETSTRUNKFLAG(s))) {
      const int q = CUGETIQELT(s);
      column(
          q, [&](dcomplex z) { return CUCOEFPOT(z, q, 1, LTRUE); },
          [&](dcomplex z) {
            dcomplex w;
            CUCOEFDIS(w, z, q, 1, LTRUE);
            return w;
          },
          [](dcomplex, int) { return 0.0; }, [&](dcomplex z, int e, int c) { return CURESCOEF2(z, e, q, 1, c); },
          [&](dcomplex z, int e, int& near) { return CUCOEFFLUXF(z, e, q, 1, near); });
    }
    for (int e = f; e < f + CUGETSTRNUMEL(s); ++e)
      for (int m = 1; m <= CUGETELORDER(e); ++m) {
        column(
            e, [&](dcomplex z) { return CUCOEFPOTEXP(z, e, m); },
            [&](dcomplex z) {
              dcomplex w;
              CUCOEFDISEXP(w, z, e, m);
              return w;
            },
            [&](dcomplex z, int el) { return CUCOEFAUX2(z, el, e, m).real(); },
            [&](dcomplex z, int el, int c) { return CURESCOEF3(z, el, e, m, c); },
            [&](dcomplex z, int el, int& near) { return CUCOEFFLUXORD(z, el, e, m, near); });
      }
  }
}

void CUEQSTR(const int& nlayers, const double* sol, int& col) {
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (!cu::solved(s) || CUGETSTRLAYER(s) > nlayers) continue;
    const int f = CUGETSTRFIRSTEL(s), nodes = CUGETSTRNUMNODE(s);
    for (int j = f; j < f + nodes; ++j)
      for (int imu = 1; imu <= 2; ++imu) LFCUSETNODESTRG(imu, j, nv::isTrue(CUGETSTRGFLAG(imu, j)) ? sol[col++] : 0.0);
    if (!nv::isTrue(CUGETSTROPEN(s)))
      for (int imu = 1; imu <= 2; ++imu) LFCUSETNODESTRG(imu, f + nodes - 1, CUGETNODESTRG(imu, f));
    if (nv::isTrue(CUGETSTRUNKFLAG(s))) LFCUSETSTRQTOT(s, sol[col++]);
    for (int e = f; e < f + CUGETSTRNUMEL(s); ++e)
      for (int m = 1; m <= CUGETELORDER(e); ++m) LFCUSETELCOEF(m, e, sol[col++]);
  }
  for (int s = 1; s <= CUGETNUMSTR(); ++s)
    if (cu::solved(s) && CUGETSTRLAYER(s) <= nlayers) CUELTOTALS(s);
}

void CUEQCONV(int& converged, const double& accuracy) {
  CUSTATE.CURSOL = LTRUE;
  converged = LTRUE;
  bool any = false;
  double worst = 0.0;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    const int type = CUGETSTRTYPE(s);
    if (!cu::resistanceType(type)) continue;
    any = true;
    const int L = CUGETSTRLAYER(s), c0 = CUGETSTRFIRSTCP(s), m = CUGETSTRNUMCP(s);
    std::vector<double> q(static_cast<size_t>(m));
    double sum = 0.0;
    for (int i = 0; i < m; ++i) {
      const int c = c0 + i;
      const dcomplex zc = CUGETCPPOINT(c);
      q[static_cast<size_t>(i)] = CURESKNOWN(zc, CUGETCPELEMENT(c), L, c) + cu::givenLeakage(L, zc);
      sum += std::fabs(q[static_cast<size_t>(i)]);
    }
    const double average = m > 0 ? sum / m : 0.0;
    if (!(average > 0.0)) continue;
    for (int i = 0; i < m; ++i) {
      const int c = c0 + i;
      const dcomplex zc = CUGETCPPOINT(c);
      const double h = AQHEADFROMPOTD(L, FEOMEGAD(L, zc).real(), zc);
      const double r = type == CU_MRESISTANCE && h > CUGETCPSEPHEAD(c) ? CUGETCPRESIST(c, 2) : CUGETCPRESIST(c, 1);
      worst = std::max(worst, std::fabs(((h - CUGETCPHEAD(c)) / r - q[static_cast<size_t>(i)]) / average));
    }
  }
  if (!any) return;
  converged = LOGICAL(worst <= accuracy);
  io::message(STREAM_MESSAGES,
            "CU REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH" + fmt::pew(accuracy, 13, 5) + fmt::pew(worst, 13, 5));
  if (!nv::isTrue(converged)) svIterError(worst);
}

}  // namespace nuvek
