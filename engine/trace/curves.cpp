// Curvilinear elements on a pathline. Each record is worked in its own
// local plane, in which the element (straight or arc) is the segment from -1
// to 1 of the real axis; its band half-width varies along it.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/command/lineio.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

namespace {

using fc = std::complex<float>;

const TrCurveTab& T = TRCURVETAB;

// Maps the element's end points to -1 and 1 by shift, turn and scale alone, so an arc stays curved
// here, unlike in the local plane.
fc chord(int e, const fc& z) {
  const fc z1(T.cux1[e], T.cuy1[e]), z2(T.cux2[e], T.cuy2[e]);
  return (2.0f * z - z1 - z2) / (z2 - z1);
}

// Dividing a length by this gives local units, because the element spans 2 of them: with culength
// 20, a width of 2 becomes 0.2.
float half(int e) { return 0.5f * T.culength[e]; }

// A zero cubigg counts as straight, which keeps roots() from dividing by zero.
bool isArc(int e) { return T.cushape[e] != 1 && T.cubigg[e] != fc(0.0f, 0.0f); }

fc localOf(int record, float x, float y) {
  fc Z;
  TRCULOCAL(Z, record, fc(x, y));
  return Z;
}

// Beyond an end the distance is taken to that end point, so a band of constant width has round
// caps.
float localDistance(const fc& Z) {
  if (Z.real() < -1.0f) return std::abs(Z + 1.0f);
  if (Z.real() > 1.0f) return std::abs(Z - 1.0f);
  return std::fabs(Z.imag());
}

// Interpolates linearly between the widths at -1, 0 and 1 and holds the end values outside. With
// widths 2 and 4 at -1 and 0, X = -0.25 gives 0.25 * 2 + 0.75 * 4 = 3.5. A width that is not
// positive falls back to NEIGHBORHOOD.
float widthAt(int e, float X) {
  const float(&w)[3] = T.cuwidth[e];
  float v = X < -1.0f ? w[0] : X < 0.0f ? -X * w[0] + (X + 1.0f) * w[1] : X < 1.0f ? (1.0f - X) * w[1] + X * w[2] : w[2];
  if (v <= 0.0f) v = TRACESETTINGS.NEIGHBORHOOD;
  return v;
}

// A cheap filter: the point must lie in a circle about the chord's midpoint that reaches
// NEIGHBORHOOD beyond the end points.
bool nearTest(int e, float x, float y) {
  return std::abs(chord(e, fc(x, y))) <= TRACESETTINGS.NEIGHBORHOOD / half(e) + 1.0f;
}

// The two roots of g F^2 + F - (g + X) = 0, + root first.
void roots(const fc& g, const fc& X, fc& plus, fc& minus) {
  // This inverts the arc step of TRCULOCAL, X = F + (F * F - 1) g, by the quadratic formula
  // divided through by g, so g must not be zero.
  const fc ig = 1.0f / g;
  const fc r = 0.5f * std::sqrt(ig * (ig + 4.0f * X) + 4.0f);
  plus = -0.5f * ig + r;
  minus = -0.5f * ig - r;
}

// The chord point of a local abscissa on an arc, chosen by the arc's side.
fc footOnArc(int e, float X) {
  // The + root is dropped only when it lies past cudymima on that value's own side by more than
  // 1e-5; a zero cudymima keeps the + root.
  fc p, m;
  roots(T.cubigg[e], fc(X, 0.0f), p, m);
  const float dy = T.cudymima[e];
  if ((dy > 0.0f && p.imag() > dy + 1.0e-5f) || (dy < 0.0f && p.imag() < dy - 1.0e-5f)) return m;
  return p;
}

// The direction of the element at a chord point on it.
float direction(int e, const fc& zeta) {
  if (!isArc(e)) return T.cuslope[e];
  if (zeta.real() <= -1.0f) return T.cutangent[e][0];
  if (zeta.real() >= 1.0f) return T.cutangent[e][1];
  // The derivative of the local map, 1 + 2 g zeta, turns directions by its argument; taking that
  // off the slope gives the tangent in the real plane.
  return T.cuslope[e] - std::arg(1.0f + 2.0f * T.cubigg[e] * zeta);
}

// Abscissa where the straight local step meets the real axis. From (0, 1) to (0.4, -1) the
// fraction is 0.5 and the result 0.2. The imaginary parts must differ, and the result is a true
// crossing only if they do not share a sign.
float crossing(const fc& Zs, const fc& Ze) {
  return Zs.real() + (Ze.real() - Zs.real()) * std::fabs(Zs.imag() / (Ze.imag() - Zs.imag()));
}

bool nearEnd(int e, float x0, float y0, float x1, float y1) {
  const fc a(T.cux1[e], T.cuy1[e]), b(T.cux2[e], T.cuy2[e]), p0(x0, y0), p1(x1, y1);
  const float s = TRACESETTINGS.MINSTEP;
  return std::abs(p0 - a) <= s || std::abs(p0 - b) <= s || std::abs(p1 - a) <= s || std::abs(p1 - b) <= s;
}

}  // namespace

