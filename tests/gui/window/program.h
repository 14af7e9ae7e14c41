// The program run under test: started in a fresh directory with a settings
// file that plays an events file, its exit code and output; the frames it
// captured, read back; and the plan view that maps model coordinates to the
// pixels of a captured map.
#pragma once

#include <fcntl.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "gui/tools/Toolkit.h"
#include "gui/tools/ToolkitSetup.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/support/transcript.h"

namespace window_test {

// The size of the program's drawing area in a window of the default size.
constexpr double kWidth = 1130, kHeight = 625;

struct Outcome {
  int exitCode = -1;
  std::vector<std::string> out;
  std::string err;
};

// The outcome of a run in dir that ended with the exit code.
inline Outcome ReadOutcome(const nuvek_test::TempDir& dir, int exitCode) {
  Outcome r;
  r.exitCode = exitCode;
  // The engine's bell goes to standard output as it rings, between the
  // console's lines: it is no text.
  std::string out = dir.read("out.txt");
  out.erase(std::remove(out.begin(), out.end(), '\a'), out.end());
  r.out = nuvek_test::splitLines(out);
  r.err = dir.read("err.txt");
  return r;
}

// A run of the program that has not ended after this many seconds hangs: it
// is stopped and fails its test. A run takes seconds, and well within this on
// a machine busy with other work.
constexpr int kHangSeconds = 180;

// A start of the program whose X display did not answer in time (a display
// server busy with other work) ends before the program's first frame with
// EX_TEMPFAIL and the display's words on standard error: the harness then
// starts the program again, kStarts starts in all. A start that fails for
// any other reason fails its test with the program's words.
constexpr int kStarts = 5;

// The shell's command that runs the program in the current directory, its
// standard output and error in out.txt and err.txt, after the environment
// (the start of a command line: variables set or unset); started again
// while a start ends for want of its display. A run that hangs is stopped
// after `seconds` (killed if it does not end on the signal: a modal dialog
// left open refuses the window's close). Its status is the last start's.
inline std::string ProgramCommand(const std::string& environment, int seconds,
                                  const std::string& program = NUVEK_PROGRAM_PATH) {
  return "for start in $(seq " + std::to_string(kStarts) + "); do " + environment + "timeout -k 10 " +
         std::to_string(seconds) + " '" + program + "' > out.txt 2> err.txt; status=$?; [ $status -ne " +
         std::to_string(EX_TEMPFAIL) + " ] && break; done; (exit $status)";
}

// Runs the program in dir; without a display when asked (the settings are
// read before any window is made). A run that hangs is stopped (see
// kHangSeconds) and fails its test.
// SDL's sound driver is the dummy unless another is named; environment, the
// start of a command line, sets or unsets further variables.
inline Outcome RunNuvek(const nuvek_test::TempDir& dir, bool display = true, const std::string& audioDriver = "dummy",
                        const std::string& environment = "", const std::string& program = NUVEK_PROGRAM_PATH) {
  const std::string command = "cd '" + dir.path() + "' && " +
                              ProgramCommand(environment + (display ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                                 "SDL_AUDIODRIVER=" + audioDriver + " ",
                                             kHangSeconds, program);
  const int status = std::system(command.c_str());
  return ReadOutcome(dir, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Asks whether it is done every `pollMilliseconds` until it is; false when
// it is not done after the given seconds.
inline bool WaitUntil(const std::function<bool()>& done, int seconds, int pollMilliseconds = 100) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    usleep(static_cast<useconds_t>(pollMilliseconds) * 1000);
  }
}

// The rendering layer's first line on standard output once the program's
// window and its OpenGL context are made: from then on its display answers.
constexpr const char* kWindowMade = "OpenGL version ";

// Waits until the program started in dir as process pid has made its window
// or has ended, and leaves the process to be waited for; true when it ended
// for want of its display. A start that does neither is left to the
// caller's own limit once it hangs.
inline bool DisplayDidNotAnswer(const nuvek_test::TempDir& dir, pid_t pid) {
  bool failed = false;
  WaitUntil(
      [&] {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
        if (info.si_pid == pid) {
          failed = info.si_code == CLD_EXITED && info.si_status == EX_TEMPFAIL;
          return true;
        }
        return dir.exists("out.txt") && dir.read("out.txt").find(kWindowMade) != std::string::npos;
      },
      kHangSeconds, 20);
  return failed;
}

// The program started in dir as a process of its own, its standard output
// and error in out.txt and err.txt; the caller waits for it. Returned once
// the program has made its window (or has ended), a start whose display did
// not answer made again.
inline pid_t StartNuvek(const nuvek_test::TempDir& dir, const std::string& program = NUVEK_PROGRAM_PATH) {
  for (int start = 1;; ++start) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0) _exit(126);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid < 0 || start == kStarts || !DisplayDidNotAnswer(dir, pid)) return pid;
    waitpid(pid, nullptr, 0);
  }
}

