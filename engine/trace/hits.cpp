// The step check: whether a start point or a trial step leaves the
// saturated aquifer, the window or the section stretch of its layer, passes
// into another layer, reaches a well, a line or a curvilinear element, or
// meets a stop criterion; the well probe.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/output/draw.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

int TRPTPROBE(const float& x, const float& y, const float& z, int& iw, int& wstop) {
  TrCore& c = TRCORE;
  const TrPointTab& t = TRPOINTTAB;
  if (c.ptKey[0] == x && c.ptKey[1] == y && c.ptKey[2] == z && c.ptCount == t.npt) {
    iw = c.ptIndex;
    wstop = c.ptStop;
    return c.ptFound;
  }
  const int L = AQFINDLAYER(x, y, z);
  int best = 0;
  float bestDist = 0.0f;
  const auto visit = [&](int i) {
    if (t.ptlayer[i] != L) return;
    const float dx = t.ptx[i] - x, dy = t.pty[i] - y;
    if (std::fabs(dx) > t.ptradius[i] || std::fabs(dy) > t.ptradius[i]) return;
    const float d = std::hypot(dx, dy);
    if (d > t.ptradius[i]) return;
    if (best == 0 || d < bestDist) {
      best = i + 1;
      bestDist = d;
    }
  };
  const int* candidates = nullptr;
  const int nc = tr::pointCandidates(x, y, candidates);
  if (nc >= 0)
    for (int k = 0; k < nc; ++k) visit(candidates[k]);
  else
    for (int i = 0; i < t.npt; ++i) visit(i);
  iw = best;
  wstop = LOGICAL(best != 0 && t.ptkind[best - 1] != 1);
  c.ptKey[0] = x;
  c.ptKey[1] = y;
  c.ptKey[2] = z;
  c.ptCount = t.npt;
  c.ptIndex = iw;
  c.ptStop = wstop;
  c.ptFound = LOGICAL(best != 0);
  return c.ptFound;
}

namespace {

float delta(int layer, float x, float y) { return 1.0e-5f * AQTHICK(layer, scomplex(x, y)); }
float top(int layer, float x, float y) { return AQTOP(layer, scomplex(x, y)); }
float base(int layer, float x, float y) {
  scomplex p(x, y);
  return AQBASE(layer, p);
}
float head(int layer, float x, float y) {
  scomplex p(x, y);
  return FEHEAD(layer, p);
}

// Whether a vertical flow points the way of travel upward (up) or downward.
bool travelsWith(float q, bool up) {
  const bool forward = nv::isTrue(TRISFORWARD());
  return up ? (forward ? q > 0.0f : q < 0.0f) : (forward ? q < 0.0f : q > 0.0f);
}

// The element families of the step check: probe, crossing, move.
struct Family {
  int (*probe)(const int&, const float&, const float&, const float&, const float&, const float&, const float&, int&,
               int&);
  int (*cross)(const int&, const float&, const float&, const float&, const float&, const float&, float&);
  void (*move)(const int&, const float&, const float&, const float&, float&, float&, float&);
  int code;
};

// One element family's part of the step check; true when the check returns.
bool elements(const Family& f, bool startOnly, float x0, float y0, float z0, float& x1, float& y1, float& z1, int L0,
              int& L1, int& jump, int& stop, int& code) {
  int e = 0, es = 0;
  const float zero = 0.0f;
  TRCORE.moveFailed = LFALSE;
  if (startOnly) {
    if (nv::isTrue(f.probe(LTRUE, x0, y0, z0, zero, zero, zero, e, es))) {
      stop = es;
      code = f.code;
      return nv::isTrue(stop);
    }
    return false;
  }
  if (L0 != L1 && L0 < 1) {
    if (nv::isTrue(f.probe(LTRUE, x1, y1, z1, zero, zero, zero, e, es))) {
      stop = es;
      code = f.code;
      return nv::isTrue(stop);
    }
    return false;
  }
  float zt = z1;
  if (L0 != L1) zt = std::min(std::max(z1, base(L0, x1, y1)), top(L0, x1, y1));
  if (!nv::isTrue(f.probe(LFALSE, x0, y0, z0, x1, y1, zt, e, es))) return false;
  z1 = zt;
  jump = f.cross(e, x0, y0, z0, x1, y1, z1);
  f.probe(LFALSE, x0, y0, z0, x1, y1, z1, e, es);
  if (!nv::isTrue(jump) && e != 0) f.move(e, x0, y0, z0, x1, y1, z1);
  L1 = AQFINDLAYER(x1, y1, z1);
  if (nv::isTrue(es) || nv::isTrue(TRCORE.moveFailed)) {
    stop = LTRUE;
    code = f.code;
    return true;
  }
  code = f.code;
  return nv::isTrue(jump);
}

// One start point or trial step on its way through the step check: the
// point before (x0, y0, z0 in layer L0), the point after it that the check
// may move (x1, y1, z1 in layer L1), and the stop flag and code it gives.
struct Hit {
  bool start;
  float x0, y0, z0;
  float& x1;
  float& y1;
  float& z1;
  int L0, L1;
  int& stop;
  int& code;

