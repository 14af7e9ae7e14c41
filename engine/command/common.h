// Small helpers that every engine module shares: the engine's logical values,
// the integer types of the shell's callbacks, single and double precision
// points and the conversions between them, the layer range, the parser's
// refusal flags, an error line and the display of a help file.
#pragma once

#include <complex>
#include <cstdint>
#include <string_view>

// The integer types of the shell's flat callbacks, which live outside the
// engine's namespace.
using EInt = std::int32_t;   // 4-byte integer of the shell interface
using EBool = std::int32_t;  // 4-byte boolean of the shell interface (1 / 0)

namespace nuvek {

// Engine logical values.
constexpr int LTRUE = -1;
constexpr int LFALSE = 0;
// An engine logical is tested by its lowest bit.
namespace nv {
inline bool isTrue(int logical) { return (logical & 1) != 0; }
}  // namespace nv
inline int LOGICAL(bool b) { return b ? LTRUE : LFALSE; }

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

namespace nv {

// Layers are numbered 1..MAXLAYERS from the top.
constexpr int MAXLAYERS = 6;
inline bool isLayer(int layer) { return layer >= 1 && layer <= MAXLAYERS; }

// A single-precision point as a double-precision one (exact), and back
// (each part rounded to the nearest float).
inline dcomplex widen(const scomplex& z) { return {z.real(), z.imag()}; }
inline scomplex narrow(const dcomplex& z) { return {static_cast<float>(z.real()), static_cast<float>(z.imag())}; }

// True when the parser's missing or illegal flag is set: the last word read
// or matched was refused.
bool flagged();

// Writes one line to the ERROR stream.
void errorLine(std::string_view text);

// Reads the next line and splits it; the first character of word 1, '*'
// when the line holds no word (an entry mode's test for a command line).
char readLineFirst();

// Shows a help file (looked up behind the HELP prefix) on the console.
void showHelp(const char* name);

}  // namespace nv

}  // namespace nuvek
