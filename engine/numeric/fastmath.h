// The natural logarithm and the angle of a point in double precision, as
// straight-line code of additions, multiplications, divisions, comparisons
// and bit operations, with no call and no branch: the loops of the field
// kernels that use them vectorise, at any vector width.
//
// Accuracy: the logarithm within 7e-16 relative (and 2e-16 absolute near 1),
// the angle within 8e-16 absolute.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nuvek {

namespace nm {

namespace fast {

inline std::uint64_t bitsOf(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline double fromBits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// ln v for a positive normal v (any other v gives a finite value of no
// meaning: callers select it away). v = 2^e m with m in [sqrt(1/2), sqrt(2));
// ln m = 2 atanh(s), s = (m - 1)/(m + 1), |s| < 0.1716, as 2s P(s^2) with a
// Chebyshev fit of atanh(s)/s.
[[gnu::always_inline]] inline double lnPositive(double v) {
  constexpr double SQRT2 = 1.41421356237309504880;
  constexpr double LN2HI = 6.93147180369123816490e-01;  // e * LN2HI is exact for |e| < 2^11
  constexpr double LN2LO = 1.90821492927058770002e-10;
  constexpr std::uint64_t MANTISSA = 0x000FFFFFFFFFFFFFull;
  constexpr std::uint64_t ONE = 0x3FF0000000000000ull;
  // 2^52 + k, whose low bits receive the exponent field k.
  constexpr std::uint64_t TWO52 = 0x4330000000000000ull;
  const std::uint64_t b = bitsOf(v);
  double m = fromBits((b & MANTISSA) | ONE);
  double e = fromBits((b >> 52) | TWO52) - (4503599627370496.0 + 1023.0);
  const bool high = m > SQRT2;
  m = high ? 0.5 * m : m;
  e = high ? e + 1.0 : e;
  const double s = (m - 1.0) / (m + 1.0);
  const double z = s * s;
  double p = 0.0841882998534024414628;
  p = p * z + 0.0906096721560760720711;
  p = p * z + 0.111117172737589533324;
  p = p * z + 0.142857080105538357899;
  p = p * z + 0.200000000308708075977;
  p = p * z + 0.333333333332764590006;
  p = p * z + 1.00000000000000017088;
  return e * LN2HI + (e * LN2LO + 2.0 * s * p);
}

// The angle of the point (b, a) for a >= 0: atan2(a, b) in [0, pi]; 0 at
// the origin. The ratio of the smaller to the larger of |a| and |b| is
// brought to |t| <= tan(pi/8) (one division), where atan(t)/t is a
// Chebyshev fit in t^2.
[[gnu::always_inline]] inline double angleOf(double a, double b) {
  constexpr double PI = 3.14159265358979323846;
  constexpr double TANPI8 = 0.414213562373095048802;
  const double ab = b < 0.0 ? -b : b;
  const double hi = a > ab ? a : ab;
  const double lo = a > ab ? ab : a;
  const bool shift = lo > TANPI8 * hi;
  const double num = shift ? lo - hi : lo;
  const double den = shift ? lo + hi : hi;
  const double t = num / (den > 0.0 ? den : 1.0);
  const double w = t * t;
  double p = -0.0253164795737764756502;
  p = p * w + 0.0502476211894012803238;
  p = p * w - 0.0650598296717083991575;
  p = p * w + 0.0767353542818328601761;
  p = p * w - 0.0908952995656230735768;
  p = p * w + 0.111110488537512956831;
  p = p * w - 0.142857126616847938371;
  p = p * w + 0.199999999783926620556;
  p = p * w - 0.33333333333221434047;
  p = p * w + 0.999999999999999040803;
  double r = t * p;
  r = shift ? r + 0.25 * PI : r;
  r = a > ab ? 0.5 * PI - r : r;
  r = b < 0.0 ? PI - r : r;
  return hi > 0.0 ? r : 0.0;
}

// The sum of term(k) for k = 0 .. places - 1, places a whole number of
// blocks of Lanes: one partial sum per lane, which the loop keeps in vector
// registers, added up in a fixed order at the end, so that the order of the
// additions does not depend on the vector width.
template <int Lanes, class Term>
[[gnu::always_inline]] inline double laneSum(int places, Term term) {
  static_assert(Lanes == 8, "the partial sums are added up as a tree of eight");
  double acc[Lanes] = {};
  for (int b = 0; b < places; b += Lanes)
    for (int k = 0; k < Lanes; ++k) acc[k] += term(b + k);
  return ((acc[0] + acc[1]) + (acc[2] + acc[3])) + ((acc[4] + acc[5]) + (acc[6] + acc[7]));
}

// The sum over n elements listed apart, a block of Lanes at a time: the
// constants of element j (placeOf(j), N of them) are copied into arrays of
// the block's own, the places past the last filled with none (an element
// that adds 0), and sum(arrays) adds up the block.
template <int Lanes, std::size_t N, class PlaceOf, class Sum>
double blockwiseSum(int n, const std::array<double, N>& none, PlaceOf placeOf, Sum sum) {
  double block[N][Lanes];
  std::array<const double*, N> arrays;
  for (std::size_t j = 0; j < N; ++j) arrays[j] = block[j];
  double total = 0.0;
  for (int first = 0; first < n; first += Lanes) {
    for (int k = 0; k < Lanes; ++k) {
      const std::array<double, N> place = first + k < n ? placeOf(first + k) : none;
      for (std::size_t j = 0; j < N; ++j) block[j][k] = place[j];
    }
    total += sum(arrays);
  }
  return total;
}

}  // namespace fast

}  // namespace nm

}  // namespace nuvek