  // Ends the check with a stop of the code.
  void done(int c) {
    stop = LTRUE;
    code = c;
  }
};

// A start point outside the saturated aquifer (or on a separating bed
// without leakage) or outside the window ends the pathline. True when the
// check ends here.
bool startOutside(Hit& h, const scomplex& window) {
  const int L0 = h.L0;
  const float x0 = h.x0, y0 = h.y0, z0 = h.z0;
  bool outside = L0 == 0;
  if (L0 < 0) {
    const int b = -L0;
    outside = tr::leak(b, b + 1, x0, y0, z0) + tr::leak(b + 1, b + 1, x0, y0, z0) == 0.0f;
  } else if (L0 > 0) {
    outside = z0 > head(L0, x0, y0);
  }
  if (outside) {
    h.done(1);
    return true;
  }
  if (!nv::isTrue(PLINWINDOW(window))) {
    h.done(2);
    return true;
  }
  return false;
}

// A step that ends above the water table of its layer comes back to it;
// where the water leaves the aquifer there the pathline ends. True when
// the check ends here.
bool toWaterTable(Hit& h) {
  const float h1 = head(h.L1, h.x1, h.y1);
  if (h.z1 <= h1) return false;
  h.z1 = std::max(h1, base(h.L1, h.x1, h.y1));
  h.L1 = AQFINDLAYER(h.x1, h.y1, h.z1);
  if (!travelsWith(tr::leak(h.L1, h.L1, h.x1, h.y1, h.z1), true)) return false;
  h.done(1);
  return true;
}

// A step that starts on a separating bed (or outside every layer) goes
// into the layer below or above it.
void offTheBed(Hit& h) {
  const int L0 = h.L0;
  if (h.z1 <= h.z0) {
    h.L1 = 1 - L0;
    h.z1 = top(h.L1, h.x0, h.y0) - delta(h.L1, h.x0, h.y0);
  } else {
    h.L1 = -L0;
    h.z1 = base(h.L1, h.x0, h.y0) + delta(h.L1, h.x0, h.y0);
  }
}

// A step that leaves its layer through the saturated top or the base: it
// passes into the layer beyond when the vertical flow there goes its way,
// and stays just inside otherwise; out of the top of layer 1 or the base
// of the last layer the pathline ends. True when the check ends here.
bool outOfLayer(Hit& h) {
  const int L0 = h.L0;
  const float x1 = h.x1, y1 = h.y1;
  const float sattop = AQSATTOP(L0, scomplex(x1, y1));
  const float b = base(L0, x1, y1);
  if (h.z1 > sattop) {
    if (travelsWith(tr::leak(L0, L0, x1, y1, h.z1), true)) {
      if (L0 == 1) {
        h.z1 = sattop;
        h.L1 = AQFINDLAYER(x1, y1, h.z1);
        h.done(1);
        return true;
      }
      h.z1 = top(L0, x1, y1) + delta(L0, x1, y1);
    } else {
      h.z1 = sattop;
    }
    h.L1 = AQFINDLAYER(x1, y1, h.z1);
  } else if (h.z1 < b) {
    if (travelsWith(tr::leak(L0, L0 + 1, x1, y1, h.z1), false)) {
      if (L0 == AQNLAYERS()) {
        h.z1 = b + delta(L0, x1, y1);
        h.L1 = AQFINDLAYER(x1, y1, h.z1);
        h.done(1);
        return true;
      }
      h.z1 = b - delta(L0, x1, y1);
    } else {
      h.z1 = b + delta(L0, x1, y1);
    }
    h.L1 = AQFINDLAYER(x1, y1, h.z1);
  }
  return false;
}

// A step into another layer ends just beyond the boundary it crosses
// (code 101).
void acrossBoundary(Hit& h) {
  const int L0 = h.L0;
  const float x1 = h.x1, y1 = h.y1;
  if (L0 < 0) {
    const int b = -L0;
    if (h.z1 <= h.z0)
      h.z1 = top(b + 1, x1, y1) - delta(b + 1, x1, y1);
    else
      h.z1 = base(b, x1, y1) + delta(b, x1, y1);
    h.L1 = AQFINDLAYER(x1, y1, h.z1);
  } else if (L0 >= 1) {
    if (h.z0 > base(L0, h.x0, h.y0) && h.z1 < base(L0, x1, y1)) {
      h.z1 = base(L0, x1, y1) - delta(L0, x1, y1);
      h.L1 = AQFINDLAYER(x1, y1, h.z1);
    } else if (h.z0 < top(L0, h.x0, h.y0) && h.z1 > top(L0, x1, y1)) {
      h.z1 = top(L0, x1, y1) + delta(L0, x1, y1);
      h.L1 = AQFINDLAYER(x1, y1, h.z1);
    }
  }
  h.code = 101;
}

// A trial step: kept in the saturated aquifer and the window, and across
// a boundary between layers. True when the check ends here.
bool stepInAquifer(Hit& h, const scomplex& window) {
  if (h.L0 == h.L1 && h.L1 >= 1) {
    if (toWaterTable(h)) return true;
  } else if (h.L0 != h.L1 && h.L0 < 1) {
    // Upward from outside every layer there is no layer to enter.
    if (h.z1 > h.z0 && h.L0 == 0) {
      h.done(1);
      return true;
    }
    offTheBed(h);
  } else if (h.L0 != h.L1) {
    if (outOfLayer(h)) return true;
  }
  if (!nv::isTrue(PLINWINDOW(window))) {
    h.done(2);
    return true;
  }
  if (h.L0 != h.L1) acrossBoundary(h);
  return false;
}

// A step that enters the radius of well w in its layer ends just inside
// it, on the line of the step.
void intoWell(Hit& h, int w) {
  const TrPointTab& t = TRPOINTTAB;
  const float R = t.ptradius[w];
  const float m = TRSMALLSTEP();
  if (h.L0 != t.ptlayer[w] || h.L1 != t.ptlayer[w]) return;
  const scomplex c(t.ptx[w], t.pty[w]), p0(h.x0, h.y0), p1(h.x1, h.y1);
  const float dist0 = std::abs(p0 - c), dist1 = std::abs(p1 - c);
  const float P = std::abs(p1 - p0);
  const bool inside = dist0 <= R && dist1 <= R, outside = dist0 >= R && dist1 >= R;
  if (inside || outside || P == 0.0f) return;
  float tl = 0.0f;
  if (dist0 == 0.0f) {
    tl = (1.0f + m) * R;
  } else if (dist0 > R) {
    const float a = dist0 * std::cos(std::arg((c - p0) / (p1 - p0)));
    tl = a - std::sqrt(std::max(0.0f, a * a - dist0 * dist0 + R * R)) + m * R;
  } else {
    const float a = dist1 * std::cos(std::arg((c - p1) / (p0 - p1)));
    tl = P - a + std::sqrt(std::max(0.0f, a * a - dist1 * dist1 + R * R)) + m * R;
  }
  const float f = tl / P;
  h.x1 = h.x0 + (h.x1 - h.x0) * f;
  h.y1 = h.y0 + (h.y1 - h.y0) * f;
  h.z1 = h.z0 + (h.z1 - h.z0) * f;
}

// The wells: a start point or the end of a step within a well's radius
// (code 102); a sink well stops the pathline. True when the check ends
// here.
bool wells(Hit& h) {
  int iw = 0, wstop = 0;
  if (h.start) {
    if (!nv::isTrue(TRPTPROBE(h.x0, h.y0, h.z0, iw, wstop))) return false;
  } else {
    if (!nv::isTrue(TRPTPROBE(h.x1, h.y1, h.z1, iw, wstop))) return false;
    intoWell(h, iw - 1);
    h.L1 = AQFINDLAYER(h.x1, h.y1, h.z1);
  }
  h.stop = wstop;
  h.code = 102;
  return nv::isTrue(h.stop);
}

// In a section with layer limits, the stretch of the section that belongs
// to the layer: a step beyond it is cut back to its end (code 3). True
// when the check ends here.
bool outOfStretch(Hit& h, float s1) {
  const int l = h.L0;
  if (l < 1) {
    if (!h.start) {
      h.x1 = h.x0;
      h.y1 = h.y0;
      h.z1 = h.z0;
    }
    h.done(3);
    return true;
  }
  const float from = TRRECORDING.SECTLAYERFROM[l - 1], to = TRRECORDING.SECTLAYERTO[l - 1];
  if (s1 >= from && s1 <= to) return false;
  if (!h.start) {
    const float limit = s1 < from ? from : to;
    const float P = std::hypot(h.x1 - h.x0, h.y1 - h.y0);
    if (P > 0.0f) {
      const float f = (s1 - limit) / P;
      h.x1 -= (h.x1 - h.x0) * f;
      h.y1 -= (h.y1 - h.y0) * f;
      h.z1 -= (h.z1 - h.z0) * f;
    }
  }
  h.done(3);
  return true;
}

// The head at the end of the step (at the start point), interpolated
// across a separating bed; false where it is not defined (outside every
// layer, or a bed of no thickness).
bool headAtEnd(const Hit& h, float& value) {
  const float x = h.start ? h.x0 : h.x1, y = h.start ? h.y0 : h.y1, z = h.start ? h.z0 : h.z1;
  const int L = h.start ? h.L0 : AQFINDLAYER(h.x1, h.y1, h.z1);
  if (L > 0) {
    value = head(L, x, y);
    return true;
  }
  // Outside every layer the head is not defined; the saturated-aquifer
  // test has ended such a pathline already.
  if (L == 0) return false;
  const int b = -L;
  const float H = AQTHICK(L, scomplex(x, y));
  if (H == 0.0f) return false;
  value = (head(b, x, y) * (z - top(b + 1, x, y)) + head(b + 1, x, y) * (base(b, x, y) - z)) / H;
  return true;
}

// The stop criteria: velocity, distance, time and head (codes 201 to 204);
// a step past the distance or time is cut back to it.
void stopCriteria(Hit& h, float d1, float d0, float t1, float t0, float v) {
  const TraceSettings& s = TRACESETTINGS;
  if (nv::isTrue(s.STOPVELO) ? v < s.MINVELOCITY : !(v > 0.0f)) return h.done(201);
  const float step3 =
      std::sqrt((h.x1 - h.x0) * (h.x1 - h.x0) + (h.y1 - h.y0) * (h.y1 - h.y0) + (h.z1 - h.z0) * (h.z1 - h.z0));
  auto cutBack = [&](float e) {
    if (h.start || !(step3 > 0.0f)) return;
    const float f = e / step3;
    h.x1 -= (h.x1 - h.x0) * f;
    h.y1 -= (h.y1 - h.y0) * f;
    h.z1 -= (h.z1 - h.z0) * f;
  };
  if (nv::isTrue(s.STOPDIST) && d1 - d0 > s.MAXDISTANCE) {
    cutBack(d1 - d0 - s.MAXDISTANCE);
    return h.done(202);
  }
  if (nv::isTrue(s.STOPTIME) && std::fabs(t1 - t0) > s.MAXTIME) {
    cutBack((std::fabs(t1 - t0) - s.MAXTIME) * v);
    return h.done(203);
  }
  float value = 0.0f;
  if (nv::isTrue(s.STOPHEAD) && headAtEnd(h, value) && value < s.MINHEAD) h.done(204);
}

}  // namespace