void TRCULOCAL(std::complex<float>& Z, const int& ic, const std::complex<float>& p) {
  TrCore& c = TRCORE;
  // Remembers the last record and point, since the probe, cross and move routines ask for the same
  // step ends repeatedly.
  if (c.loRecord == ic && c.loKey[0] == p.real() && c.loKey[1] == p.imag()) {
    Z = c.loZ;
    return;
  }
  const int e = ic - 1;
  const fc z1(T.cux1[e], T.cuy1[e]), z2(T.cux2[e], T.cuy2[e]);
  const fc rot(std::cos(T.cuslope[e]), -std::sin(T.cuslope[e]));
  Z = (2.0f * p - z1 - z2) * rot / T.culength[e];
  // The added term vanishes at -1 and 1, so bending the arc onto the axis leaves both end points
  // in place.
  if (T.cushape[e] != 1) Z = Z + (Z * Z - 1.0f) * T.cubigg[e];
  c.loRecord = ic;
  c.loKey[0] = p.real();
  c.loKey[1] = p.imag();
  c.loZ = Z;
}

// Returns chord-plane points: F on the element at abscissa W, and E1 and E2 at local offsets r and
// -r from it. W is also an output, as it is moved onto the segment when it lies off the axis.
void TRCUNEAR(const int& ic, std::complex<float>& W, const float& r, std::complex<float>& F, std::complex<float>& E1,
              std::complex<float>& E2) {
  const int e = ic - 1;
  if (std::fabs(W.imag()) > 1.0e-5f) W = fc(std::clamp(W.real(), -1.0f, 1.0f), 0.0f);
  const float X = W.real();
  const float Xc = std::clamp(X, -1.0f, 1.0f);
  if (X <= -1.0f || X >= 1.0f) F = fc(Xc, 0.0f);
  else F = isArc(e) ? footOnArc(e, X) : fc(X, 0.0f);
  if (!isArc(e)) {
    E1 = fc(Xc, r);
    E2 = fc(Xc, -r);
    return;
  }
  // Each offset point takes the root closest to F, so that all three stay on the same branch of
  // the inverse map.
  auto nearer = [&](const fc& local) {
    fc p, m;
    roots(T.cubigg[e], local, p, m);
    return std::abs(p - F) < std::abs(m - F) ? p : m;
  };
  E1 = nearer(fc(X, r));
  E2 = nearer(fc(X, -r));
}

