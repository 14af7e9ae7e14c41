// The engine's callbacks for a shell without a window.
#include "console/console_shell.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/command/parse.h"
#include "engine/command/shell.h"
#include "gui/store/CUStorage.h"
#include "gui/store/ZYStorage.h"

using namespace nuvek;

namespace console_shell {

// Answers the engine's calls from one shared State record: printed text becomes lines, drawing and
// key calls become strings in lists, and stored settings are handed back when asked for. Input
// runs the other way: typeLine queues lines, and EREADLINE hands them out before it turns to the
// source file. Characters from EPUTCHAR gather in partial until a line end or another output call
// pushes them out, which keeps the output in order. Once ESTOP has set exitRequested, EREADLINE
// answers ret in place of input, and stopIfStuck limits how long that may go on.
State& state() {
  static State s;
  return s;
}

// Puts the record back to its defaults but carries source and toStdout across, since they say
// where input and output go rather than what a session did. The source is not rewound: reading
// goes on from where it stood.
void reset() {
  std::FILE* source = state().source;
  bool toStdout = state().toStdout;
  state() = State();
  state().source = source;
  state().toStdout = toStdout;
}

// Creates the two stores; reset does not touch them.
void setUp() {
  aem::CreateCUStorage();
  aem::CreateZYStorage();
}

void typeLine(const std::string& line) { state().input.push_back(line); }

// Swapping with an empty vector hands over the lines and clears the record in one step, so a
// second call returns only what was emitted since. Text still waiting in partial is not included.
std::vector<std::string> takeLines() {
  std::vector<std::string> out;
  out.swap(state().lines);
  return out;
}

}  // namespace console_shell

namespace {

using console_shell::state;

// A null or negative length gives an empty string. Only the low byte of each code is kept, so a
// code of 0x141 would come out as 0x41, the letter A.
std::string text(const EInt* codes, const EInt* len) {
  std::string s;
  const int n = len == nullptr ? 0 : *len;
  s.reserve(n > 0 ? n : 0);
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(codes[i] & 0xFF));
  return s;
}

void emit(const std::string& line) {
  state().lines.push_back(line);
  // The flush on each line lets a program reading this output through a pipe see the line when it
  // is written, not when a buffer fills.
  if (state().toStdout) std::cout << line << '\n' << std::flush;
}

// Turns unfinished EPUTCHAR text into a line of its own. Call it before emitting anything else, or
// that text would appear after output that followed it.
void flushPartial() {
  if (!state().partial.empty()) {
    emit(state().partial);
    state().partial.clear();
  }
}

void box(const char* title, const std::string& message) {
  const std::string line = std::string("[") + title + "] " + message;
  state().boxes.push_back(line);
  flushPartial();
  emit(line);
}

void call(const char* name) { state().calls.emplace_back(name); }

void draw(const std::string& what) {
  if (state().recordDrawing) state().drawing.push_back(what);
}

// Takes queued lines first and reads the source only when the queue is empty. Returns false when
// neither has anything left.
bool nextInputLine(std::string& line) {
  auto& s = state();
  if (!s.input.empty()) {
    line = s.input.front();
    s.input.pop_front();
    return true;
  }
  if (s.source != nullptr) {
    line.clear();
    int c;
    // Tells an empty line from the end of the file: a lone newline sets it and gives an empty
    // line, while an immediate EOF leaves it false. A last line without a newline still counts.
    bool any = false;
    while ((c = std::fgetc(s.source)) != EOF) {
      any = true;
      if (c == '\n') break;
      line.push_back(static_cast<char>(c));
    }
    if (any) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
  return false;
}

// Writes a number in scientific form with the given digits after the point, so that two values
// count as the same when their rounded texts match. With 5 digits, 1.000001 and 1 both give
// 1.00000e+00, while 1.00001 stays apart. Zero and minus zero differ by the sign.
std::string sameForm(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*le", digits, v);
  return buf;
}

}  // namespace

void ECONSOLELINE(const EInt* codes, const EInt* len) {
  flushPartial();
  emit(text(codes, len));
}

