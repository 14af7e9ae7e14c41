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
  // Fibonacci hashing spreads floats that differ in their last bits: the
  // product's top bits pick the slot.
  int shift = 32;
  for (int n = cmd::DECIMALSLOTS; n > 1; n /= 2) --shift;
  return static_cast<int>((bits * 2654435769u) >> shift);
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
  const int slot = slotOf(bits, true);
  GivenDecimals& t = givenDecimals;
  if (t.used[slot] != 0 && t.bits[slot] == bits) {
    // A second decimal of the float: none stands for it any more.
    if (t.used[slot] == DECIMALGIVEN && t.value[slot] != v) t.used[slot] = DECIMALSMANY;
    return;
  }
  t.bits[slot] = bits;
  t.value[slot] = v;
  t.used[slot] = DECIMALGIVEN;
}

int cmd::decimalsGiven(float f, double& v) {
  const int slot = slotOf(bitsOf(f), false);
  if (slot < 0) return 0;
  if (givenDecimals.used[slot] == DECIMALGIVEN) v = givenDecimals.value[slot];
  return givenDecimals.used[slot];
}

bool cmd::givenDecimal(float f, double& v) { return decimalsGiven(f, v) == DECIMALGIVEN; }

void cmd::forgetDecimals() { givenDecimals = GivenDecimals{}; }

}  // namespace nuvek
