// The grid in files: the binary grid record (a grid file of its own or a
// record of a larger stream), the default grid file of values only, DIFGRID,
// and the text forms for other programs (x, y, value list, Surfer and
// ARC/INFO ASCII grids).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/output_internal.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kReadMessages[14] = {
    "GRID OF HEADS; SIZE ",
    "GRID OF POTENTIALS; SIZE ",
    "GRID OF STREAM FUNCTION; SIZE ",
    "GRID OF SURFACE; SIZE ",
    "GRID OF BASE ELEVATION; SIZE ",
    "GRID OF LEAKAGE; SIZE ",
    "GRID OF HEAD-RESISTIVITY; SIZE ",
    "GRID OF LEAKAGE-RESISTIVITY; SIZE ",
    "GRID OF GIVEN HEAD FOR RESISTIVITY ELEMENTS; SIZE ",
    "GRID OF ERROR IN LEAKAGE; SIZE ",
    "GRID OF MEASURED HEADS; SIZE ",
    "GRID OF DIFF. BETWEEN MEASURED AND EXPECTED HEADS; SIZE ",
    "GRID OF DENSITY; SIZE ",
    "GRID OF FRESH WATER HEAD; SIZE ",
};

// The DIFGRID warnings, one or two lines each, by the file's kind.
struct Warning {
  const char* first;
  const char* second;
};
constexpr Warning kWarnings[14] = {
    {"WARNING:  GRID TO BE SUBTRACTED CONTAINS HEADS; CURRENT GRID IS:", nullptr},
    {"WARNING:  GRID TO BE SUBTRACTED CONTAINS POTENTIALS;  CURRENT GRID IS:", nullptr},
    {"WARNING:  GRID TO BE SUBTRACTED CONTAINS STREAM FUNCTION;  CURRENT GRID IS:", nullptr},
    {"WARNING:  GRID TO BE SUBTRACTED CONTAINS SURFACE; CURRENT GRID IS:", nullptr},
    {"WARNING:  GRID TO BE SUBTRACTED CONTAINS BASE; CURRENT GRID IS:", nullptr},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS LEAKAGE; CURRENT GRID IS:", nullptr},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS HEAD-RESISTIVITY;", "CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS LEAKAGE-RESISTIVITY;", "CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS GIVEN HEAD FOR ", "RESISTIVITY ELEMENTS; CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS ERROR IN ", "LEAKAGE; CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS MEASURED HEAD ", "; CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS COMP. HEAD MINUS ", "MEAUSRED HEAD; CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS DENSITY; ", "CURRENT GRID IS:"},
    {"WARNING:GRID TO BE SUBTRACTED CONTAINS FRESH WATER HEADS; ", "CURRENT GRID IS:"},
};

// The plot-state block word (1..65) of the flag of kinds 1..14.
constexpr int kKindWords[14] = {8, 6, 7, 13, 14, 17, 19, 20, 21, 22, 23, 24, 31, 32};

// An integer in a field of w characters, widened to hold every digit:
// counts of up to 10000 points must be written in full to stay readable.
std::string fullI(long long v, int w) {
  const std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(w) ? s : fmt::iw(v, w);
}

void tooLarge(const char* what, long long size, long long cap) {
  out::lines(STREAM_ERROR, {what, "SIZE READ = " + fullI(size, 5) + " MAXIMUM SIZE = " + fullI(cap, 5)});
}

// True when a grid of nx x ny points fits the coordinate tables and the
// capacity (64-bit products).
bool fits(long long nx, long long ny, long long cap) {
  return nx >= 0 && ny >= 0 && nx <= GRMAXPOINTS && ny <= GRMAXPOINTS && nx * ny <= cap;
}

void kindMessage(int kind) {
  if (kind < 1 || kind > 14) return;
  io::message(STREAM_MESSAGES, kReadMessages[kind - 1] + fullI(PLOTSTATE.nx - 1, 3));
}

