// Reading "settings.json": the keys in their order, each echoed as it is
// read, and the combinations that stop the program before its window opens.
#include "gui/app/Settings.h"

#include <picojson.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace aem {

namespace {

constexpr char kEcho[] = "  ... ";

int Saturated(double x) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (!(x > lo)) return std::numeric_limits<int>::min();
  if (!(x < hi)) return std::numeric_limits<int>::max();
  return static_cast<int>(x);
}

// Toward zero, without rounding.
int TruncateToInt(double x) { return Saturated(std::trunc(x)); }

const char* Word(bool b) { return b ? "true" : "false"; }

// The file's top-level object and the echo stream, with typed lookups: a
// key that is missing or of another type reads as absent.
class Reader {
 public:
  Reader(const picojson::object& o, std::ostream& out) : m_o(o), m_out(out) {}

  const picojson::value* Get(const char* key) const {
    const auto it = m_o.find(key);
    return it == m_o.end() ? nullptr : &it->second;
  }
  bool Number(const char* key, double& v) const {
    const picojson::value* p = Get(key);
    if (p == nullptr || !p->is<double>()) return false;
    v = p->get<double>();
    return true;
  }
  bool Boolean(const char* key, bool& v) const {
    const picojson::value* p = Get(key);
    if (p == nullptr || !p->is<bool>()) return false;
    v = p->get<bool>();
    m_out << kEcho << key << ": " << Word(v) << '\n';
    return true;
  }
  bool String(const char* key, std::string& v) const {
    const picojson::value* p = Get(key);
    if (p == nullptr || !p->is<std::string>()) return false;
    v = p->get<std::string>();
    return true;
  }
  // An object whose two members are both numbers, rounded.
  bool Pair(const char* key, const char* first, const char* second, int& a, int& b) const {
    const picojson::value* p = Get(key);
    if (p == nullptr || !p->is<picojson::object>()) return false;
    const picojson::object& o = p->get<picojson::object>();
    const auto i = o.find(first), j = o.find(second);
    if (i == o.end() || j == o.end() || !i->second.is<double>() || !j->second.is<double>()) return false;
    a = RoundToInt(i->second.get<double>());
    b = RoundToInt(j->second.get<double>());
    m_out << kEcho << key << ": " << a << ", " << b << '\n';
    return true;
  }

 private:
  const picojson::object& m_o;
  std::ostream& m_out;
};

void ReadDisplayScale(const Reader& r, StartupSettings& s, std::ostream& out) {
  double v = 0.0;
  if (!r.Number("display scale", v)) return;
  const float scale = static_cast<float>(v);
  out << kEcho << "display scale: " << scale << '\n';
  // The font is built at 13 x scale pixels: a scale of no size (or one that
  // asks for a font of thousands of pixels) would leave no usable window.
  if (!(scale >= kMinDisplayScale && scale <= kMaxDisplayScale)) {
    out << "      display scale outside " << kMinDisplayScale << " to " << kMaxDisplayScale << ": "
        << s.displayScale << " is used and the display's scale followed\n";
    return;
  }
  s.displayScale = scale;
  s.autoDisplayScale = false;
}

bool ReadEvents(const Reader& r, StartupSettings& s, std::ostream& out) {
  std::string name;
  if (r.String("play events file", name)) {
    out << kEcho << "play events file: " << name << '\n';
    s.eventsFile = name;
    s.playEvents = true;
  }
  if (r.String("record events file", name)) {
    out << kEcho << "record events file: " << name << '\n';
    s.eventsFile = name;
    s.recordEvents = true;
  }
  if (s.playEvents && s.recordEvents) {
    out << "Error: cannot specify both \"play events file\" and \"record events file\" in 'settings.json'.\n";
    return false;
  }
  return true;
}

void ReadDialogLayout(const Reader& r, StartupSettings& s, std::ostream& out) {
  if (!r.Boolean("initialize dialogs from file", s.initDialogsFromFile)) return;
  if (!(s.playEvents && s.initDialogsFromFile)) return;
  out << "      ----------------------------------\n"
      << "      NOTE: dialogs cannot be initialized from a file while playing events;\n"
      << "      dialogs will be initialized from the events file instead.\n"
      << "      ----------------------------------\n";
  s.initDialogsFromFile = false;
}

