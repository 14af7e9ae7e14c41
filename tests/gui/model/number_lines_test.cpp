// The numbers of the model file's lines: each in its line's format where
// every number so written reads back to the value the shell holds and the
// line fits the engine's 80 characters, else every number as the shortest
// text that reads back, else the fewest digits of the floats the engine
// keeps, else without the indentation. The expected lines are the formats'
// own output (ordinary values) and the values' shortest decimals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/model/ModelFile.h"

namespace {

using aem::FileNumber;
using aem::NumberLine;

// The line the formats write of the numbers, as the model file wrote every
// line before it checked them.
std::string Formatted(const char* lead, const std::vector<FileNumber>& numbers, const char* tail) {
  std::string line = lead;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    char text[512];
    std::snprintf(text, sizeof text, numbers[i].format, numbers[i].value);
    line += (i > 0 ? " " : "") + std::string(text);
  }
  return line + tail;
}

struct NumberLineRow {
  const char* what;
  const char* lead;
  std::vector<FileNumber> numbers;
  const char* tail;
  // The line expected; null: the formats' line.
  const char* line;
};

TEST(NumberLines, EachNumberInItsFormatWhereTheLineReadsBackWhole) {
  const NumberLineRow rows[] = {
      // Ordinary values: the formats' lines, byte for byte.
      {"a conductivity", "    perm ", {{"%.5le", 10.0}}, "", nullptr},
      {"a well", "  ", {{"%.10le", -74.3}, {"%.10le", 111.8}, {"%.5le", 500.0}, {"%lf", 0.3}}, " [W1]", nullptr},
      {"a porosity held as its float", "  ", {{"%lf", static_cast<double>(0.3f)}}, "", nullptr},
      {"a resistance point", "  ", {{"%.10le", 5.0}, {"%.10le", -5.0}, {"%lf", 1000.0}, {"%lf", 20.0}, {"%lf", 1.0}},
       " ", nullptr},
      {"a position the format rounds, placed again by the engine", "    ",
       {{"%.10le", 400.69999999999976, true}, {"%.10le", 1.0}, {"%lf", 20.0}}, "", nullptr},
      // Values the formats would cut: every number exact.
      {"a conductivity of seven digits", "    perm ", {{"%.5le", 12.345678}}, "", "    perm 12.345678"},
      {"an area element's corner in UTM coordinates", "  ", {{"%.5le", 4123456.7}, {"%.5le", 5123456.3}}, "",
       "  4123456.7 5123456.3"},
      {"a given well's strength", "  ", {{"%.10le", -74.3}, {"%.10le", 111.8}, {"%.5le", 1234.567}, {"%lf", 0.3}},
       " [W1]", "  -74.3 111.8 1234.567 0.3 [W1]"},
      {"a porosity below 1e-6", "    por ", {{"%lf", 1.5e-7}}, "", "    por 1.5e-07"},
      {"a small rate", "  ", {{"%lf", 0.0000123}, {"%lf", 2.0}}, " ", "  1.23e-05 2 "},
      {"a value held as its float, of more digits than the format", "  ", {{"%lf", static_cast<double>(1.2345678e-3f)}},
       "", "  0.0012345678"},
      {"a specific yield", " ", {{"%10le", 50.0}, {"%10le", 0.000123456789}}, "", " 50 0.000123456789"},
      // Lines the formats would make longer than 80 characters.
      {"a multi-resistance data point", "    ",
       {{"%.10le", 1.0, true}, {"%.10le", 2.0, true}, {"%lf", 1000.0}, {"%lf", 2000.0}, {"%lf", 10.0}, {"%lf", 20.0},
        {"%lf", 1.0}},
       "", "    1 2 1000 2000 10 20 1"},
      {"placed positions keep their format's digits", "    ",
       {{"%.10le", 123456.1234567891, true}, {"%.10le", 2.0, true}, {"%lf", 1000.0}, {"%lf", 2000.0}, {"%lf", 10.0},
        {"%lf", 20.0}, {"%lf", 1.0}},
       "", "    123456.12346 2 1000 2000 10 20 1"},
      // Lines whose exact numbers pass 80 characters: the values the engine
      // keeps in single precision take the fewest digits of their floats.
      {"a well typed with more digits than its floats hold", "  ",
       {{"%.10le", 4123456.40123456, false, true}, {"%.10le", 5123456.09876543, false, true},
        {"%.5le", 1234.56789012, false, true}, {"%lf", 0.123456789012, false, true}},
       " [abcdefghijklmn]", "  4123456.5 5123456 1234.5679 0.12345679 [abcdefghijklmn]"},
      // ... and where no digit can go, the line goes with one blank before
      // its words.
      {"a multi-resistance data point of eight-digit values", "    ",
       {{"%.10le", 879.31034482758616, true}, {"%.10le", 2051.7241379310344, true}, {"%lf", 12345.678},
        {"%lf", 23456.789}, {"%lf", -123.45678}, {"%lf", -123.45679}, {"%lf", 12.345678}},
       "", " 879.31034483 2051.7241379 12345.678 23456.789 -123.45678 -123.45679 12.345678"},
  };
  for (const NumberLineRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string line = NumberLine(row.lead, row.numbers, row.tail);
    EXPECT_EQ(line, row.line != nullptr ? std::string(row.line) : Formatted(row.lead, row.numbers, row.tail));
    EXPECT_LE(line.size(), 80u);
  }
}

}  // namespace
