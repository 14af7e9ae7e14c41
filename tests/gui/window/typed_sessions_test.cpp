// Every session that the engine's tests type reaches the engine through the
// program's window as it does through nuvek_console: typed into the
// window's console in a hidden run (the text of each line in pieces, as
// typing sends it, then Return) and read there with SWIT from a file, it
// shows the engine lines that nuvek_console shows for it.
//
// The sessions are the scripts that the engine's tests hand to the engine's
// main menu (runConsole, EngineTest::runMain), kept while those tests run
// under CTest (keepTypedSession, tests/support/transcript.h): every family,
// module and menu they cover. To keep the cost low the sessions are typed
// in batches, one program run a batch: a batch starts with the engine's
// window fixed (FITW OFF) and reset, and after each session the engine
// climbs to its main menu, the TRACE module's settings and the model are
// reset (and the pathlines it traced cleared from the map). Both programs get the same lines in the same directory, holding
// the same files; a session that stops the program (STOP, DUMP) ends its
// batch, and sessions whose files would clash go to different batches.
//
// Lines that differ by design are left out of both transcripts:
// - the lines before the first typed line (the programs' start);
// - the window's transfer lines on standard output ("# T1 arrays->ToNUVEK()",
//   "# F1 arrays->FromNUVEK()", "     arrays->...()"), and its word on
//   the frames drawn once its exit went ahead ("Exit carried out: ...");
// - the end-of-file lines, which the engine writes to the process's standard
//   output and not to its console, so that their place among the console's
//   lines that a hidden window copies there is the window's;
// - nuvek_console's message boxes ("[Error] text", "[Information] text"),
//   which the window shows as boxes; the text of the fatal stop, which the
//   window writes to standard output itself;
// - bells, trailing blanks and blank rows.
// - the ends of pathlines traced in a section, which the window's pick
//   tolerance decides (compared by their labels).
// Sessions that type FITW other than FITW OFF are left out: switched on,
// the window fits the engine's drawing window to its canvas, which
// nuvek_console does not have.
// The engine's drawing window is fixed (FITW OFF) because the window fits it
// to its canvas otherwise: what its edges decide (the WIND listing, where a
// pathline leaves the window) is then the console's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace typed_sessions_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Lines that a batch types first and after each session.
const Lines kStart = {"FITW OFF", "RESE", "Y"};
const Lines kBetween = {"RETU", "RETU", "RETU", "RETU", "RETU", "RETU", "TRAC", "RESE", "Y", "RETU", "RESE", "Y"};
// After a session that traced: its pathlines leave the window's map (RESE
// keeps them), so that the frames of the sessions after it do not draw them.
const Lines kClearTraces = {"TRAC", "STAR", "CLEA", "MENU", "RETU"};
// A batch holds at most this many lines (a program run of a minute or two),
// unless one session alone has more. CTest runs the batches' runs in shares
// of about the same cost each (window_test::ThisShareByCost).
constexpr std::size_t kBatchLines = 2000;
// A batch's run of the window that has not ended after this many seconds
// hangs. The largest batch typed into the sanitizer build's window takes
// under a minute at rest and ten times as long or more on a machine busy
// with other work: no such run is taken for a hang, and one that hangs is
// still stopped before the entry's own limit.
constexpr int kBatchHangSeconds = 1800;
// What a batch's two runs cost, each by the line: typed, each line takes
// several frames of the window; read with SWIT, the window draws only the
// work's progress frames. Each run is a cell of its own, so that the two
// runs of the largest batch go to different shares.
constexpr std::size_t kTypedCost = 3;
constexpr std::size_t kReadCost = 2;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Session {
  std::string name;
  fs::path dir;
  Lines lines;
  // The files it runs beside, by name, with their contents.
  std::map<std::string, std::string> files;
  // It ends the program: nothing typed after it would be read.
  bool ends = false;
  // It enters the TRACE module.
  bool traces = false;
  // It lets the window fit the engine's drawing window to its canvas.
  bool fitsWindow = false;
  // The lines typed after it.
  const Lines& After() const {
    static const Lines afterTraces = [] {
      Lines l = kBetween;
      l.insert(l.end(), kClearTraces.begin(), kClearTraces.end());
      return l;
    }();
    return traces ? afterTraces : kBetween;
  }
};

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Whether a line's first word, in capitals, passes the test.
bool AnyCommand(const Lines& lines, const std::function<bool(const std::string&)>& test) {
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (test(Upper(w))) return true;
  }
  return false;
}