void ReadFont(const Reader& r, StartupSettings& s, std::ostream& out) {
  std::string font;
  if (!r.String("font", font)) return;
  s.proggyClean = font == "ProggyClean";
  out << kEcho << "use ProggyClean font: " << Word(s.proggyClean) << '\n';
}

void ReadBasemap(const Reader& r, StartupSettings& s, std::ostream& out) {
  std::string path;
  if (!r.String("basemap file", path)) return;
  s.basemapFile = path;
  out << kEcho << "basemap file: \"";
  for (char c : path) {
    if (c == '\\' || c == '"') out << '\\';
    out << c;
  }
  out << "\"\n";
}

void ReadLayersToShow(const Reader& r, StartupSettings& s, std::ostream& out) {
  double v = 0.0;
  if (!r.Number("number of layers to show", v)) return;
  const int n = TruncateToInt(v);
  // The model has at most six layers: a longer column would offer layers
  // that cannot exist.
  const int used = n < 1 ? 1 : (n > kMaxLayersToShow ? kMaxLayersToShow : n);
  out << kEcho << "number of layers to show: " << n;
  if (used != n) out << " is outside 1 to " << kMaxLayersToShow << "; " << used << " is used";
  out << '\n';
  s.layersToShow = used;
}

bool ReadKeys(const picojson::object& o, StartupSettings& s, std::ostream& out) {
  const Reader r(o, out);
  ReadDisplayScale(r, s, out);
  r.Pair("initial app position", "x", "y", s.positionX, s.positionY);
  r.Pair("initial app size", "width", "height", s.width, s.height);
  r.Boolean("testing", s.testing);
  if (!ReadEvents(r, s, out)) return false;
  ReadDialogLayout(r, s, out);
  r.Boolean("hidden", s.hidden);
  ReadFont(r, s, out);
  r.Boolean("automatically grid after solve", s.autoGridAfterSolve);
  r.Boolean("automatically plot after grid", s.autoPlotAfterGrid);
  ReadBasemap(r, s, out);
  ReadLayersToShow(r, s, out);
  r.Boolean("show boundary of bottom layer", s.showBottomBoundary);
  r.Boolean("time marks", s.timeMarks);
  return true;
}

}  // namespace

int RoundToInt(double x) { return Saturated(std::round(x)); }

bool ReadSettingsText(const std::string& text, StartupSettings& s, std::ostream& out, std::ostream& err) {
  picojson::value root;
  std::string error;
  // The reader throws, with no text, on a number beyond the range of a
  // double (such as 1e400): the file is refused with a text that says so.
  try {
    error = picojson::parse(root, text);
  } catch (const std::overflow_error&) {
    error = "a number is beyond the range of numbers (about 1.8e308)";
  }
  // A valid document whose top level is not an object has no keys to read:
  // it is refused like a malformed one.
  if (error.empty() && !root.is<picojson::object>()) error = "the top-level value is not a JSON object";
  if (!error.empty()) {
    err << "Error reading 'settings.json' file, error below:" << std::endl << error << std::endl;
    return false;
  }
  return ReadKeys(root.get<picojson::object>(), s, out);
}

bool ReadSettingsFile(StartupSettings& s, std::ostream& out, std::ostream& err) {
  out << "Reading '" << kSettingsFile << "' file ...\n";
  std::ifstream in(kSettingsFile, std::ios::binary);
  if (!in) {
    out << "File '" << kSettingsFile << "' not found, using default settings.\n";
    return true;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadSettingsText(text, s, out, err);
}

bool CheckHiddenHasEvents(const StartupSettings& s, std::ostream& out) {
  if (!s.hidden || s.playEvents) return true;
  out << "Error: cannot specify \"hidden\" without also specifying \"play events file\" in 'settings.json'.\n";
  return false;
}

}  // namespace aem
