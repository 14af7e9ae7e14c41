// The graphics output layer: the drawing device and its pens, the window and
// viewport, the plot title, the DRAWSET plot mode and plot recording (FIPL).
// The routines other modules call of the drawing module.
#pragma once

#include <complex>

// Drawing device and pens.
void PLBEGIN();
void PLRESET();
void DRAWIN();
void PLSETPEN(int& code);
void PLLINETYPE(int& type);
void PLPENCOLOR(int& colour);
void PLSETATTR(int& attribute);
void PLTEXTSIZE(int& size);
void DRAWSET();
void PLDEFAULTS();

// Window and title.
void PLWINSET();
void PLWINDOWCMD();
void PLWINDOWOFS();
void PLSHOWWINDOW();
void PLSETFITW(int& fit);
void PLSETTITLE(const char* text, int& length);
void PLSHOWTITLE(int& count);
// The title as 16 characters ("UNNAMED" from the start-up until one is
// given).
void GRGETTITLE(char* text, const int& n);

// Plot recording.
void FIPLOT();
void FPCLOSE();

// The drawing primitive: pen 0 moves to the point, pen 1 draws to it, pen -1
// marks it.
void PLDRAW(const float& x, const float& y, const int& pen);

// Draws a circle on the shell's canvas.
void PLCIRCLE(const std::complex<float>& centre, const float& radius);

// Length of the diagonal of the drawing window.
float PLWINDIAG();
// Corners of the drawing window.
void PLGETWINDOW(float& x1, float& y1, float& x2, float& y2);