Session ReadSession(const fs::path& dir) {
  Session s;
  s.name = dir.filename().string();
  s.dir = dir;
  s.lines = nuvek_test::splitLines(Read(dir / "lines.in"));
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "lines.in" && e.is_regular_file()) s.files[name] = Read(e.path());
  }
  s.ends = AnyCommand(s.lines, [](const std::string& w) {
    return w == "ST" || w.rfind("STO", 0) == 0 || w.rfind("DUMP", 0) == 0;
  });
  s.traces = AnyCommand(s.lines, [](const std::string& w) { return w.rfind("TRAC", 0) == 0; });
  s.fitsWindow = std::any_of(s.lines.begin(), s.lines.end(), [](const std::string& l) {
    const std::string u = Upper(l);
    return u.find("FITW") != std::string::npos && u.find("OFF") == std::string::npos;
  });
  return s;
}

// The sessions kept, each once (tests that type the same script with the
// same files count once), in the order of their names.
std::vector<Session> KeptSessions() {
  const fs::path root = NUVEK_TYPED_SESSIONS_DIR;
  std::vector<Session> sessions;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return sessions;
  std::vector<fs::path> dirs;
  for (const fs::directory_entry& e : fs::directory_iterator(root, ec))
    if (fs::exists(e.path() / "lines.in")) dirs.push_back(e.path());
  std::sort(dirs.begin(), dirs.end());
  std::map<std::string, bool> seen;
  for (const fs::path& d : dirs) {
    Session s = ReadSession(d);
    if (s.fitsWindow) continue;
    std::string key;
    for (const std::string& l : s.lines) key += l + '\n';
    for (const auto& [name, content] : s.files) key += '\0' + name + '\0' + content;
    if (seen[key]) continue;
    seen[key] = true;
    sessions.push_back(std::move(s));
  }
  return sessions;
}

struct Batch {
  std::vector<const Session*> sessions;
  std::size_t lines = 0;
  std::map<std::string, std::string> files;
  bool closed = false;
  // The lines typed: the start, then each session and the lines after it.
  Lines Typed() const {
    Lines typed = kStart;
    for (const Session* s : sessions) {
      typed.insert(typed.end(), s->lines.begin(), s->lines.end());
      typed.insert(typed.end(), s->After().begin(), s->After().end());
    }
    return typed;
  }
  bool Takes(const Session& s) const {
    if (closed || lines + s.lines.size() > kBatchLines) return false;
    for (const auto& [name, content] : s.files) {
      const auto f = files.find(name);
      if (f != files.end() && f->second != content) return false;
    }
    return true;
  }
};

// Each session goes to the first batch that takes it.
std::vector<Batch> Batches(const std::vector<Session>& sessions) {
  std::vector<Batch> batches;
  for (const Session& s : sessions) {
    auto b = std::find_if(batches.begin(), batches.end(), [&](const Batch& x) { return x.Takes(s); });
    if (b == batches.end()) b = batches.insert(batches.end(), Batch{});
    b->sessions.push_back(&s);
    b->lines += s.lines.size() + s.After().size();
    b->files.insert(s.files.begin(), s.files.end());
    b->closed = s.ends;
  }
  return batches;
}

// The events that type the lines and then STOP (as nuvek_console types STOP
// at the end of its input), each line's text in pieces of at most 8
// characters, then Return.
window_test::Events TypingEvents(const Lines& lines) {
  window_test::Events e;
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size(); i += 8) e.Text(line.substr(i, 8));
    e.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  }
  e.Text("STOP");
  e.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  return e;
}

void WriteFiles(const nuvek_test::TempDir& dir, const Batch& batch) {
  for (const auto& [name, content] : batch.files) dir.write(name, content);
}

