// The decimals the engine was given for the reals it keeps in single
// precision.
//
// A decimal typed or read from a file (4123456.7) narrows to a float
// (4123456.75) as the engine stores it, and more than one decimal narrows to
// that float: the float alone cannot say which was given. The number
// reader and the shell's adders note each decimal whose float's shortest
// decimal is another one; the shell asks for the decimal of a float it takes
// back, so that it shows and writes the value as it was given, and a model
// file opened and saved again keeps its texts. A float given as two
// decimals answers the one given last.
#pragma once

#include <cstdint>

#include "engine/command/common.h"
#include "engine/command/start.h"

namespace nuvek {

namespace cmd {

constexpr int DECIMALSLOTS = 4096;  // slots of the table (a power of two)
constexpr int DECIMALPROBES = 8;    // slots a float may take from its own on

struct GivenDecimals {
  std::uint32_t bits[DECIMALSLOTS] = {};  // the float's bits
  double value[DECIMALSLOTS] = {};        // the decimal given for it, as a double
  int used[DECIMALSLOTS] = {};            // 1: the slot holds a decimal
};
extern GivenDecimals givenDecimals;

// A float widened to a double that no one types: the double's shortest
// decimal has more than nine digits (0.30000001192092896 of 0.3f; not
// 4123456.75, which a float holds and a user may type).
bool isFloatNoise(double v);
// Notes the decimal v given to the engine when it narrows to a float whose
// shortest decimal is not v; the float's shortest decimal itself replaces
// a decimal noted before. Nothing for a value beyond the floats' range,
// one that underflows, or float noise. A full neighbourhood gives up its
// first slot.
void noteDecimal(double v);
// The decimal last noted for the float; false when none was.
bool givenDecimal(float f, double& v);

}  // namespace cmd

}  // namespace nuvek
