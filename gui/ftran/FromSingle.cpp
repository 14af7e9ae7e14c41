// Reals back from single precision: the shortest decimal of a float, as a
// double.
#include "gui/ftran/FromSingle.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/command/decimals.h"

namespace aem {

double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  // std::to_chars in exponent form without a precision writes the fewest
  // significant digits that read back to the same float (the plain form
  // would keep every digit of a large whole number: 99999904 for
  // 9.99999e+07); from_chars reads them, unlike strtod, whatever the locale.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, f, std::chars_format::scientific);
  double d = 0.0;
  const std::from_chars_result read = std::from_chars(text, written.ptr, d);
  // The decimal lies inside the float's rounding interval; its double is
  // checked all the same, so that the result always narrows to f.
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(d) != f)
    return static_cast<double>(f);
  return d;
}

double FromSingle(double v) {
  // Beyond the range of a float (and for a NaN, which equals nothing) the
  // narrowing is no single value.
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return v;
  const float f = static_cast<float>(v);
  if (static_cast<double>(f) != v) return v;
  double given = 0.0;
  return nuvek::cmd::givenDecimal(f, given) ? given : ShortestDouble(f);
}

double AsGiven(double v) { return nuvek::cmd::isFloatNoise(v) ? FromSingle(v) : v; }

void NoteGiven(std::initializer_list<double> values) {
  for (double v : values) nuvek::cmd::noteDecimal(v);
}

}  // namespace aem
