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

}  // namespace

void TRHITTEST(const int& startOnly, const float& x0, const float& y0, const float& z0, float& x1, float& y1,
               float& z1, const float& s1, const float& d1, const float& d0, const float& t1, const float& t0,
               const float& v, int& jump, int& stop, int& code) {
  const bool start = nv::isTrue(startOnly);
  const TraceSettings& s = TRACESETTINGS;
  const ScSettings& sc = SCSETTINGS;
  stop = LFALSE;
  code = 0;
  const int L0 = AQFINDLAYER(x0, y0, z0);
  int L1 = start ? 0 : AQFINDLAYER(x1, y1, z1);
  const bool section = nv::isTrue(sc.TRSECTVIEW);
  const scomplex win0 = section ? scomplex(s1, z0 * sc.VFAC) : scomplex(x0, y0);
  const scomplex win1 = section ? scomplex(s1, z1 * sc.VFAC) : scomplex(x1, y1);
  auto done = [&](int c) {
    stop = LTRUE;
    code = c;
  };

  if (start) {
    if (L0 == 0) return done(1);
    if (L0 < 0) {
      const int b = -L0;
      if (tr::leak(b, b + 1, x0, y0, z0) + tr::leak(b + 1, b + 1, x0, y0, z0) == 0.0f) return done(1);
    } else if (z0 > head(L0, x0, y0)) {
      return done(1);
    }
    if (!nv::isTrue(PLINWINDOW(win0))) return done(2);
  } else {
    if (L0 == L1 && L1 >= 1) {
      const float h = head(L1, x1, y1);
      if (z1 > h) {
        z1 = std::max(h, base(L1, x1, y1));
        L1 = AQFINDLAYER(x1, y1, z1);
        if (travelsWith(tr::leak(L1, L1, x1, y1, z1), true)) return done(1);
      }
    } else if (L0 != L1 && L0 < 1) {
      if (z1 <= z0) {
        L1 = 1 - L0;
        z1 = top(L1, x0, y0) - delta(L1, x0, y0);
      } else {
        // Upward from outside every layer there is no layer to enter.
        if (L0 == 0) return done(1);
        L1 = -L0;
        z1 = base(L1, x0, y0) + delta(L1, x0, y0);
      }
    } else if (L0 != L1) {
      const float sattop = AQSATTOP(L0, scomplex(x1, y1));
      const float b = base(L0, x1, y1);
      if (z1 > sattop) {
        if (travelsWith(tr::leak(L0, L0, x1, y1, z1), true)) {
          if (L0 == 1) {
            z1 = sattop;
            L1 = AQFINDLAYER(x1, y1, z1);
            return done(1);
          }
          z1 = top(L0, x1, y1) + delta(L0, x1, y1);
        } else {
          z1 = sattop;
        }
        L1 = AQFINDLAYER(x1, y1, z1);
      } else if (z1 < b) {
        if (travelsWith(tr::leak(L0, L0 + 1, x1, y1, z1), false)) {
          if (L0 == AQNLAYERS()) {
            z1 = b + delta(L0, x1, y1);
            L1 = AQFINDLAYER(x1, y1, z1);
            return done(1);
          }
          z1 = b - delta(L0, x1, y1);
        } else {
          z1 = b + delta(L0, x1, y1);
        }
        L1 = AQFINDLAYER(x1, y1, z1);
      }
    }
    if (!nv::isTrue(PLINWINDOW(win1))) return done(2);

    if (L0 != L1) {
      if (L0 < 0) {
        const int b = -L0;
        if (z1 <= z0) z1 = top(b + 1, x1, y1) - delta(b + 1, x1, y1);
        else z1 = base(b, x1, y1) + delta(b, x1, y1);
        L1 = AQFINDLAYER(x1, y1, z1);
      } else if (L0 >= 1) {
        if (z0 > base(L0, x0, y0) && z1 < base(L0, x1, y1)) {
          z1 = base(L0, x1, y1) - delta(L0, x1, y1);
          L1 = AQFINDLAYER(x1, y1, z1);
        } else if (z0 < top(L0, x0, y0) && z1 > top(L0, x1, y1)) {
          z1 = top(L0, x1, y1) + delta(L0, x1, y1);
          L1 = AQFINDLAYER(x1, y1, z1);
        }
      }
      code = 101;
    }
  }

  // Wells.
  {
    int iw = 0, wstop = 0;
    if (start) {
      if (nv::isTrue(TRPTPROBE(x0, y0, z0, iw, wstop))) {
        stop = wstop;
        code = 102;
        if (nv::isTrue(stop)) return;
      }
    } else if (nv::isTrue(TRPTPROBE(x1, y1, z1, iw, wstop))) {
      const TrPointTab& t = TRPOINTTAB;
      const int w = iw - 1;
      const float R = t.ptradius[w];
      const float m = TRSMALLSTEP();
      if (L0 == t.ptlayer[w] && L1 == t.ptlayer[w]) {
        const scomplex c(t.ptx[w], t.pty[w]), p0(x0, y0), p1(x1, y1);
        const float dist0 = std::abs(p0 - c), dist1 = std::abs(p1 - c);
        const float P = std::abs(p1 - p0);
        const bool inside = dist0 <= R && dist1 <= R, outside = dist0 >= R && dist1 >= R;
        if (!inside && !outside && P != 0.0f) {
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
          x1 = x0 + (x1 - x0) * f;
          y1 = y0 + (y1 - y0) * f;
          z1 = z0 + (z1 - z0) * f;
        }
      }
      L1 = AQFINDLAYER(x1, y1, z1);
      stop = wstop;
      code = 102;
      if (nv::isTrue(stop)) return;
    }
  }

  // Line and curvilinear elements.
  static constexpr Family kLines{TRLNPROBE, TRLNCROSS, TRLINEMOVE, 103};
  static constexpr Family kCurves{TRCUPROBE, TRCUCROSS, TRCUMOVE, 104};
  if (elements(kLines, start, x0, y0, z0, x1, y1, z1, L0, L1, jump, stop, code)) return;
  if (elements(kCurves, start, x0, y0, z0, x1, y1, z1, L0, L1, jump, stop, code)) return;

  // The stretch of the section that belongs to the layer.
  if (section && nv::isTrue(TRRECORDING.SECTLIMITS)) {
    const int l = L0;
    if (l < 1) {
      if (!start) {
        x1 = x0;
        y1 = y0;
        z1 = z0;
      }
      return done(3);
    }
    const float from = TRRECORDING.SECTLAYERFROM[l - 1], to = TRRECORDING.SECTLAYERTO[l - 1];
    if (s1 < from || s1 > to) {
      if (!start) {
        const float limit = s1 < from ? from : to;
        const float P = std::hypot(x1 - x0, y1 - y0);
        if (P > 0.0f) {
          const float f = (s1 - limit) / P;
          x1 -= (x1 - x0) * f;
          y1 -= (y1 - y0) * f;
          z1 -= (z1 - z0) * f;
        }
      }
      return done(3);
    }
  }

  // Stop criteria.
  if (nv::isTrue(s.STOPVELO) ? v < s.MINVELOCITY : !(v > 0.0f)) return done(201);
  const float step3 = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
  auto cutBack = [&](float e) {
    if (start || !(step3 > 0.0f)) return;
    const float f = e / step3;
    x1 -= (x1 - x0) * f;
    y1 -= (y1 - y0) * f;
    z1 -= (z1 - z0) * f;
  };
  if (nv::isTrue(s.STOPDIST) && d1 - d0 > s.MAXDISTANCE) {
    cutBack(d1 - d0 - s.MAXDISTANCE);
    return done(202);
  }
  if (nv::isTrue(s.STOPTIME) && std::fabs(t1 - t0) > s.MAXTIME) {
    cutBack((std::fabs(t1 - t0) - s.MAXTIME) * v);
    return done(203);
  }
  if (nv::isTrue(s.STOPHEAD)) {
    const float x = start ? x0 : x1, y = start ? y0 : y1, z = start ? z0 : z1;
    const int L = start ? L0 : AQFINDLAYER(x1, y1, z1);
    bool known = true;
    float h = 0.0f;
    if (L > 0) {
      h = head(L, x, y);
    } else if (L < 0) {
      const int b = -L;
      const float H = AQTHICK(L, scomplex(x, y));
      h = H != 0.0f ? (head(b, x, y) * (z - top(b + 1, x, y)) + head(b + 1, x, y) * (base(b, x, y) - z)) / H : 0.0f;
      known = H != 0.0f;
    } else {
      // Outside every layer the head is not defined; the saturated-aquifer
      // test has ended such a pathline already.
      known = false;
    }
    if (known && h < s.MINHEAD) return done(204);
  }
}

}  // namespace nuvek