// Finds the element that holds the step's start or end point, depending on startFlag, or that the
// step crosses. ie is the 1-based record, or 0 if there is none, and estop tells whether the
// pathline ends there.
int TRCUPROBE(const int& startFlag, const float& x0, const float& y0, const float& z0, const float& x1,
              const float& y1, const float& z1, int& ie, int& estop) {
  TrCore& c = TRCORE;
  const float key[6] = {x0, y0, z0, x1, y1, z1};
  // A repeat of the last question is answered from the stored result; the record count and the
  // flag must match as well as the coordinates.
  if (std::equal(key, key + 6, c.cuKey) && c.cuCount == T.ncu && c.cuFlag == startFlag) {
    ie = c.cuIndex;
    estop = c.cuStop;
    return c.cuFound;
  }
  const bool start = nv::isTrue(startFlag);
  const float tx = start ? x0 : x1, ty = start ? y0 : y1, tz = start ? z0 : z1;
  const int LT = AQFINDLAYER(tx, ty, tz);
  int best = 0;
  float bestDist = 0.0f;
  for (int e = 0; e < T.ncu; ++e) {
    if (T.culayer[e] != LT) continue;
    const int rec = e + 1;
    if (!start && nearTest(e, x1, y1)) {
      const fc Zs = localOf(rec, x0, y0), Ze = localOf(rec, x1, y1);
      // A crossing ends the search at once and overrides any band hit found earlier. The test for
      // unequal imaginary parts must come first, because crossing() divides by their difference.
      if (Ze.imag() != Zs.imag() && Zs.imag() * Ze.imag() <= 0.0f && std::fabs(crossing(Zs, Ze)) <= 1.0f) {
        best = rec;
        break;
      }
    }
    const fc Z = localOf(rec, tx, ty);
    const float d = localDistance(Z);
    const float Cp = widthAt(e, Z.real()) / half(e);
    if (d > Cp) continue;
    fc W(Z.real(), 0.0f), F, E1, E2;
    const float r = TRACESETTINGS.MINSTEP / half(e);
    TRCUNEAR(rec, W, r, F, E1, E2);
    // The point must also lie within the band width of its foot in the chord plane, where an arc
    // keeps its true shape.
    if (std::abs(chord(e, fc(tx, ty)) - F) > Cp) continue;
    // Among bands that overlap, the smallest local distance wins; on a tie the earlier record
    // stays.
    if (best == 0 || d < bestDist) {
      best = rec;
      bestDist = d;
    }
  }
  ie = best;
  estop = LFALSE;
  if (best != 0) {
    const int e = best - 1;
    const int kind = T.cukind[e];
    // Kind 1 stops the path only if the step crosses the element and is captured; kinds 2 and 3
    // never stop it here, and other kinds always do.
    if (kind == 1) {
      if (!start) {
        const fc Zs = localOf(best, x0, y0), Ze = localOf(best, x1, y1);
        const bool straddles = Zs.imag() != Ze.imag() && !((Zs.imag() > 0.0f && Ze.imag() > 0.0f) ||
                                                          (Zs.imag() < 0.0f && Ze.imag() < 0.0f));
        // The value 100 stands for no crossing, as it fails the test against 1 below.
        const float w = nearTest(e, x1, y1) && straddles ? crossing(Zs, Ze) : 100.0f;
        if (std::fabs(w) <= 1.0f) {
          fc W(Zs.real(), 0.0f), F, E1, E2;
          const float r = TRACESETTINGS.MINSTEP / half(e);
          TRCUNEAR(best, W, r, F, E1, E2);
          const int L = AQFINDLAYER(x0, y0, z0);
          estop = LOGICAL(tr::captured(L, x0, y0, z0, x1, y1, z1, direction(e, F)));
        }
      }
    } else if (kind != 2 && kind != 3) {
      estop = LTRUE;
    }
  }
  std::copy(key, key + 6, c.cuKey);
  c.cuCount = T.ncu;
  c.cuFlag = startFlag;
  c.cuIndex = ie;
  c.cuStop = estop;
  c.cuFound = LOGICAL(best != 0);
  return c.cuFound;
}

// Decides whether the step meets the element and, if so, hands it to tr::farSide with the
// element's direction at the crossing. z1 is passed on by reference.
int TRCUCROSS(const int& ie, const float& x0, const float& y0, const float& z0, const float& x1, const float& y1,
              float& z1) {
  if (ie < 1 || ie > T.ncu) return LFALSE;
  const int e = ie - 1;
  const fc Zs = localOf(ie, x0, y0), Ze = localOf(ie, x1, y1);
  float c = 100.0f;
  if (nearTest(e, x1, y1)) {
    if (Ze.imag() == Zs.imag()) return LFALSE;
    c = crossing(Zs, Ze);
  }
  // A step without a proper crossing still goes on if either of its ends is within MINSTEP of an
  // element end.
  if ((Zs.imag() * Ze.imag() > 0.0f || std::fabs(c) > 1.0f) && !nearEnd(e, x0, y0, x1, y1)) return LFALSE;
  fc zeta;
  if (c <= -1.0f) zeta = fc(-1.0f, 0.0f);
  else if (c >= 1.0f) zeta = fc(1.0f, 0.0f);
  else zeta = isArc(e) ? footOnArc(e, c) : fc(c, 0.0f);
  const int Ls = AQFINDLAYER(x0, y0, z0), Le = AQFINDLAYER(x1, y1, z1);
  return tr::farSide(T.cukind[e], true, Ls, Le, x0, y0, z0, x1, y1, z1, direction(e, zeta));
}