// A line of the engine as both programs show it: no bell, no trailing
// blanks.
std::string Trimmed(std::string line) {
  line.erase(std::remove(line.begin(), line.end(), '\a'), line.end());
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

bool LeftOut(const std::string& line, bool window) {
  if (line.empty()) return true;
  if (line.find("+++END OF FILE ENCOUNTERED; CONTROL TRANSFERRED TO KEYBOARD+++") != std::string::npos ||
      line.find("+++INPUT DATA HAVE BEEN READ INCOMPLETELY AND/OR SKIPPED.+++") != std::string::npos)
    return true;
  if (window)
    return line.rfind("# T", 0) == 0 || line.rfind("# F", 0) == 0 || line.rfind("     arrays->", 0) == 0 ||
           line.rfind("Exit carried out: ", 0) == 0;
  return line.rfind("[Error] ", 0) == 0 || line.rfind("[Information] ", 0) == 0;
}

// Under the window the TRACE module finds and follows pathlines in a
// section within the window's pick tolerance (seven pixels of its map),
// which nuvek_console does not have: the end of a pathline traced in a
// section is compared by its labels. A section starts with the echo of the
// cursor's SECT command and ends with a RETU (in a file the TRACE module's
// banners are not shown).
class SectionEnds {
 public:
  std::string operator()(const std::string& line) {
    std::istringstream in(Upper(line));
    std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    if (!words.empty() && words.back() == "SECT") m_inSection = true;
    if (!words.empty() && words.front().rfind("RETU", 0) == 0) m_inSection = false;
    if (m_endLines > 0) {
      --m_endLines;
      if (m_inSection) return line.substr(0, line.find(':') + 1);
    }
    if (line.rfind("ENDPOINT OF PATHLINE", 0) == 0) m_endLines = 2;
    return line;
  }

 private:
  bool m_inSection = false;
  int m_endLines = 0;
};

// The engine's lines of a transcript from the first typed line on.
Lines EngineLines(const Lines& out, const std::string& first, bool window, const std::string& fatal) {
  Lines lines;
  bool started = false;
  SectionEnds sectionEnds;
  for (const std::string& raw : out) {
    const std::string line = Trimmed(raw);
    started = started || line == first;
    if (!started || LeftOut(line, window) || (window && !fatal.empty() && line == fatal)) continue;
    lines.push_back(sectionEnds(line));
  }
  return lines;
}

// The text of nuvek_console's fatal stop ("[Error] text" as its last box),
// which the window writes to standard output as it stops.
std::string FatalText(const nuvek_test::Transcript& t) {
  if (t.exitCode != 1) return "";
  for (auto l = t.out.rbegin(); l != t.out.rend(); ++l)
    if (l->rfind("[Error] ", 0) == 0) return Trimmed(l->substr(8));
  return "";
}

// Where two transcripts part: the first differing line with the lines
// before it.
std::string Parting(const Lines& console, const Lines& window) {
  std::size_t i = 0;
  while (i < console.size() && i < window.size() && console[i] == window[i]) ++i;
  if (i == console.size() && i == window.size()) return "";
  std::ostringstream s;
  s << "at line " << i << " (of " << console.size() << " and " << window.size() << "), after:\n";
  for (std::size_t k = i >= 6 ? i - 6 : 0; k < i; ++k) s << "    " << console[k] << '\n';
  s << "  nuvek_console: " << (i < console.size() ? console[i] : "(the end)") << '\n';
  s << "  window:        " << (i < window.size() ? window[i] : "(the end)") << '\n';
  return s.str();
}

std::string Names(const Batch& batch) {
  std::string names;
  for (const Session* s : batch.sessions) names += " " + s->name;
  return names;
}

// The window typed the lines; nuvek_console read the script; each in a
// fresh directory of one path holding the batch's files.
void ExpectTheConsolesLines(const Batch& batch, const Lines& typed, const Lines& script) {
  nuvek_test::TempDir dir;
  WriteFiles(dir, batch);
  dir.write("settings.json", window_test::Hidden());
  TypingEvents(typed).Write(dir.path() + "/events.txt");
  const std::string command =
      "cd '" + dir.path() + "' && " + window_test::ProgramCommand("SDL_AUDIODRIVER=dummy ", kBatchHangSeconds);
  const int status = std::system(command.c_str());
  const window_test::Outcome window = window_test::ReadOutcome(dir, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
  WriteFiles(dir, batch);
  const nuvek_test::Transcript console = nuvek_test::runConsole(script, &dir);
  EXPECT_EQ(window.exitCode, console.exitCode) << window.err;
  const std::string fatal = FatalText(console);
  const Lines c = EngineLines(console.out, script.front(), false, "");
  const Lines w = EngineLines(window.out, script.front(), true, fatal);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(Parting(c, w), "") << "sessions:" << Names(batch);
}

// Typed line by line, and read with SWIT from a file, each batch of this
// share gives nuvek_console's lines: its typed run and its SWIT run are two
// cells.
TEST(TypedSessionsTest, GiveTheConsolesLines) {
  static const std::vector<Session> sessions = KeptSessions();
  ASSERT_FALSE(sessions.empty()) << "no sessions in " NUVEK_TYPED_SESSIONS_DIR
                                    ": the engine's tests keep them there when CTest runs them";
  const std::vector<Batch> batches = Batches(sessions);
  std::vector<std::size_t> costs;
  for (const Batch& b : batches) {
    costs.push_back(kTypedCost * b.lines);
    costs.push_back(kReadCost * b.lines);
  }
  const std::vector<bool> mine = window_test::ThisShareByCost(costs);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    const Lines typed = b.Typed();
    if (mine[2 * i]) {
      SCOPED_TRACE("batch " + std::to_string(i) + " typed");
      ExpectTheConsolesLines(b, typed, typed);
    }
    if (mine[2 * i + 1]) {
      SCOPED_TRACE("batch " + std::to_string(i) + " read with SWIT");
      Batch withFile = b;
      std::string text;
      for (const std::string& l : typed) text += l + '\n';
      withFile.files["typed.in"] = text;
      ExpectTheConsolesLines(withFile, {"SWIT typed.in"}, {"SWIT typed.in"});
    }
  }
}

}  // namespace typed_sessions_test
