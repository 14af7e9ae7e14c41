// The drawing primitive, the pens and the drawing device: every picture of
// the engine goes to the shell's canvas through PLDRAW and the pen and
// attribute selectors here, and every selection is written to the plot
// recording.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/output/draw.h"

namespace nuvek {

// Turns the engine's drawing requests into calls on the shell's canvas. The pen selectors look a
// code up in the PLOTMODE tables, record it as an offset plus the code, and leave the resulting
// type in DEVSTATE, where DVDRAW and DVMARKER pick it up at the next stroke. PLPENS keeps the
// current and default types so that PLSETPEN can bring them back. DRAWIN must run before a
// picture: it resets and opens the device, and from the size found there derives the extent in
// PLOTSTATE and the text cells.
PlotMode PLOTMODE;
DeviceSetup DVSETUP;
PenState PLPENS;
DeviceState DEVSTATE;
PlotColour PLCOLOUR;

namespace {

// Pen, line, attribute and size codes index tables of ten entries (element 0
// is the count): a code outside 1..10 selects nothing.
bool validCode(int code) { return code >= 1 && code <= PLTABLELEN; }

void record(int code) { FPRECCODE(code); }

// The index 1..10 of the first table entry equal to the type, 1 if none.
int codeOf(const int* table, int type) {
  for (int i = 1; i <= PLTABLELEN; ++i) {
    if (table[i] == type) return i;
  }
  return 1;
}

// The colour of a colour type: a prompt with a manual pen change, else the
// device's line and marker colour.
void selectColour(int c) {
  PenState& s = PLPENS;
  if (nv::isTrue(PLOTMODE.manualPen)) {
    // Prompting only on a change of type spares the user a pause for a pen already in place. In
    // this mode the device colours stay as they are.
    if (c != s.lastPrompted) {
      io::message(STREAM_MESSAGES, "CHANGE PEN (COLOR TYPE= " + fmt::iw(c, 2) + "), THEN PRESS ENTER");
      IOLINE(STREAM_INPUT, 1);
      s.lastPrompted = c;
    }
    return;
  }
  DVLINECOLOR(c);
  DVMARKERCOLOR(c);
}

// The bounds are inclusive: 333 gives 1, 334 gives 2, 750 gives 3 and 751 gives 4.
int grade(int v) {
  if (v <= 333) return 1;
  if (v <= 500) return 2;
  if (v <= 750) return 3;
  return 4;
}

// The name sits in setup[11] to setup[18], one character per int and padded with blanks to eight,
// so the setup array needs at least 19 elements.
bool isDisplay(const int* setup) {
  static const char* const names[] = {"DISPLAY ", "DISPLAY2"};
  for (const char* n : names) {
    bool same = true;
    for (int i = 0; i < 8; ++i) same = same && setup[11 + i] == n[i];
    if (same) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Primitive
// ---------------------------------------------------------------------------

void PLDRAW(const float& x, const float& y, const int& pen) {
  const double px = x, py = y;
  // Any other pen value draws nothing.
  if (pen == 0) DVMOVE(px, py);
  else if (pen == 1) DVDRAW(px, py);
  else if (pen == -1) DVMARKER(px, py);
}

void PLCIRCLE(const std::complex<float>& centre, const float& radius) {
  GUCIRCLE(centre.real(), centre.imag(), radius);
}

// ---------------------------------------------------------------------------
// Pens
// ---------------------------------------------------------------------------

void PLPENCOLOR(int& n) {
  if (!nv::isTrue(PLOTMODE.colourMode)) return;
  const int a = std::abs(n);
  if (!validCode(a)) return;
  PenState& s = PLPENS;
  // A negative n selects the same table entry on the device without remembering it: after 3 and
  // then -5, entry 5 is active but curColour still holds entry 3's type, which PLSETPEN can
  // restore. The default is taken only from the very first selection, and only if that one was
  // positive.
  if (n > 0) {
    s.curColour = PLOTMODE.colortypes[n];
    if (nv::isTrue(s.firstColour)) s.defColour = PLOTMODE.colortypes[n];
  }
  record(200 + a);
  record(280 + a);
  selectColour(PLOTMODE.colortypes[a]);
  s.firstColour = LFALSE;
}

void PLLINETYPE(int& n) {
  const int a = std::abs(n);
  if (!validCode(a)) return;
  PenState& s = PLPENS;
  if (n > 0) {
    s.curLine = PLOTMODE.linetypes[n];
    if (nv::isTrue(s.firstLine)) s.defLine = PLOTMODE.linetypes[n];
  }
  record(220 + a);
  DVLINETYPE(PLOTMODE.linetypes[a]);
  s.firstLine = LFALSE;
}

// Restores remembered types: k >= 0 takes the defaults, a negative k the current ones. The modulus
// says what to restore: 1 the colour, 2 the line type, 12 both; other values do nothing. Neither
// remembered pair is altered.
void PLSETPEN(int& k) {
  const PenState& s = PLPENS;
  const int ctype = k >= 0 ? s.defColour : s.curColour;
  const int ltype = k >= 0 ? s.defLine : s.curLine;
  // PLPENS holds types while the recording needs codes, hence the search back through the tables.
  const int c = codeOf(PLOTMODE.colortypes, ctype);
  const int t = codeOf(PLOTMODE.linetypes, ltype);
  const int a = std::abs(k);
  if (a == 1 || a == 12) {
    record(200 + c);
    record(280 + c);
  }
  if (a == 2 || a == 12) record(220 + t);
  if (a == 1 || a == 12) selectColour(ctype);
  if (a == 2 || a == 12) DVLINETYPE(ltype);
}

void PLSETATTR(int& n) {
  if (!validCode(n)) return;
  record(240 + n);
  DVMARKERTYPE(PLOTMODE.markertypes[n]);
}

void PLTEXTSIZE(int& n) {
  if (!validCode(n)) return;
  record(260 + n);
  DVTEXTSIZE(PLOTMODE.markersizes[n]);
}

int PLGETAUTOCLEAR() { return PLOTMODE.autoclear; }
void PLSETAUTOCLEAR(int& flag) { PLOTMODE.autoclear = LOGICAL(flag != 0); }
void PLSETCOLOUR(int& colour) { PLCOLOUR.colour = colour; }

// ---------------------------------------------------------------------------
// Plots
// ---------------------------------------------------------------------------

void DRAWIN() {
  PlotState& p = PLOTSTATE;
  PenState& s = PLPENS;
  record(101);
  DVRESET();
  DVOPEN(DVSETUP.rec[0]);
  // This has to follow DVOPEN, which refills the colour map and would overwrite these slots. Slot
  // 2, for example, reads palette[3] to palette[5].
  if (nv::isTrue(PLOTMODE.colourMode) && nv::isTrue(PLOTMODE.palettePending)) {
    for (int slot = 1; slot <= 3; ++slot) {
      const int* rgb = &PLOTMODE.palette[3 * (slot - 1)];
      DVSETRGB(slot, rgb[0], rgb[1], rgb[2]);
    }
  }
  // Attribute 1 and size 1, recorded with the same offsets as in PLSETATTR and PLTEXTSIZE.
  record(241);
  DVMARKERTYPE(PLOTMODE.markertypes[1]);
  record(261);
  DVTEXTSIZE(PLOTMODE.markersizes[1]);
  if (DVSTATUS() < 0) {
    io::message(STREAM_ERROR, "ERROR IN DRAWIN; ERROR NUMBER= " + fmt::iw(DVERRORCODE(), 6));
    return;
  }
  // The device extent keeps the canvas's proportions in 32767 units along
  // its longer side. The device size is never zero (GUDEVSIZE).
  const int w = DEVSTATE.width > 0 ? DEVSTATE.width : 1;
  const int h = DEVSTATE.height > 0 ? DEVSTATE.height : 1;
  const int oldIdevx = p.idevx;
  if (w >= h) {
    p.idevx = 32767;
    // The quotient is (h + 1) * 32767 / (w + 1). A device of 32767 by 24575 gives 24575.25, hence
    // 24575. With h at most 32767 the integer product still fits in 32 bits.
    p.idevy = PLNINT(static_cast<float>(h * 32767 + 32767) / static_cast<float>(w + 1));
  } else {
    p.idevy = 32767;
    p.idevx = PLNINT(static_cast<float>(w * 32767 + 32767) / static_cast<float>(h + 1));
  }
  const int k = oldIdevx > 0 ? p.idevx / oldIdevx : 1;
  p.ix0 *= k;
  p.iy0 *= k;
  GUSAVECANVAS2();
  PLWINSET();
  GURESTCANVAS2();
  if (!nv::isTrue(PLOTMODE.textOff)) {
    // The full extent is kept before any text lines are taken off, so that PLRESET can put it
    // back.
    s.keptIdevx = p.idevx;
    s.keptIdevy = p.idevy;
    DVCHARSIZE();
    // Needs the cellRows that DVCHARSIZE has just set.
    const int lineHeight = DEVSTATE.height / (DEVSTATE.cellRows > 0 ? DEVSTATE.cellRows : 1);
    DVTEXTCOLOR(1);
    s.textX = 0;
    s.textY = p.idevy - lineHeight;
    if (nv::isTrue(s.tracetext)) {
      // Shrinks the picture's extent to leave room for the text lines at the top. textY was
      // computed from the full height, so it lies within that strip.
      p.idevy -= PLOTMODE.textLines * lineHeight;
      PLWINSET();
    }
    DVTEXTWINDOW(static_cast<float>(s.textX), static_cast<float>(s.textY));
  }
}

void PLRESET() {
  int one = 1;
  PLPENCOLOR(one);
  PLLINETYPE(one);
  DVCLEARCACHE();
  if (!nv::isTrue(PLOTMODE.textOff)) {
    PenState& s = PLPENS;
    if (s.keptIdevx > 0 && s.keptIdevy > 0) {
      PLOTSTATE.idevx = s.keptIdevx;
      PLOTSTATE.idevy = s.keptIdevy;
    }
    PLWINSET();
    s.textLine = 1;
    std::memset(s.textBuf, ' ', sizeof s.textBuf);
  }
}

// Unlike PLNEWPAGE, this ends with PLRESET, which selects pen 1 and, unless text is off, restores
// the full extent and blanks the text buffer.
void PLBEGIN() {
  record(100);
  DRAWIN();
  DVNEWPAGE();
  PLRESET();
}

void PLNEWPAGE() {
  record(100);
  DRAWIN();
  DVNEWPAGE();
}

// ---------------------------------------------------------------------------
// Device
// ---------------------------------------------------------------------------

void DVOPEN(const int* setup) {
  DeviceState& d = DEVSTATE;
  static constexpr int kMap[10] = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10};
  d.textSize = 14;
  for (int i = 0; i < 10; ++i) d.colormap[i + 1] = kMap[i];
  d.cellValid = LFALSE;
  if (isDisplay(setup)) {
    d.open = LTRUE;
    int w = 0, h = 0;
    GUDEVSIZE(w, h);
    if (w >= h) {
      d.width = 32767;
      // Scales the longer side to 32767 and the other in proportion: 800 by 600 gives a height of
      // 24575. The product is formed in 64 bits to avoid overflow, and the divisor relies on
      // GUDEVSIZE never returning zero.
      d.height = static_cast<int>(static_cast<long long>(h) * 32767 / w);
    } else {
      d.height = 32767;
      d.width = static_cast<int>(static_cast<long long>(w) * 32767 / h);
    }
    d.textSize = 14;
  }
  // These initial colours are stored as given, whereas the later selectors pass theirs through the
  // colour map.
  d.lineType = setup[1];
  d.lineColour = setup[2];
  d.markerType = setup[3];
  d.markerColour = setup[4];
  d.word6 = setup[5];
  d.textColour = setup[6];
  GUSETPEN(d.textColour);
}

void DVRESET() {
  DeviceState& d = DEVSTATE;
  if (!nv::isTrue(d.open)) return;
  d.lineType = d.lineColour = d.markerType = d.markerColour = d.word6 = d.textColour = -1;
  d.textSize = -1;
  d.width = d.height = -1;
  d.open = LFALSE;
  d.cellValid = LFALSE;
}

void DVMOVE(const double& x, const double& y) { GUPENMOVE(x, y); }

void DVDRAW(const double& x, const double& y) {
  // Lines, markers and text colour all go through GUSETPEN, so the colour is set again before each
  // stroke.
  GUSETPEN(DEVSTATE.lineColour);
  GUPENDRAW(x, y);
}

char out::markerSymbol(int type) {
  static constexpr char kSymbols[] = {'o', '+', 'x', '#', '*', 'D', 'T', 'Q'};
  return type >= 1 && type <= 8 ? kSymbols[type - 1] : '?';
}

void DVMARKER(const double& x, const double& y) {
  GUSETPEN(DEVSTATE.markerColour);
  GUMARKER(x, y, DEVSTATE.textSize, out::markerSymbol(DEVSTATE.markerType));
}

int DVSTATUS() { return 0; }
int DVERRORCODE() { return 0; }
void DVCLEARCACHE() { DEVSTATE.cellValid = LFALSE; }
void DVNEWPAGE() { GUNEWPAGE(); }

void DVSETRGB(const int& slot, const int& r, const int& g, const int& b) {
  if (slot < 1 || slot > 16) return;
  struct Row {
    int r, g, b, colour;
  };
  static constexpr Row kRows[] = {{3, 3, 1, 6},  {4, 4, 2, 14}, {3, 3, 3, 8}, {4, 4, 4, 15},
                                  {3, 1, 1, 12}, {4, 2, 2, 4},  {3, 1, 3, 5}, {4, 2, 4, 13},
                                  {1, 3, 1, 2},  {2, 4, 2, 10}, {1, 3, 3, 3}};
  const int gr = grade(r), gg = grade(g), gb = grade(b);
  // A colour needs all three grades to match a row: 700, 0, 0 grades as 3, 1, 1 and gives 12.
  // Without a match it falls back to 1.
  int colour = gr == 2 && gg == 4 && gb == 4 ? 11 : 1;
  for (const Row& row : kRows) {
    if (row.r == gr && row.g == gg && row.b == gb) {
      colour = row.colour;
      break;
    }
  }
  DEVSTATE.colormap[slot] = colour;
}

namespace {
// A type outside 1..16 takes the colour of slot 1.
int mapped(int c) { return c >= 1 && c <= 16 ? DEVSTATE.colormap[c] : DEVSTATE.colormap[1]; }
}  // namespace

void DVLINECOLOR(const int& c) { DEVSTATE.lineColour = mapped(c); }
void DVMARKERCOLOR(const int& c) { DEVSTATE.markerColour = mapped(c); }
void DVTEXTCOLOR(const int& c) {
  DEVSTATE.textColour = mapped(c);
}
void DVLINETYPE(const int& t) { DEVSTATE.lineType = t; }
void DVSETLINETYPE(const int& t) { DEVSTATE.lineType = t; }
void DVMARKERTYPE(const int& t) { DEVSTATE.markerType = t; }

void DVTEXTSIZE(const int& s) {
  DEVSTATE.textSize = s == 1 ? 12 : s == 2 ? 17 : s == 3 ? 10 : 14;
}

void DVCHARSIZE() {
  DeviceState& d = DEVSTATE;
  int w = 0, h = 0, a = 1, b = 1;
  GUDEVSIZE(w, h);
  GUDEVCAPS(a, b);
  // Keeping the divisors and the cell counts at 1 or more rules out a division by zero here and in
  // DRAWIN.
  if (a < 1) a = 1;
  if (b < 1) b = 1;
  d.cellCols = PLNINT(static_cast<float>(w) / static_cast<float>(a));
  d.cellRows = PLNINT(static_cast<float>(h) / static_cast<float>(b));
  if (d.cellCols < 1) d.cellCols = 1;
  if (d.cellRows < 1) d.cellRows = 1;
  d.colWidth = static_cast<float>(d.width) / static_cast<float>(d.cellCols);
  d.rowHeight = static_cast<float>(d.height) / static_cast<float>(d.cellRows);
  d.cellValid = LTRUE;
}

void DVTEXTWINDOW(const float& x, const float& y) {
  DeviceState& d = DEVSTATE;
  const float u = d.colWidth > 0.0f ? d.colWidth : 1.0f;
  const float v = d.rowHeight > 0.0f ? d.rowHeight : 1.0f;
  d.textCol = PLNINT(x / u);
  // Rows count down from 0 at the top while y grows upwards. With a height of 24000 and rows of
  // 800, y = 22000 gives (24000 - 22000 - 400) / 800 = row 2.
  d.textRow = PLNINT((static_cast<float>(d.height) - y - v / 2.0f) / v);
}

}  // namespace nuvek
