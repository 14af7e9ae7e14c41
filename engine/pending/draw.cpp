// Placeholders of the drawing module until it is built. They do the least;
// the plot title and the FITW switch keep their texts, because the main
// menu's TITL and FITW commands show them.
#include "engine/output/draw.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/lineio.h"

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

void FIPLOT() {}
void FPCLOSE() {}

void PLDRAW(const float&, const float&, const int&) {}

// The circle goes straight to the shell; the plot position is not kept yet.
void PLCIRCLE(const std::complex<float>& centre, const float& radius) {
  GUCIRCLE(centre.real(), centre.imag(), radius);
}

// The default window, 400 by 400.
float PLWINDIAG() { return 565.685425f; }

void PLGETWINDOW(float& x1, float& y1, float& x2, float& y2) {
  x1 = -200.0f;
  y1 = -200.0f;
  x2 = 200.0f;
  y2 = 200.0f;
}
