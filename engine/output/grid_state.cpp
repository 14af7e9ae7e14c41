// The current grid: its kind, the rule that sizes it to the window, the
// fill of its nodes, and the title and window-fit settings kept with it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/progress.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"

namespace nuvek {

GridTable GRIDTABLE;

namespace {

// The kind flags in kind order 1..19.
int* kindFlag(int kind) {
  PlotState& p = PLOTSTATE;
  int* const flags[GRNKINDS] = {&p.khead, &p.kpot,    &p.kpsi,    &p.ksurf,  &p.kbase, &p.kleak,  &p.krres,
                                &p.klres, &p.kfhead,  &p.kerleak, &p.kmhead, &p.kerhead, &p.kdens, &p.kfwhead,
                                &p.kqx,   &p.kqy,     &p.kqz,     &p.kmres,  &p.kmfhead};
  return flags[kind - 1];
}

constexpr const char* kLabels[GRNKINDS] = {
    "Hydraulic Head", "Potential",     "Stream Function", "Surface",      "Base",
    "Leakage",        "R-Resistance",  "L-Resistance",    "Surface Head (fistar)",
    "Leakage Error",  "Measured Head", "Error in Head",   "Density",      "Fresh Water Head",
    "qx",             "qy",            "qz",              "M-Resistance", "M-Head"};

int clampCount(long long v) { return static_cast<int>(std::clamp<long long>(v, 2, GRMAXPOINTS)); }

// Columns for rows of 10000 at the window's proportions.
int columnsForFullRows(float lx, float ly) { return clampCount(PLNINT(9999.0f * lx / ly + 1.0f)); }

}  // namespace

void GRSETKIND(int& kind) {
  const int k = kind >= 1 && kind <= GRNKINDS ? kind : 1;
  GUSETGRIDKIND(k);
  for (int i = 1; i <= GRNKINDS; ++i) *kindFlag(i) = LOGICAL(i == k);
}

int out::gridKind() {
  for (int i = 1; i <= GRNKINDS; ++i) {
    if (nv::isTrue(*kindFlag(i))) return i;
  }
  return 0;
}

int GRNOTSET() { return LOGICAL(PLOTSTATE.nx <= 0 || PLOTSTATE.ny <= 0); }

void GRCLEAR() {
  PLOTSTATE.nx = 0;
  PLOTSTATE.ny = 0;
}

void GRSETSTATE(int& state) { GRIDTABLE.gridshown = LOGICAL(state != 0); }
int GRGETSTATE() { return GRIDTABLE.gridshown; }

void GRKINDNAME(EInt* text, int& len) {
  const int kind = out::gridKind();
  if (kind == 0) return;
  const char* label = kLabels[kind - 1];
  len = static_cast<int>(std::strlen(label));
  for (int i = 0; i < len; ++i) text[i] = static_cast<unsigned char>(label[i]);
}

// The number of points follows the window's proportions with square cells,
// within the coordinate tables (10000 points per direction) and the value
// array (N x N values); every product is taken in 64 bits.
void GRSIZE(float* grid, int& ld, int& N) {
  PlotState& p = PLOTSTATE;
  GridTable& g = GRIDTABLE;
  g.layer = MNACTLAYER();
  g.boundary = MNLEAKBOUND();
  GUSETGRIDSIZE(g.layer, g.boundary);
  bool changed = false;
  if (p.nx > GRMAXPOINTS) {
    p.nx = GRMAXPOINTS;
    changed = true;
  }
  if (p.nx < 2) {
    p.nx = 2;
    changed = true;
  }
  const long long cap = static_cast<long long>(N) * N;
  const float lx = p.x2 - p.x1;
  const float ly = p.y2 - p.y1;
  float dx = lx / static_cast<float>(p.nx - 1);
  const long long maxny = cap / p.nx;
  const long long nysq = static_cast<long long>(PLNINT(ly / dx)) + 1;
  bool fit = false;
  if (nysq <= GRMAXPOINTS && nysq <= maxny) {
    p.ny = static_cast<int>(std::max<long long>(nysq, 2));
  } else if (nysq > GRMAXPOINTS) {
    p.nx = columnsForFullRows(lx, ly);
    p.ny = GRMAXPOINTS;
    changed = true;
    fit = maxny < GRMAXPOINTS;
  } else {
    fit = true;
  }
  if (fit) {
    // Square cells that fill the capacity: ny^2 + (r - 1) ny - r N^2 = 0.
    changed = true;
    const double r = static_cast<double>(ly) / static_cast<double>(lx);
    const double root = ((1.0 - r) + std::sqrt((1.0 - r) * (1.0 - r) + 4.0 * static_cast<double>(cap) * r)) / 2.0;
    const long long nyfit = root < 1.0e12 ? static_cast<long long>(root) : 1000000000000LL;
    if (nyfit <= 1) {
      p.ny = 2;
      p.nx = clampCount(cap / 2);
    } else if (nyfit <= GRMAXPOINTS) {
      p.ny = static_cast<int>(nyfit);
      p.nx = clampCount(cap / nyfit);
    } else {
      p.nx = columnsForFullRows(lx, ly);
      p.ny = GRMAXPOINTS;
    }
  }
  // The coordinate tables hold 10000 points and the array N x N values.
  if (static_cast<long long>(p.nx) * p.ny > cap) {
    p.ny = static_cast<int>(std::max<long long>(cap / p.nx, 2));
    if (static_cast<long long>(p.nx) * p.ny > cap) p.nx = static_cast<int>(std::max<long long>(cap / p.ny, 2));
    changed = true;
  }
  if (changed) {
    dx = lx / static_cast<float>(p.nx - 1);
    io::messageSet(1, "NUMBER OF INCREMENTS IS SET TO " + fmt::iw(p.nx, 6) + " IN X-DIRECTION AND TO");
    io::messageSet(2, fmt::nx(31) + fmt::iw(p.ny, 6) + " IN Y-DIRECTION");
    IOLINE(STREAM_MESSAGES, 2);
  }
  const float dy = ly / static_cast<float>(p.ny - 1);
  std::fill(grid, grid + static_cast<long long>(p.nx) * p.ny, 0.0f);
  for (int i = 0; i < p.nx; ++i) g.gridx[i] = p.x1 + static_cast<float>(i) * dx;
  for (int j = 0; j < p.ny; ++j) g.gridy[j] = p.y1 + static_cast<float>(j) * dy;
  p.gx1 = p.x1;
  p.gy1 = p.y1;
  p.gx2 = p.x2;
  p.gy2 = p.y2;
  p.gdx = dx;
  p.gdy = dy;
  ld = p.nx;
}

// The columns are independent: they are shared out among the worker threads,
// each node evaluated alone at its own point, so every value is the serial
// run's. The progress ticks, one per finished column, stay on the engine's
// thread.
void GRFILL(float* grid, int& ld, GridValue f) {
  const PlotState& p = PLOTSTATE;
  const GridTable& g = GRIDTABLE;
  const int ny = p.ny;
  const long long stride = ld;
  nv::forEachItem(
      p.nx,
      [&](int i) {
        for (int j = 0; j < ny; ++j) {
          std::complex<float> z(g.gridx[i], g.gridy[j]);
          grid[static_cast<long long>(j) * stride + i] += f(z);
        }
      },
      [] { IOPROGTICK(10); });
  int cancel = LFALSE;
  IOPROGSTART(cancel);
}

void GRMINMAX(float* grid, int&) {
  PlotState& p = PLOTSTATE;
  float hi = -1.0e20f, lo = 1.0e20f;
  const long long n = static_cast<long long>(std::max(p.nx, 0)) * std::max(p.ny, 0);
  for (long long k = 0; k < n; ++k) {
    hi = std::max(hi, grid[k]);
    lo = std::min(lo, grid[k]);
  }
  p.gridmax = hi;
  p.gridmin = lo;
}

// ---------------------------------------------------------------------------
// Title and window fit
// ---------------------------------------------------------------------------

void GRSETTITLE(const char* text, int& length) {
  char t[16];
  std::memset(t, ' ', sizeof t);
  std::memcpy(t, text, static_cast<std::size_t>(std::clamp(length, 0, 16)));
  for (int w = 0; w < 4; ++w) PLOTSTATE.title[w] = PRC4TOI(t + 4 * w);
}

void GRGETTITLE(char* text, const int& n) {
  char t[16];
  for (int w = 0; w < 4; ++w) PRITOC4(t + 4 * w, PLOTSTATE.title[w]);
  std::memset(text, ' ', static_cast<std::size_t>(std::max(n, 0)));
  std::memcpy(text, t, static_cast<std::size_t>(std::clamp(n, 0, 16)));
}

void GRPRTITLE(int&) {
  char t[16];
  GRGETTITLE(t, 16);
  io::message(STREAM_MESSAGES, "PROJECT:  " + std::string(t, 16));
}

void GRFITW(int& on) {
  if (nv::isTrue(on)) {
    GRIDTABLE.fitwindow = LTRUE;
    GUFITWINDOW();
    io::message(STREAM_OUTPUT, "NUVEK WINDOW WILL BE SYNCRONIZED TO FIT GUI CANVAS");
    return;
  }
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  GRIDTABLE.fitwindow = LFALSE;
  io::message(STREAM_OUTPUT, "NUVEK WINDOW WILL REMAIN FIXED (IT WILL NOT BE FIT TO GUI CANVAS)");
}

int GRGETFITW() { return GRIDTABLE.fitwindow; }

}  // namespace nuvek
