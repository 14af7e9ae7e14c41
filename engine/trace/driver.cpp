// The trace driver: one pathline from a start point to its stop, drawn,
// recorded and listed, with markers, layer changes and the looping test; a
// ring of pathlines around a well; the stop messages; the point listing
// and the start-point report.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/output/draw.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

void TRSTOPMSG(const int& code) {
  const char* text = nullptr;
  switch (code) {
    case 1: text = "PATHLINE TERMINATES OUTSIDE THE SATURATED AQUIFER"; break;
    case 201: text = "VELOCITY TOO SMALL TO CONTINUE"; break;
    case 202: text = "DISTANCE TRAVELED ALONG TRAVELED REACHED GIVEN VALUE"; break;
    case 203: text = "TIME TRAVELED ALONG PATHLINE REACHED GIVEN VALUE"; break;
    case 204: text = "HEAD AT PATHLINE REACHED SPECIFIED VALUE"; break;
    case 205: text = "PATHLINE TERMINATED DUE TO LOOPING ACROSS AN ELEMENT"; break;
    case 206: text = "PATHLINE TERMINATED AFTER THE MAXIMUM NUMBER OF STEPS"; break;
    default: return;
  }
  tr::line(STREAM_OUTPUT, text);
}

void TRLISTPOINT(const int& first, const int& layer, const float& x, const float& y, const float& z, const float& sh,
                 const float& s3, const float& t, const float& c) {
  const TraceSettings& s = TRACESETTINGS;
  TrCore& st = TRCORE;
  if (!nv::isTrue(s.WRITEON)) return;
  if (nv::isTrue(first)) {
    st.nextMark = s3;
    const bool forward = nv::isTrue(s.FORWARD);
    const std::string head = "LAYER  " + fmt::nx(6) + "X" + fmt::nx(13) + "Y" + fmt::nx(13) + "Z";
    if (nv::isTrue(s.DECAYON))
      tr::line(STREAM_OUTPUT,
               head + fmt::nx(1) + "CONCENTRATION" + (forward ? fmt::nx(10) + "TIME" : fmt::nx(3) + "TIME [BACK]"));
    else
      tr::line(STREAM_OUTPUT, head + fmt::nx(13) + "S" + (forward ? fmt::nx(13) + "T" : fmt::nx(6) + "T [BACK]"));
  }
  if (s3 < st.nextMark) return;
  const bool decay = nv::isTrue(s.DECAYON);
  tr::line(STREAM_OUTPUT, fmt::iw(layer, 3) + fmt::nx(2) + fmt::pew(x, 13, 5) + fmt::pew(y, 13, 5) +
                              fmt::pew(z, 13, 5) + fmt::pew(decay ? c : sh, 13, 5) + fmt::pew(t, 13, 5));
  do {
    const float next = st.nextMark + s.WRITEINTERVAL;
    // An interval too small to move the mark any more: the mark is the
    // point's length.
    st.nextMark = next == st.nextMark ? s3 : next;
  } while (st.nextMark < s3);
}

int TRBADSTART(const float& x, const float& y, const float& z, const float& sh, const float& s3, const float& t,
               int& code) {
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;
  TRVELOCITY(x, y, z, vx, vy, vz);
  const float v = std::sqrt(vx * vx + vy * vy + vz * vz);
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  int jump = LFALSE, stop = LFALSE;
  TRHITTEST(LTRUE, x, y, z, px, py, pz, sh, s3, s3, t, t, v, jump, stop, code);
  if (!nv::isTrue(stop)) return LFALSE;
  tr::lines(STREAM_OUTPUT,
            {"PATHLINE NOT CREATED DUE TO INCORRECT CONDITIONS AT INITIAL POINT", "CODE = " + fmt::iw(code, 6)});
  return LTRUE;
}