void EERRORLINE(const EInt* codes, const EInt* len) {
  flushPartial();
  emit(text(codes, len));
}

void EPUTCHAR(const EInt* code) {
  // A carriage return ends a line just as a newline does. Unlike flushPartial, a line end emits
  // even when partial is empty, so blank lines are kept.
  const int c = *code == 13 ? 10 : *code;
  if (c == 10) {
    emit(state().partial);
    state().partial.clear();
  } else {
    state().partial.push_back(static_cast<char>(c));
  }
}

namespace {
// An engine that keeps asking for lines after a hundred STOP or ret lines
// is stuck: end it rather than loop for ever.
void stopIfStuck() {
  // Both of EREADLINE's fallbacks share this count, and real input does not set it back. The first
  // 100 calls return; the 101st ends the process.
  if (++state().stopsTyped <= 100) return;
  static const char msg[] = "console input exhausted";
  EInt c[sizeof msg];
  for (size_t i = 0; i + 1 < sizeof msg; ++i) c[i] = msg[i];
  // Leaves out the string's closing zero, as the loop above does.
  EInt n = sizeof msg - 1;
  EDUMPMODELANDSTOP(c, &n);
}
}  // namespace

void EREADLINE(EInt* codes, EInt* len) {
  std::string line;
  // Tested before the input, so lines still queued at exit stay unread.
  if (state().exitRequested) {
    // The program is exiting: the console hands out its return path, whose
    // "ret" lines lead the engine out of every menu.
    stopIfStuck();
    line = "ret";
  } else if (!nextInputLine(line)) {
    // The end of the input: type STOP.
    stopIfStuck();
    line = "STOP";
  }
  // Brings out a prompt written without a line end before the engine goes on.
  flushPartial();
  if (line.size() > 80) {
    // A line of 85 characters keeps its first 80, and the notice goes to boxes as well as to the
    // output. The caller's array therefore needs room for at most 80 codes.
    line.resize(80);
    box("Error", "The line has more than 80 characters; it was cut to 80.");
  }
  const int n = static_cast<int>(line.size());
  // Going through unsigned char keeps bytes above 127 positive where plain char is signed. The
  // rest of the array is not padded; the length alone marks the end.
  for (int i = 0; i < n; ++i) codes[i] = static_cast<unsigned char>(line[i]);
  *len = n;
}

void ESETENTRYPATH(const EInt* codes, const EInt* len) { state().entryPath = text(codes, len); }
void EGUIBUSY(EInt* busy) { *busy = state().replaying || state().exitRequested ? 1 : 0; }
EBool EEXITREQUESTED() { return state().exitRequested ? 1 : 0; }
EBool ELOADINGFILE() { return state().loadingFile ? 1 : 0; }
void ELOADINGNAME() {
  const std::string& n = state().loadingName;
  std::vector<EInt> codes(n.begin(), n.end());
  PRSETSTR(codes.data(), static_cast<int>(codes.size()));
}
void EERRORBOX(const EInt* codes, const EInt* len) { box("Error", text(codes, len)); }
void EERRORNOTE() { state().errorNotes += 1; }
EInt ERUNNINGSTORED() { return state().runningStored; }
EBool EBELLSUPPRESSED() { return state().bellSuppressed ? 1 : 0; }

// Does not return: the process ends with exit code 1. The message reaches standard error even when
// toStdout is off.
void EDUMPMODELANDSTOP(const EInt* codes, const EInt* len) {
  const std::string message = text(codes, len);
  flushPartial();
  emit("[Error] " + message);
  std::cerr << message << std::endl;
  std::cout << std::flush;
  std::exit(1);
}

void ECLEARCONSOLE() { call("CLEARCONSOLE"); }

// Counted rather than added to calls, so yields leave no entries among the recorded calls.
void EYIELDTONOTIFIER() { state().yields += 1; }
void ECALCULATING() { call("CALCULATING"); }
void EREFRESHVIEW() { call("REFRESHVIEW"); }

