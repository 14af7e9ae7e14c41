// The model file: its frame, the run over the type table's blocks, the
// sections that are not a family's own (the window line, the given block,
// the engine's density settings and line-sinks), the count lines as the
// type table lists them, and the safe write through a temporary file.
#include "gui/model/ModelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/ftran/FromSingle.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Densities.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"
#include "gui/model/VarelElement.h"

namespace aem {

namespace {

// ---------------------------------------------------------------------------
// The order of the blocks
// ---------------------------------------------------------------------------

using Scope = BlockScope;

void RunStep(ArrayContainer_c& c, std::FILE* file, const BlockStep& step, int layers, bool selectedOnly) {
  if (step.scope == Scope::LineSinks) {
    if (!selectedOnly) FTRANlswritemodel();
    return;
  }
  if (step.scope == Scope::Preamble) {
    // The model's window, its given block and the engine's density
    // settings stand before the aquifers, whatever the aquifers hold.
    WriteWindowLine(file);
    c.WriteGivenBlock(file);
    c.WriteDensitySettings(file);
    return;
  }
  const ShellPart& part = PartOf(step.part);
  // The global aquifers are written whole in the selected-only form too.
  const bool highlighted = selectedOnly && step.part != Part::InfAquifers;
  if (step.scope == Scope::Once) {
    if (part.writeBlocks != nullptr) part.writeBlocks(c, file, 0, highlighted);
    return;
  }
  auto write = step.scope == Scope::EachLayer ? part.writeBlocks : part.writeMoreBlocks;
  if (write == nullptr) return;
  for (int layer = 1; layer <= layers; ++layer) write(c, file, layer, highlighted);
}

// ---------------------------------------------------------------------------
// The count lines
// ---------------------------------------------------------------------------

using Where = CountLine::Where;
using Form = CountLine::Form;

bool OnArel(const AEMObject_c* object) {
  if (const auto* element = dynamic_cast<const ZY_c*>(object)) return element->IsAREL();
  if (const auto* polygon = dynamic_cast<const PolygonBase_c*>(object)) return polygon->IsAREL();
  return false;
}

bool OfTypes(const AEMObject_c* object, const Type* types) {
  if (Code(types[0]) == 0) return true;
  for (const Type* type = types; Code(*type) != 0; ++type)
    if (object->TypeCode() == Code(*type)) return true;
  return false;
}

// Objects of a part (of the types when given; highlighted ones only
// when asked; on or off AREL polygons when asked).
int CountObjects(const ArrayContainer_c& c, Part part, const Type* types, Where where,
                 bool highlightedOnly) {
  const ShellPart& p = PartOf(part);
  if (p.at == nullptr || p.count == nullptr) return 0;
  const int n = p.count(c);
  int counted = 0;
  for (int i = 0; i < n; ++i) {
    const AEMObject_c* object = p.at(c, i);
    if (object == nullptr || !OfTypes(object, types)) continue;
    if (highlightedOnly && object->IsHighlighted() == 0) continue;
    if (where != Where::Any && OnArel(object) != (where == Where::OnArel)) continue;
    ++counted;
  }
  return counted;
}

std::string Format400(const char* format, int count, const std::string& path) {
  char text[400];
  std::snprintf(text, sizeof text, format, count, path.c_str());
  return text;
}

std::vector<std::string> CountLines(const ArrayContainer_c& c, const std::string& path, bool selectedOnly) {
  std::vector<std::string> lines;
  for (const CountLine& line : CountLineRows()) {
    if (selectedOnly && line.form == Form::WholeOnly) continue;
    const bool highlightedOnly = selectedOnly && !line.alwaysWhole;
    const int n = line.counter != nullptr ? line.counter(c, highlightedOnly)
                                          : CountObjects(c, line.part, line.types, line.where, highlightedOnly);
    lines.push_back(Format400(line.format, n, path));
  }
  return lines;
}

// ---------------------------------------------------------------------------
// The safe write: a temporary file beside the target, renamed over it
// ---------------------------------------------------------------------------

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& path) : m_path(path) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    m_temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(m_temp.data());
    if (fd < 0) {
      m_temp.clear();
      return;
    }
    fchmod(fd, ModeFor(path));
    m_file = fdopen(fd, "w");
    if (m_file == nullptr) {
      close(fd);
      unlink(m_temp.c_str());
      m_temp.clear();
    }
  }
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  std::FILE* File() const { return m_file; }

  // Every write reached the file and the file closed cleanly.
  bool Close() {
    const bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0 && fsync(fileno(m_file)) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return ok && closed;
  }
  bool RenameOverTarget() {
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) return false;
    m_temp.clear();
    return true;
  }
  void Abandon() {
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
    if (!m_temp.empty()) unlink(m_temp.c_str());
    m_temp.clear();
  }

 private:
  // The old file's permissions, or those a new file gets.
  static mode_t ModeFor(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }

  std::string m_path, m_temp;
  std::FILE* m_file = nullptr;
};