namespace {

struct Point {
  float x = 0.0f, y = 0.0f, z = 0.0f, sh = 0.0f, t = 0.0f, c = 0.0f;
  float dx = 0.0f, dy = 0.0f;  // drawing position
};

void drawingPosition(Point& p) {
  const ScSettings& sc = SCSETTINGS;
  if (nv::isTrue(sc.TRSECTVIEW)) {
    p.dx = nv::isTrue(TRISFORWARD()) ? p.sh : PLOTSTATE.x2 - p.sh;
    p.dy = sc.VFAC * p.z;
  } else {
    p.dx = p.x;
    p.dy = p.y;
  }
}

float nextLevel(float level, float step, float q) {
  const float next = level + step;
  if (next != level) return next;
  // The interval no longer moves the level: the next level lies just past
  // the value reached.
  return std::nextafter(q, step > 0.0f ? 1.0e30f : -1.0e30f);
}

// The looping test: a pathline that, LOOPSTEPS steps after the reference was
// set, lies within LOOPDIST of it is circling.
struct LoopTest {
  int count = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;

  void restart(float px, float py, float pz) {
    x = px, y = py, z = pz;
    count = 0;
  }
  // True when the pathline at (px, py, pz) is circling; every LOOPSTEPS
  // steps the reference moves on.
  bool circling(float px, float py, float pz) {
    const TraceSettings& s = TRACESETTINGS;
    if (++count < s.LOOPSTEPS) return false;
    const float dist = std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z));
    if (dist <= s.LOOPDIST) return true;
    restart(px, py, pz);
    return false;
  }
};

// The most steps of one pathline: a bound for a pathline that no test stops
// (a looping test switched off by the user's numbers).
constexpr long long kMaxSteps = 100000;

// The most markers drawn on one step: an interval far below the step would
// draw millions on it.
constexpr int kMaxMarksPerStep = 1000;

