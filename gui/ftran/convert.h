// Conversions of the engine wrappers: points, logicals and reals between the
// shell's plain pointers and the engine's references.
#pragma once

#include <complex>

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
