// Head, leakage, leakage error and flow across a line, derived from the
// potential and discharge sums.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/areas/areas.h"
#include "engine/areas/aquitards.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/warel/besselwells.h"
#include "engine/density/density.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

using nv::isLayer;

using nv::widen;
using nv::narrow;

// The leakage sum; `full` adds the solved elements to the given ones.
double leakage(const int& layer, const int& boundary, const dcomplex& zd, const double& elevation, bool full) {
  const scomplex zs = narrow(zd);
  const float es = static_cast<float>(elevation);
  // Partial sum in single precision.
  const float s1 = GVLEAK(layer, boundary, zs, es) + ARLEAKGIVEN(layer, boundary, zs, es);
  double sum = s1;
  sum += BWLEAK(layer, boundary, zd, elevation);
  sum += WALEAK(layer, boundary, zd, elevation);
  sum += VALEAKGIVEN(layer, boundary, zd, elevation);
  if (!full) return sum;
  sum += ARLEAKSOLVED(layer, boundary, zs, es);
  sum += VALEAKUNKN(layer, boundary, zd, elevation);
  return sum;
}

}  // namespace

// ---------------------------------------------------------------------------
// Head
// ---------------------------------------------------------------------------

namespace {

double headAt(const int& layer, const dcomplex& z) {
  double phi = fe::phi(layer, z);
  if (!isLayer(layer)) return 0.0;
  if (nv::isTrue(VDLAYERON(layer))) phi = fe::phi(layer, z);
  return fe::headFromPhi(layer, z, phi);
}

}  // namespace

double fe::headFromPhi(const int& layer, const dcomplex& z, const double& phi) {
  if (!isLayer(layer)) return 0.0;
  if (!nv::isTrue(VDLAYERON(layer))) return AQHEADFROMPOTD(layer, phi, z);
  const double top = AQTOPD(layer, z);
  double k, H, b, n;
  AQPROPS(layer, z, k, H, b, n);
  return VDPOTTOHEAD(layer, z.real(), z.imag(), top, phi, k, H, b);
}

double FEHEADD(const int& layer, const dcomplex& z) {
  if (!isLayer(layer)) return headAt(layer, z);
  return aq::acrossZones(layer, z, [&](const dcomplex& p) { return headAt(layer, p); });
}

float FEHEAD(int& layer, scomplex& z) { return static_cast<float>(FEHEADD(layer, widen(z))); }

double FEHEADVD(const int& layer, const dcomplex& z, const double& elevation) {
  if (!isLayer(layer)) return 0.0;
  return aq::acrossZones(layer, z, [&](const dcomplex& p) {
    const double phi = fe::phi(layer, p);
    double k, H, b, n;
    AQPROPS(layer, p, k, H, b, n);
    return VDPOTTOHEAD(layer, p.real(), p.imag(), elevation, phi, k, H, b);
  });
}

float FEHEADTOP(int& layer, scomplex& z) {
  const float head = FEHEAD(layer, z);
  return std::min(head, AQTOP(layer, z));
}

double FEHEADTOPD(const int& layer, const dcomplex& z) { return std::min(FEHEADD(layer, z), AQTOPD(layer, z)); }

double FEMHEAD(const int& layer, const dcomplex& z) { return AQMHSURFACE(layer, z); }

double FEHEADERR(const int& layer, const dcomplex& z) { return FEHEADD(layer, z) - AQMHSURFACE(layer, z); }

// ---------------------------------------------------------------------------
// Leakage
// ---------------------------------------------------------------------------

double FELEAKD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  return isLayer(layer) ? leakage(layer, boundary, z, elevation, true) : 0.0;
}

float FELEAK(const int& layer, const int& boundary, const scomplex& z, const float& elevation) {
  return static_cast<float>(FELEAKD(layer, boundary, widen(z), elevation));
}

double FELEAKGIVD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  return isLayer(layer) ? leakage(layer, boundary, z, elevation, false) : 0.0;
}

float FELEAKGIV(const int& layer, const int& boundary, const scomplex& z, const float& elevation) {
  return static_cast<float>(FELEAKGIVD(layer, boundary, widen(z), elevation));
}

