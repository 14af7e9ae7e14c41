// The graphics output layer: the plot window and its device coordinates, the
// drawing device with its pens, the DRAWSET plot mode and plot recording
// (FIPL). The routines other modules call of the drawing module.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>

namespace nuvek {

// ---------------------------------------------------------------------------
// The plot state: the 13-word window and grid header followed by the 65-word
// plot-state block, 4-byte words throughout, saved and read back whole by the
// window record, the grid files and the plot recording.
// ---------------------------------------------------------------------------

constexpr int PLHEADWORDS = 13;
constexpr int PLBLOCKWORDS = 65;
constexpr int PLBLANK4 = 0x20202020;  // four blanks packed into one word

struct PlotState {
  // Header, words 1-13.
  int title[4] = {PLBLANK4, PLBLANK4, PLBLANK4, PLBLANK4};  // 16 characters, 4 per word
  float x1 = -200.0f;        // window left edge
  float y1 = -200.0f;        // window bottom edge
  float x2 = 200.0f;         // window right edge
  float y2 = 200.0f;         // window top edge
  float gridmax = 0.0f;      // largest grid value
  float gridmin = 0.0f;      // smallest grid value
  int nx = 20;               // grid points in x
  int ny = 0;                // grid points in y (0: no grid)
  float winscale = 8191.75f; // device units per window unit; positive once a window is set
  // Plot-state block, words 1-65.
  int ix0 = 0;               // 1: device x offset of the window origin
  int iy0 = 0;               // 2: device y offset
  int ixmax = 32767;         // 3: device x limit
  int iymax = 32767;         // 4: device y limit
  float viewfac = 1.0f;      // 5: the factor given to VIEW
  int kpot = 0;              // 6: grid kind flags (logicals), kind 2
  int kpsi = 0;              // 7: kind 3
  int khead = -1;            // 8: kind 1
  int idevx = 32767;         // 9: device extent in x
  int idevy = 32767;         // 10: device extent in y
  int reserved11[2] = {};    // 11-12
  int ksurf = 0;             // 13: kind 4
  int kbase = 0;             // 14: kind 5
  int reserved15[2] = {};    // 15-16
  int kleak = 0;             // 17: kind 6
  int reserved18 = 0;        // 18
  int krres = 0;             // 19: kind 7
  int klres = 0;             // 20: kind 8
  int kfhead = 0;            // 21: kind 9
  int kerleak = 0;           // 22: kind 10
  int kmhead = 0;            // 23: kind 11
  int kerhead = 0;           // 24: kind 12
  float gx1 = 0.0f;          // 25: grid geometry of the last sizing
  float gy1 = 0.0f;          // 26
  float gx2 = 0.0f;          // 27
  float gy2 = 0.0f;          // 28
  float gdx = 0.0f;          // 29
  float gdy = 0.0f;          // 30
  int kdens = 0;             // 31: kind 13
  int kfwhead = 0;           // 32: kind 14
  int reserved33[4] = {};    // 33-36
  float field37 = 0.0f;      // 37: kept for the field evaluation
  int field38[2] = {};       // 38-39: kept for the field evaluation
  int kqx = 0;               // 40: kind 15
  int kqy = 0;               // 41: kind 16
  int kqz = 0;               // 42: kind 17
  int kmres = 0;             // 43: kind 18
  int kmfhead = 0;           // 44: kind 19
  int reserved45[21] = {};   // 45-65
};
static_assert(sizeof(PlotState) == (PLHEADWORDS + PLBLOCKWORDS) * 4, "78 words of 4 bytes");
static_assert(offsetof(PlotState, ix0) == PLHEADWORDS * 4, "the block follows the header");
static_assert(offsetof(PlotState, kmfhead) == (PLHEADWORDS + 43) * 4, "kind 19 is block word 44");

extern PlotState PLOTSTATE;

// The window kept by PLWINSAVE, and the last window the check accepted (a
// refused window puts the edges back to it).
struct WindowStore {
  float savedwin[4] = {-200.0f, -200.0f, 200.0f, 200.0f};
  float accepted[4] = {-200.0f, -200.0f, 200.0f, 200.0f};
};
extern WindowStore PLWINDOWS;

// Words of the plot state (header word 1 = index 0, block word n = index 12 + n).
namespace out {
inline int* plotStateWords() { return reinterpret_cast<int*>(&PLOTSTATE); }
inline int* plotBlock() { return &PLOTSTATE.ix0; }
}  // namespace out

// ---------------------------------------------------------------------------
// Plot mode (DRAWSET), device set-up records, pens and the drawing device.
// ---------------------------------------------------------------------------

constexpr int PLTABLELEN = 10;  // entries of each pen table (element 0 is the count)

struct PlotMode {
  int colourMode = -1;      // logical: FALSE is black and white
  int palettePending = -1;  // logical: DRAWIN loads `palette`
  int palette[9] = {600, 600, 600, 600, 0, 600, 0, 600, 600};
  int page = -1;            // logical
  int autoclear = -1;       // logical: clear the canvas before contours
  int manualPen = 0;        // logical: prompt for pen changes
  int textOff = -1;         // logical: no text window
  int textLines = 5;        // reserved text lines, at most 7
  int linetypes[PLTABLELEN + 1] = {4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int colortypes[PLTABLELEN + 1] = {4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int markertypes[PLTABLELEN + 1] = {2, 1, 2, 3, 4, 5, 6, 7, 1, 1, 1};
  int markersizes[PLTABLELEN + 1] = {2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1};
  char devname[2][8] = {{'D', 'I', 'S', 'P', 'L', 'A', 'Y', '2'}, {'D', 'I', 'S', 'P', 'L', 'A', 'Y', '2'}};
  int lastPalette = 0;      // the last palette number given to PALE
  int longFormat = -1;      // logical
};
extern PlotMode PLOTMODE;

// Device set-up records: device number, line type, line colour, marker type,
// marker colour, a word, text colour, two words, two words, and the device
// name one character code per integer.
constexpr int DVSETUPLEN = 19;
struct DeviceSetup {
  int rec[2][DVSETUPLEN] = {{1, 1, 1, 3, 1, 1, 1, 0, 0, 1, 1, 'D', 'I', 'S', 'P', 'L', 'A', 'Y', ' '},
                            {1, 1, 1, 3, 1, 1, 1, 0, 0, 1, 1, 'D', 'I', 'S', 'P', 'L', 'A', 'Y', ' '}};
};
extern DeviceSetup DVSETUP;

struct PenState {
  int defColour = 1;     // default colour type
  int curColour = 1;     // current colour type
  int defLine = 1;       // default line type
  int curLine = 1;       // current line type
  int firstColour = -1;  // logical: the first colour selection sets the default
  int firstLine = -1;    // logical: the first line-type selection sets the default
  int lastPrompted = 1;  // last colour type prompted for (manual pen change)
  int tracetext = 0;     // logical: the TRACE level lowers the drawing for its text lines
  int keptIdevx = 0;     // device extent DRAWIN keeps for PLRESET
  int keptIdevy = 0;
  int textLine = 1;      // text line counter of the text window
  char textBuf[7][80] = {};
  int textX = 0, textY = 0;  // text origin in device units
};
extern PenState PLPENS;

// The colour number the shell hands over with PLSETCOLOUR. It is kept in a
// word of its own: no drawing routine reads it.
struct PlotColour {
  int colour = 0;
};
extern PlotColour PLCOLOUR;

struct DeviceState {
  int lineType = -1;
  int lineColour = -1;
  int markerType = -1;
  int markerColour = -1;
  int word6 = -1;
  int textColour = -1;
  int textSize = 14;
  int colormap[17] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0};  // slots 1..16
  int width = -1;       // device extent in device units
  int height = -1;
  int open = 0;         // logical: the device is open
  int cellValid = 0;    // logical: the character cell is cached
  int cellCols = 0, cellRows = 0;
  float colWidth = 0.0f, rowHeight = 0.0f;
  int textCol = 0, textRow = 0;  // text cursor
};
extern DeviceState DEVSTATE;

// ---------------------------------------------------------------------------
// Plot recording stream (256-byte blocks of 128 16-bit words).
// ---------------------------------------------------------------------------

constexpr int FPRECLEN = 256;
constexpr int FPWORDS = 128;
struct FpStream {
  int recording = 0;  // logical
  int unit = 0;
  int status = 0;
  int direction = 41;
  std::uint16_t block[FPWORDS] = {};
  int position = 0;
};
extern FpStream FPSTREAM;

// ---------------------------------------------------------------------------
// Window and device coordinates
// ---------------------------------------------------------------------------

void PLDEFAULTS();
void PLWINSET();
void PLSETWINDOW(float& x1, float& y1, float& x2, float& y2);
void PLWINDOWCMD();
void PLWINDOWOFS();
void PLSHOWWINDOW();
void PLGETWINDOW(float& x1, float& y1, float& x2, float& y2);
void PLWINSAVE();
void PLWINRESTORE();
void PLTODEVICE(const float& x, const float& y, int& ix, int& iy);
void PLFROMDEVICE(const int& ix, const int& iy, float& x, float& y);
// Nearest integer, halves away from zero, in single precision.
int PLNINT(const float& v);
// Length of the diagonal of the drawing window, f times it, f divided by it.
float PLWINDIAG();
float PLDIAGFRAC(const float& f);
float PLPERDIAG(const float& f);
int PLINWINDOW(const std::complex<float>& p);
void PLGETGRIDRANGE(float& lo, float& hi);

// ---------------------------------------------------------------------------
// Drawing device and pens
// ---------------------------------------------------------------------------

void PLBEGIN();
void PLNEWPAGE();
void PLRESET();
void DRAWIN();
void PLSETPEN(int& code);
void PLLINETYPE(int& type);
void PLPENCOLOR(int& colour);
void PLSETATTR(int& attribute);
void PLTEXTSIZE(int& size);
int PLGETAUTOCLEAR();
void PLSETAUTOCLEAR(int& flag);
// Stores the colour number in PLCOLOUR.
void PLSETCOLOUR(int& colour);
void DRAWSET();

// The drawing primitive: pen 0 moves to the point, pen 1 draws to it, pen -1
// marks it; other pens draw nothing.
void PLDRAW(const float& x, const float& y, const int& pen);
// Draws a circle on the shell's canvas.
void PLCIRCLE(const std::complex<float>& centre, const float& radius);

// The device operations behind the pens.
void DVOPEN(const int* setup);
void DVRESET();
void DVMOVE(const double& x, const double& y);
void DVDRAW(const double& x, const double& y);
void DVMARKER(const double& x, const double& y);
int DVSTATUS();
int DVERRORCODE();
void DVCLEARCACHE();
void DVNEWPAGE();
void DVSETRGB(const int& slot, const int& r, const int& g, const int& b);
void DVLINECOLOR(const int& c);
void DVMARKERCOLOR(const int& c);
void DVTEXTCOLOR(const int& c);
void DVLINETYPE(const int& t);
void DVSETLINETYPE(const int& t);
void DVMARKERTYPE(const int& t);
void DVTEXTSIZE(const int& s);
void DVCHARSIZE();
void DVTEXTWINDOW(const float& x, const float& y);
// The character the shell draws for a marker type.
namespace out {
char markerSymbol(int type);
}  // namespace out

// ---------------------------------------------------------------------------
// Title and window fit
// ---------------------------------------------------------------------------

// The first 16 characters of the text (length given) become the title.
void GRSETTITLE(const char* text, int& length);
// The title as n characters (16 at most, blank-filled).
void GRGETTITLE(char* text, const int& n);
// "PROJECT:  " and the title on the MESSAGES stream.
void GRPRTITLE(int& n);
// FITW: the engine window follows the shell's canvas (on) or stays fixed.
void GRFITW(int& on);
int GRGETFITW();

// ---------------------------------------------------------------------------
// Plot recording
// ---------------------------------------------------------------------------

void FIPLOT();
void FPCLOSE();
void FPRECCODE(const int& code);
void FPRECWINDOW(const int& code);
void FPBUFBEGIN(const int& direction, const int& unit, int& status);
void FPBUFN4(const void* items, const int& n, const int& unit, const int& direction, int& status);
void FPBUFN2(const void* items, const int& n, const int& unit, const int& direction, int& status);
void FPBUFWORD(const std::uint16_t& word, const int& unit, const int& direction, int& status);
void FPBUFITEM4(const void* item, const int& unit, const int& direction, int& status);
void FPBUFEND(const int& direction, const int& unit, int& status);

}  // namespace nuvek
