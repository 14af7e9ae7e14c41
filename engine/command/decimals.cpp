// The decimals given for floats: an open-addressed table keyed by the
// float's bits.
#include "engine/command/decimals.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <system_error>

namespace nuvek {

NV_CONSTINIT cmd::GivenDecimals cmd::givenDecimals;
NV_CONSTINIT cmd::DecimalLookups cmd::decimalLookups;
NV_CONSTINIT cmd::GivenPlaces cmd::givenPlaces;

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

// The slot of the float's decimal in the table, or of none (-1); with
// `free`, the slot it would take.
int slotOf(const cmd::GivenDecimals& t, std::uint32_t bits, bool free) {
  const int first = home(bits);
  for (int k = 0; k < cmd::DECIMALPROBES; ++k) {
    const int s = (first + k) & (cmd::DECIMALSLOTS - 1);
    if (t.used[s] == 0) return free ? s : -1;
    if (t.bits[s] == bits) return s;
  }
  return free ? first : -1;
}

float floatOf(std::uint32_t bits) {
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The value the table gives the float: the one decimal given for it, else
// the double of its shortest decimal.
double valueIn(const cmd::GivenDecimals& t, float f) {
  double v = 0.0;
  if (cmd::decimalsGivenIn(t, f, v) == cmd::DECIMALGIVEN) return v;
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, f, std::chars_format::scientific);
  if (written.ec != std::errc() || std::from_chars(text, written.ptr, v).ec != std::errc()) return static_cast<double>(f);
  return v;
}

// The floats of the table whose search starts at the slot stand for the
// same values by the other table.
bool sameFrom(const cmd::GivenDecimals& t, const cmd::GivenDecimals& other, int start) {
  for (int k = 0; k < cmd::DECIMALPROBES; ++k) {
    const int s = (start + k) & (cmd::DECIMALSLOTS - 1);
    if (t.used[s] == 0) return true;
    if (home(t.bits[s]) != start) continue;
    const float f = floatOf(t.bits[s]);
    if (valueIn(t, f) != valueIn(other, f)) return false;
  }
  return true;
}

// The slot of the point's place given, or of none (-1); with `free`, the
// slot it would take.
int placeSlotOf(const dcomplex& placed, bool free) {
  std::uint64_t bits[2];
  const double xy[2] = {placed.real(), placed.imag()};
  std::memcpy(bits, xy, sizeof bits);
  const std::uint64_t mixed = (bits[0] * 0x9e3779b97f4a7c15ull) ^ (bits[1] * 0xc2b2ae3d27d4eb4full);
  const int first = static_cast<int>((mixed >> 40) & (cmd::PLACESLOTS - 1));
  const cmd::GivenPlaces& t = cmd::givenPlaces;
  for (int k = 0; k < cmd::DECIMALPROBES; ++k) {
    const int s = (first + k) & (cmd::PLACESLOTS - 1);
    if (t.used[s] == 0) return free ? s : -1;
    if (std::memcmp(t.placed[s], xy, sizeof xy) == 0) return s;
  }
  return free ? first : -1;
}

}  // namespace

void cmd::notePlace(const dcomplex& placed, const dcomplex& given) {
  GivenPlaces& t = givenPlaces;
  const int slot = placeSlotOf(placed, true);
  const double xy[2] = {placed.real(), placed.imag()}, g[2] = {given.real(), given.imag()};
  if (t.used[slot] != 0 && std::memcmp(t.placed[slot], xy, sizeof xy) == 0) {
    if (t.used[slot] == DECIMALGIVEN && std::memcmp(t.given[slot], g, sizeof g) != 0) t.used[slot] = DECIMALSMANY;
    return;
  }
  std::memcpy(t.placed[slot], xy, sizeof xy);
  std::memcpy(t.given[slot], g, sizeof g);
  t.used[slot] = DECIMALGIVEN;
}

bool cmd::givenPlace(const dcomplex& placed, dcomplex& given) {
  const int slot = placeSlotOf(placed, false);
  if (slot < 0 || givenPlaces.used[slot] != DECIMALGIVEN) return false;
  given = {givenPlaces.given[slot][0], givenPlaces.given[slot][1]};
  return true;
}

bool cmd::isFloatNoise(double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return false;
  return static_cast<double>(static_cast<float>(v)) == v && digitsOf(v) > 9;
}

void cmd::noteDecimal(double v) { noteDecimalIn(givenDecimals, v); }

void cmd::noteDecimalIn(GivenDecimals& t, double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)) || isFloatNoise(v)) return;
  const float f = static_cast<float>(v);
  // A value that underflows (to zero or a subnormal) keeps too few of its
  // digits to stand for it.
  if (!std::isnormal(f)) return;
  const std::uint32_t bits = bitsOf(f);
  const int slot = slotOf(t, bits, true);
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
  if (decimalLookups.on != 0) decimalLookups.started[home(bitsOf(f))] = 1;
  return decimalsGivenIn(givenDecimals, f, v);
}

int cmd::decimalsGivenIn(const GivenDecimals& t, float f, double& v) {
  const int slot = slotOf(t, bitsOf(f), false);
  if (slot < 0) return 0;
  if (t.used[slot] == DECIMALGIVEN) v = t.value[slot];
  return t.used[slot];
}

bool cmd::givenDecimal(float f, double& v) { return decimalsGiven(f, v) == DECIMALGIVEN; }

void cmd::forgetDecimals() { givenDecimals = GivenDecimals{}; }

void cmd::forgetPlaces() { std::fill(std::begin(givenPlaces.used), std::end(givenPlaces.used), 0); }

void cmd::watchLookups() {
  decimalLookups = DecimalLookups{};
  decimalLookups.on = 1;
}

void cmd::stopWatchingLookups() { decimalLookups.on = 0; }

void cmd::lookedUpAsIs() {
  if (decimalLookups.on != 0) decimalLookups.asIs = 1;
}

bool cmd::sameLookups(const GivenDecimals& a, const GivenDecimals& b) {
  if (decimalLookups.asIs != 0) return false;
  for (int start = 0; start < DECIMALSLOTS; ++start) {
    if (decimalLookups.started[start] == 0) continue;
    if (!sameFrom(a, b, start) || !sameFrom(b, a, start)) return false;
  }
  return true;
}

}  // namespace nuvek
