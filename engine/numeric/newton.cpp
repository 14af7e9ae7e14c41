// Newton-Raphson root search on an interval with a finite-difference
// derivative, restarting from points nearer the interval when a step leaves it.
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cmath>

namespace nuvek {

NV_CONSTINIT nm::NewtonState nm::newton;

namespace {

nm::NewtonState& newton = nm::newton;

// Twenty values of the function, from XMIN to XMAX, on the OUTPUT stream.
void printtable(NMNEWTFUNC FUNC, double xmin, double xmax) {
  io::messageSet(1, "PRINTOUT OF 20 FUNCTION VALUES IN NEWTON-RAPHSON ROUTINE");
  io::messageSet(2, "      X          FUNCTION   ");
  IOLINE(STREAM_OUTPUT, 2);
  const double step = (xmax - xmin) / 19.0;
  double x = xmin;
  int line = 0;
  for (int k = 1; k <= 20; ++k) {
    const float xs = static_cast<float>(x);
    const float fs = static_cast<float>(FUNC(x));
    io::messageSet(++line, fmt::ew(xs, 14, 6) + fmt::ew(fs, 14, 6));
    if (line == MSGLINES || k == 20) {
      IOLINE(STREAM_OUTPUT, line);
      line = 0;
    }
    x += step;
  }
}

}  // namespace

double NMNEWTON(NMNEWTFUNC FUNC, const double& XMIN, const double& XMAX, const double& TOL, const double& X0,
                const int& MODE, const int& MAXIT, int& IERR) {
  IERR = 0;
  const double xmin = XMIN, xmax = XMAX;
  const double h = TOL * (xmax - xmin);
  // Without a positive width and step (an empty or degenerate interval, a
  // tolerance that is not positive) there is nothing to search.
  if (!(xmax > xmin) || !(h > 0.0)) {
    IERR = -1;
    newton.x = xmin;
    return xmin;
  }

  const int base = MODE & ~2;
  if (base == 0)
    newton.start = X0;
  else if (base == 1)
    newton.start = 0.5;
  double& s = newton.start;
  double& x = newton.x;
  x = s;
  double fprev = 0.0;
  int steps = 0;
  int restarts = 0;

  // Moves the start halfway towards an end and starts again from there;
  // false when the restarts are used up.
  const auto restart = [&](double end) {
    if (++restarts > MAXIT) return false;
    s = 0.5 * (s + end);
    x = s;
    return true;
  };

  for (;;) {
    ++steps;
    const double f = FUNC(x);
    if (f == 0.0 && x >= xmin && x <= xmax) return x;  // an exact root
    double d;
    if (x + h > xmax)
      d = (f - FUNC(x - h)) / h;
    else
      d = (FUNC(x + h) - f) / h;
    const double delta = -f / d;
    if (!std::isfinite(delta)) {
      // A flat function (zero derivative) or an undefined value gives no
      // direction: count a restart towards the end farther from the start.
      fprev = f;
      if (steps > MAXIT || !restart((s - xmin) <= (xmax - s) ? xmax : xmin)) break;
      continue;
    }
    x += delta;
    if (std::fabs(delta) < h && std::fabs(fprev) > std::fabs(f)) return x;
    fprev = f;
    if (steps > MAXIT) break;
    if (x > xmax) {
      if (!restart(xmax)) break;
    } else if (x < xmin) {
      if (!restart(xmin)) break;
    }
  }
  // Failure: the steps or the restarts are used up.
  IERR = -1;
  if (MODE >= 2) printtable(FUNC, xmin, xmax);
  return x;
}

}  // namespace nuvek
