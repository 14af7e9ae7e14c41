// The IO command behind SAVE and READ (solution, grid, both, DIFGRID,
// layout and layout with grid) and the file transfer that other commands
// use to move one buffered record through a named file.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/entry.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/command/registry.h"
#include "engine/command/sequence.h"
#include "engine/command/units.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/output_internal.h"
#include "engine/output/records.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

// ---------------------------------------------------------------------------
// The state before a read: a read that fails puts it back, so that a bad
// file costs nothing of the model, window or grid in memory.
// ---------------------------------------------------------------------------

class Snapshot {
 public:
  Snapshot(float* grid, int ngrid) : grid_(grid) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < nv::kTableCount; ++i)
      if (kept(nv::kTables[i])) total += nv::kTables[i].size;
    // Not value-initialised: every byte is copied over at once, and zeroing
    // the tens of megabytes first would add a pass over them to every read.
    tables_.reset(new unsigned char[total]);
    std::size_t at = 0;
    for (std::size_t i = 0; i < nv::kTableCount; ++i) {
      const nv::TableEntry& t = nv::kTables[i];
      if (!kept(t)) continue;
      std::memcpy(&tables_[at], t.address, t.size);
      at += t.size;
    }
    const long long cap = static_cast<long long>(ngrid) * ngrid;
    const long long n = static_cast<long long>(std::max(PLOTSTATE.nx, 0)) * std::max(PLOTSTATE.ny, 0);
    values_.assign(grid, grid + std::min(n, cap));
    GUGETBOUND(bound_, boundCount_, boundCodes_, boundCodeCount_, boundValue_);
    // The curvilinear values live in the shell's store, outside the tables.
    cu::keepModule(curves_);
    varels_ = va::keepStore();
  }

  void restore() const {
    std::size_t at = 0;
    for (std::size_t i = 0; i < nv::kTableCount; ++i) {
      const nv::TableEntry& t = nv::kTables[i];
      if (!kept(t)) continue;
      std::memcpy(t.address, &tables_[at], t.size);
      at += t.size;
    }
    cu::restoreModule(curves_);
    va::restoreStore(varels_);
    std::copy(values_.begin(), values_.end(), grid_);
    GUPUTBOUND(bound_, boundCount_, boundCodes_, boundCodeCount_, boundValue_);
    GUMODELCHANGED();
  }

 private:
  // The command machinery goes on as the read left it.
  static bool kept(const nv::TableEntry& t) { return t.kind == nv::TableKind::STATE; }

  float* grid_;
  std::unique_ptr<unsigned char[]> tables_;
  std::vector<float> values_;
  std::vector<unsigned char> curves_;
  std::shared_ptr<void> varels_;
  dcomplex bound_[GUBOUNDPOINTS];
  EInt boundCodes_[GUBOUNDCODES] = {};
  int boundCount_ = 0, boundCodeCount_ = 0, boundValue_ = 0;
};

// ---------------------------------------------------------------------------
// The IO dialogue
// ---------------------------------------------------------------------------

// The answer: the first character of the first word of a line that holds
// one, in upper case; 0 when the user leaves the program at the prompt.
char readAnswer() {
  for (;;) {
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    if (pr::leaving()) return 0;
    if (pr::wordExists(1)) {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(pr::commandChar(PARSESTATE.WORDSTART[1]))));
    }
    io::message(STREAM_ERROR, "+++ILLEGAL OR MISSING PARAMETERS+++");
  }
}

void projectLine() {
  int one = 1;
  GRPRTITLE(one);
}

// ---------------------------------------------------------------------------
// What a file holds. A grid file is one grid record; a solution file ends
// with the window record after the model, a file with both with the grid
// record in its place; a layout file holds pen strokes in place of the
// model. Nothing in a file names its kind, and both records begin with the
// same 13 words, so a read tells the kind from the words: a model read
// checks the words after the model, a grid read the whole file before it
// reads anything. A file of another kind than the answer asked for, or one
// whose records stop short, is refused or fails and costs nothing of the
// model, window or grid.
// ---------------------------------------------------------------------------

using Words = std::vector<std::uint32_t>;

