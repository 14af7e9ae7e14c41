// Long-double references for the real part of the potential of a line-sink
// and of a well, from the same single-precision end points, centres, radii,
// strengths and points as the engine's kernels, and the error contract of
// the real-part sums against them.
#pragma once

#include <cmath>
#include <complex>

namespace real_part_test {

using ld = long double;
using lcomplex = std::complex<ld>;

inline lcomplex wide(std::complex<float> z) { return {z.real(), z.imag()}; }

// (z + 1) ln(z + 1) - style term, 0 where its factor vanishes.
inline lcomplex zlogz(lcomplex z) { return z == lcomplex(0.0L, 0.0L) ? z : z * std::log(z); }

// Re of sigma factor L/2 [(Z+1) ln(Z+1) - (Z-1) ln(Z-1) + 2 ln((z2-z1)/2) - 2],
// factor the table's 1/(2 pi).
inline ld lineSinkPhi(std::complex<float> z, std::complex<float> z1, std::complex<float> z2, float sigma,
                      float factor) {
  const lcomplex a = wide(z1), b = wide(z2), p = wide(z);
  const lcomplex Z = (2.0L * p - a - b) / (b - a);
  const ld L = std::abs(b - a);
  const lcomplex bracket = zlogz(Z + 1.0L) - zlogz(Z - 1.0L) + 2.0L * std::log((b - a) / 2.0L) - 2.0L;
  return static_cast<ld>(sigma) * factor * 0.5L * L * bracket.real();
}

// Q unit ln(r/rw) outside the screen, 0 on and inside it; unit the table's
// 1/(2 pi).
inline ld wellPhi(std::complex<float> z, std::complex<float> zw, float rw, float q, float unit) {
  const ld r = std::abs(wide(z) - wide(zw));
  if (r <= rw) return 0.0L;
  return static_cast<ld>(q) * unit * std::log(r / rw);
}

// The error contract of a real part computed alone (got) where the complex
// kernel's real part is old: never farther from the reference than the
// larger of the old error and half a unit in the last place of single
// precision, with room for the double-precision rounding of the terms
// (spread: the sum of the terms' magnitudes).
inline bool withinContract(double got, double old, ld ref, ld spread) {
  const ld errGot = std::fabs(got - ref), errOld = std::fabs(old - ref);
  const ld halfUlp = std::ldexp(std::fabs(ref), -24);
  return errGot <= std::fmax(errOld, halfUlp) + 1e-12L * spread;
}

}  // namespace real_part_test
