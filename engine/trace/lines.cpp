// Line elements on a pathline: the band of a line record around its
// segment, the probe that finds the record a point or a step reaches, the
// crossing that carries a step to the far side, and the move that ends a
// step just past the band's edge.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/lineio.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

namespace {

using fc = std::complex<float>;

// Maps a point to the element's own plane: the first end goes to -1, the second to +1, and the
// imaginary part is positive to the left of the direction from first to second. For ends (0,0) and
// (10,0) the point (5,2) gives 0.4i, which times the half-length 5 is the offset 2. The work is
// done in double because large coordinates would lose the small differences in float. The two ends
// must differ, since their difference is the divisor. Here e counts from 0.
fc local(int e, float x, float y) {
  const TrLineTab& t = TRLINETAB;
  const std::complex<double> z1(t.lnx1[e], t.lny1[e]), z2(t.lnx2[e], t.lny2[e]), z(x, y);
  const std::complex<double> Z = (2.0 * z - z1 - z2) / (z2 - z1);
  return {static_cast<float>(Z.real()), static_cast<float>(Z.imag())};
}

float halfLength(int e) { return 0.5f * TRLINETAB.lnlength[e]; }

// Beside the segment the distance is the offset from the line; past an end it is the distance to
// that end. A band of constant distance is therefore a strip with a half circle at both ends,
// which is why TRLINEMOVE treats long sides and ends apart.
float distanceOf(int e, const fc& Z) {
  const float h = halfLength(e);
  if (Z.real() < -1.0f) return h * std::abs(Z + 1.0f);
  if (Z.real() > 1.0f) return h * std::abs(Z - 1.0f);
  return h * std::fabs(Z.imag());
}

// Abscissa where the step from Zs to Ze meets the element's line.
float crossing(const fc& Zs, const fc& Ze) {
  // With the ends on opposite sides the quotient is negative and its absolute value is the
  // fraction of the step before the line: offsets 0.2 and -0.6 give 0.2 / 0.8 = 0.25. Equal
  // offsets would divide by zero, so callers test for that first.
  return Zs.real() + (Ze.real() - Zs.real()) * std::fabs(Zs.imag() / (Ze.imag() - Zs.imag()));
}

// Zero matches neither sign, so an end lying exactly on the line, or a discharge of zero, makes
// this false.
bool sameStrictSign(float a, float b) { return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f); }

float baseAt(int layer, float x, float y) {
  scomplex p(x, y);
  return AQBASE(layer, p);
}

}  // namespace