// A large table of program runs is run by CTest as several entries, each
// taking one share of its cells: NUVEK_CELL_SHARE="i/n" in the environment
// names share i of n. Without it (or with another value) one share holds
// every cell.
struct Share {
  std::size_t index = 0, count = 1;
};

inline Share ThisShare() {
  const char* share = std::getenv("NUVEK_CELL_SHARE");
  Share s;
  char end = 0;
  if (share == nullptr || std::sscanf(share, "%zu/%zu%c", &s.index, &s.count, &end) != 2 || s.index >= s.count)
    return Share{};
  return s;
}

// Whether this share takes the cell of the index, where cells cost about the
// same: every n-th cell.
inline bool InThisShare(std::size_t cell) {
  const Share s = ThisShare();
  return cell % s.count == s.index;
}

// The cells of this share, in their order.
template <typename Cell>
void KeepThisShare(std::vector<Cell>& cells) {
  std::vector<Cell> kept;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (InThisShare(i)) kept.push_back(std::move(cells[i]));
  cells = std::move(kept);
}

// Which cells this share takes, where cells cost unequally: the costliest
// first, each to the share that has cost least so far, so that no share
// waits long for the others.
inline std::vector<bool> ThisShareByCost(const std::vector<std::size_t>& costs) {
  const Share s = ThisShare();
  std::vector<std::size_t> order(costs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
  std::vector<std::size_t> load(s.count, 0);
  std::vector<bool> taken(costs.size(), false);
  for (std::size_t cell : order) {
    const std::size_t least = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    load[least] += costs[cell];
    taken[cell] = least == s.index;
  }
  return taken;
}

// The program started in dir with its window shown on the test's display,
// and a person's typing on the display's keyboard (xdotool sends it as the
// keyboard does). It ends as RunNuvek's run does.
// The settings and start-up file of a shown program typed into: testing
// mode, and the engine's log ("log.txt"), which holds the lines the engine
// reads, in order, and also tells that it is ready for the user's lines.
inline void WriteLoggedStart(const nuvek_test::TempDir& dir) {
  dir.write("settings.json", R"({"testing": true})");
  dir.write("Initaem.dat", "switch\nlog on\nreturn\n");
}

class VisibleNuvek {
 public:
  // A run that does long work hangs only after hangSeconds of its own.
  explicit VisibleNuvek(const nuvek_test::TempDir& dir, const std::string& program = NUVEK_PROGRAM_PATH,
                        int hangSeconds = kHangSeconds)
      : dir_(dir), hangSeconds_(hangSeconds) {
    const std::string command = "cd '" + dir.path() + "' && (" +
                                ProgramCommand("SDL_AUDIODRIVER=dummy ", hangSeconds, program) +
                                "; echo $? > exit.txt) > /dev/null 2>&1 &";
    started_ = std::system(command.c_str()) == 0;
  }
  ~VisibleNuvek() {
    Wait();
    // The clipboard's owner, unless the program took the clipboard over.
    if (dir_.exists("xclip.pid")) Shell("kill $(cat xclip.pid) 2> /dev/null");
  }
  VisibleNuvek(const VisibleNuvek&) = delete;
  VisibleNuvek& operator=(const VisibleNuvek&) = delete;

  // Waits until the window shows and gives it the display's keyboard; false
  // when the program ends (or hangs) before it does. The search is asked
  // again while the program runs: on a busy display one search can end on
  // an error (a window that went while it was being looked at) or find the
  // window before it can take the focus.
  bool TakeKeyboard() {
    if (!started_) return false;
    bool taken = false;
    WaitUntil(
        [&] {
          if (Written("exit.txt")) return true;
          if (!Shell("timeout 5 xdotool search --onlyvisible --name '^NUVEK' > window.txt 2> /dev/null")) return false;
          const std::vector<std::string> ids = nuvek_test::splitLines(dir_.read("window.txt"));
          taken = !ids.empty() && Shell("timeout 5 xdotool windowfocus --sync " + ids.front() + " 2> /dev/null");
          return taken;
        },
        kHangSeconds);
    return taken;
  }
  // The window shown with the keyboard and the start-up file's log begun
  // (see WriteLoggedStart): the console, which takes the keyboard on every
  // frame while the engine starts, holds it. False, with the reason in
  // `why`, when one does not come.
  bool ReadyToType(std::string* why) {
    if (!TakeKeyboard()) {
      *why = "the window did not show, or xdotool is not installed";
      return false;
    }
    if (!WaitForFile("log.txt")) {
      *why = "the start-up file did not run";
      return false;
    }
    return true;
  }
  // Waits until the file exists in dir and holds text (the program wrote
  // it); false after the given seconds.
  bool WaitForFile(const std::string& name, int seconds = kHangSeconds) const {
    return WaitUntil([&] { return Written(name); }, seconds);
  }
  // Types the text (a line end is Return) with a pause of `delay`
  // milliseconds after each key. xdotool types a line feed as the Linefeed
  // key, which is no Return; a carriage return it types as Return.
  bool Type(std::string text, int delay) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    dir_.write("typed.txt", text);
    return Shell("xdotool type --delay " + std::to_string(delay) + " --file typed.txt");
  }
  // Keys pressed one after the other, in xdotool's names ("ctrl+v",
  // "shift+Home", "Return"), with a pause of `delay` milliseconds after each.
  bool Keys(const std::string& keys, int delay) {
    return Shell("xdotool key --delay " + std::to_string(delay) + " " + keys);
  }
  // The text put on the display's clipboard, as another program copies it:
  // xclip owns the clipboard until a program copies something else. Once
  // it owns it (the display has answered it) the clipboard reads back as
  // the text.
  bool PutOnClipboard(const std::string& text) {
    dir_.write("clip.txt", text);
    return Shell("command -v xclip > /dev/null && "
                 "{ xclip -quiet -selection clipboard -i clip.txt > /dev/null 2>&1 & echo $! > xclip.pid; }") &&
           WaitUntil(
               [&] {
                 return Shell("timeout 5 xclip -selection clipboard -o > clip_check.txt 2> /dev/null") &&
                        dir_.read("clip_check.txt") == text;
               },
               kHangSeconds);
  }
  // The program's end, once it has ended (its run is stopped once it
  // hangs).
  Outcome Wait() {
    if (!WaitForFile("exit.txt", hangSeconds_ + 15)) return ReadOutcome(dir_, -1);
    const std::vector<std::string> code = nuvek_test::splitLines(dir_.read("exit.txt"));
    return ReadOutcome(dir_, code.empty() ? -1 : std::atoi(code.front().c_str()));
  }
  static void Sleep(int milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000); }

 private:
  bool Written(const std::string& name) const { return dir_.exists(name) && !dir_.read(name).empty(); }
  bool Shell(const std::string& command) const {
    return std::system(("cd '" + dir_.path() + "' && " + command).c_str()) == 0;
  }
  const nuvek_test::TempDir& dir_;
  int hangSeconds_;
  bool started_ = false;
};

