// Fortran edit descriptors for the engine's listings.
//
// Every number the engine prints goes through these routines, so that the
// fixed-width fields of its listings, stored text files and messages come out
// exactly as the classic edit descriptors make them:
//
//   FMTI(v, w)       Iw      integer, right-justified
//   FMTI(v, w, m)    Iw.m    at least m digits
//   FMTF(v, w, d)    Fw.d    fixed point
//   FMTE(v, w, d)    Ew.d    0.ddddE+ee
//   FMTE(v, w, d, e) Ew.dEe  with e exponent digits
//   FMTD(v, w, d)    Dw.d    0.ddddD+ee
//   FMTPE(v, w, d)   1PEw.d  d.ddddE+ee
//   FMTPD(v, w, d)   1PDw.d  d.ddddD+ee
//   FMTG(v, w, d)    Gw.d    fixed or exponent form by magnitude
//   FMTA(s, w)       Aw      text, cut or right-justified to w (w < 0: as is)
//   FMTX(n)          nX      n blanks
//   FMTL(b, w)       Lw      T or F, right-justified
//
// A value that does not fit its field gives w asterisks. Single-precision
// values are passed widened to double: the conversion is exact and the
// decimal rounding is made on that exact value, as for a REAL*4 item.
//
// List-directed output (PRINT *, WRITE(u,*)): FMTLIST* format one item in the
// processor's free form; a list-directed record starts with one blank, which
// FMTLISTSTART supplies.
// Each later item is preceded by one separator blank (FMTX(1)), which is not
// part of the item; none is written between two character items.
#pragma once

#include <string>
#include <string_view>

std::string FMTI(long long v, int w);
std::string FMTI(long long v, int w, int m);
std::string FMTF(double v, int w, int d);
std::string FMTE(double v, int w, int d, int e = 0);
std::string FMTD(double v, int w, int d);
std::string FMTPE(double v, int w, int d);
std::string FMTPD(double v, int w, int d);
std::string FMTG(double v, int w, int d);
std::string FMTA(std::string_view s, int w = -1);
std::string FMTX(int n);
std::string FMTL(bool b, int w);

// List-directed items.
std::string FMTLISTSTART();
std::string FMTLISTI(long long v);
std::string FMTLISTR(float v);
std::string FMTLISTD(double v);