void EREDRAW() { call("F8"); }
void EKEYF1() { call("F1"); }
void EKEYF2() { call("F2"); }
void EKEYF3() { call("F3"); }
void EKEYF5() { call("F5"); }
void EKEYF6() { call("F6"); }
void EKEYF6S() { call("F6S"); }
void EKEYF7() { call("F7"); }
void EKEYF7S() { call("F7S"); }
void EKEYF12() { call("F12"); }
void EKEYF12S() { call("F12S"); }
// Only marks the exit; the process runs on, and the engine leaves its menus through the ret lines
// that EREADLINE then supplies.
void ESTOP() {
  call("STOP");
  state().exitRequested = true;
}

void EMODELCHANGED() { call("MODELCHANGED"); }
void EARRAYSFROMNUVEK() {}
void EARRAYSTONUVEK() {}
void EREFRESHATARDS() {}
void EREFRESHVARELS() {}
void EREFRESHCURVI() {}
void EREFRESHDENSITY() {}
void EREFRESHWARELS() {}
void ELAYERCHANGED() { call("LAYERCHANGED"); }
void ESETAQFLAG(const EBool* flag) { state().aqAuto = *flag != 0; }
void ESETAQORDER(const EInt* value) { state().aqOrder = *value; }
void ESETAQOVER(const EInt* value) { state().aqOver = *value; }
EBool EGETAQFLAG() { return state().aqAuto ? 1 : 0; }
EInt EGETAQORDER() { return state().aqOrder; }
EInt EGETAQOVER() { return state().aqOver; }
// Collected in modelLines alone: these lines reach neither the recorded output nor standard
// output.
void EWRITEMODELLINE(const EInt* codes, const EInt* length) {
  std::string line;
  for (EInt k = 0; k < *length; ++k) line.push_back(static_cast<char>(codes[k]));
  state().modelLines.push_back(line);
}

void ESETWINDOW(const float* x1, const float* y1, const float* x2, const float* y2) {
  std::ostringstream o;
  o.precision(9);  // every float apart
  o << "window " << *x1 << ' ' << *y1 << ' ' << *x2 << ' ' << *y2;
  draw(o.str());
}
void EFITWINDOW() {}
void ESAVECANVAS() {}
void ERESTCANVAS() {}
void ESAVECANVAS2() {}
void ERESTCANVAS2() {}
void EMOVETO(const double* x, const double* y) {
  std::ostringstream o;
  o.precision(9);  // every float apart
  o << "move " << *x << ' ' << *y;
  draw(o.str());
}
void EDRAWTO(const double* x, const double* y) {
  std::ostringstream o;
  o.precision(9);  // every float apart
  o << "draw " << *x << ' ' << *y;
  draw(o.str());
}
void ECIRCLE(const float* x, const float* y, const float* r) {
  std::ostringstream o;
  o.precision(9);  // every float apart
  o << "circle " << *x << ' ' << *y << ' ' << *r;
  draw(o.str());
}
void EMARKER(const double* x, const double* y, const EInt* size, const EInt* symbol) {
  // The size is kept in a list of its own and left out of the drawing text, which holds only the
  // place and the symbol.
  if (state().recordDrawing) state().markerSizes.push_back(*size);
  std::ostringstream o;
  o.precision(9);  // every float apart
  o << "marker " << *x << ' ' << *y << ' ' << static_cast<char>(*symbol);
  draw(o.str());
}
void ESETPEN(const EInt* pen) { draw("pen " + std::to_string(*pen)); }
void ESETMAPPEN(const EInt* colour) { draw("mappen " + std::to_string(*colour)); }
void ERESETMAPPEN() { draw("mappen release"); }
void ESETSECTIONPEN(const EInt*) {}
void ESETTRACEPEN(const EInt*) {}
void ECLEARPENOVERRIDE1() {}
void ECLEARPENOVERRIDE2() {}
void ESETDRAWFLAGA(const EBool*) {}
void ESETDRAWFLAGB(const EBool*) {}
void ECLEARDRAWFLAGC() {}
void ECLEARCANVAS() { draw("clear"); }
void ECLEARDRAWING() {}
void ECLEAROVERLAY() {}
void ESETGWINT(const EInt*) {}
void ESETGRIDKIND(const EInt*) {}
void ESETGRIDSIZE(const EInt*, const EInt*) {}
// The count is in points, not numbers: 8 stored values give a count of 4. The caller's arrays must
// hold two doubles for each point and all the stored codes, as no room is checked here.
void EGETBOUNDINGPOLYGON(double* points, EInt* count, EInt* codes, EInt* len, EInt* value) {
  const auto& s = state();
  *count = static_cast<EInt>(s.boundPoints.size() / 2);
  for (std::size_t i = 0; i < s.boundPoints.size(); ++i) points[i] = s.boundPoints[i];
  *len = static_cast<EInt>(s.boundCodes.size());
  for (std::size_t i = 0; i < s.boundCodes.size(); ++i) codes[i] = s.boundCodes[i];
  *value = s.boundValue;
}
void EPUTBOUNDINGPOLYGON(const double* points, const EInt* count, const EInt* codes, const EInt* len,
                         const EInt* value) {
  auto& s = state();
  // Copies two doubles per point and replaces the polygon held before, so the caller's arrays need
  // not outlive the call.
  s.boundPoints.assign(points, points + 2 * *count);
  s.boundCodes.assign(codes, codes + *len);
  s.boundValue = *value;
}
void EDEVICEINFO(EInt* a, EInt* b) {
  *a = 1;
  *b = 1;
}
void EDEVICESIZE(EInt* width, EInt* height) {
  *width = state().deviceWidth;
  *height = state().deviceHeight;
}

