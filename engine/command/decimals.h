// The decimals the engine was given for the reals it keeps in single
// precision.
//
// A decimal typed or read from a file (4123456.7) narrows to a float
// (4123456.75) as the engine stores it, and more than one decimal narrows to
// that float: the float alone cannot say which was given. The number
// reader and the shell's adders note each decimal given; the shell asks for
// the decimal of a float it takes back, and the engine's model-file writers
// for that of a float they write, so that a value is shown and written as
// it was given, and a model file opened and saved again keeps its texts.
// Where two different decimals were given for one float (two values that
// lie within a float of each other, typed apart), neither stands for it:
// the float's shortest decimal does, for each of them, so that the file
// still reads back to itself.
#pragma once

#include <cstdint>

#include "engine/command/common.h"
#include "engine/command/start.h"

namespace nuvek {

namespace cmd {

constexpr int DECIMALSLOTS = 65536;  // slots of the table (a power of two)
constexpr int DECIMALPROBES = 8;     // slots a float may take from its own on
// The states of a slot: empty, one decimal given, several.
constexpr int DECIMALGIVEN = 1, DECIMALSMANY = 2;

struct GivenDecimals {
  std::uint32_t bits[DECIMALSLOTS] = {};  // the float's bits
  double value[DECIMALSLOTS] = {};        // the decimal given for it, as a double
  int used[DECIMALSLOTS] = {};            // its state
};
extern GivenDecimals givenDecimals;

// Which floats were looked up (decimalsGiven) while `on`: each by the slot
// its search starts from, so that a writer can tell whether another table
// of decimals would have given it other values (sameLookups). `asIs`: a
// float without a decimal stood for a value other than its shortest
// decimal (a caller's own double), which no table tells.
struct DecimalLookups {
  int on = 0;
  int asIs = 0;
  unsigned char started[DECIMALSLOTS] = {};
};
extern DecimalLookups decimalLookups;

// A float widened to a double that no one types: the double's shortest
// decimal has more than nine digits (0.30000001192092896 of 0.3f; not
// 4123456.75, which a float holds and a user may type).
bool isFloatNoise(double v);
// Notes the decimal v given to the engine: its float takes it as its
// decimal, unless another decimal of the float was given before, when none
// stands for it any more (whichever came first). Nothing for a value beyond
// the floats' range, one that underflows, or float noise. A full
// neighbourhood gives up its first slot.
void noteDecimal(double v);
// The one decimal given for the float; false when none or several were.
bool givenDecimal(float f, double& v);
// How many decimals were given for the float: 0, 1 (v is the decimal) or
// DECIMALSMANY for several.
int decimalsGiven(float f, double& v);
// Forgets every decimal given.
void forgetDecimals();
// The places given for the data points the engine moves onto their
// strings: the text of a place that lies a little off its string (an
// earlier build's file, one written by hand) is placed onto the curve, and
// the place given is kept for the point it was put at, so that a writer
// can write the text that was given where it still places to that point.
// Where two different places were given for one point, neither stands.
constexpr int PLACESLOTS = 8192;  // slots (a power of two)
struct GivenPlaces {
  double placed[PLACESLOTS][2] = {};
  double given[PLACESLOTS][2] = {};
  int used[PLACESLOTS] = {};  // empty, one place given (DECIMALGIVEN), several
};
extern GivenPlaces givenPlaces;
// Notes that the place `given` was put at `placed`. A full neighbourhood
// gives up its first slot.
void notePlace(const dcomplex& placed, const dcomplex& given);
// The one place given for the point; false when none or several were.
bool givenPlace(const dcomplex& placed, dcomplex& given);
// Forgets every place given.
void forgetPlaces();

// noteDecimal and decimalsGiven on a table of one's own.
void noteDecimalIn(GivenDecimals& table, double v);
int decimalsGivenIn(const GivenDecimals& table, float f, double& v);
// Starts noting the lookups afresh; stops noting them. A caller that took
// a float without a decimal for a value of its own says so (lookedUpAsIs).
void watchLookups();
void stopWatchingLookups();
void lookedUpAsIs();
// Whether every float looked up while lookups were watched stands for the
// same value by both tables: the one decimal given for it, else its
// shortest decimal.
bool sameLookups(const GivenDecimals& a, const GivenDecimals& b);

}  // namespace cmd

}  // namespace nuvek
