// The superblock table, the SUPERBLOCK command, the layout of the boxes,
// the switches of box evaluation, the drawing of the boxes and the reset.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/superblocks.h"
#include "engine/output/draw.h"

namespace nuvek {

SbTable SBTABLE;

namespace {

SbTable& S = SBTABLE;

enum Keyword { BWIN = 1, XBOX, HELP, DRAW, TOL, TERM, SOLV, ON, OFF, RETU };
constexpr const char* kKeywords = "BWIN XBOX HELP DRAW TOL TERM SOLV ON OFF RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

using nv::flagged;

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

using nv::errorLine;

std::string e135(double v) { return fmt::pew(v, 13, 5); }

void banner() {
  io::messageSet(1, std::string("\\\\\\  Module=SUPERBLOCK;             Level=1          Routine=") + "INPUT  ///");
  io::messageSet(2, "<HELP><BWINDOW>[(X1,Y1,X2,Y2)/<WINDOW>]<XBOXES>(NX)<ON><OFF>");
  io::messageSet(3, "<DRAW>(<ON>/<OFF>)<SOLVE><TERMS>(N)<TOL>(TOLERANCE)<RETURN>");
  IOLINE(STREAM_MESSAGES, 3);
}

void showWindow() {
  io::messageSet(1, "CURRENT BOX WINDOW: ");
  io::messageSet(2, "X1,Y1= " + e135(S.X1) + e135(S.Y1));
  io::messageSet(3, "X2,Y2= " + e135(S.X2) + e135(S.Y2));
  IOLINE(STREAM_OUTPUT, 3);
}

bool positiveArea(float x1, float y1, float x2, float y2) { return x2 - x1 > 0.0f && y2 - y1 > 0.0f; }

void negativeArea() {
  errorLine(std::string("+++THE WINDOW DEFINES A NEGATIVE AREA TO BE BOXED; PLEASE ") + "RE-ENTER+++");
}

// The rows of boxes of width (X2 - X1) / nx that cover the window's height,
// and the number of boxes; the window must have a positive area.
struct Rows {
  int ny;
  long long count;
};
Rows rowsFor(int nx, float x1, float y1, float x2, float y2) {
  const float w = (x2 - x1) / static_cast<float>(nx);
  const float ratio = (y2 - y1) / w;
  // More rows than the tables hold are refused by the caller; keep the count finite.
  int ny = ratio < 1.0e6f ? static_cast<int>(ratio) : 1000000;
  if (y2 - y1 > static_cast<float>(ny) * w) ++ny;
  return {ny, static_cast<long long>(nx) * ny};
}

// The centres hold 10 columns and 10 rows, the series 101 slots.
bool tooMany(int nx, const Rows& r) { return r.count > SBMAXBOX || nx > SBMAXSIDE || r.ny > SBMAXSIDE; }

void tooManyBoxes(long long count) {
  errorLine("+++THE TOTAL NUMBER OF BOXES " + fmt::iw(count, 4) + " EXCEEDS THE " + "MAXIMUM OF " +
            fmt::iw(SBMAXBOX, 4));
}

// A box count and window that could not be laid out are refused when they
// are entered, so that RETU never meets them: true when nx boxes per row fit
// the window (a window without area is checked by the caller).
bool layoutFits(int nx, float x1, float y1, float x2, float y2) {
  if (nx <= 0 || !positiveArea(x1, y1, x2, y2)) return true;
  const Rows r = rowsFor(nx, x1, y1, x2, y2);
  if (!tooMany(nx, r)) return true;
  tooManyBoxes(r.count);
  return false;
}

// The window (x1, y1, x2, y2) becomes the box window unless it has no area or
// holds too many boxes of the current count; a refused window leaves the old.
void takeWindow(float x1, float y1, float x2, float y2) {
  if (!positiveArea(x1, y1, x2, y2)) return negativeArea();
  if (!layoutFits(S.NX, x1, y1, x2, y2)) return;
  S.X1 = x1;
  S.Y1 = y1;
  S.X2 = x2;
  S.Y2 = y2;
}

void toDrawingWindow() { PLGETWINDOW(S.X1, S.Y1, S.X2, S.Y2); }

void boxCount() {
  // A value that is not a number keeps the old one (and is reported).
  int n = S.NX;
  PRGETI(n, 2);
  if (flagged()) return setFlags();
  if (n <= 0) return errorLine("+++THE NUMBER OF BOXES MUST BE POSITIVE+++");
  if (layoutFits(n, S.X1, S.Y1, S.X2, S.Y2)) S.NX = n;
}

void boxWindow() {
  if (!pr::wordExists(2)) {
    showWindow();
    return;
  }
  char first = ' ';
  PRGETCHAR(first, 2);
  if (nv::isTrue(PRISLETTER(first))) {
    int key = 0;
    PRKEYWORD("WIND $", 2, key);
    if (flagged() || key != 1) return;
    float e[4];
    PLGETWINDOW(e[0], e[1], e[2], e[3]);
    takeWindow(e[0], e[1], e[2], e[3]);
    return;
  }
  // A word that is absent keeps its value (and is reported on the next pass).
  float e[4] = {S.X1, S.Y1, S.X2, S.Y2};
  bool failed = false;
  for (int k = 0; k < 4; ++k) {
    pr::clearFlags();
    const float v = PRGETREAL(k + 2);
    if (flagged()) failed = true;
    else e[k] = v;
  }
  if (failed) setFlags();
  takeWindow(e[0], e[1], e[2], e[3]);
}

void terms() {
  int n = S.NTERMS;
  PRGETI(n, 2);
  if (flagged()) {
    setFlags();
    return;
  }
  // A series needs at least its first term.
  if (n < 1) {
    setFlags();
    return;
  }
  if (n > SBMAXTERMS) {
    io::messageSet(1, "+++THE NUMBER OF TERMS MUST BE LESS THAN " + fmt::iw(SBMAXTERMS + 1, 4) + ";");
    io::messageSet(2, "   IT HAS BEEN SET TO                    " + fmt::iw(SBMAXTERMS, 4) + " +++");
    IOLINE(STREAM_ERROR, 2);
    n = SBMAXTERMS;
  }
  if (n == S.NTERMS) return;
  S.NTERMS = n;
  S.BUILT = LFALSE;
  // Evaluation that is on must not read terms that were never built.
  if (nv::isTrue(S.ON)) SBINIT();
}

// The layout without building the series; evaluation goes on when it
// succeeds. The series stay valid when the layout is the one they belong to.
void layout(int& flag) {
  if (S.TOL < 0.0f) S.TOL = std::fabs(S.TOL) * PLWINDIAG();
  flag = LTRUE;
  if (S.NX <= 0) {
    S.NX = 0;
    errorLine("+++THE NUMBER OF BOXES MUST BE POSITIVE+++");
    return;
  }
  // The box width divides by the window's extent.
  if (!positiveArea(S.X1, S.Y1, S.X2, S.Y2)) return negativeArea();
  const float w = (S.X2 - S.X1) / static_cast<float>(S.NX);
  const Rows rows = rowsFor(S.NX, S.X1, S.Y1, S.X2, S.Y2);
  const int ny = rows.ny;
  const long long count = rows.count;
  if (tooMany(S.NX, rows)) {
    tooManyBoxes(count);
    S.NX = 0;
    S.NY = 0;
    S.LAYNX = 0;
    S.NBOXES = 0;
    S.WIDTH = 1.0f;
    // The old series belong to boxes that no longer exist.
    S.ON = LFALSE;
    S.BUILT = LFALSE;
    return;
  }
  const int oldNx = S.LAYNX, oldNy = S.NY;
  const float oldW = S.WIDTH, oldX2 = S.X2, oldY2 = S.Y2;
  const float oldX1 = S.X1, oldY1 = S.Y1;
  const bool same = oldNy == ny && oldW == w && S.NBOXES == count && oldNx == S.NX;
  S.NY = ny;
  S.LAYNX = S.NX;
  S.NBOXES = static_cast<int>(count);
  S.WIDTH = w;
  S.R = w / std::sqrt(2.0f);
  S.HALF = 0.5f * w;
  const float h = S.HALF;
  S.XC[0] = S.X1 + h;
  for (int i = 1; i < S.NX; ++i) S.XC[i] = S.XC[i - 1] + w;
  S.YC[0] = S.Y1 + h;
  for (int j = 1; j < S.NY; ++j) S.YC[j] = S.YC[j - 1] + w;
  for (int j = 1; j <= S.NY; ++j)
    for (int i = 1; i <= S.NX; ++i) S.CENTRE[i + S.NX * (j - 1) - 1] = {S.XC[i - 1], S.YC[j - 1]};
  S.X2 = S.XC[S.NX - 1] + h;
  S.Y2 = S.YC[S.NY - 1] + h;
  S.CENTRE[S.NBOXES] = {(S.X1 + S.X2) / 2.0f, (S.Y1 + S.Y2) / 2.0f};
  io::messageSet(1, "THE COORDINATES OF THE UPPER RIGHT CORNER OF THE BOX WINDOW ");
  io::messageSet(2, "ARE " + e135(S.X2) + e135(S.Y2));
  IOLINE(STREAM_OUTPUT, 2);
  flag = LFALSE;
  S.ON = LTRUE;
  const double dx = static_cast<double>(S.X2) - S.X1, dy = static_cast<double>(S.Y2) - S.Y1;
  S.RW = static_cast<float>(0.5 * std::sqrt(dx * dx + dy * dy));
  if (!(same && oldX1 == S.X1 && oldY1 == S.Y1 && oldX2 == S.X2 && oldY2 == S.Y2)) S.BUILT = LFALSE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout, switches, reset and drawing
// ---------------------------------------------------------------------------

void SBLAYOUT(int& flag) {
  layout(flag);
  if (!nv::isTrue(flag) && !nv::isTrue(S.BUILT)) SBINIT();
}

int SBISON() { return S.ON; }

void SBOFF() { S.ON = LFALSE; }

void SBON() {
  if (nv::isTrue(S.BUILT)) {
    S.ON = LTRUE;
    return;
  }
  // No series for the current layout: lay the boxes out (which also
  // switches evaluation on) and build them.
  int flag = LFALSE;
  layout(flag);
  if (!nv::isTrue(flag) && !nv::isTrue(S.BUILT)) SBINIT();
}

void SBSETFLAG(int& flag) {
  if (nv::isTrue(flag)) SBON();
  else S.ON = LFALSE;
}

void SBRESET() {
  // The box window, the command's flags of its first entry and of an OFF
  // chosen, and the check's range of boxes outlive a reset.
  nv::restartKeeping(S, &SbTable::X1, &SbTable::Y1, &SbTable::X2, &SbTable::Y2, &SbTable::FIRSTENTRY,
                     &SbTable::OFFCHOSEN, &SbTable::CKSTART, &SbTable::CKEND, &SbTable::CKRANGESET,
                     &SbTable::CKNEEDRANGE, &SbTable::CKX, &SbTable::CKY);
  // The values after a reset, which differ from those at start.
  S.TOL = 1.0e-5f;
  S.NX = 0;
  S.NTERMS = 20;
}

void SBDRAW() {
  if (!nv::isTrue(S.DRAW) || S.NBOXES == 0) return;
  int colour = 4, size = 4, type = 1, attribute = 2;
  PLPENCOLOR(colour);
  PLTEXTSIZE(size);
  PLLINETYPE(type);
  PLSETATTR(attribute);
  const float h = S.HALF;
  PLDRAW(S.X1, S.Y1, 0);
  PLDRAW(S.X1, S.Y2, 1);
  for (int i = 0; i < S.LAYNX; ++i) {
    PLDRAW(S.XC[i] + h, S.Y1, 0);
    PLDRAW(S.XC[i] + h, S.Y2, 1);
  }
  PLDRAW(S.X1, S.Y1, 0);
  PLDRAW(S.X2, S.Y1, 1);
  for (int j = 0; j < S.NY; ++j) {
    PLDRAW(S.X1, S.YC[j] + h, 0);
    PLDRAW(S.X2, S.YC[j] + h, 1);
  }
  for (int n = 0; n < S.NBOXES; ++n) PLDRAW(S.CENTRE[n].real(), S.CENTRE[n].imag(), -1);
  int restore = -12;
  PLSETPEN(restore);
}

// ---------------------------------------------------------------------------
// The SUPERBLOCK command
// ---------------------------------------------------------------------------

void SUPERBLOCK() {
  if (nv::isTrue(S.FIRSTENTRY)) {
    toDrawingWindow();
    S.FIRSTENTRY = LFALSE;
  }
  pr::clearFlags();
  const menu::Frame frame = {nullptr, "+++ ILLEGAL COMMAND IN SUPERBLOCK +++",
                             "+++ ILLEGAL OR MISSING PARAMETERS IN SUPERBLOCK +++"};
  for (menu::Loop loop(frame);;) {
    loop.read(banner);
    int key = 0;
    const bool matched = menu::match(kKeywords, key);
    if (nv::isTrue(PARSESTATE.BLANK)) {
      // A blank or comment line shows the window.
      pr::clearFlags();
      showWindow();
      continue;
    }
    if (!matched) continue;
    switch (static_cast<Keyword>(key)) {
      case BWIN: boxWindow(); break;
      case XBOX: boxCount(); break;
      case HELP: nv::showHelp("ZySbIn.hlp"); break;
      case DRAW: {
        if (!pr::wordExists(2)) break;
        int answer = 0;
        const int on = PRONOFF(answer, 2);
        if (!flagged()) S.DRAW = on;
        break;
      }
      case TOL: {
        float tol = S.TOL;
        PRGETR(tol, 2);
        if (flagged()) setFlags();
        else S.TOL = tol;
        break;
      }
      case TERM: terms(); break;
      case SOLV: {
        GUCALCMSG();
        int flag = LFALSE;
        layout(flag);
        SBINIT();
        GUREFRESHVIEW();
        break;
      }
      case ON:
        S.OFFCHOSEN = LFALSE;
        SBON();
        break;
      case OFF:
        S.OFFCHOSEN = LTRUE;
        SBOFF();
        S.DRAW = LFALSE;
        break;
      case RETU: {
        if (nv::isTrue(S.OFFCHOSEN)) return;
        // RETU always leaves: values that cannot be laid out are refused as
        // they are entered, and the layout of a reset table (no boxes), which
        // fails with its message, leaves box evaluation off.
        int flag = LFALSE;
        SBLAYOUT(flag);
        if (nv::isTrue(flag)) SBOFF();
        return;
      }
    }
  }
}

}  // namespace nuvek