namespace tr {

// Records are numbered from 1 here and in the TRLN entries, while the table arrays start at 0. A
// stored width of 0 means that the general NEIGHBORHOOD applies.
float lineHalfWidth(int record) {
  const float w = TRLINETAB.lnwidth[record - 1];
  return w != 0.0f ? w : TRACESETTINGS.NEIGHBORHOOD;
}

float lineDistance(int record, float x, float y, std::complex<float>& Z) {
  Z = local(record - 1, x, y);
  return distanceOf(record - 1, Z);
}

// The discharge function holds qx as its real part and minus qy as its imaginary part, hence the
// sign change. The result is the component along the normal to the left of the given angle; at
// angle 0 it is simply qy.
float normalDischarge(int layer, float x, float y, float angle) {
  scomplex w;
  FEDISCH(w, layer, scomplex(x, y));
  const float qx = w.real(), qy = -w.imag();
  return -qx * std::sin(angle) + qy * std::cos(angle);
}

// The continuation elevation across an element through which the flow
// passes: the flow beneath the pathline is the same on both sides.
bool continuation(int layer0, int layer1, float x0, float y0, float z0, float x1, float y1, float angle, float& G) {
  // Discharges of opposite sign, or a zero on either side, mean that no flow passes through, and G
  // is then left alone.
  const float qs = normalDischarge(layer0, x0, y0, angle), qe = normalDischarge(layer1, x1, y1, angle);
  if (!sameStrictSign(qs, qe)) return false;
  const float hs = AQSATTHICK(layer0, scomplex(x0, y0)), he = AQSATTHICK(layer1, scomplex(x1, y1));
  // With no saturated thickness at the start there is no height fraction to carry over: the call
  // succeeds and G keeps the value the caller put in it, so callers must set it beforehand.
  if (hs * qe == 0.0f) return true;
  // The height above the base is scaled so that discharge times height fraction agrees on both
  // sides. A height of 4 in a thickness of 10 with qs = 2 becomes, for he = 20 and qe = 4, 4 * 40
  // / 40 = 4: the flow beneath is 2 * 0.4 = 0.8 before and 4 * 0.2 = 0.8 after.
  G = baseAt(layer1, x1, y1) + (z0 - baseAt(layer0, x0, y0)) * (he * qs) / (hs * qe);
  return true;
}

// The elevation on the far side of an element of the kind.
int farSide(int kind, bool near, int Ls, int Le, float x0, float y0, float z0, float x1, float y1, float& z1,
            float angle) {
  // Without a valid layer at both points no elevation can be worked out, so z1 stays as it is and
  // the answer is just whether the step is near the element.
  if (Ls < 1 || Le < 1) return LOGICAL(near);
  const scomplex p0(x0, y0), p1(x1, y1);
  const float b0 = baseAt(Ls, x0, y0), b1 = baseAt(Le, x1, y1);
  // A step that is not near the element is passed over, except for kind 2 where the base or the
  // layer thickness differs between the two points.
  if (!near) {
    if (kind != 2) return LFALSE;
    if (b0 == b1 && AQTHICK(Ls, p0) == AQTHICK(Le, p1)) return LFALSE;
  }
  const float hs = AQSATTHICK(Ls, p0), he = AQSATTHICK(Le, p1);
  if (kind == 1) {
    float G = z1;
    if (!tr::continuation(Ls, Le, x0, y0, z0, x1, y1, angle, G)) return LTRUE;
    z1 = G;
    // The base is applied after the top, so it wins should the saturated top lie below it.
    const float sattop = AQSATTOP(Le, p1);
    if (z1 > sattop) z1 = sattop;
    if (z1 < b1) z1 = b1;
    return LTRUE;
  }
  if (kind == 2 || kind == 3) {
    if (b0 == b1 && hs == he) return LTRUE;
    // The point keeps its fraction of the saturated thickness: z0 = 4 above base 0 with hs = 10
    // becomes -5 + 4 * 20 / 10 = 3 for base -5 and he = 20. A dry start has no fraction and goes
    // to the new base.
    z1 = hs != 0.0f ? b1 + (z0 - b0) * he / hs : b1;
  }
  return LTRUE;
}

// Whether a continuation elevation leaves the saturated zone at P1.
bool captured(int L, float x0, float y0, float z0, float x1, float y1, float z1, float angle) {
  float G = z1;
  if (!tr::continuation(L, L, x0, y0, z0, x1, y1, angle, G)) return true;
  // If the element takes half the flow, a height of 6 in a thickness of 10 continues at 6 * 2 =
  // 12, above the saturated top, so the pathline is captured. The negated form also counts an
  // elevation that is not a number as captured.
  return !(baseAt(L, x1, y1) <= G && G <= AQSATTOP(L, scomplex(x1, y1)));
}

}  // namespace tr