void WriteFrame(ArrayContainer_c& c, std::FILE* file, bool selectedOnly) {
  std::fputs("  return\n", file);
  const Values_c* values = TheValues();
  const int layers = values != nullptr ? values->INumOfLayers() : 0;
  for (const BlockStep& step : ModelFileBlocks(layers >= 1)) RunStep(c, file, step, layers, selectedOnly);
  std::fputs("switch\n", file);
  std::fputs("  end\n", file);
}

// The text that `write` writes to a stream.
std::string WrittenText(const std::function<void(std::FILE*)>& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (memory == nullptr) return {};
  write(memory);
  std::fclose(memory);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The file's text, written as the engine's model-line callback and the
// objects write it.
std::string FrameText(ArrayContainer_c& c, bool selectedOnly) {
  return WrittenText([&](std::FILE* memory) {
    c.PutModelFile(memory);
    WriteFrame(c, memory, selectedOnly);
    c.PutModelFile(nullptr);
  });
}

// A value the engine keeps in single precision is written as the decimal
// given for its float (FromSingle.h). The file, opened in a fresh program,
// gives the engine the decimals of its own numbers: where those give any
// float the writing asked for other decimals than the program's, the file
// is written again with the decimals of the texts written so far, until it
// is the same (a pass or two: a float given two decimals keeps none), so
// that the file gives back the decimals it was written with, and opening it
// and saving again gives the same file. Mostly they do not, and the first
// text stands.
std::string ModelText(ArrayContainer_c& c, bool selectedOnly) {
  FileDecimals_c decimals;
  std::string text = FrameText(c, selectedOnly);
  if (decimals.NoteText(text)) return text;
  decimals.PutInForce();
  for (int pass = 0; pass < 8; ++pass) {
    std::string again = FrameText(c, selectedOnly);
    if (again == text) break;
    text = std::move(again);
    decimals.NoteText(text);
  }
  return text;
}

ModelFileResult Refuse(std::string text) {
  ModelFileResult result;
  result.error = std::move(text);
  UserMessage(result.error, "Error", false, true, true);
  return result;
}

}  // namespace

const std::vector<BlockStep>& ModelFileBlocks(bool layered) {
  static const std::vector<BlockStep> layeredSteps(ModelFileStepRows(true).begin(), ModelFileStepRows(true).end());
  static const std::vector<BlockStep> flatSteps(ModelFileStepRows(false).begin(), ModelFileStepRows(false).end());
  return layered ? layeredSteps : flatSteps;
}

void WriteWindowLine(std::FILE* file) {
  float window[4] = {};
  const bool follows = FTRANplgetfitw();
  GraphicsWindow* drawing = TheGraphicsWindow();
  double corner[4];
  if (follows && drawing != nullptr) {
    drawing->Canvas().GetWindow(window[0], window[1], window[2], window[3]);
    // The canvas's corners come from the camera's single-precision
    // arithmetic (-600.00006 for a window fitted to -600): they are
    // written at the pixel's decimal step, as a point placed with the
    // pointer is, so that the window opened and saved again is the same.
    int width = 0, height = 0;
    drawing->CanvasSize(width, height);
    const double pixel = height > 0 ? (static_cast<double>(window[3]) - window[1]) / height : 0.0;
    for (int i = 0; i < 4; ++i) corner[i] = RoundToPixel(FromSingle(window[i]), pixel);
  } else {
    FTRANplgetwindow(&window[0], &window[1], &window[2], &window[3]);
    for (int i = 0; i < 4; ++i) corner[i] = FromSingle(window[i]);
  }
  std::fprintf(file, "window %.5f %.5f %.5f %.5f\n", corner[0], corner[1], corner[2], corner[3]);
  if (follows) std::fputs("fitwindow\n", file);
}

