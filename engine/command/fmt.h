// Fortran edit descriptors for the engine's listings.
//
// Every number the engine prints goes through these routines, so that the
// fixed-width fields of its listings, stored text files and messages come out
// exactly as the classic edit descriptors make them:
//
//   fmt::iw(v, w)       Iw      integer, right-justified
//   fmt::iw(v, w, m)    Iw.m    at least m digits
//   fmt::fw(v, w, d)    Fw.d    fixed point
//   fmt::ew(v, w, d)    Ew.d    0.ddddE+ee
//   fmt::ew(v, w, d, e) Ew.dEe  with e exponent digits
//   fmt::dw(v, w, d)    Dw.d    0.ddddD+ee
//   fmt::pew(v, w, d)   1PEw.d  d.ddddE+ee
//   fmt::pew(v, w, d, e) 1PEw.dEe with e exponent digits
//   fmt::pdw(v, w, d)   1PDw.d  d.ddddD+ee
//   fmt::gw(v, w, d)    Gw.d    fixed or exponent form by magnitude
//   fmt::aw(s, w)       Aw      text, cut or right-justified to w (w < 0: as is)
//   fmt::nx(n)          nX      n blanks
//   fmt::lw(b, w)       Lw      T or F, right-justified
//
// A value that does not fit its field gives w asterisks. Single-precision
// values are passed widened to double: the conversion is exact and the
// decimal rounding is made on that exact value, as for a REAL*4 item.
//
// List-directed output (PRINT *, WRITE(u,*)): fmt::list* format one item in the
// processor's free form; a list-directed record starts with one blank, which
// fmt::listStart supplies.
// Each later item is preceded by one separator blank (fmt::nx(1)), which is not
// part of the item; none is written between two character items.
#pragma once

#include <string>
#include <string_view>

namespace nuvek {

namespace fmt {
std::string iw(long long v, int w);
std::string iw(long long v, int w, int m);
std::string fw(double v, int w, int d);
std::string ew(double v, int w, int d, int e = 0);
std::string dw(double v, int w, int d);
std::string pew(double v, int w, int d, int e = 0);
std::string pdw(double v, int w, int d);
std::string gw(double v, int w, int d);
std::string aw(std::string_view s, int w = -1);
std::string nx(int n);
std::string lw(bool b, int w);
// A real of a model-file line, which the engine reads back as a command
// through its own number reader: 1PEw.d where that reads back to the value
// (for a value the engine keeps in single precision: to the decimal given
// for its float, where one was, else to the float), else the fewest digits
// that do (at most 9 for a float, 17 for a double), in
// the 1P form with two blanks before a positive value. An exponent of
// three digits keeps its letter (1PEw.dE3, one character wider): without
// it, as Ew.d writes it, the reader would not take the number.
std::string modelReal(double v, int w, int d, bool single);

// List-directed items.
std::string listStart();
std::string listI(long long v);
std::string listR(float v);
std::string listD(double v);
}  // namespace fmt

}  // namespace nuvek