enum class Held { NONE, GRID, SOLUTION, BOTH, LAYOUT, LAYOUT_GRID };

// The words of the plot-state block (1..65) that hold the grid kind flags.
constexpr int kKindFlagWords[] = {6, 7, 8, 13, 14, 17, 19, 20, 21, 22, 23, 24, 31, 32, 40, 41, 42, 43, 44};

// A plot-state block at word `at` (0-based) as the engine writes it: every
// kind flag a logical and exactly one of them true (the current kind).
bool soundPlotBlock(const Words& w, std::size_t at) {
  if (at + PLBLOCKWORDS > w.size()) return false;
  int trues = 0;
  for (int k : kKindFlagWords) {
    const std::uint32_t v = w[at + static_cast<std::size_t>(k) - 1];
    if (v == static_cast<std::uint32_t>(LTRUE)) ++trues;
    else if (v != 0) return false;
  }
  return trues == 1;
}

// The stream's words with the one past its last non-zero word: what lies
// beyond is the zero fill of the last block.
struct Stream {
  explicit Stream(Words words) : w(std::move(words)), used(w.size()) {
    while (used > 0 && w[used - 1] == 0) --used;
  }
  // The stream ends at word `at`.
  bool endsAt(std::size_t at) const { return at >= used && at <= w.size(); }
  Words w;
  std::size_t used;
};

bool windowRecordAt(const Stream& s, std::size_t at) {
  return s.endsAt(at + PLHEADWORDS + PLBLOCKWORDS) && soundPlotBlock(s.w, at + PLHEADWORDS);
}

// The end of a grid record at word `at`: header, nx and ny coordinates, the
// plot-state block, nx * ny values. 0 when its header and block are none.
std::size_t gridRecordEnd(const Stream& s, std::size_t at) {
  if (at + PLHEADWORDS > s.w.size()) return 0;
  const auto nx = static_cast<std::int32_t>(s.w[at + 10]), ny = static_cast<std::int32_t>(s.w[at + 11]);
  if (nx < 0 || ny < 0 || nx > GRMAXPOINTS || ny > GRMAXPOINTS) return 0;
  const std::size_t block = at + PLHEADWORDS + static_cast<std::size_t>(nx) + static_cast<std::size_t>(ny);
  if (!soundPlotBlock(s.w, block)) return 0;
  return block + PLBLOCKWORDS + static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
}

bool gridRecordAt(const Stream& s, std::size_t at) {
  const std::size_t end = gridRecordEnd(s, at);
  return end != 0 && s.endsAt(end);
}

// Whether words 0 .. at-1 are the pen strokes of a layout file, in the
// order its writers put them: ponds (code, point, radius), wells (code,
// point), then lines, each a move and one or more draws, of single-precision
// points, and last the lines of double-precision points (curvilinear
// strings). The states at a word are the bits of a mask: the phase reached
// (ponds, wells, single lines, double lines) and whether a line is open
// (its move or a draw came last) and whether its move still waits for a
// draw.
bool strokesBefore(const Words& w, std::size_t at) {
  enum : unsigned { kInLine = 4, kWaiting = 8, kStates = 16 };
  std::vector<std::uint16_t> states(at + 1, 0);
  states[0] = 1;  // ponds, no line
  const auto reach = [&](std::size_t i, unsigned state) {
    if (i <= at) states[i] = static_cast<std::uint16_t>(states[i] | 1u << state);
  };
  for (std::size_t i = 0; i < at; ++i) {
    const auto code = static_cast<std::int32_t>(w[i]);
    for (unsigned st = 0; st < kStates; ++st) {
      if ((states[i] >> st & 1u) == 0) continue;
      const unsigned phase = st & 3u;
      const bool waiting = (st & kWaiting) != 0, inLine = (st & kInLine) != 0;
      if (code == RSPOND && !waiting && phase == 0) reach(i + 4, 0);
      if (code == RSWELL && !waiting && phase <= 1) reach(i + 3, 1);
      if (code == RSMOVE && !waiting) {
        if (phase <= 2) reach(i + 3, 2 | kInLine | kWaiting);
        reach(i + 5, 3 | kInLine | kWaiting);
      }
      if (code == RSDRAW && inLine) reach(i + (phase == 3 ? 5 : 3), phase | kInLine);
    }
  }
  for (unsigned st = 0; st < kStates; ++st)
    if ((states[at] >> st & 1u) != 0 && (st & kWaiting) == 0) return true;
  return false;
}

