// The pathline step: a predictor-corrector (Heun) move along the unit
// direction of the velocity with an adaptive step length, every trial move
// passed through the step check.
#include <algorithm>
#include <cmath>

#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

namespace {

// Advances a pathline point by one accepted step. TRSTEP takes the velocity at the start, makes a
// predictor move, takes the velocity there and moves from the start along their average. TRHITTEST
// checks each trial; a hit or a flow reversal at more than the minimum step restarts the loop from
// the same start with a shorter step. Step length, hit flag and start values stay in TRCORE
// between calls, so the first call of a pathline must pass first as true.
struct Vec {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float norm() const { return std::sqrt(x * x + y * y + z * z); }
  float plan() const { return std::sqrt(x * x + y * y); }
};

Vec velocity(float x, float y, float z) {
  Vec v;
  TRVELOCITY(x, y, z, v.x, v.y, v.z);
  return v;
}

// Works on a copy of t, so the call cannot alter the caller's time.
void setTime(float t) { MNSWAPTIMES(t); }

}  // namespace

int TRSTEP(const int& first, float& x, float& y, float& z, float& sh, float& s3, float& t, float& c, int& stop,
           int& code) {
  const TraceSettings& s = TRACESETTINGS;
  TrCore& st = TRCORE;
  const float d = nv::isTrue(TRISFORWARD()) ? 1.0f : -1.0f;
  const float minStep = s.MINSTEP;
  // The minimum is applied last, so it wins if MAXSTEP is the smaller of the two.
  auto clampStep = [&](float D) { return std::max(std::min(D, s.MAXSTEP), minStep); };
  float D = 0.0f;
  if (nv::isTrue(first)) {
    st.startLen = s3;
    st.startTime = t;
    st.initConc = c;
    st.prevHit = LFALSE;
    D = clampStep(minStep * s.INCREASE);
  } else {
    // A step after a hit starts at the minimum; otherwise the last length grows, so 10 becomes 12
    // with INCREASE 1.2, if MAXSTEP allows it.
    D = nv::isTrue(st.prevHit) ? minStep : clampStep(st.stepLen * s.INCREASE);
  }
  const float x0 = x, y0 = y, z0 = z;
  int jump = LFALSE;
  float px = x0, py = y0, pz = z0;  // the point accepted
  float speed = 0.0f;               // the speed of the accepted move
  for (;;) {
    jump = LFALSE;
    const Vec V0 = velocity(x0, y0, z0);
    const float sp0 = V0.norm();
    // Written as a negation so that a NaN speed also ends here, before the divisions by sp0.
    if (!(sp0 > 0.0f)) {
      // At rest: the particle keeps its position and the step check stops
      // the pathline as too slow.
      px = x0, py = y0, pz = z0;
      TRHITTEST(LFALSE, x0, y0, z0, px, py, pz, sh, s3, st.startLen, t, st.startTime, sp0, jump, stop, code);
      px = x0, py = y0, pz = z0;
      break;
    }
    // With D = 5 and V0 = (3, 4, 0) the move is (3, 4, 0) in time 1; backward tracing negates
    // both, while lengths stay positive.
    float x1 = x0 + d * D * V0.x / sp0, y1 = y0 + d * D * V0.y / sp0, z1 = z0 + d * D * V0.z / sp0;
    const float dt1 = d * D / sp0, dh1 = D * V0.plan() / sp0;
    TRHITTEST(LFALSE, x0, y0, z0, x1, y1, z1, sh + dh1, s3 + D, st.startLen, t + dt1, st.startTime, sp0, jump, stop,
              code);
    if (code != 0) {
      if (D != minStep) {
        D = minStep;
        continue;
      }
      px = x1, py = y1, pz = z1;
      speed = sp0;
      break;
    }
    setTime(t + dt1);
    Vec V1 = velocity(x1, y1, z1);
    // A negative plan product means the flow turned by more than 90 degrees, so both plan speeds
    // are nonzero and the division for f is defined.
    if (V0.x * V1.x + V0.y * V1.y < 0.0f) {
      const float a = std::atan2(y1 - y0, x1 - x0);
      const float S = 0.5f * std::hypot(x1 - x0, y1 - y0);
      const float f = V0.plan() / (V0.plan() + V1.plan());
      const float mx = x0 + f * (x1 - x0), my = y0 + f * (y1 - y0), mz = 0.5f * (z0 + z1);
      const float q1x = mx + S * std::cos(a + tr::kHalfPi), q1y = my + S * std::sin(a + tr::kHalfPi);
      const float q2x = mx + S * std::cos(a - tr::kHalfPi), q2y = my + S * std::sin(a - tr::kHalfPi);
      const Vec u1 = velocity(q1x, q1y, mz), u2 = velocity(q2x, q2y, mz);
      const float g = (q2x - q1x) * u1.x + (q2y - q1y) * u1.y;
      // u1 is taken left of the move. A positive g means it points towards the right side, into
      // the middle: forward paths stop there, backward ones where the flow points outward.
      stop = LOGICAL(d > 0.0f ? g > 0.0f : g < 0.0f);
      if (!nv::isTrue(stop)) V1 = u1.norm() > u2.norm() ? u1 : u2;
      setTime(t);
      if (D != minStep) {
        D = minStep;
        continue;
      }
      if (nv::isTrue(stop)) {
        tr::lines(STREAM_OUTPUT, {"VELOCITY CHANGED DIRECTIONS AT X,Y,Z: " + fmt::pew(x0, 13, 5) + fmt::pew(y0, 13, 5) +
                                      fmt::pew(z0, 13, 5),
                                  "PATHLINE TERMINATED"});
        px = x0, py = y0, pz = z0;
        speed = sp0;
        break;
      }
    } else {
      stop = LFALSE;
      setTime(t);
    }
    const float sp1 = V1.norm();
    if (sp1 > 0.0f) {
      float x2 = x1 + d * D * V1.x / sp1, y2 = y1 + d * D * V1.y / sp1, z2 = z1 + d * D * V1.z / sp1;
      const float dt2 = d * D / sp1, dh2 = D * V1.plan() / sp1;
      TRHITTEST(LFALSE, x1, y1, z1, x2, y2, z2, sh + dh1 + dh2, s3 + 2.0f * D, st.startLen, t + dt1 + dt2,
                st.startTime, sp1, jump, stop, code);
      if (code != 0 && D != minStep) {
        // This second move only tests the way ahead; its end point is dropped. A hit shortens D,
        // for example from 10 to 8 with DECREASE 0.8.
        D = std::max(s.DECREASE * D, minStep);
        continue;
      }
    }
    const Vec Va{0.5f * (V0.x + V1.x), 0.5f * (V0.y + V1.y), 0.5f * (V0.z + V1.z)};
    const float spa = Va.norm();
    if (!(spa > 0.0f)) {
      px = x0, py = y0, pz = z0;
      TRHITTEST(LFALSE, x0, y0, z0, px, py, pz, sh, s3, st.startLen, t, st.startTime, spa, jump, stop, code);
      px = x0, py = y0, pz = z0;
      break;
    }
    // Only a crossing of the move that is accepted makes it a jump.
    jump = LFALSE;
    px = x0 + d * D * Va.x / spa, py = y0 + d * D * Va.y / spa, pz = z0 + d * D * Va.z / spa;
    const float dt = d * D / spa, dh = D * Va.plan() / spa;
    TRHITTEST(LFALSE, x0, y0, z0, px, py, pz, sh + dh, s3 + D, st.startLen, t + dt, st.startTime, spa, jump, stop,
              code);
    if (code != 0 && D != minStep) {
      D = minStep;
      continue;
    }
    speed = spa;
    break;
  }
  x = px, y = py, z = pz;
  sh += std::hypot(px - x0, py - y0);
  // Measured to the accepted point, since the step check can shift it and L may differ from D.
  const float L = std::sqrt((px - x0) * (px - x0) + (py - y0) * (py - y0) + (pz - z0) * (pz - z0));
  s3 += L;
  st.stepLen = L;
  const float dt = nv::isTrue(jump) || !(speed > 0.0f) ? 0.0f : d * L / speed;
  t += dt;
  setTime(t);
  c = TRDECAY(st.initConc, t, st.startTime);
  st.prevHit = LOGICAL(code != 0);
  return code;
}

}  // namespace nuvek
