// The decimals given for floats: an open-addressed table keyed by the
// float's bits.
#include "engine/command/decimals.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace nuvek {

NV_CONSTINIT cmd::GivenDecimals cmd::givenDecimals;

namespace {

std::uint32_t bitsOf(float f) {
  std::uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

int home(std::uint32_t bits) {
  // Fibonacci hashing spreads floats that differ in their last bits.
  return static_cast<int>((bits * 2654435769u) >> 20) & (cmd::DECIMALSLOTS - 1);
}

// The double of the float's shortest decimal (the float itself when that
// cannot be had).
double shortestOf(float f) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, f, std::chars_format::scientific);
  double d = static_cast<double>(f);
  if (written.ec != std::errc()) return d;
  std::from_chars(text, written.ptr, d);
  return d;
}

// The significant digits of the double's shortest decimal.
int digitsOf(double v) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
  int digits = 0;
  for (const char* p = text; p != written.ptr && *p != 'e'; ++p) digits += *p >= '0' && *p <= '9' ? 1 : 0;
  return digits;
}

// The slot of the float's decimal, or of none (-1); with `free`, the slot
// it would take.
int slotOf(std::uint32_t bits, bool free) {
  const int first = home(bits);
  for (int k = 0; k < cmd::DECIMALPROBES; ++k) {
    const int s = (first + k) & (cmd::DECIMALSLOTS - 1);
    if (cmd::givenDecimals.used[s] == 0) return free ? s : -1;
    if (cmd::givenDecimals.bits[s] == bits) return s;
  }
  return free ? first : -1;
}

}  // namespace

bool cmd::isFloatNoise(double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return false;
  return static_cast<double>(static_cast<float>(v)) == v && digitsOf(v) > 9;
}

void cmd::noteDecimal(double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)) || isFloatNoise(v)) return;
  const float f = static_cast<float>(v);
  // A value that underflows (to zero or a subnormal) keeps too few of its
  // digits to stand for it.
  if (!std::isnormal(f)) return;
  const std::uint32_t bits = bitsOf(f);
  // The float's own shortest decimal needs no slot, but it is the decimal
  // given last where the float has one.
  const int slot = slotOf(bits, shortestOf(f) != v);
  if (slot < 0) return;
  givenDecimals.bits[slot] = bits;
  givenDecimals.value[slot] = v;
  givenDecimals.used[slot] = 1;
}

bool cmd::givenDecimal(float f, double& v) {
  const int slot = slotOf(bitsOf(f), false);
  if (slot < 0) return false;
  v = givenDecimals.value[slot];
  return true;
}

}  // namespace nuvek