double FELEAKBOUND(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  if (!isLayer(layer)) return 0.0;
  const bool upper = boundary == layer;
  double flux;  // through the aquitard, positive upward
  double c = ATRRESATD(layer, boundary, z, elevation);
  if (c != 0.0) {
    // Resistance-type data: a fixed head beyond the aquitard.
    const double hs = ATFHEAATD(layer, boundary, z, elevation);
    const double h = FEHEADD(layer, z);
    flux = upper ? (h - hs) / c : (hs - h) / c;
  } else {
    c = ATLRESATD(layer, boundary, z, elevation);
    if (c == 0.0) return 0.0;
    // Leaky data between two layers. Without a layer on the far side (above
    // layer 1, below the last layer) there is no head difference to compare
    // with, and so no leakage error.
    const int above = upper ? layer - 1 : layer;
    const int below = upper ? layer : layer + 1;
    if (above < 1 || below > AQNLAYERS()) return 0.0;
    const double hu = FEHEADD(above, z);
    const double hl = FEHEADD(below, z);
    flux = (hl - hu) / c;
  }
  return FELEAKD(layer, boundary, z, elevation) - flux;
}

// ---------------------------------------------------------------------------
// Flow across a line
// ---------------------------------------------------------------------------

float FEFLOWLINE(const int& layer, const scomplex& z1, const scomplex& z2, const float& offset, const float& tol,
                 float& error, const int& maxStage) {
  const dcomplex a = widen(z1);
  const dcomplex dz = widen(z2) - a;
  // Normal component towards the left side, times the length: Qy dx - Qx dy.
  auto f = [&](const scomplex& p) {
    scomplex w;
    FEDISCH(w, layer, p);
    return -(widen(w) * dz).imag();
  };
  const int m = std::min(maxStage, FEFLOWSTAGECAP);
  const dcomplex shift = dcomplex(0.0, offset) * dz;  // interior points lie left of the segment
  // An end point at a singular point of the field (the end of a line-sink or
  // of a double-root element) is shifted as the interior points are; the
  // flow across the line stays finite. Where even that gives no number (a
  // line of no length), the end adds nothing.
  auto end = [&](const scomplex& p) {
    double v = f(p);
    if (!std::isfinite(v)) v = f(narrow(widen(p) + shift));
    return std::isfinite(v) ? v : 0.0;
  };
  double sum = 0.5 * (end(z1) + end(z2));
  double estimate = sum;
  double next = estimate;
  double change = 0.0;
  for (int k = 2;; ++k) {
    const std::int64_t n = std::int64_t{1} << (k - 1);
    for (std::int64_t j = 0; j < n / 2; ++j) {
      const dcomplex p = a + shift + static_cast<double>(2 * j + 1) * dz / static_cast<double>(n);
      sum += f(narrow(p));
    }
    next = sum / static_cast<double>(n);
    change = std::abs(next - estimate);
    const double size = std::abs(next);
    if (size <= NMTINYD()) break;
    if (size > tol) change /= size;
    if (tol > change && k > 2) break;
    if (k > m) break;
    estimate = next;
  }
  error = static_cast<float>(change);
  return static_cast<float>(next);
}

// ---------------------------------------------------------------------------
// Aquitard values
// ---------------------------------------------------------------------------

double FEATGIVHEAD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  return ATFHEAATD(layer, boundary, z, elevation);
}

double FEATRESIST(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  return ATLRESATD(layer, boundary, z, elevation);
}

double FEATRESGIV(const int& layer, const int& boundary, const dcomplex& z, const double& elevation) {
  return ATRRESATD(layer, boundary, z, elevation);
}

float FEATRESGIVS(const int& layer, const int& boundary, const scomplex& z, const float& elevation) {
  return ATRRESAT(layer, boundary, z, elevation);
}

float FEATRESISTS(const int& layer, const int& boundary, const scomplex& z, const float& elevation) {
  return ATLRESAT(layer, boundary, z, elevation);
}

float FEATGIVHEADS(const int& layer, const int& boundary, const scomplex& z, const float& elevation) {
  return ATFHEAAT(layer, boundary, z, elevation);
}

}  // namespace nuvek
