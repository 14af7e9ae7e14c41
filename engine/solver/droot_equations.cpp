// The double-root family's equations. Every element gives one row per
// control point and has as many unknowns; all rows of the family form one
// square block. The rows state the element's condition:
//   canal             Phi(zc) = Phi of its head;
//   drain             Phi(zc) - Phi(z1) = 0 (a uniform, unknown potential);
//   impermeable wall  Psi(zc) - Psi(z1) = 0 (no flow across it);
//   leaky wall        Qn = (Phi left - Phi right)/(c k), Qn towards its right;
//   crack             Qt + k (Psi left - Psi right)/T = 0, Qt along it.
// The jumps across an element are taken on its circle in the mapped plane,
// at the control point's image on the upper and on the lower half.
#include <cmath>
#include <cstdlib>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/elements/droots.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace {

using cf = std::complex<float>;
using nv::narrow;
using nv::widen;

const DrTable& T = DRTABLE;

bool walled(int e) { return T.KIND[e - 1] == DRKLEAKY || T.KIND[e - 1] == DRKIMPERM; }

// The unit vector from z1 to z2: formed in single precision, its length in
// double precision.
cf direction(int e) {
  const cf d = T.Z2[e - 1] - T.Z1[e - 1];
  const float L = static_cast<float>(std::abs(widen(d)));
  return d / L;
}

}  // namespace

void DRPZC(const int& first, const int& last, int& n, SvTables& t) {
  if (T.COUNT == 0) return;
  bool stop = false;
  dr::forEach(first, last, [&](int e) {
    if (stop) return;
    const int i = e - 1;
    const int kind = T.KIND[i];
    const int L = T.LAYER[i];
    const int C = T.NCTRL[i];
    const cf z1 = T.Z1[i], z2 = T.Z2[i], d = z2 - z1;
    const bool inset = kind == DRKCRACK || kind == DRKLEAKY;
    const float f = inset ? T.TOL : 0.0f;
    const cf s = z1 + f * d, end = z2 - f * d;
    if (C <= 0) {
      nv::errorLine("ILLEGAL NR OF CONTROL POINTS IN DRPZC");
      stop = true;
      return;
    }
    const bool spread = kind == DRKCRACK || kind == DRKCANAL || kind == DRKLEAKY;
    int divisions = spread ? C - 1 : C;
    if (divisions == 0) divisions = 2;
    const cf h = (end - s) / static_cast<float>(divisions);
    const cf u = direction(e);
    for (int k = 1; k <= C; ++k) {
      const int q = (spread && C >= 2) ? k - 1 : k;
      const dcomplex zc = widen(s + static_cast<float>(q) * h);
      switch (kind) {
        case DRKCRACK: sv::addRow(t, n, zc, L, 1.0, widen(u), L, 0.0, 4); break;
        case DRKCANAL: sv::addRow(t, n, zc, L, 1.0, dcomplex(0.0, 0.0), L, 0.0, 1); break;
        case DRKLEAKY: sv::addRow(t, n, zc, L, 1.0, widen(u), L, 0.0, 3); break;
        case DRKDRAIN: sv::addRow(t, n, zc, L, 1.0, widen(z1), L, 1.0, -1); break;
        default: sv::addRow(t, n, zc, L, 1.0, widen(z1), L, 1.0, -2); break;
      }
    }
  });
  if (stop) return;
  sv::closeSquare(t, n);
}

void DREQKNOWN(const int& nlayers, int& n, SvTables& t) {
  if (T.COUNT == 0) return;
  dr::forEach(1, nlayers, [&](int e) {
    const int i = e - 1;
    const int kind = T.KIND[i];
    const int L = T.LAYER[i];
    double phiHead = 0.0;
    if (kind == DRKCANAL) {
      const dcomplex mid = 0.5 * (widen(T.Z1[i]) + widen(T.Z2[i]));
      phiHead = AQPOTFROMHEADD(L, static_cast<double>(T.HEAD[i]), mid);
    }
    for (int k = 1; k <= T.NCTRL[i]; ++k) {
      if (n < 0 || n >= t.maxRows) {
        sv::setKnown(t, n, 0.0);
        continue;
      }
      const dcomplex z = t.pts1[n], z2 = t.pts2[n];
      double known = 0.0;
      dcomplex omega, other, w;
      switch (kind) {
        case DRKCRACK:
          FEDISCHGIVD(w, L, z);
          known = -(w * z2).real();
          break;
        case DRKCANAL:
          FEOMEGAGIVD(omega, L, z);
          known = phiHead - omega.real();
          break;
        case DRKLEAKY:
          FEDISCHGIVD(w, L, z);
          known = -(w * z2).imag();
          break;
        case DRKDRAIN:
          FEOMEGAGIVD(omega, L, z);
          FEOMEGAGIVD(other, L, z2);
          known = other.real() - omega.real();
          break;
        default:
          FEOMEGAGIVD(omega, L, z);
          FEOMEGAGIVD(other, L, z2);
          known = other.imag() - omega.imag();
          break;
      }
      sv::setKnown(t, n, known);
    }
  });
}

void DREQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  if (T.COUNT == 0) return;
  const int row = r - 1;
  t.rowFlags[row] = LFALSE;
  const cf z = narrow(t.pts1[row]), z2 = narrow(t.pts2[row]);
  const int K = t.kinds[row];
  const int absK = std::abs(K);
  const int L1 = t.lay1[row], L2 = t.lay2[row];
  const cf minusI(0.0f, -1.0f);
  dr::forEach(1, nlayers, [&](int e) {
    const int i = e - 1;
    const int L = T.LAYER[i];
    const cf a = T.Z1[i], b = T.Z2[i];
    const cf factor = walled(e) ? minusI : cf(1.0f, 0.0f);
    for (int k = 1; k <= T.NCTRL[i]; ++k) {
      double first = 0.0, second = 0.0;
      if ((L == L1 || L == L2) && absK >= 1 && absK <= 5) {
        cf cache;
        if (absK == 1 || absK == 2) {
          if (L == L2 && K < 0) {
            cf q;
            DRINFLU(q, 0, e, k, z2, a, b, cache, 0);
            q *= factor;
            second = absK == 1 ? q.real() : q.imag();
          }
          if (L == L1) {
            cf p;
            DRINFLU(p, 0, e, k, z, a, b, cache, 0);
            p *= factor;
            first = absK == 1 ? p.real() : p.imag();
          }
        } else if ((absK == 3 || absK == 4) && L == L1) {
          cf w;
          DRINFLU(w, 1, e, k, z, a, b, cache, 0);
          const cf v = w * factor * z2;
          first = absK == 3 ? v.imag() : v.real();
          // A control point on the element: the jump of the potential
          // (leaky wall) or of the stream function (crack) across it.
          const float R = T.R;
          const bool onElement = std::fabs(std::abs(cache) - R) <= 1.0e-5f * R;
          const bool jumps = (absK == 3 && T.KIND[i] == DRKLEAKY && T.RESIST[i] > 0.0f) ||
                             (absK == 4 && T.KIND[i] == DRKCRACK && T.TRANSM[i] > 0.0f);
          if (onElement && jumps) {
            cf upper(cache.real(), std::fabs(cache.imag()));
            cf lower = std::conj(upper);
            cf fu, fl;
            DRINFLU(fu, 0, e, k, z, a, b, upper, 1);
            DRINFLU(fl, 0, e, k, z, a, b, lower, 1);
            const float J = fu.imag() - fl.imag();
            const float kappa = AQPERM(L, z);
            if (absK == 3) first = v.imag() - J / (T.RESIST[i] * kappa);
            else first = v.real() + J * kappa / T.TRANSM[i];
          }
        }
      }
      sv::setColumn(t, col, first, second, LFALSE);
    }
  });
}

void DREQSTR(const int& nlayers, const double* sol, int& col) {
  if (T.COUNT == 0) return;
  DrTable& t = DRTABLE;
  dr::forEach(1, nlayers, [&](int e) {
    const int i = e - 1;
    const int m = t.ORDER[i];
    for (int k = 1; k <= t.NCTRL[i]; ++k) {
      const float v = static_cast<float>(sol[col + k - 1]);
      int pole, j, part;
      dr::unknown(e, k, pole, j, part);
      if (pole == 0) {
        const int slot = t.POLYSTART[i] + j - 1;
        if (slot >= 1 && slot <= DRMAXSLOT) t.POLY[slot - 1] = v;
        continue;
      }
      const int slot = t.POLESTART[i] + (pole - 1) * m + j - 1;
      if (slot < 1 || slot > DRMAXSLOT) continue;
      cf& c = t.POLE[slot - 1];
      if (pole == 1 || pole == t.NPOLES[i]) c = cf(v, 0.0f);
      else if (part == 1) c = cf(v, c.imag());
      else c = cf(c.real(), v);
    }
    col += t.NCTRL[i];
  });
  aq::resetCaches();
}

}  // namespace nuvek