// The grid record. On reading the header, coordinates and plot state are
// taken into copies and become the current grid only when the record fits;
// a refused or broken record leaves the grid as it was.
void gridRecord(float* grid, int N, int direction, int unit, int& status, const char* tooLargeText, bool ownFile) {
  const long long cap = static_cast<long long>(N) * N;
  PlotState& p = PLOTSTATE;
  GridTable& g = GRIDTABLE;
  int nHead = PLHEADWORDS, nBlock = PLBLOCKWORDS;
  if (direction != RSREAD) {
    if (!fits(p.nx, p.ny, cap)) {
      status = -2;
      tooLarge(tooLargeText, static_cast<long long>(p.nx) * p.ny, cap);
      return;
    }
    int nx = std::max(p.nx, 0), ny = std::max(p.ny, 0);
    int n = nx * ny;
    RSBUFIO(&p, nHead, unit, direction, status);
    RSBUFR(g.gridx, nx, unit, direction, status);
    RSBUFR(g.gridy, ny, unit, direction, status);
    RSBUFI4(out::plotBlock(), nBlock, unit, direction, status);
    RSBUFR(grid, n, unit, direction, status);
    return;
  }
  PlotState read = p;
  RSBUFIO(&read, nHead, unit, direction, status);
  if (status != 0) return;
  if (!fits(read.nx, read.ny, cap)) {
    status = -2;
    tooLarge(tooLargeText, static_cast<long long>(read.nx) * read.ny, cap);
    return;
  }
  static_assert(sizeof(GridTable::gridx) == GRMAXPOINTS * sizeof(float), "coordinate table");
  float xs[GRMAXPOINTS], ys[GRMAXPOINTS];
  int nx = read.nx, ny = read.ny;
  RSBUFR(xs, nx, unit, direction, status);
  RSBUFR(ys, ny, unit, direction, status);
  RSBUFI4(&read.ix0, nBlock, unit, direction, status);
  if (status != 0) return;
  int n = nx * ny;
  RSBUFR(grid, n, unit, direction, status);
  if (status != 0) {
    // The values were overwritten in part: no grid is left to use them.
    GRCLEAR();
    return;
  }
  p = read;
  std::copy(xs, xs + nx, g.gridx);
  std::copy(ys, ys + ny, g.gridy);
  kindMessage(out::gridKind());
  if (ownFile) GUCLEARCANVAS();
}

// Reads n 4-byte words of the stream into a scratch word (skipping them).
void skipWords(long long n, int unit, int& status) {
  int dir = RSREAD;
  int word = 0, one = 1;
  for (long long k = 0; k < n && status == 0; ++k) RSBUFI4(&word, one, unit, dir, status);
}

int readWord(int unit, int& status) {
  int dir = RSREAD;
  int word = 0, one = 1;
  RSBUFI4(&word, one, unit, dir, status);
  return word;
}

}  // namespace

void GRFILEIO(float* grid, int& N, int& direction, int& unit, int& status) {
  status = 0;
  RSBUFBEGIN(direction, unit, status);
  if (status == RSBUSY) return;
  gridRecord(grid, N, direction, unit, status, "+++GRID TOO LARGE TO BE READ BY THIS VERSION", true);
  const bool good = status == 0;
  RSBUFEND(direction, unit, status);
  if (good && status == 0 && direction == RSREAD) PLWINSET();
}

void GRRECIO(float* grid, int& N, int& direction, int& unit, int& status) {
  status = 0;
  gridRecord(grid, N, direction, unit, status, "+++GRID TOO LARGE TO BE READ BY THIS PROGRAM", false);
}

void GRVALUESIO(float* grid, int& N, int& direction, int& unit, int& status) {
  status = 0;
  const long long cap = static_cast<long long>(N) * N;
  const long long size = static_cast<long long>(std::max(PLOTSTATE.nx, 0)) * std::max(PLOTSTATE.ny, 0);
  int n = static_cast<int>(std::min(cap, size));
  RSBUFR(grid, n, unit, direction, status);
}

void GRKINDMSG() { kindMessage(out::gridKind()); }

void GRSUBTRACT(float* grid, int& N, int& unit, int& status) {
  PlotState& p = PLOTSTATE;
  int dir = RSREAD;
  status = 0;
  RSBUFBEGIN(dir, unit, status);
  if (status == RSBUSY) return;
  // The file's header, coordinates and plot state, word by word.
  skipWords(10, unit, status);
  const long long nf = readWord(unit, status);
  const long long mf = readWord(unit, status);
  skipWords(std::max(0LL, nf) + std::max(0LL, mf) + 6, unit, status);
  int fileFlags[65 + 1] = {};
  float fileWindow[4] = {};
  for (int w = 6; w <= 8; ++w) fileFlags[w] = readWord(unit, status);
  skipWords(4, unit, status);
  for (int w = 13; w <= 14; ++w) fileFlags[w] = readWord(unit, status);
  skipWords(2, unit, status);
  fileFlags[17] = readWord(unit, status);
  skipWords(1, unit, status);
  for (int w = 19; w <= 24; ++w) fileFlags[w] = readWord(unit, status);
  {
    int four = 4;
    RSBUFR(fileWindow, four, unit, dir, status);
  }
  skipWords(2, unit, status);
  for (int w = 31; w <= 32; ++w) fileFlags[w] = readWord(unit, status);
  if (status != 0) {
    RSBUFEND(dir, unit, status);
    return;
  }
  const float current[4] = {p.gx1, p.gy1, p.gx2, p.gy2};
  bool same = nf == p.nx && mf == p.ny;
  for (int k = 0; k < 4; ++k) same = same && nv::isTrue(GUSAMEREAL(fileWindow[k], current[k]));
  if (!same) {
    auto four = [](const float* v) {
      std::string s;
      for (int k = 0; k < 4; ++k) s += fmt::pew(v[k], 13, 5);
      return s;
    };
    // Without a current grid its window is no grid's window (a solution
    // read may have left anything there): that is said instead.
    const bool gridNow = p.nx > 0 && p.ny > 0;
    out::lines(STREAM_ERROR, {"GRIDS TO BE SUBTRACTED DO NOT CORRESPOND:",
                              "WINDOW CURRENT GRID   : " + (gridNow ? four(current) : std::string("  NO CURRENT GRID")),
                              "WINDOW GRID TO BE READ: " + four(fileWindow),
                              "NR OF GRIDPOINTS NX,NY CURRENT GRID   : " + fullI(p.nx, 6) + fullI(p.ny, 6),
                              "NR OF GRIDPOINTS NX,NY GRID TO BE READ: " + fullI(nf, 6) + fullI(mf, 6)});
    RSBUFEND(dir, unit, status);
    status = -1;
    return;
  }
  for (int kind = 1; kind <= 14; ++kind) {
    const int w = kKindWords[kind - 1];
    if (!nv::isTrue(fileFlags[w])) continue;
    if (!nv::isTrue(out::plotBlock()[w - 1])) {
      const Warning& warn = kWarnings[kind - 1];
      if (warn.second == nullptr) out::lines(STREAM_MESSAGES, {warn.first});
      else out::lines(STREAM_MESSAGES, {warn.first, warn.second});
      GRKINDMSG();
    }
    break;
  }
  skipWords(33, unit, status);
  const long long cap = static_cast<long long>(N) * N;
  if (nf * mf > cap) {
    status = -2;
    tooLarge("+++GRID TOO LARGE TO BE READ BY THIS PROGRAM", nf * mf, cap);
    int st = 0;
    RSBUFEND(dir, unit, st);
    return;
  }
  // Rows of the file, subtracted from the matching rows of the grid.
  float row[GRMAXPOINTS];
  int nrow = static_cast<int>(nf);
  for (long long j = 0; j < mf && status == 0; ++j) {
    RSBUFR(row, nrow, unit, dir, status);
    if (status != 0) break;
    float* v = grid + j * nf;
    for (int i = 0; i < nrow; ++i) v[i] -= row[i];
  }
  RSBUFEND(dir, unit, status);
  int ld = p.nx;
  GRMINMAX(grid, ld);
}