inline std::string Hidden(const std::string& more = "") {
  return R"({"hidden": true, "testing": true, "play events file": "events.txt")" + more + "}";
}

inline bool Has(const std::vector<std::string>& out, const std::string& line) { return nuvek_test::contains(out, line); }

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // The pixel at column x and row y (0 at the top), as r, g, b.
  std::array<int, 3> At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

inline Image ReadPng(const std::string& path) {
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
  if (data == nullptr) return img;
  img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4);
  stbi_image_free(data);
  return img;
}

inline bool Near(std::array<int, 3> got, std::array<int, 3> want, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]) > tolerance) return false;
  }
  return true;
}

// The plan view of a w x h window fitted to the engine's window (x1, y1)
// to (x2, y2): the whole window shows, centred, the window's aspect decides
// which side fills.
struct View {
  double w, h, cx, cy, unitsPerPixel;
  View(double width, double height, double x1, double y1, double x2, double y2)
      : w(width), h(height), cx((x1 + x2) / 2), cy((y1 + y2) / 2) {
    const double visible = std::max(y2 - y1, (x2 - x1) * h / w);
    unitsPerPixel = visible / h;
  }
  double Column(double x) const { return w / 2 + (x - cx) / unitsPerPixel; }
  double Row(double y) const { return h / 2 - (y - cy) / unitsPerPixel; }
  // The pixel column and row nearest to a point of the map.
  int Px(double x) const { return static_cast<int>(std::lround(Column(x))); }
  int Py(double y) const { return static_cast<int>(std::lround(Row(y))); }
};