ModelFileResult WriteModelFile(ArrayContainer_c& c, const std::string& path, bool selectedOnly) {
  TemporaryFile temp(path);
  if (temp.File() == nullptr) return Refuse("Could not open the file " + path + " \n");
  const std::string text = ModelText(c, selectedOnly);
  std::fwrite(text.data(), 1, text.size(), temp.File());
  if (!temp.Close()) return Refuse("Could not write the file " + path + " \n");
  if (!temp.RenameOverTarget()) return Refuse("Could not overwrite '" + path + "'.");
  ModelFileResult result;
  result.written = true;
  result.lines = CountLines(c, path, selectedOnly);
  return result;
}

ModelFileResult ArrayContainer_c::WriteModel(const std::string& path) { return WriteModelFile(*this, path, false); }

ModelFileResult ArrayContainer_c::WriteSelectedModel(const std::string& path) {
  return WriteModelFile(*this, path, true);
}

namespace {

std::string Formatted(const FileNumber& number) {
  char text[512];
  std::snprintf(text, sizeof text, number.format, number.value);
  return text;
}

// The shortest text of the double, with at least the digits before the
// point, so that 100 is not 1e+02.
std::string ShortestText(double value) {
  char text[40];
  const double magnitude = std::fabs(value);
  const int whole = magnitude >= 1.0 && magnitude < 1e17 ? static_cast<int>(std::log10(magnitude)) + 1 : 1;
  for (int digits = whole; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

// Short enough for the engine's 80-character lines, exact where "%f" loses
// small rates.
std::string ExactText(double v, bool single) { return ShortestText(WrittenValue(v, single)); }

double PlacedNumber(const char* format, double value) {
  return std::strtod(Formatted({format, value}).c_str(), nullptr);
}

std::vector<FileNumber> PlaceNumbers(const Point2d& place) {
  return {{"%.10le", place.real(), true}, {"%.10le", place.imag(), true}};
}

Point2d PlaceAsWritten(const Point2d& place) {
  const std::vector<FileNumber> numbers = PlaceNumbers(place);
  return {PlacedNumber(numbers[0].format, numbers[0].value), PlacedNumber(numbers[1].format, numbers[1].value)};
}

namespace {

// How a line writes its numbers where its formats will not do: as typed,
// or with the fewest digits.
enum class Writing { Exact, Fewest };

std::string NumberText(const FileNumber& number, Writing form) {
  // A placed number is its format's rounding, whatever the form.
  if (number.placed) return ShortestText(PlacedNumber(number.format, number.value));
  if (form == Writing::Fewest && number.single && std::fabs(number.value) <= static_cast<double>(FLT_MAX))
    return ShortestText(ShortestDouble(static_cast<float>(number.value)));
  return ShortestText(number.value);
}

std::string Line(std::string_view lead, const std::vector<FileNumber>& numbers, std::string_view tail, Writing form) {
  std::string text(lead);
  for (std::size_t i = 0; i < numbers.size(); ++i) text += (i > 0 ? " " : "") + NumberText(numbers[i], form);
  return text.append(tail);
}

// The line in its formats, each number formatted once; empty when a number
// so written does not read back to the decimal it stands for (a placed
// number is its format's rounding).
std::string FormattedLine(std::string_view lead, const std::vector<FileNumber>& numbers, std::string_view tail) {
  std::string line(lead);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    char text[512];
    std::snprintf(text, sizeof text, numbers[i].format, numbers[i].value);
    if (!numbers[i].placed && std::strtod(text, nullptr) != numbers[i].value) return {};
    line.append(i > 0 ? " " : "").append(text);
  }
  return line.append(tail);
}

}  // namespace

std::string NumberLine(std::string_view lead, const std::vector<FileNumber>& given, std::string_view tail) {
  // Each number as the file writes it (WrittenValue), so that a value the
  // window holds as the float of a single-precision field and the same
  // value read from the file make one line.
  std::vector<FileNumber> numbers = given;
  for (FileNumber& number : numbers)
    if (!number.placed) number.value = WrittenValue(number.value, number.single);
  const auto fits = [](const std::string& line) { return !line.empty() && line.size() <= kModelLineLength; };
  if (std::string formatted = FormattedLine(lead, numbers, tail); fits(formatted)) return formatted;
  for (Writing form : {Writing::Exact, Writing::Fewest}) {
    std::string line = Line(lead, numbers, tail, form);
    if (fits(line)) return line;
  }
  // The engine takes the words wherever the line begins: one blank stands
  // for the indentation.
  const std::size_t blanks = std::min(lead.find_first_not_of(' '), lead.size());
  return Line(std::string(blanks > 0 ? " " : "").append(lead.substr(blanks)), numbers, tail, Writing::Fewest);
}

void WriteNumberLine(std::FILE* file, std::string_view lead, const std::vector<FileNumber>& numbers,
                     std::string_view tail) {
  std::fprintf(file, "%s\n", NumberLine(lead, numbers, tail).c_str());
}

Refusal ModelLinesRefusal(AEMObject_c& object, RefusedValue about) {
  const std::string text = WrittenText([&](std::FILE* memory) { object.Write(memory); });
  std::size_t longest = 0, start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    longest = std::max(longest, i - start);
    start = i + 1;
  }
  if (longest <= kModelLineLength) return {};
  return {"The model file would hold a line of " + std::to_string(longest) + " characters here; the engine reads " +
              std::to_string(kModelLineLength) + ". Enter fewer digits.",
          about};
}

// Every rate is tested for being non-zero on its own and written exactly,
// so that small and cancelling rates come back as they were.
void ArrayContainer_c::WriteGivenBlock(std::FILE* file) {
  const Values_c* values = TheValues();
  const int layers = values != nullptr ? values->INumOfLayers() : 0;
  const int ponds = FTRANgvnponds();
  double rain = 0.0, centre[2] = {}, a = 0.0, b = 0.0, angle = 0.0;
  FTRANgvgetrain(&rain, centre, &a, &b, &angle);
  std::vector<double> rate(static_cast<std::size_t>(std::max(layers, 0)), 0.0), direction(rate.size(), 0.0);
  bool anyFlow = false;
  for (int layer = 1; layer <= layers; ++layer) {
    const auto i = static_cast<std::size_t>(layer - 1);
    FTRANgvgetuniflow(&layer, &rate[i], &direction[i]);
    anyFlow = anyFlow || rate[i] != 0.0;
  }
  if (ponds == 0 && rain == 0.0 && !anyFlow) return;
  // The engine keeps the given flow in single precision.
  const auto text = [](double v) { return ExactText(v, true); };
  std::fputs("given\n", file);
  for (int i = 1; i <= ponds; ++i) {
    double pond[2] = {}, radius = 0.0, infiltration = 0.0;
    FTRANgvgetpond(&i, pond, &radius, &infiltration);
    std::fprintf(file, "  layer %d\n  pond\n    %s %s %s %s\n", 1, text(pond[0]).c_str(), text(pond[1]).c_str(),
                 text(radius).c_str(), text(infiltration).c_str());
  }
  if (rain != 0.0)
    std::fprintf(file, "  layer %d\n  rain %s %s %s %s %s %s\n", 1, text(rain).c_str(), text(centre[0]).c_str(),
                 text(centre[1]).c_str(), text(a).c_str(), text(b).c_str(), text(angle).c_str());
  for (int layer = 1; layer <= layers; ++layer) {
    const auto i = static_cast<std::size_t>(layer - 1);
    if (rate[i] != 0.0)
      std::fprintf(file, "  layer %d\n  uniflow %s %s\n", layer, text(rate[i]).c_str(), text(direction[i]).c_str());
  }
  std::fputs(" return\n", file);
}

// The engine writes them through the model-line callback into the file
// being written.
void ArrayContainer_c::WriteDensitySettings(std::FILE*) { aem::WriteDensitySettings(*this); }

}  // namespace aem