// What a whole file holds. A grid record that runs past the end of the file
// is a grid file cut short, which its read reports as the I/O error. A
// window record alone is a layout file without strokes.
Held fileHolds(const Stream& s) {
  const std::size_t grid = gridRecordEnd(s, 0);
  if (grid != 0 && grid >= s.used) return Held::GRID;
  for (std::size_t at = 0; at < s.used; ++at) {
    if (windowRecordAt(s, at)) return at == 0 || strokesBefore(s.w, at) ? Held::LAYOUT : Held::SOLUTION;
    if (at > 0 && gridRecordAt(s, at)) return strokesBefore(s.w, at) ? Held::LAYOUT_GRID : Held::BOTH;
  }
  return Held::NONE;
}

// The refusal of a file that holds `held` read with `answer`; nullptr when
// the answer reads it. A grid file is told only for a grid read, which
// checks the whole file; a layout file only for a grid read and for a model
// read that failed.
const char* refusal(char answer, Held held) {
  const bool gridRead = answer == 'G' || answer == 'D';
  switch (held) {
    case Held::GRID: return nullptr;
    case Held::SOLUTION:
      if (gridRead) return "+++FILE WAS SAVED WITH SOLUTION; IT HOLDS NO GRID+++";
      return answer == 'B' ? "+++FILE WAS SAVED WITH SOLUTION; READ SOLUTION INSTEAD+++" : nullptr;
    case Held::BOTH:
      if (answer == 'D') return "+++FILE WAS SAVED WITH BOTH; DIFGRID TAKES A FILE SAVED WITH GRID+++";
      return answer == 'B' ? nullptr : "+++FILE WAS SAVED WITH BOTH; READ BOTH INSTEAD+++";
    case Held::LAYOUT:
      if (gridRead) return "+++FILE WAS SAVED WITH LAYOUT; IT HOLDS NO GRID+++";
      return "+++FILE WAS SAVED WITH LAYOUT; LAYOUT CANNOT BE READ+++";
    case Held::LAYOUT_GRID:
      if (answer == 'D') return "+++FILE WAS SAVED WITH LAYOUT AND GRID; DIFGRID TAKES A GRID FILE+++";
      return "+++FILE WAS SAVED WITH LAYOUT AND GRID; LAYOUT CANNOT BE READ+++";
    case Held::NONE: break;
  }
  return gridRead ? "+++FILE HOLDS NO GRID+++" : nullptr;
}

template <class T>
void append(Words& w, const T* items, std::size_t n) {
  static_assert(sizeof(T) == sizeof(std::uint32_t), "4-byte items");
  const std::size_t at = w.size();
  w.resize(at + n);
  if (n > 0) std::memcpy(&w[at], items, n * sizeof(T));
}

// The words the window or grid record has just read, as they stood in the
// stream: the record leaves them unchanged in the plot state, the
// coordinate tables and the grid.
Words recordWords(bool withGrid, const float* grid) {
  Words w;
  const PlotState& p = PLOTSTATE;
  append(w, out::plotStateWords(), PLHEADWORDS);
  if (withGrid) {
    append(w, GRIDTABLE.gridx, static_cast<std::size_t>(std::max(p.nx, 0)));
    append(w, GRIDTABLE.gridy, static_cast<std::size_t>(std::max(p.ny, 0)));
  }
  append(w, out::plotStateWords() + PLHEADWORDS, PLBLOCKWORDS);
  if (withGrid) append(w, grid, static_cast<std::size_t>(std::max(p.nx, 0)) * static_cast<std::size_t>(std::max(p.ny, 0)));
  return w;
}