// The step check in its order: the aquifer and the window, the wells, the
// line and curvilinear elements, the section's stretch of the layer, and
// the stop criteria.
void TRHITTEST(const int& startOnly, const float& x0, const float& y0, const float& z0, float& x1, float& y1, float& z1,
               const float& s1, const float& d1, const float& d0, const float& t1, const float& t0, const float& v,
               int& jump, int& stop, int& code) {
  const bool start = nv::isTrue(startOnly);
  const ScSettings& sc = SCSETTINGS;
  stop = LFALSE;
  code = 0;
  Hit h{start, x0, y0, z0, x1, y1, z1, AQFINDLAYER(x0, y0, z0), start ? 0 : AQFINDLAYER(x1, y1, z1), stop, code};
  // The window is asked about the points as they were given.
  const bool section = nv::isTrue(sc.TRSECTVIEW);
  const scomplex win0 = section ? scomplex(s1, z0 * sc.VFAC) : scomplex(x0, y0);
  const scomplex win1 = section ? scomplex(s1, z1 * sc.VFAC) : scomplex(x1, y1);
  if (start ? startOutside(h, win0) : stepInAquifer(h, win1)) return;
  if (wells(h)) return;
  static constexpr Family kLines{TRLNPROBE, TRLNCROSS, TRLINEMOVE, 103};
  static constexpr Family kCurves{TRCUPROBE, TRCUCROSS, TRCUMOVE, 104};
  if (elements(kLines, start, x0, y0, z0, x1, y1, z1, h.L0, h.L1, jump, stop, code)) return;
  if (elements(kCurves, start, x0, y0, z0, x1, y1, z1, h.L0, h.L1, jump, stop, code)) return;
  if (section && nv::isTrue(TRRECORDING.SECTLIMITS) && outOfStretch(h, s1)) return;
  stopCriteria(h, d1, d0, t1, t0, v);
}

}  // namespace nuvek