int TRLNPROBE(const int& startFlag, const float& x0, const float& y0, const float& z0, const float& x1,
              const float& y1, const float& z1, int& ie, int& estop) {
  TrCore& c = TRCORE;
  const TrLineTab& t = TRLINETAB;
  const float key[6] = {x0, y0, z0, x1, y1, z1};
  // The same step may be asked for again, so the last answer is kept. It is reused when the six
  // coordinates, the record count and the start flag all agree.
  if (std::equal(key, key + 6, c.lnKey) && c.lnCount == t.nln && c.lnFlag == startFlag) {
    ie = c.lnIndex;
    estop = c.lnStop;
    return c.lnFound;
  }
  const bool start = nv::isTrue(startFlag);
  // At a start the first point is tested; otherwise the step's end is, and its layer decides which
  // records count.
  const float tx = start ? x0 : x1, ty = start ? y0 : y1, tz = start ? z0 : z1;
  const int LT = AQFINDLAYER(tx, ty, tz);
  int best = 0;
  float bestDist = 0.0f;
  // Visits a record; true when the step crosses it, which ends the search.
  const auto visit = [&](int e) {
    if (t.lnlayer[e] != LT) return false;
    // A record whose box, widened by its half-width, holds neither the
    // tested point nor any of the step cannot be a candidate nor be
    // crossed: skip it before the local coordinates are worked out.
    float lox, loy, hix, hiy;
    tr::lineBounds(e, lox, loy, hix, hiy);
    const bool pointIn = tx >= lox && tx <= hix && ty >= loy && ty <= hiy;
    const bool stepIn = !start && std::max(x0, x1) >= lox && std::min(x0, x1) <= hix && std::max(y0, y1) >= loy &&
                        std::min(y0, y1) <= hiy;
    if (!pointIn && !stepIn) return false;
    if (!start) {
      const fc Zs = local(e, x0, y0), Ze = local(e, x1, y1);
      // An end lying on the line counts as a crossing, but a step along the line does not. A
      // crossing replaces any band match found so far, however close, and the first one met in
      // visiting order is taken.
      if (Zs.imag() != Ze.imag() && Zs.imag() * Ze.imag() <= 0.0f && std::fabs(crossing(Zs, Ze)) <= 1.0f) {
        best = e + 1;
        return true;
      }
    }
    const float d = distanceOf(e, local(e, tx, ty));
    // The test for best == 0 is needed because bestDist starts at 0, which no distance could
    // undercut. On equal distances the earlier record stays.
    if (d <= tr::lineHalfWidth(e + 1) && (best == 0 || d < bestDist)) {
      best = e + 1;
      bestDist = d;
    }
    return false;
  };
  const int* candidates = nullptr;
  const float qlox = start ? tx : std::min(x0, x1), qhix = start ? tx : std::max(x0, x1);
  const float qloy = start ? ty : std::min(y0, y1), qhiy = start ? ty : std::max(y0, y1);
  // The query box covers the tested point alone at a start and the whole step otherwise. A
  // negative count means there is no candidate list to use, and all records are visited instead.
  const int nc = tr::lineCandidates(qlox, qloy, qhix, qhiy, candidates);
  if (nc >= 0) {
    for (int k = 0; k < nc; ++k)
      if (visit(candidates[k])) break;
  } else {
    for (int e = 0; e < t.nln; ++e)
      if (visit(e)) break;
  }
  ie = best;
  estop = LFALSE;
  if (best != 0) {
    const int e = best - 1;
    const int kind = t.lnkind[e];
    // Kind 1 stops the pathline only when the step passes through the segment and the flow beneath
    // it cannot continue on the far side; being inside its band is not enough. Kinds 2 and 3 do
    // not stop it here, and the remaining kinds stop it as soon as they are found.
    if (kind == 1) {
      if (!start) {
        const fc Zs = local(e, x0, y0), Ze = local(e, x1, y1);
        const bool straddles = Zs.imag() != Ze.imag() && !sameStrictSign(Zs.imag(), Ze.imag());
        // 100 is simply a value outside the segment's range of -1 to 1, so a step that does not
        // straddle the line fails the next test.
        const float w = straddles ? crossing(Zs, Ze) : 100.0f;
        if (std::fabs(w) <= 1.0f) {
          const int L = AQFINDLAYER(x0, y0, z0);
          estop = LOGICAL(tr::captured(L, x0, y0, z0, x1, y1, z1, t.lnangle[e]));
        }
      }
    } else if (kind != 2 && kind != 3) {
      estop = LTRUE;
    }
  }
  std::copy(key, key + 6, c.lnKey);
  c.lnCount = t.nln;
  c.lnFlag = startFlag;
  c.lnIndex = ie;
  c.lnStop = estop;
  c.lnFound = LOGICAL(best != 0);
  return c.lnFound;
}

int TRLNCROSS(const int& ie, const float& x0, const float& y0, const float& z0, const float& x1, const float& y1,
              float& z1) {
  if (ie < 1 || ie > TRLINETAB.nln) return LFALSE;
  const TrLineTab& t = TRLINETAB;
  const int e = ie - 1;
  const int Ls = AQFINDLAYER(x0, y0, z0), Le = AQFINDLAYER(x1, y1, z1);
  const fc Zs = local(e, x0, y0), Ze = local(e, x1, y1);
  // The crossing abscissa whichever way the step crosses the line.
  const float w = std::fabs(Ze.imag() - Zs.imag()) > 1.0e-20f ? crossing(Zs, Ze) : std::min(Zs.real(), Ze.real());
  const float minStep = TRACESETTINGS.MINSTEP;
  // MINSTEP expressed in local units: 1 on an element of half-length 50 is 0.02.
  const float u = minStep / halfLength(e);
  const fc a(t.lnx1[e], t.lny1[e]), b(t.lnx2[e], t.lny2[e]), p0(x0, y0), p1(x1, y1);
  // Near means that an end of the step is within MINSTEP of the line and the crossing falls on the
  // segment, or that an end of the step is within MINSTEP of an end of the element.
  const bool near = (std::fabs(w) <= 1.0f && (std::fabs(Zs.imag()) <= u || std::fabs(Ze.imag()) <= u)) ||
                    std::abs(p0 - a) <= minStep || std::abs(p0 - b) <= minStep || std::abs(p1 - a) <= minStep ||
                    std::abs(p1 - b) <= minStep;
  return tr::farSide(t.lnkind[e], near, Ls, Le, x0, y0, z0, x1, y1, z1, t.lnangle[e]);
}

