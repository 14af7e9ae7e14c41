// The model file: the model of input mode written as engine commands, one
// command per line, which the engine reads back as a command file.
//
// The file is written into a temporary file beside the target, every write
// and the close are checked, and only a complete file is renamed over the
// old one: a failed save keeps the old file whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gui/model/Point2d.h"
#include "gui/model/Refusal.h"
#include "gui/model/TypeTable.h"

namespace aem {

class AEMObject_c;
class ArrayContainer_c;

struct ModelFileResult {
  // The file holds the model (false: the old file, if any, is as it was).
  bool written = false;
  // What went wrong, as shown in the "Error" box.
  std::string error;
  // The console lines that count what the file holds.
  std::vector<std::string> lines;
};

// The model file's blocks in the file's order (the type table's steps), a
// model with layers or without.
const std::vector<BlockStep>& ModelFileBlocks(bool layered);

// The window line of the model file: the canvas window when the engine's
// window follows the canvas (then followed by "fitwindow"), else the
// engine's own window.
void WriteWindowLine(std::FILE* file);

// The shortest text of the value as the file writes it (WrittenValue: of
// a value the engine keeps in single precision, the decimal given for its
// float; a float widened as its shortest decimal; any other value, as typed,
// as it is): exact, and short enough for the engine's 80-character lines.
std::string ExactText(double v, bool single = false);

// The engine reads lines of at most this many characters; the rest of a
// longer line is lost.
constexpr std::size_t kModelLineLength = 80;

// A number of a model-file line and the format the line writes it with.
struct FileNumber {
  const char* format;
  double value;
  // A place that the engine puts onto a curvilinear element or a chord as
  // it reads it, and so holds as its own projection: the format's rounding
  // is its value, which the engine projects to the same place again (its
  // projection written whole would move by its rounding at every reading).
  bool placed = false;
  // The engine keeps the value in single precision: where the line needs
  // it, the fewest digits of that float (at most nine) stand for it.
  bool single = false;
};

// The value a placed number of the format reads back as from its line: the
// format's rounding.
double PlacedNumber(const char* format, double value);
// The numbers of a place of a curvilinear string (a node, an anchor, a data
// point) in its model-file line, and the place as the line gives it back.
std::vector<FileNumber> PlaceNumbers(const Point2d& place);
Point2d PlaceAsWritten(const Point2d& place);

// One model-file line: the lead, the numbers separated by blanks, the tail
// and a line end. Each number takes its format where every number so
// written reads back to the value the file writes for it (WrittenValue; a
// placed number to its format's rounding) and the line
// fits the engine's 80 characters. Otherwise each number is written as the
// shortest text of that value, the value as the user typed it; where that
// line is too long, a number the engine keeps in single precision is
// written with the fewest digits of its float; and where even that line is
// too long, one blank stands for the lead's blanks. A line that still does not
// fit is not cut: the setters refuse the values that would make it
// (ModelLinesRefusal).
std::string NumberLine(std::string_view lead, const std::vector<FileNumber>& numbers, std::string_view tail = "");
void WriteNumberLine(std::FILE* file, std::string_view lead, const std::vector<FileNumber>& numbers,
                     std::string_view tail = "");

// The refusal of an object whose lines of the model file would not all fit
// the engine's 80 characters (with the values it holds); empty when they
// fit. A setter that stores values a user types asks it with the values in
// place, and puts the old ones back when it refuses; the refusal names the
// value `about`.
Refusal ModelLinesRefusal(AEMObject_c& object, RefusedValue about);

// Writes the model (or, selectedOnly, the highlighted objects) to the path.
// A failure is shown in an error box and reported in the result.
ModelFileResult WriteModelFile(ArrayContainer_c& container, const std::string& path, bool selectedOnly);

}  // namespace aem
