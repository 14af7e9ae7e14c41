#include "engine/pending/output.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/lineio.h"

// Placeholders of the graphics output modules; see output.h.

namespace {
char g_title[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

void PLBEGIN() {}
void PLRESET() {}
void DRAWIN() {}
void PLSETPEN(int&) {}
void PLLINETYPE(int&) {}
void PLPENCOLOR(int&) {}
void PLSETATTR(int&) {}
void PLTEXTSIZE(int&) {}
void DRAWSET() {}
void PLDEFAULTS() { std::memset(g_title, ' ', sizeof g_title); }

void PLWINSET() {}
void PLWINDOWCMD() {}
void PLWINDOWOFS() {}
void PLSHOWWINDOW() {}

void PLSETFITW(int& fit) {
  MSGSET(1, LTEST(fit) ? "NUVEK WINDOW WILL BE SYNCRONIZED TO FIT GUI CANVAS"
                       : "NUVEK WINDOW WILL REMAIN FIXED (IT WILL NOT BE FIT TO GUI CANVAS)");
  IOLINE(STREAM_MESSAGES, 1);
}

// The first 16 characters of the text become the title.
void PLSETTITLE(const char* text, int& length) {
  std::memset(g_title, ' ', sizeof g_title);
  std::memcpy(g_title, text, static_cast<std::size_t>(std::clamp(length, 0, 16)));
}

void PLSHOWTITLE(int& count) {
  const std::string line = "PROJECT:  " + std::string(g_title, 16);
  MSGSET(1, line);
  IOLINE(STREAM_MESSAGES, 1);
  if (count >= 2) {
    MSGSET(1, line);
    IOLINE(STREAM_OUTPUT, 1);
  }
}

void GRGETTITLE(char* text, const int& n) {
  std::memset(text, ' ', static_cast<std::size_t>(std::max(n, 0)));
  std::memcpy(text, g_title, static_cast<std::size_t>(std::clamp(n, 0, 16)));
}

void MAP() {}
void MPDRAW() {}
void MPRESET() {}

void CTPLOTCMD(float*, float*) {}
void CTDRAW(float*, float*) {}
void CTLEVELSGUI(float*, float*, int&, int&, float&, float&, float&, float&, int&) {}
void GRID(float*, int&, int&, GridValue, GridValue, GridValue, GridValue, GridValue, GridValue, GridValue,
          GridValue, GridValue) {}
void GRSETKIND(int&) {}
int GRNOTSET() { return LTRUE; }
void GRSIZE(float*, int&, int&) {}
void GRCLEAR() {}
void GRSETSTATE(int&) {}
void GRVALUESIO(float*, int&, int&, int& status) { status = 0; }

void RSFILEXFER(GridTransfer, float*, int&, int&, int& status, int&) { status = 0; }
void IO(float*, int&, int&) {}
void FIPLOT() {}
void FPCLOSE() {}

void PLDRAW(const float&, const float&, const int&) {}

// The circle goes straight to the shell; the plot position is not kept yet.
void PLCIRCLE(const std::complex<float>& centre, const float& radius) {
  GUCIRCLE(centre.real(), centre.imag(), radius);
}

// The default window, 400 by 400.
float PLWINDIAG() { return 565.685425f; }

void RSBUFBEGIN(int&, int&, int& status) { status = 0; }
void RSBUFEND(int&, int&, int& status) { status = 0; }
void RSHEADGUARD(int&, int&, int&, int&) {}
void RSMODELIO(int&, int&, int&) {}
void RSWINDOWIO(int&, int&, int&) {}

// Placeholder of the output module's small-value sentinel until that module is
// built (kept apart from output.cpp so that it can be merged there).
//
// The constant itself is the least this routine can answer: the dilogarithm
// compares distances to 1 with it, and a zero would change its results.
float NMTINYR() { return 1.0e-25f; }
double NMTINYD() { return 1.0e-50; }
double NMBIGD() { return 1.0e50; }