// Appends what the open reading stream still holds, up to the end of the
// file: the rest of the current block and every block after it.
void readRest(Words& w, int unit) {
  int dir = RSREAD, status = 0;
  for (;;) {
    int n = (RSBLOCKWORDS - BUFFERBLOCK.position) / 2;
    if (n == 0) n = RSBLOCKWORDS / 2;
    const std::size_t at = w.size();
    w.resize(at + static_cast<std::size_t>(n));
    RSBUFI4(reinterpret_cast<int*>(&w[at]), n, unit, dir, status);
    if (status != 0) {
      w.resize(at);
      return;
    }
  }
}

// What the words after the model hold, read with the record of the answer:
// that record (either, for a window record without grid points, which is a
// grid record too), the other, or neither: a file cut short or one that
// holds more than the engine writes.
Held afterModel(bool withGrid, const float* grid, int unit) {
  Words w = recordWords(withGrid, grid);
  readRest(w, unit);
  const Stream s(std::move(w));
  const bool window = windowRecordAt(s, 0), gridRecord = gridRecordAt(s, 0);
  if (withGrid ? gridRecord : window) return withGrid ? Held::BOTH : Held::SOLUTION;
  if (window) return Held::SOLUTION;
  return gridRecord ? Held::BOTH : Held::NONE;
}

// The words of the whole stream on the open unit, from its start; the unit
// is rewound after, so that a transfer reads the file afresh. False when
// another stream is open (the transfer reports it).
bool fileWords(int unit, Words& w) {
  int dir = RSREAD, status = 0, u = unit;
  lu::rewindUnit(unit);
  RSBUFBEGIN(dir, u, status);
  if (status == RSBUSY) return false;
  if (status == 0) readRest(w, u);
  RSBUFEND(dir, u, status);
  lu::rewindUnit(unit);
  return true;
}

// The kind of the whole file on the open unit; NONE when another stream is
// open.
Held wholeFile(int unit) {
  Words w;
  if (!fileWords(unit, w)) return Held::NONE;
  return fileHolds(Stream(std::move(w)));
}

// The stream of a solution file (answer S), or of a model with its grid
// (B), on the open unit. A read that fails puts back the state before it,
// as does a read of a file of another kind (`refused` names it, status
// non-zero). The words after the model must be the record of the answer,
// whole: a file cut within them fails as one cut within the model does.
void modelStream(float* grid, int& ngrid, int& direction, int unit, int& status, char answer, const char*& refused) {
  const bool reading = direction == RSREAD, withGrid = answer == 'B';
  refused = nullptr;
  if (reading) GUCLEARCANVAS();
  // Only a read needs the state before it: a write never changes the model.
  std::vector<Snapshot> before;
  if (reading) before.emplace_back(grid, ngrid);
  status = 0;
  int u = unit;
  RSBUFBEGIN(direction, u, status);
  if (status == 0) RSMODELIO(direction, u, status);
  if (status == 0) {
    if (withGrid) GRRECIO(grid, ngrid, direction, u, status);
    else RSWINDOWIO(direction, u, status);
  }
  if (reading && status == 0) {
    const Held held = afterModel(withGrid, grid, u);
    refused = refusal(answer, held);
    if (refused != nullptr || held == Held::NONE) status = -1;
  }
  const bool busy = status == RSBUSY;
  int endStatus = status;
  if (!busy) RSBUFEND(direction, u, endStatus);
  if (status == 0) status = endStatus;
  // A layout file fails as a model: the failure names what the file is.
  if (reading && status != 0 && !busy && refused == nullptr) {
    const Held held = wholeFile(unit);
    if (held == Held::LAYOUT || held == Held::LAYOUT_GRID) refused = refusal(answer, held);
  }
  if (reading && status != 0) before.front().restore();
  if (reading && status == 0) aq::resetCaches();
}

void layoutStream(float* grid, int& ngrid, int& direction, int unit, int& status, bool withGrid) {
  status = 0;
  int u = unit;
  RSBUFBEGIN(direction, u, status);
  if (status == 0) RSLAYOUTIO(direction, u, status);
  if (status == 0) {
    if (withGrid) GRRECIO(grid, ngrid, direction, u, status);
    else RSWINDOWIO(direction, u, status);
  }
  const bool busy = status == RSBUSY;
  int endStatus = status;
  if (!busy) RSBUFEND(direction, u, endStatus);
  if (status == 0) status = endStatus;
}