// ---------------------------------------------------------------------------
// Text files
// ---------------------------------------------------------------------------

void out::gridList(float* grid, int& ld, int& unit) {
  const PlotState& p = PLOTSTATE;
  const GridTable& g = GRIDTABLE;
  for (int i = 0; i < p.nx; ++i) {
    for (int j = 0; j < p.ny; ++j) {
      out::writeText(unit, fmt::pew(g.gridx[i], 13, 5) + fmt::pew(g.gridy[j], 13, 5) +
                               fmt::pew(grid[static_cast<long long>(j) * ld + i], 13, 5));
    }
  }
}

namespace {
// The nx values of row j in lines of `perLine` 1PE13.5 fields.
void writeRow(const float* grid, int ld, int j, int perLine, int unit) {
  const int nx = PLOTSTATE.nx;
  std::string line;
  for (int i = 0; i < nx; ++i) {
    line += fmt::pew(grid[static_cast<long long>(j) * ld + i], 13, 5);
    if ((i + 1) % perLine == 0 || i + 1 == nx) {
      out::writeText(unit, line);
      line.clear();
    }
  }
}
}  // namespace

void out::gridSurfer(float* grid, int& ld, int& unit) {
  PlotState& p = PLOTSTATE;
  GRMINMAX(grid, ld);
  out::writeText(unit, "DSAA");
  out::writeText(unit, fullI(p.nx, 3) + " " + fullI(p.ny, 3));
  out::writeText(unit, fmt::pew(p.x1, 13, 5) + fmt::pew(p.x2, 13, 5));
  out::writeText(unit, fmt::pew(p.y1, 13, 5) + fmt::pew(p.y2, 13, 5));
  out::writeText(unit, fmt::pew(p.gridmin, 13, 5) + fmt::pew(p.gridmax, 13, 5));
  for (int j = 0; j < p.ny; ++j) writeRow(grid, ld, j, 3, unit);
}

void GRARCINFO(float* grid, int& ld, int& unit) {
  const PlotState& p = PLOTSTATE;
  if (p.nx == 1) {
    io::message(STREAM_ERROR, "+++ERROR - ONLY ONE GRID COLUMN+++");
    return;
  }
  const float c = std::fabs(p.x1 - p.x2) / static_cast<float>(p.nx - 1);
  out::writeText(unit, "ncols " + fullI(p.nx, 6));
  out::writeText(unit, "nrows " + fullI(p.ny, 6));
  out::writeText(unit, "xllcorner " + fmt::pew(p.x1 - c / 2.0f, 13, 5));
  out::writeText(unit, "yllcorner " + fmt::pew(p.y1 - c / 2.0f, 13, 5));
  out::writeText(unit, "cellsize " + fmt::pew(c, 13, 5));
  out::writeText(unit, "nodata_value " + fmt::iw(-9999, 6));
  for (int j = p.ny - 1; j >= 0; --j) writeRow(grid, ld, j, 5, unit);
}

}  // namespace nuvek