// Rescales a step that has exactly one end inside the band, keeping its start and direction. Both
// step ends must be in the element's layer.
void TRCUMOVE(const int& ie, const float& x0, const float& y0, const float& z0, float& x1, float& y1, float& z1) {
  if (ie < 1 || ie > T.ncu) return;
  const int e = ie - 1;
  if (AQFINDLAYER(x0, y0, z0) != T.culayer[e] || AQFINDLAYER(x1, y1, z1) != T.culayer[e]) return;
  const fc Zs = localOf(ie, x0, y0), Ze = localOf(ie, x1, y1);
  const float l = localDistance(Zs), h = localDistance(Ze);
  const float Cp = widthAt(e, Ze.real()) / half(e);
  if ((l <= Cp && h <= Cp) || (l >= Cp && h >= Cp)) return;
  const float P = std::hypot(x1 - x0, y1 - y0);
  if (P == 0.0f) return;
  const float m = TRSMALLSTEP();
  const float s = std::abs(Ze - Zs);
  const float rsin = std::sin(std::atan2(Ze.imag() - Zs.imag(), Ze.real() - Zs.real()));
  const bool entering = l > Cp;
  // Aims slightly past the band's edge so that rounding cannot leave the point on it: with Cp =
  // 0.2 and m = 0.01, the target offset is 0.198 on entering.
  const float k = entering ? 1.0f - m : 1.0f + m;
  const float dIm = Ze.imag() - Zs.imag();
  float ep = 100.0f, em = 100.0f;
  if (dIm != 0.0f) {
    // Abscissas where the step's line meets the two long sides of the band; values outside -1 to 1
    // mean that it passes through an end cap instead.
    ep = Zs.real() + (Ze.real() - Zs.real()) * (k * Cp - Zs.imag()) / dIm;
    em = Zs.real() + (Ze.real() - Zs.real()) * (-k * Cp - Zs.imag()) / dIm;
  }
  const bool plus = std::fabs(ep) <= 1.0f && ((l > Cp && Zs.imag() > Cp) || (h > Cp && Ze.imag() > Cp));
  const bool minus = !plus && std::fabs(em) <= 1.0f && ((l > Cp && Zs.imag() < -Cp) || (h > Cp && Ze.imag() < -Cp));
  float g = 0.0f;
  if (plus || minus) {
    if (rsin == 0.0f) {
      // A step along the element cannot cross its long side: the geometry
      // is inconsistent, and the pathline ends here.
      tr::line(STREAM_ERROR, "+++INTERNAL ERROR: RSIN = 0 IN TRCUMOVE IN TRACING+++");
      TRCORE.moveFailed = LTRUE;
      return;
    }
    const float sgn = plus ? 1.0f : -1.0f;
    g = entering ? std::fabs((Zs.imag() - sgn * (1.0f - m) * Cp) / rsin)
                 : std::fabs((Ze.imag() - sgn * (1.0f + m) * Cp) / rsin);
  } else {
    // Picks the cap at -1 when the step's inner end is within Cp of it, otherwise the one at 1.
    const fc end = ((l <= Cp && std::abs(Zs + 1.0f) <= Cp) || (h <= Cp && std::abs(Ze + 1.0f) <= Cp))
                       ? fc(-1.0f, 0.0f)
                       : fc(1.0f, 0.0f);
    if (!entering) {
      const float a = h * std::cos(std::arg((end - Ze) / (Zs - Ze)));
      g = s + m * Cp + std::sqrt(std::max(0.0f, a * a - h * h + Cp * Cp)) - a;
    } else {
      // Here a is the distance along the step to the point nearest the cap's centre, and the root
      // is half the chord cut from the cap's circle. Heading straight at the end with l = 1 and Cp
      // = 0.2 gives g = 0.8 plus the small m * Cp. The max guards against a negative root
      // argument.
      const float a = l * std::cos(std::arg((end - Zs) / (Ze - Zs)));
      g = m * Cp - std::sqrt(std::max(0.0f, a * a - l * l + Cp * Cp)) + a;
    }
  }
  // Back from local units to real lengths, so that g can be compared with MINSTEP and P.
  g *= half(e);
  const float gp = std::min(g, TRACESETTINGS.MINSTEP);
  const float f = gp / P;
  x1 = x0 + (x1 - x0) * f;
  y1 = y0 + (y1 - y0) * f;
  z1 = z0 + (z1 - z0) * f;
}

}  // namespace nuvek