// Pixels of colour c in the 5 x 5 block about a point of the map.
inline int PixelsOf(const Image& img, const View& v, double x, double y, std::array<int, 3> c, int tolerance = 3) {
  int n = 0;
  const int col = static_cast<int>(v.Column(x)), row = static_cast<int>(v.Row(y));
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) n += Near(img.At(col + i, row + j), c, tolerance) ? 1 : 0;
  return n;
}

// Something is drawn within a pixel of a point of the map.
inline bool Drawn(const Image& img, const View& v, double x, double y, std::array<int, 3> background) {
  const int col = static_cast<int>(v.Column(x)), row = static_cast<int>(v.Row(y));
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (!Near(img.At(col + i, row + j), background, 10)) return true;
  return false;
}

// A pixel of colour c within a pixel of a point of the map (a line of a
// pen passes there).
inline bool PenNear(const Image& img, const View& v, double x, double y, std::array<int, 3> c, int tolerance) {
  const int col = static_cast<int>(std::lround(v.Column(x))), row = static_cast<int>(std::lround(v.Row(y)));
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (Near(img.At(col + i, row + j), c, tolerance)) return true;
  return false;
}

// The curve of an element from z1 to z2 with its anchor: the end angles
// seen from the nodes, G from their tangents, and the point of chord
// coordinate X where Z + G (Z^2 - 1) = X.
inline std::complex<double> CurvePoint(std::complex<double> z1, std::complex<double> a, std::complex<double> z2, double X) {
  const std::complex<double> ZA = (2.0 * a - z1 - z2) / (z2 - z1);
  const double t1 = ZA.imag() / (1 + ZA.real()), t2 = ZA.imag() / (1 - ZA.real());
  const std::complex<double> G((t1 - t2) / (2 * (t1 + t2)), t1 * t2 / (t1 + t2));
  const std::complex<double> Z = (-1.0 + std::sqrt(1.0 + 4.0 * G * (G + X))) / (2.0 * G);
  return ((z2 - z1) * Z + z1 + z2) / 2.0;
}

// The centre of the button with the code in a toolkit (the Input toolkit,
// or the Results toolkit in its place in Results Mode), found in the
// program's own tool order: two buttons to a row, the first row just below
// the main menu bar, at the pitches the program's font and style give.
// Adding a tool moves the buttons after it and no constant of a test.
struct ToolButton {
  int x = -1, y = -1;
};
inline ToolButton ToolkitButton(const std::string& code, bool results) {
  constexpr int kFirstX = 22, kFirstY = 55, kPitchX = 41, kPitchY = 29;
  // The host outlives the tools it is handed.
  gui_test::FakeHost host;
  aem::Toolkit_c input("Input"), resultTools("Result");
  std::vector<std::unique_ptr<aem::Tool_c>> tools;
  aem::CreateTools(host, &input, &resultTools, tools);
  const auto& order = (results ? resultTools : input).Tools();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (code != order[i]->Code()) continue;
    const int index = static_cast<int>(i);
    return {kFirstX + (index % 2) * kPitchX, kFirstY + (index / 2) * kPitchY};
  }
  return {};
}
inline ToolButton InputToolButton(const std::string& code) { return ToolkitButton(code, false); }
inline ToolButton ResultsToolButton(const std::string& code) { return ToolkitButton(code, true); }

// A click on the Input toolkit's button with the code.
inline void ClickInputTool(Events& e, const std::string& code) {
  const ToolButton b = InputToolButton(code);
  e.Click(b.x, b.y).Idle(5);
}

// The aquifer typed into the console (k 10, H 10, base 0, the reference
// head 20 at (1000, 0)) with the engine's window (-80, -140) to (120, 60);
// then a click on the map, between the Layer window and the console, takes
// the focus from the console and the engine leaves its sub-loop.
inline void TypeAquiferAndLeaveTheConsole(Events& e) {
  for (const char* line :
       {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WIND -80 -140 120 60"})
    e.Type(line);
  e.Click(200, 560).Idle(10);
}

// The numbers of the first line that begins with the prefix after the
// console's echo of the typed line.
inline std::vector<double> Numbers(const std::vector<std::string>& out, const std::string& typed, const std::string& prefix) {
  std::size_t i = 0;
  while (i < out.size() && out[i] != typed) ++i;
  for (++i; i < out.size(); ++i) {
    if (out[i].rfind(prefix, 0) != 0) continue;
    return nuvek_test::numbersOf(out[i]);
  }
  return {};
}

}  // namespace window_test