// DIFGRID of the grid file on the open unit, which is closed after. Without
// a current grid there is nothing to subtract it from.
void subtract(float* grid, int& ngrid, int& unit) {
  if (!(PLOTSTATE.nx > 0 && PLOTSTATE.ny > 0)) {
    io::message(STREAM_ERROR, "+++NO GRID COMPUTED YET (GRID (NX) COMPUTES ONE); NOTHING TO SUBTRACT FROM+++");
    out::releaseUnit(unit);
    return;
  }
  int status = 0;
  GUCLEARCANVAS();
  GRSUBTRACT(grid, ngrid, unit, status);
  if (status != 0) {
    io::message(STREAM_ERROR, "SUBTRACTION OF GRIDFILES ABANDONED");
  } else {
    io::message(STREAM_MESSAGES, "GRIDFILE HAS BEEN SUBTRACTED FROM CURRENT GRID");
    GUSENDGRID();
  }
  out::releaseUnit(unit);
}

// The transfer of the answer S, B, G, L or P on the open unit.
void transfer(float* grid, int& ngrid, int& direction, int unit, char answer, int& status, const char*& refused) {
  switch (answer) {
    case 'S':
    case 'B': modelStream(grid, ngrid, direction, unit, status, answer, refused); break;
    case 'G': GRFILEIO(grid, ngrid, direction, unit, status); break;
    case 'L': layoutStream(grid, ngrid, direction, unit, status, false); break;
    default: layoutStream(grid, ngrid, direction, unit, status, true); break;  // 'P'
  }
}

void newCurrentItems() {
  int none = -1;
  MNBROADCAST(none);
}

// A file with both read: its grid goes to the shell. Sending it initialises
// the plot for the shell's canvas (the device extents, the window's scale);
// the plot state the file holds is put back after it, so that the model
// read is the model saved and saving it again writes the same file. Every
// plot initialises the device again before it draws.
void sendGridRead() {
  const PlotState read = PLOTSTATE;
  GUSENDGRID();
  PLOTSTATE = read;
}

// The shell's canvas shows the window just read, which becomes the window a
// refused WIND falls back to.
void showWindow() {
  const PlotState& p = PLOTSTATE;
  if (!(p.x2 > p.x1 && p.y2 > p.y1)) return;
  GUSETWINDOW(p.x1, p.y1, p.x2, p.y2);
  PLWINDOWS.accepted[0] = p.x1;
  PLWINDOWS.accepted[1] = p.y1;
  PLWINDOWS.accepted[2] = p.x2;
  PLWINDOWS.accepted[3] = p.y2;
}

}  // namespace

