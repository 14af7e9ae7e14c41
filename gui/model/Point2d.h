// A point of the model in model units: x as the real part, y as the
// imaginary part. Its two doubles lie side by side as the engine wrappers
// take a point.
#pragma once

#include <complex>

namespace aem {

using Point2d = std::complex<double>;

inline double* Doubles(Point2d& p) { return reinterpret_cast<double*>(&p); }
inline const double* Doubles(const Point2d& p) { return reinterpret_cast<const double*>(&p); }

// The distance between the points is at most the tolerance.
inline bool IsWithinDistance(const Point2d& a, const Point2d& b, double tolerance) {
  return std::abs(a - b) <= tolerance;
}

}  // namespace aem
