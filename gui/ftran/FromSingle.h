// Reals that the engine keeps in single precision, as the shell takes them
// back.
//
// The engine narrows a position or a value to a float as it stores it, and
// its getters widen that float again to a double, which prints with the
// float's noise: -74.3 comes back as -74.30000305175781. The shell takes
// such a real as the double of the shortest decimal that reads back to the
// same float (-74.3). So it shows and writes what was typed, placed or read
// from a file, hands the engine the same float when it sends the value
// again, and a model read back, saved, opened and saved again is unchanged.
#pragma once

namespace aem {

// The double nearest to the shortest decimal that reads back to f; it
// narrows to f again. Zero keeps its sign; an infinity or a NaN is
// returned as it is.
double ShortestDouble(float f);

// A real handed back by the engine: when it is a single value (it narrows
// to a float that widens back to it exactly), the ShortestDouble of that
// float; any other double (the engine kept it in double precision, or it
// lies beyond the range of a float) as it is.
double FromSingle(double v);

}  // namespace aem