void EGETCOORDINATE(float* x, float* y) {
  *x = state().toolX;
  *y = state().toolY;
}
EBool ETOOLHASCOORDINATE() { return state().toolHasCoordinate ? 1 : 0; }
float EPICKTOLERANCE() { return 0.0f; }
float EZERO() { return 0.0f; }
EBool EINSECTION() { return state().inSection ? 1 : 0; }
EBool EINTRACE() { return state().inTrace ? 1 : 0; }
EBool ECONSOLEMODEFLAG() { return 0; }
void ESETINSECTION(const EBool* flag) { state().inSection = *flag != 0; }
void ESETINTRACE(const EBool* flag) { state().inTrace = *flag != 0; }
void ESETCURSORINPUT(const EBool* flag) { state().cursorInput = *flag != 0; }
void EVIEWOP() {}

void EBACKSLASHPATHS(EInt* answer) { *answer = 0; }  // paths use '/'

// Reads a number at the start of the text, skipping leading blanks and ignoring what follows it:
// "12 m" gives 12 and 1. Text that does not start with a number gives 0 and sets the value to
// zero.
EBool EREADNUMBER(const EInt* codes, const EInt* len, double* value) {
  std::istringstream in(text(codes, len));
  double v = 0.0;
  if (in >> v) {
    *value = v;
    return 1;
  }
  *value = 0.0;
  return 0;
}

// Singles are compared to 6 significant digits, doubles below to 16, so differences past those
// digits do not count.
EBool ESAMEREAL(const float* a, const float* b) { return sameForm(*a, 5) == sameForm(*b, 5) ? 1 : 0; }
EBool ESAMEDBLE(const double* a, const double* b) { return sameForm(*a, 15) == sameForm(*b, 15) ? 1 : 0; }
EBool ESAMEPOINT(const double* ax, const double* ay, const double* bx, const double* by) {
  return sameForm(*ax, 15) == sameForm(*bx, 15) && sameForm(*ay, 15) == sameForm(*by, 15) ? 1 : 0;
}

void EFONTOBSOLETE() { box("Error", "The command <FONT> is no longer supported"); }
void ELOGSIZEOBSOLETE() { box("Error", "It is no longer necessary to set the text log size."); }
void ENOOP() {}
EBool EFALSE() { return 0; }

// The fatal stop of the shell's stores: the same road as the engine's.
void aem::eDumpModelAndStop(const char* message) {
  const std::string m(message);
  flushPartial();
  emit("[Error] " + m);
  std::cerr << m << std::endl;
  std::cout << std::flush;
  std::exit(1);
}