void IO(float* grid, int& ngrid, int& direction) {
  const bool reading = direction == RSREAD;
  for (;;) {
    io::message(STREAM_MESSAGES,
              reading ? "<SOLUTION><GRID><BOTH><DIFGRID><RETURN>" : "<SOLUTION><GRID><BOTH><RETURN>");
    const char answer = readAnswer();
    if (answer == 0 || answer == 'R') return;
    if (answer == 'D' && !reading) {
      io::message(STREAM_ERROR, "+++DIFGRID ALLOWED ONLY IN READ+++");
      return;
    }
    if (std::strchr("SGBDLP", answer) == nullptr) {
      io::message(STREAM_ERROR, "+++ ILLEGAL COMMAND IN IO +++");
      continue;
    }
    int unit = 0;
    const bool opened = reading ? out::openFile(unit, FILE_UNFORMATTED, 3)
                                : out::createFile(unit, FILE_UNFORMATTED, 4);
    if (!opened) return;
    if (reading && (answer == 'L' || answer == 'P')) {
      io::message(STREAM_ERROR, "+++LAYOUT CANNOT BE READ; READ SOLUTION INSTEAD+++");
      out::releaseUnit(unit);
      continue;
    }
    int status = 0;
    const char* refused = reading && (answer == 'G' || answer == 'D') ? refusal(answer, wholeFile(unit)) : nullptr;
    if (refused == nullptr && answer == 'D') {
      subtract(grid, ngrid, unit);
      return;
    }
    if (refused == nullptr) transfer(grid, ngrid, direction, unit, answer, status, refused);
    if (refused != nullptr) {
      io::message(STREAM_ERROR, refused);
      out::releaseUnit(unit);
      continue;
    }
    if (status != 0) {
      io::message(STREAM_ERROR, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++");
      out::releaseUnit(unit);
      continue;
    }
    switch (answer) {
      case 'S':
        io::message(STREAM_MESSAGES, reading ? "SOLUTION FILE HAS BEEN READ" : "SOLUTION FILE HAS BEEN WRITTEN");
        projectLine();
        if (reading) {
          newCurrentItems();
          showWindow();
        }
        break;
      case 'G':
        io::message(STREAM_MESSAGES, reading ? "GRIDFILE HAS BEEN READ" : "GRIDFILE HAS BEEN WRITTEN");
        if (reading) GUSENDGRID();
        projectLine();
        break;
      case 'B':
        io::message(STREAM_MESSAGES, reading ? "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"
                                           : "BOTH SOLUTION AND GRID HAVE BEEN WRITTEN TO FILE");
        if (reading) sendGridRead();
        projectLine();
        if (reading) {
          newCurrentItems();
          showWindow();
        }
        break;
      case 'L':
        io::message(STREAM_MESSAGES, "LAYOUT HAS BEEN WRITTEN TO FILE");
        projectLine();
        break;
      default:  // 'P'
        io::message(STREAM_MESSAGES, "LAYOUT AND GRID HAVE BEEN WRITTEN TO FILE");
        projectLine();
        break;
    }
    out::releaseUnit(unit);
    return;
  }
}

// ---------------------------------------------------------------------------
// File transfer
// ---------------------------------------------------------------------------

namespace {

// "+++ERROR e IN ... FILE " and the name: on the same line for a name of up
// to 32 characters, else on four lines of 70, 80, 80 and 26 characters.
void fileError(int e, const char* what) {
  const std::string name(STRBUF, STRBUFLEN);
  const std::string head = "+++ERROR " + fmt::iw(e, 5) + " IN " + what + " FILE ";
  if (PRLENTRIM(STRBUFLEN, STRBUF) <= 32) {
    io::message(STREAM_ERROR, head + name.substr(0, 32));
    return;
  }
  io::messageSet(1, head);
  io::messageSet(2, name.substr(0, 70));
  io::messageSet(3, name.substr(70, 80));
  io::messageSet(4, name.substr(150, 80));
  io::messageSet(5, name.substr(230, 26));
  IOLINE(STREAM_ERROR, 5);
}

}  // namespace

void RSFILEXFER(GridTransfer transfer, float* array, int& dim, int& direction, int& status, int& prefixKind) {
  IOADDPREFIX(prefixKind);
  int ignored = 0, free = 0;
  int unit = IOGETTMPLU(ignored, free);
  if (free != 0) {
    // No temporary unit: the unit service has reported it; nothing is opened.
    status = free;
    return;
  }
  status = 0;
  const int open = lu::openUnit(unit, STRBUF, PRLENTRIM(STRBUFLEN, STRBUF), LuStatus::UNKNOWN, LuForm::UNFORMATTED);
  if (open != 0) {
    fileError(open, "OPENING");
    status = open;
  } else {
    RSBUFBEGIN(direction, unit, status);
    if (status == 0) transfer(array, dim, direction, unit, status);
    if (status != RSBUSY) {
      int endStatus = status;
      RSBUFEND(direction, unit, endStatus);
      if (status == 0) status = endStatus;
    }
    if (status != 0) io::message(STREAM_ERROR, "+++ERROR IN SAVING, PROCESS ABORTED+++");
  }
  int keep = 1, release = 0;
  IOFREETMPLU(unit, keep, release);
  // A unit whose file never opened has nothing to close. The first failure
  // is the one the caller hears of: a good close does not hide it.
  if (open == 0 && release != 0) fileError(release, "CLOSING");
  if (status == 0 && open == 0) status = release;
}

}  // namespace nuvek