void TRLINEMOVE(const int& ie, const float& x0, const float& y0, const float& z0, float& x1, float& y1, float& z1) {
  if (ie < 1 || ie > TRLINETAB.nln) return;
  const TrLineTab& t = TRLINETAB;
  const int e = ie - 1;
  // A step that changes layer, or runs in another layer than the element, is left as it is.
  if (AQFINDLAYER(x0, y0, z0) != t.lnlayer[e] || AQFINDLAYER(x1, y1, z1) != t.lnlayer[e]) return;
  const fc Zs = local(e, x0, y0), Ze = local(e, x1, y1);
  const float l = distanceOf(e, Zs), h = distanceOf(e, Ze), C = tr::lineHalfWidth(ie);
  // Only a step with one end inside the band and the other outside needs moving. An end exactly on
  // the edge agrees with either side.
  if ((l <= C && h <= C) || (l >= C && h >= C)) return;
  const fc p0(x0, y0), p1(x1, y1);
  const float P = std::abs(p1 - p0);
  if (P == 0.0f) return;
  const float m = TRSMALLSTEP();
  const float hl = halfLength(e);
  float g = 0.0f;
  if (l == 0.0f) {
    g = (1.0f + m) * C;
  } else {
    const bool entering = l > C;
    // The target lies slightly beyond the edge, inside when entering and outside when leaving, so
    // that the next test of the point does not land on the edge itself.
    const float k = entering ? 1.0f - m : 1.0f + m;
    const float dIm = Ze.imag() - Zs.imag();
    // ep and em are the distances along the element, from its middle, at which the step's line
    // meets the left and right long sides. For a step parallel to the element they keep a value
    // far beyond the half-length, so neither side is chosen and the ends are tried.
    float ep = 100.0f * t.lnlength[e], em = ep;
    if (dIm != 0.0f) {
      ep = hl * (Zs.real() + (Ze.real() - Zs.real()) * (k * C / hl - Zs.imag()) / dIm);
      em = hl * (Zs.real() + (Ze.real() - Zs.real()) * (-k * C / hl - Zs.imag()) / dIm);
    }
    const float rsin = std::sin(std::atan2(y1 - y0, x1 - x0) - t.lnangle[e]);
    const bool left = std::fabs(ep) <= hl && ((l > C && hl * Zs.imag() > C) || (h > C && hl * Ze.imag() > C));
    const bool right =
        !left && std::fabs(em) <= hl && ((l > C && hl * Zs.imag() < -C) || (h > C && hl * Ze.imag() < -C));
    if (left || right) {
      if (rsin == 0.0f) {
        // A step along the element cannot cross its long side: the
        // geometry is inconsistent, and the pathline ends here.
        tr::line(STREAM_ERROR, "+++INTERNAL ERROR: RSIN = 0 IN TRLINEMOVE IN TRACING+++");
        // The step's end is left unchanged, so besides the message this flag is what tells the
        // caller.
        TRCORE.moveFailed = LTRUE;
        return;
      }
      const float sgn = left ? 1.0f : -1.0f;
      g = entering ? std::fabs((hl * Zs.imag() - sgn * (1.0f - m) * C) / rsin)
                   : std::fabs((hl * Ze.imag() - sgn * (1.0f + m) * C) / rsin);
    } else {
      const fc z1e(t.lnx1[e], t.lny1[e]), z2e(t.lnx2[e], t.lny2[e]);
      // The circle is centred on the first end if the point inside the band is within C of it, and
      // on the second end otherwise.
      const fc ze = ((l <= C && std::abs(p0 - z1e) <= C) || (h <= C && std::abs(p1 - z1e) <= C)) ? z1e : z2e;
      if (!entering) {
        const float a = h * std::cos(std::arg((ze - p1) / (p0 - p1)));
        g = m * C + P + std::sqrt(std::max(0.0f, a * a - h * h + C * C)) - a;
      } else {
        // a is the distance along the step to the point closest to the element's end, and the root
        // is half the chord cut from the circle of radius C. Heading straight at the end from l =
        // 5 with C = 2 and m = 0.01 gives 5 - 2 + 0.02 = 3.02. The maximum with 0 keeps the root
        // real where the step's line misses the circle.
        const float a = l * std::cos(std::arg((ze - p0) / (p1 - p0)));
        g = m * C - std::sqrt(std::max(0.0f, a * a - l * l + C * C)) + a;
      }
    }
  }
  // The moved step is at most MINSTEP long. All three coordinates use the same factor, so the
  // direction is kept; P is known not to be 0 here.
  const float gp = std::min(g, TRACESETTINGS.MINSTEP);
  const float f = gp / P;
  x1 = x0 + (x1 - x0) * f;
  y1 = y0 + (y1 - y0) * f;
  z1 = z0 + (z1 - z0) * f;
}

}  // namespace nuvek