// One pathline from the given state; the shared part of the two drivers.
void tracePath(float& x, float& y, float& z, float& sh, float& s3, float& t, float& c) {
  const TraceSettings& s = TRACESETTINGS;
  TrCore& st = TRCORE;
  const bool section = nv::isTrue(SCSETTINGS.TRSECTVIEW);
  if (section) TRWINRESTA();
  TRDEFAULTS();
  const float saved = t;
  MNSWAPTIMES(t);
  int code = 0;
  {
    int stop = LFALSE;
    if (nv::isTrue(TRBADSTART(x, y, z, sh, s3, t, code))) stop = LTRUE;
    if (nv::isTrue(stop)) {
      TRSTOPMSG(code);
      if (section) TRWINRESTB();
      float back = saved;
      MNSWAPTIMES(back);
      return;
    }
  }
  const bool forward = nv::isTrue(TRISFORWARD());
  const bool markTime = nv::isTrue(s.MARKTIME), markConc = nv::isTrue(s.MARKCONC);
  int L = AQFINDLAYER(x, y, z);
  TRLISTPOINT(LTRUE, L, x, y, z, sh, s3, t, c);
  Point prev{x, y, z, sh, t, c};
  drawingPosition(prev);
  TRLAYERLINE(L);
  int prevLayer = L;
  float level = 0.0f;
  float levelStep = 0.0f;
  if (markTime) {
    levelStep = forward ? s.MARKINTERVAL : -s.MARKINTERVAL;
    level = t + levelStep;
  } else if (markConc) {
    levelStep = forward ? -s.MARKINTERVAL : s.MARKINTERVAL;
    level = c + levelStep;
  }
  PLDRAW(prev.dx, prev.dy, 0);
  TRRECPOINT(0, scomplex(x, y), L, z, sh, t, c);
  // The test within one layer restarts at every change of layer; a pathline
  // that steps back and forth between two layers is caught by the same test
  // over its steps in any layer. Within one layer the two agree step for step.
  int refLayer = L;
  LoopTest inLayer, anyLayer;
  inLayer.restart(x, y, z);
  anyLayer.restart(x, y, z);
  bool first = true;
  bool markersSkipped = false;
  for (long long steps = 1;; ++steps) {
    int stop = LFALSE;
    TRSTEP(LOGICAL(first), x, y, z, sh, s3, t, c, stop, code);
    first = false;
    L = AQFINDLAYER(x, y, z);
    TRLISTPOINT(LFALSE, L, x, y, z, sh, s3, t, c);
    Point now{x, y, z, sh, t, c};
    drawingPosition(now);
    if (markTime || markConc) {
      for (int marks = 0;; ++marks) {
        const float q = markTime ? t : c, qPrev = markTime ? prev.t : prev.c;
        const bool passed = markTime ? (forward ? q >= level : q <= level) : (forward ? q <= level : q >= level);
        if (!passed) break;
        if (marks == kMaxMarksPerStep) {
          // The rest of the step's markers are skipped: the next lies just
          // past the value reached.
          if (!markersSkipped) tr::line(STREAM_ERROR, "+++MARKER INTERVAL TOO SMALL; MARKERS SKIPPED+++");
          markersSkipped = true;
          level = std::nextafter(q, levelStep > 0.0f ? 1.0e30f : -1.0e30f);
          break;
        }
        const float f = q != qPrev ? (level - qPrev) / (q - qPrev) : 1.0f;
        Point m;
        m.x = prev.x + f * (now.x - prev.x);
        m.y = prev.y + f * (now.y - prev.y);
        m.z = prev.z + f * (now.z - prev.z);
        m.sh = prev.sh + f * (now.sh - prev.sh);
        if (markTime) {
          m.t = level;
          m.c = prev.c + f * (now.c - prev.c);
        } else {
          m.c = level;
          m.t = prev.t + f * (now.t - prev.t);
        }
        TRRECPOINT(3, scomplex(m.x, m.y), L, m.z, m.sh, m.t, m.c);
        drawingPosition(m);
        const float ddx = now.dx - prev.dx, ddy = now.dy - prev.dy;
        const float dl = std::sqrt(ddx * ddx + ddy * ddy);
        if (dl > 0.0f) {
          st.tickx = -ddy / dl;
          st.ticky = ddx / dl;
        }
        const float h = 0.5f * PLDIAGFRAC(s.MARKSIZE);
        int one = 1;
        PLDRAW(m.dx, m.dy, 1);
        PLLINETYPE(one);
        PLDRAW(m.dx - h * st.tickx, m.dy - h * st.ticky, 0);
        PLDRAW(m.dx + h * st.tickx, m.dy + h * st.ticky, 1);
        TRLAYERLINE(L);
        PLDRAW(m.dx, m.dy, 0);
        level = nextLevel(level, levelStep, q);
      }
    }
    PLDRAW(now.dx, now.dy, 1);
    TRRECPOINT(1, scomplex(x, y), L, z, sh, t, c);
    if (L != prevLayer) {
      TRLAYERLINE(L);
      if (!section && prevLayer != 0 && L != 0) PLCIRCLE(scomplex(now.dx, now.dy), PLDIAGFRAC(0.005f));
    }
    prev = now;
    prevLayer = L;
    if (nv::isTrue(stop)) break;
    if (steps >= kMaxSteps) {
      code = 206;
      break;
    }
    if (anyLayer.circling(x, y, z)) {
      code = 205;
      break;
    }
    if (L != refLayer) {
      refLayer = L;
      inLayer.restart(x, y, z);
      continue;
    }
    if (inLayer.circling(x, y, z)) {
      code = 205;
      break;
    }
  }
  TRSTOPMSG(code);
  if (section) TRWINRESTB();
  float back = saved;
  MNSWAPTIMES(back);
}

}  // namespace

void TRTRACE(float& x, float& y, float& z, float& sh, float& s3, float& t, float& c) {
  tracePath(x, y, z, sh, s3, t, c);
}

void TRTRACESLOT(const float& xw, const float& yw, const float& z, const float& t0, const float& r, const int& n) {
  TraceSettings& s = TRACESETTINGS;
  const int direction = s.FORWARD;
  s.FORWARD = LFALSE;
  if (n >= 1) {
    for (int k = 0; k < n; ++k) {
      const float theta = 2.0f * static_cast<float>(k) * tr::kPi / static_cast<float>(n);
      TRDEFAULTS();
      float x = xw + (r + s.MAXSTEP) * std::cos(theta);
      float y = yw + (r + s.MAXSTEP) * std::sin(theta);
      float zz = z, sh = 0.0f, s3 = 0.0f, t = t0, c = s.INITCONC;
      MNSWAPTIMES(t);
      tracePath(x, y, zz, sh, s3, t, c);
      TRRECCODE(-100);
    }
  }
  s.FORWARD = direction;
}

}  // namespace nuvek
