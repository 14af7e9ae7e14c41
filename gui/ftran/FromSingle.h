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
#include <memory>
#include <string_view>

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

// A real handed back by the engine that keeps it in double precision: float
// noise (the value of a single-precision field, sent widened) as its float's
// shortest decimal; any other double (a decimal typed, placed or read, a
// whole number a float also holds among them) as it is.
double FromDouble(double v);

// The value a model file writes for a double the shell holds. Of a value
// the engine keeps in single precision (single): the one decimal given for
// its float, where one was; its float's shortest decimal where several were
// (values within a float of each other, typed apart: the file reads back to
// itself whichever the engine takes); else the value as FromDouble takes
// it. Of any other value: FromDouble.
double WrittenValue(double v, bool single);

// The decimals of values handed to the engine that it keeps in single
// precision, noted for FromSingle (the engine's number reader notes those it
// reads).
void NoteGiven(std::initializer_list<double> values);

// The decimals given, as a model file being written finds them. While an
// object lives it watches which floats the writing asks the program's
// decimals for, and keeps the decimals of the texts it notes (the numbers
// of the file as written so far), which the engine's reader notes when it
// opens the file; put in force, those stand for the program's until the
// object goes.
class FileDecimals_c {
 public:
  FileDecimals_c();
  ~FileDecimals_c();
  FileDecimals_c(const FileDecimals_c&) = delete;
  FileDecimals_c& operator=(const FileDecimals_c&) = delete;
  // Notes each word of the text that the engine's reader would read as a
  // number (a blank, "=", "(", ")" or "," parts words). The first text
  // ends the watch: true when every float the writing asked for has the
  // same decimals among the text's as among the program's, so that the
  // text written again with the text's decimals is the same text.
  bool NoteText(std::string_view text);
  // The decimals noted stand for the program's.
  void PutInForce();

 private:
  struct Kept;
  std::unique_ptr<Kept> m_file, m_program;
  bool m_watching = true;
};

}  // namespace aem
