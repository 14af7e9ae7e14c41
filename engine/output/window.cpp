// The plot window: its defaults, the WINDOW and VIEW commands, the check that
// every change passes before the shell's canvas is told, and the conversions
// between window and device coordinates.
#include <cmath>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"

namespace nuvek {

PlotState PLOTSTATE;
WindowStore PLWINDOWS;

namespace {

void setEdges(const float* e) {
  PLOTSTATE.x1 = e[0];
  PLOTSTATE.y1 = e[1];
  PLOTSTATE.x2 = e[2];
  PLOTSTATE.y2 = e[3];
}

std::string windowLine() {
  const PlotState& p = PLOTSTATE;
  return "WINDOW X1 Y1 X2 Y2 =" + fmt::pew(p.x1, 13, 5) + fmt::pew(p.y1, 13, 5) + fmt::pew(p.x2, 13, 5) +
         fmt::pew(p.y2, 13, 5);
}

}  // namespace

int PLNINT(const float& v) {
  const float a = std::fabs(v) + 0.5f;
  // Values beyond the integer range (and NaN) are held at its end rather
  // than converted out of range.
  const int t = a < 2147483520.0f ? static_cast<int>(a) : 2147483647;
  return v < 0.0f ? -t : t;
}

// Checks the current edges and applies them. A refused window is reported
// and the edges go back to the last window accepted, which the shell still
// shows: no later routine sizes a grid on an inverted window.
void PLWINSET() {
  PlotState& p = PLOTSTATE;
  const float w = p.x2 - p.x1;
  const float h = p.y2 - p.y1;
  // Every length taken from the window (steps, tolerances, marker sizes)
  // is a share of its diagonal: that must be a finite number.
  const bool finite = std::isfinite(std::sqrt(w * w + h * h));
  if (w > 0.0f && h > 0.0f && finite) {
    GUSETWINDOW(p.x1, p.y1, p.x2, p.y2);
    p.winscale = 1.0f;
    PLWINDOWS.accepted[0] = p.x1;
    PLWINDOWS.accepted[1] = p.y1;
    PLWINDOWS.accepted[2] = p.x2;
    PLWINDOWS.accepted[3] = p.y2;
    const int code = 103;
    FPRECWINDOW(code);
    return;
  }
  if (w == 0.0f) io::message(STREAM_ERROR, "+++ WINDOW OF ZERO BASE, PLEASE RE-ENTER+++");
  if (h == 0.0f) io::message(STREAM_ERROR, "+++ WINDOW OF ZERO HEIGHT, PLEASE RE-ENTER+++");
  if (w < 0.0f) io::message(STREAM_ERROR, "+++ WINDOW OF NEGATIVE BASE, PLEASE RE-ENTER+++");
  if (h < 0.0f) io::message(STREAM_ERROR, "+++ WINDOW OF NEGATIVE HEIGHT, PLEASE RE-ENTER+++");
  if (w > 0.0f && h > 0.0f) io::message(STREAM_ERROR, "+++ WINDOW TOO LARGE, PLEASE RE-ENTER+++");
  setEdges(PLWINDOWS.accepted);
}

void PLSETWINDOW(float& x1, float& y1, float& x2, float& y2) {
  PLOTSTATE.x1 = x1;
  PLOTSTATE.y1 = y1;
  PLOTSTATE.x2 = x2;
  PLOTSTATE.y2 = y2;
  PLWINSET();
}

void PLWINDOWCMD() {
  if (!pr::wordExists(2)) {
    io::message(STREAM_MESSAGES, windowLine());
    PLWINSET();
    return;
  }
  float e[4];
  for (int k = 0; k < 4; ++k) e[k] = PRGETREAL(k + 2);
  // A window of zero base or height is asked for again; the flags are
  // tested first on every line, so that a line with missing values (as at
  // the end of the input) ends the command with the window unchanged.
  for (;;) {
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
    if (e[2] != e[0] && e[3] != e[1]) break;
    if (e[2] == e[0]) io::message(STREAM_ERROR, "+++ WINDOW OF ZERO BASE, PLEASE RE-ENTER+++");
    if (e[3] == e[1]) io::message(STREAM_ERROR, "+++ WINDOW OF ZERO HEIGHT, PLEASE RE-ENTER+++");
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    for (int k = 0; k < 4; ++k) e[k] = PRGETREAL(k + 2);
  }
  setEdges(e);
  PLWINSET();
}

void PLWINDOWOFS() {
  PlotState& p = PLOTSTATE;
  PRGETR(p.viewfac, 2);
  float fx = 0.0f, fy = 0.0f;
  if (PRNWORDS() >= 4) {
    fx = PRGETREAL(3);
    fy = PRGETREAL(4);
  }
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  p.ix0 = PLNINT(static_cast<float>(p.idevx) * fx);
  p.iy0 = PLNINT(static_cast<float>(p.idevy) * fy);
  PLWINSET();
}

void PLSHOWWINDOW() { io::message(STREAM_MESSAGES, windowLine()); }

void PLGETWINDOW(float& x1, float& y1, float& x2, float& y2) {
  x1 = PLOTSTATE.x1;
  y1 = PLOTSTATE.y1;
  x2 = PLOTSTATE.x2;
  y2 = PLOTSTATE.y2;
}

void PLWINSAVE() {
  PLWINDOWS.savedwin[0] = PLOTSTATE.x1;
  PLWINDOWS.savedwin[1] = PLOTSTATE.y1;
  PLWINDOWS.savedwin[2] = PLOTSTATE.x2;
  PLWINDOWS.savedwin[3] = PLOTSTATE.y2;
}

void PLWINRESTORE() { setEdges(PLWINDOWS.savedwin); }

void PLDEFAULTS() {
  PlotState& p = PLOTSTATE;
  for (int& w : p.title) w = PLBLANK4;
  p.x1 = -200.0f;
  p.y1 = -200.0f;
  p.x2 = 200.0f;
  p.y2 = 200.0f;
  p.winscale = 0.0f;
  p.viewfac = 1.0f;
  p.nx = 20;
  p.ny = 0;
  p.idevx = p.idevy = 32767;
  p.ix0 = p.iy0 = 0;
  p.ixmax = p.iymax = 32767;
  // The grid is gone (ny = 0): its range and geometry go with it.
  p.gridmax = p.gridmin = 0.0f;
  p.gx1 = p.gy1 = p.gx2 = p.gy2 = p.gdx = p.gdy = 0.0f;
  nv::restartKeeping(GRIDTABLE, &GridTable::gridshown, &GridTable::fitwindow);
  nv::restart(PLWINDOWS);
  int kind = 1;
  GRSETKIND(kind);
  PLWINSET();
}

void PLTODEVICE(const float& x, const float& y, int& ix, int& iy) {
  const PlotState& p = PLOTSTATE;
  ix = PLNINT((x - p.x1) * p.winscale) + p.ix0;
  iy = PLNINT((y - p.y1) * p.winscale) + p.iy0;
}

void PLFROMDEVICE(const int& ix, const int& iy, float& x, float& y) {
  const PlotState& p = PLOTSTATE;
  // Before a window has been accepted the scale is 0: device and window
  // units are then taken as equal instead of dividing by zero.
  const float s = p.winscale > 0.0f ? p.winscale : 1.0f;
  x = static_cast<float>(ix - p.ix0) / s + p.x1;
  y = static_cast<float>(iy - p.iy0) / s + p.y1;
}

float PLWINDIAG() {
  const PlotState& p = PLOTSTATE;
  const float w = p.x2 - p.x1;
  const float h = p.y2 - p.y1;
  return std::sqrt(w * w + h * h);
}

float PLDIAGFRAC(const float& f) { return f * PLWINDIAG(); }
float PLPERDIAG(const float& f) { return f / PLWINDIAG(); }

int PLINWINDOW(const std::complex<float>& z) {
  const PlotState& p = PLOTSTATE;
  return LOGICAL(p.x1 <= z.real() && z.real() <= p.x2 && p.y1 <= z.imag() && z.imag() <= p.y2);
}

void PLGETGRIDRANGE(float& lo, float& hi) {
  lo = PLOTSTATE.gridmin;
  hi = PLOTSTATE.gridmax;
}

}  // namespace nuvek
