// Reals that the engine keeps in single precision, as the shell takes them
// back.
//
// The engine narrows a position or a value to a float as it stores it, and
// its getters widen that float again to a double, which prints with the
// float's noise: -74.3 comes back as -74.30000305175781. The shell takes
// such a real as the decimal it was given as (typed, placed or read from a
// file: 4123456.7, where the float 4123456.75 has the shorter decimal
// 4123456.8 too), and as the double of the shortest decimal that reads back
// to the same float (-74.3) where none was noted. So it shows and writes
// what was typed, placed or read from a file, hands the engine the same
// float when it sends the value again, and a model read back, saved, opened
// and saved again is unchanged.
#pragma once

#include <initializer_list>

namespace aem {

// The double nearest to the shortest decimal that reads back to f; it
// narrows to f again. Zero keeps its sign; an infinity or a NaN is
// returned as it is.
double ShortestDouble(float f);

// A real handed back by the engine: when it is a single value (it narrows
// to a float that widens back to it exactly), the decimal last given for
// that float, else its ShortestDouble; any other double (the engine kept it
// in double precision, or it lies beyond the range of a float) as it is.
double FromSingle(double v);

// The value a double the shell holds stands for: a float widened (a
// single-precision field's value, whose decimal is long: 0.30000001192092896
// of 0.3f) as FromSingle takes it; any other value (a decimal typed, placed
// or read, 4123456.75 among them) as it is.
double AsGiven(double v);

// The decimals of values handed to the engine that it keeps in single
// precision, noted for FromSingle (the engine's number reader notes those it
// reads).
void NoteGiven(std::initializer_list<double> values);

}  // namespace aem
