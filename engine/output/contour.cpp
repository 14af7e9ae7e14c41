// Contour levels: the PLOT dialogue that asks for them or derives them from
// the grid's range, the drawing of every level through the tracer, and the
// shell's entry that does both without a dialogue.
#include <cmath>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/output_internal.h"

namespace nuvek {

ContourState CTSTATE;
ContourMarks CTMARKS;

namespace {

// The most levels one plot traces: a tiny increment would otherwise trace
// for hours.
constexpr long long kMaxLevels = 10000;
// The count of levels is held to this bound (a float step can be tiny).
constexpr long long kCountCap = 1000000000000000LL;

// Levels from the range in n steps, the step cut to two significant digits,
// all in single precision.
void defaultLevels(int n) {
  ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  const float u = (p.gridmax - p.gridmin) / static_cast<float>(n);
  const float e = std::trunc(std::log10(u));
  float w = 10.0f;
  if (u > 1.0f) w = std::pow(10.0f, 1.0f - e);
  else if (u < 1.0f) w = std::pow(10.0f, 2.0f - e);
  s.ctinc = std::trunc(u * w) / w;
  s.ctstart = std::trunc((p.gridmin + u / 2.0f) * w) / w;
  s.ctlast = p.gridmax;
}

// Brings the start into the grid's range; true when it moved. A step below
// the spacing of the floats there no longer moves the level: the loop stops.
bool intoRange() {
  ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  bool moved = false;
  while ((s.ctinc > 0.0f && s.ctstart < p.gridmin) || (s.ctinc < 0.0f && s.ctstart > p.gridmax)) {
    const float next = s.ctstart + s.ctinc;
    if (next == s.ctstart) break;
    s.ctstart = next;
    moved = true;
  }
  return moved;
}

// The number of levels from the start to the top of the range.
long long levelCount() {
  const ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  const float top = s.ctinc > 0.0f ? std::fmin(p.gridmax, std::fmax(p.gridmin, s.ctlast))
                                   : std::fmax(p.gridmin, std::fmin(p.gridmax, s.ctlast));
  const float v = std::trunc((top - s.ctstart) / s.ctinc);
  if (!(std::fabs(v) < 1.0e15f)) return v < 0.0f ? -kCountCap : kCountCap;
  return static_cast<long long>(v) + 1;
}

void minMaxLine() {
  const PlotState& p = PLOTSTATE;
  io::message(STREAM_MESSAGES,
              "MIN. LEVEL= " + fmt::pew(p.gridmin, 14, 6) + " MAX. LEVEL= " + fmt::pew(p.gridmax, 14, 6));
}

void setShown() {
  int on = LTRUE;
  GRSETSTATE(on);
}

// The first character of word 1, upper case.
char firstLetter() {
  char c = ' ';
  PRGETCHAR(c, 1);
  char u = c;
  PRTOUPPER(u, c);
  return u;
}

enum class Answer { LEVELS, ABORT, REFUSED, AGAIN };

// Reads one answer line into the level triple.
Answer readAnswer(bool& asked, int& n) {
  ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  IOLINE(STREAM_INPUT, 1);
  PRTOKEN();
  pr::clearFlags();
  if (PRNWORDS() == 0) return Answer::AGAIN;
  // STOP and the function keys act as at a menu; a STOP ends the dialogue.
  int stop = 0;
  PRKEYWORD("STOP $", 1, stop);
  const bool key = nv::isTrue(PARSESTATE.BLANK);
  pr::clearFlags();
  PARSESTATE.BLANK = LFALSE;
  if (key) return nv::isTrue(GUEXITING()) ? Answer::ABORT : Answer::AGAIN;
  const char c = firstLetter();
  if (c == 'L' || c == 'R') {
    io::message(STREAM_ERROR, "+++ PLOT LEVELS NOT SPECIFIED: ABORTED +++");
    return Answer::ABORT;
  }
  if (c == 'C') {
    GUCLEARCANVAS();
    setShown();
    return Answer::ABORT;
  }
  if (c == 'D') {
    if (p.gridmin == p.gridmax) {
      if (nv::isTrue(PLGETAUTOCLEAR())) {
        GUCLEARCANVAS();
        setShown();
      }
      return Answer::ABORT;
    }
    n = 10;
    if (pr::wordExists(2)) {
      n = PRGETINT(2);
      if (nv::isTrue(PARSESTATE.ILLEGAL) || n < 1) return Answer::REFUSED;
    }
    defaultLevels(n);
    asked = true;
    if (n == 1) io::message(STREAM_MESSAGES, "PLOTTED A SINGLE LEVEL AT " + fmt::pew(s.ctstart, 14, 6));
    else
      io::message(STREAM_MESSAGES, "PLOTTED START LEVEL " + fmt::pew(s.ctstart, 14, 6) + " WITH INCREMENT " +
                                     fmt::pew(s.ctinc, 14, 6));
    return Answer::LEVELS;
  }
  const int words = PRNWORDS();
  const float a = PRGETREAL(1);
  const float b = words >= 2 ? PRGETREAL(2) : 0.0f;
  const float last = words >= 3 ? PRGETREAL(3) : 0.0f;
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return Answer::REFUSED;
  s.ctstart = a;
  if (words >= 3) {
    s.ctinc = b;
    s.ctlast = b == 0.0f ? 0.0f : last;
  } else if (words == 2) {
    s.ctinc = b;
    s.ctlast = b >= 0.0f ? p.gridmax : p.gridmin;
  } else {
    s.ctinc = 0.0f;
    s.ctlast = a;
  }
  return Answer::LEVELS;
}

// The level dialogue; leaves ctabort set when it ends without levels.
void dialogue() {
  ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  s.ctabort = LFALSE;
  pr::clearFlags();
  if (p.nx < 1 || p.ny < 1) {
    io::message(STREAM_ERROR, "+++ MISSING GRID PARAMETERS +++");
    s.ctabort = LTRUE;
    return;
  }
  if (p.winscale <= 0.0f) {
    io::message(STREAM_ERROR, "+++ MISSING WINDOW PARAMETERS IN CONTOUR PLOT +++");
    s.ctabort = LTRUE;
    return;
  }
  bool prompt = true;
  for (;;) {
    if (prompt) {
      out::lines(STREAM_MESSAGES, {"<D>EFAULT [NUMBER OF LEVELS] <C>LEAR PLOT", "(MIN LEVEL [INCREMENT {>0}][MAX LEVEL]",
                                   "(MAX LEVEL [DECREMENT {<0}][MIN LEVEL]"});
    }
    minMaxLine();
    bool asked = false;
    int n = 0;
    const Answer a = readAnswer(asked, n);
    if (a == Answer::ABORT) {
      s.ctabort = LTRUE;
      return;
    }
    if (a == Answer::AGAIN) {
      prompt = true;
      continue;
    }
    if (a == Answer::REFUSED) {
      pr::clearFlags();
      io::message(STREAM_ERROR, "+++ ILLEGAL OR MISSING PARAMETERS IN PLOT +++");
      prompt = false;
      continue;
    }
    if (intoRange()) {
      io::message(STREAM_MESSAGES, std::string(s.ctinc > 0.0f ? "NOTE: MIN. LEVEL RAISED TO "
                                                            : "NOTE: MAX. LEVEL LOWERED TO ") +
                                     fmt::pew(s.ctstart, 14, 6));
    }
    if (s.ctinc == 0.0f) {
      io::message(STREAM_MESSAGES, "PLOTTED A SINGLE LEVEL");
      break;
    }
    const long long v = levelCount();
    if (v > kMaxLevels) {
      // levelCount holds a count beyond 10**15 at that value.
      const std::string count = v < kCountCap ? std::to_string(v) : "MORE THAN " + std::to_string(kCountCap - 1);
      io::message(STREAM_ERROR,
                  "+++ " + count + " LEVELS; AT MOST " + std::to_string(kMaxLevels) + " CAN BE PLOTTED +++");
      prompt = true;
      continue;
    }
    if (!(asked && v == n)) {
      if (v == 1) io::message(STREAM_MESSAGES, "PLOTTED A SINGLE LEVEL");
      else if (v >= 0) io::message(STREAM_MESSAGES, "PLOTTED " + fmt::iw(v, 6) + " LEVELS");
    }
    if (v <= 100) break;
    io::message(STREAM_MESSAGES, "IF YOU WANT THESE PLOTTED, ENTER YES; OTHERWISE PRESS ENTER");
    if (nv::isTrue(PRISYES())) break;
    prompt = true;
  }
  s.ctplotflag = LTRUE;
  GUSETPLOTFLAG(LTRUE);
  setShown();
}

// Traces every level from the start by the increment up to the limit; the
// first level is always traced. first and last receive the levels traced.
void drawLevels(float* grid, float& first, float& last) {
  const ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  const float limit = s.ctinc >= 0.0f ? std::fmin(p.gridmax, s.ctlast) : std::fmax(p.gridmin, s.ctlast);
  int pen = nv::isTrue(p.kpsi) ? 2 : 3;
  PLPENCOLOR(pen);
  PLLINETYPE(pen);
  if (nv::isTrue(PLGETAUTOCLEAR())) GUCLEARCANVAS();
  GUSETMAPPEN(1);
  float level = s.ctstart;
  first = level;
  for (long long traced = 0;; ++traced) {
    if (traced == kMaxLevels) {
      io::message(STREAM_ERROR, "+++ ONLY THE FIRST " + std::to_string(kMaxLevels) + " LEVELS ARE PLOTTED +++");
      break;
    }
    CTTRACE(grid, p.nx, p.nx, p.ny, p.gx1, p.gy1, p.gdx, p.gdy, level, CTMARKS.words);
    last = level;
    const float next = level + s.ctinc;
    // One level for a zero increment, or where the increment no longer
    // changes the level.
    if (next == level) break;
    if (s.ctinc > 0.0f ? next > limit : next < limit) break;
    level = next;
  }
  GURESETMAPPEN();
}

}  // namespace

void CTPLOTCMD() { dialogue(); }

void CTLEVELS(int& abort) {
  dialogue();
  abort = CTSTATE.ctabort;
}

void CTDRAW(float* grid) {
  if (nv::isTrue(CTSTATE.ctabort)) return;
  const PlotState& p = PLOTSTATE;
  if (p.nx < 2 || p.ny < 2) return;
  float first = 0.0f, last = 0.0f;
  drawLevels(grid, first, last);
  int twelve = 12;
  PLSETPEN(twelve);
}

void CTGUICONTOUR(float* grid, int& autoLevels, int& n, float& start, float& increment, float& last, int& status,
                  int& mode) {
  ContourState& s = CTSTATE;
  const PlotState& p = PLOTSTATE;
  if (p.nx <= 0 || p.ny <= 0) return;
  status = 0;
  s.ctabort = LFALSE;
  if (nv::isTrue(autoLevels)) {
    if (p.gridmin == p.gridmax) {
      n = 0;
      start = increment = last = 0.0f;
      if (nv::isTrue(PLGETAUTOCLEAR())) GUCLEARCANVAS();
      s.ctabort = LTRUE;
      return;
    }
    defaultLevels(n >= 1 ? n : 10);
    if (n == 1) s.ctinc = 0.0f;
  } else if (mode == 3) {
    s.ctstart = start;
    s.ctinc = increment;
    s.ctlast = increment == 0.0f ? 0.0f : last;
  } else if (mode == 2) {
    s.ctstart = start;
    s.ctinc = increment;
    s.ctlast = increment >= 0.0f ? p.gridmax : p.gridmin;
  } else if (mode == 1) {
    s.ctstart = start;
    s.ctinc = 0.0f;
    s.ctlast = start;
  }
  increment = s.ctinc;
  last = s.ctlast;
  intoRange();
  if (s.ctinc == 0.0f) {
    n = 1;
  } else {
    const long long v = levelCount();
    if (!(nv::isTrue(autoLevels) && v == n)) n = static_cast<int>(v > 2147483647LL ? 2147483647LL : v);
  }
  s.ctplotflag = LTRUE;
  GUSETPLOTFLAG(LTRUE);
  if (p.nx < 2 || p.ny < 2) return;
  drawLevels(grid, start, last);
  int twelve = 12;
  PLSETPEN(twelve);
}

}  // namespace nuvek
