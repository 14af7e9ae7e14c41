// Conversions of the engine wrappers: points, logicals and reals between the
// shell's plain pointers and the engine's references.
#pragma once

#include <complex>
#include <initializer_list>
#include <string>

#include "gui/ftran/FromSingle.h"

namespace aem::ftran {

// A point of two consecutive doubles is laid out as a complex double.
inline std::complex<double>& Z(double* p) { return *reinterpret_cast<std::complex<double>*>(p); }
inline const std::complex<double>& Z(const double* p) { return *reinterpret_cast<const std::complex<double>*>(p); }
inline std::complex<double>* Zs(double* p) { return reinterpret_cast<std::complex<double>*>(p); }
inline const std::complex<double>* Zs(const double* p) { return reinterpret_cast<const std::complex<double>*>(p); }

// A shell bool as the engine's 32-bit word.
inline int Word(const bool* b) { return *b ? 1 : 0; }
// An engine logical or mark: any non-zero word is true.
inline bool Set(int word) { return word != 0; }

inline std::complex<float> Narrow(const double* p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1])};
}

// Reals that a getter handed back, in place, of data the engine keeps in
// single precision: each becomes the decimal it stands for (FromSingle). n
// reals from v (a point is two), or the reals listed.
inline void FromSingles(double* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = FromSingle(v[i]);
}
inline void FromSingles(std::initializer_list<double*> reals) {
  for (double* v : reals) *v = FromSingle(*v);
}
// A real handed to the engine that keeps it in double precision: float
// noise (a single-precision field's value widened) as the decimal the model
// file writes for it, so that the engine holds what the file gives it back.
inline double ToDouble(const double* v) { return FromDouble(*v); }
inline std::complex<double> ToDoubles(const double* p) { return {FromDouble(p[0]), FromDouble(p[1])}; }

// The same of reals the engine keeps in double precision (FromDouble).
inline void FromDoubles(double* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = FromDouble(v[i]);
}
inline void FromDoubles(std::initializer_list<double*> reals) {
  for (double* v : reals) *v = FromDouble(*v);
}

// Engine words of several lines as one line: each line without its
// leading and trailing blanks, joined by a blank.
template <class Lines>
std::string OneLine(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    text += (text.empty() ? "" : " ") + line.substr(start, line.find_last_not_of(' ') + 1 - start);
  }
  return text;
}

// The complex-by-copy road: the result is zeroed, written by the engine and
// handed back.
template <class Call>
double* ByCopy(double* result, Call&& call) {
  result[0] = 0.0;
  result[1] = 0.0;
  call(Z(result));
  return result;
}

}  // namespace aem::ftran
