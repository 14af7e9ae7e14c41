// The contour tracer: every contour line of one level through a regular grid,
// followed triangle by triangle with the higher values on its right.
//
// Each grid cell is split by its two diagonals into four triangles (south,
// east, north, west) that meet at the cell centre, whose value is the mean of
// the four corners. Within a cell the vertices are numbered 0..3 counter-
// clockwise from the south-west corner and 4 for the centre; triangle q has
// the vertices q, q+1 and 4, its outer side joins corners q and q+1, and its
// half-diagonal to corner k is shared with the neighbouring triangle.
#include <cstring>

#include "engine/output/draw.h"
#include "engine/output/grid.h"

namespace nuvek {

namespace {

constexpr int kCentre = 4;

struct Grid {
  const float* z;
  int ld, nx, ny;
  float x0, y0, dx, dy, level;
  std::uint32_t* marks;

  // Value and position of node (i, j), 1-based.
  float node(int i, int j) const { return z[static_cast<long long>(j - 1) * ld + (i - 1)]; }
  void mark(int i, int j) const {
    const long long bit = static_cast<long long>(j - 1) * nx + (i - 1);
    marks[bit / 31] |= 1u << (bit % 31);
  }
  bool marked(int i, int j) const {
    const long long bit = static_cast<long long>(j - 1) * nx + (i - 1);
    return (marks[bit / 31] >> (bit % 31) & 1u) != 0;
  }
};

// One cell (ci, cj), 1-based by its south-west node, with its five vertices.
struct Cell {
  int ci = 0, cj = 0;
  float v[5] = {};
  float x[5] = {};
  float y[5] = {};

  void load(const Grid& g, int i, int j) {
    ci = i;
    cj = j;
    static constexpr int di[4] = {0, 1, 1, 0};
    static constexpr int dj[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      v[k] = g.node(i + di[k], j + dj[k]);
      x[k] = g.x0 + static_cast<float>(i + di[k] - 1) * g.dx;
      y[k] = g.y0 + static_cast<float>(j + dj[k] - 1) * g.dy;
    }
    v[kCentre] = 0.25f * (v[0] + v[1] + v[3] + v[2]);
    x[kCentre] = g.x0 + (static_cast<float>(i) - 0.5f) * g.dx;
    y[kCentre] = g.y0 + (static_cast<float>(j) - 0.5f) * g.dy;
  }
};

class Walker {
 public:
  explicit Walker(const Grid& g) : g_(g) {}

  // Follows one line that enters cell (ci, cj) through the outer side of
  // triangle q, with the high vertex hi and the low vertex lo of that side.
  // A closed line ends when it crosses its first side again.
  void walk(int ci, int cj, int q, int hi, int lo, bool closed) {
    Cell c;
    c.load(g_, ci, cj);
    emit(c, hi, lo, 0);
    if (q == 0) g_.mark(c.ci + 1, c.cj);
    const int startCi = ci, startCj = cj;
    // Every side is crossed once at most: the bound only guards the loop.
    const long long maxSteps = 4LL * g_.nx * g_.ny + 8;
    for (long long step = 0; step < maxSteps; ++step) {
      const int third = thirdVertex(q, hi, lo);
      if (c.v[third] > g_.level) hi = third;
      else lo = third;
      const int other = hi == kCentre ? lo : hi;
      if (hi == kCentre || lo == kCentre) {
        // A half-diagonal: into the other triangle of the same cell.
        emit(c, hi, lo, 1);
        q = q == other ? (q + 3) % 4 : other;
        continue;
      }
      // The outer side of triangle q: into the neighbouring cell.
      emit(c, hi, lo, 1);
      int ni = c.ci, nj = c.cj;
      if (q == 0) --nj;
      else if (q == 1) ++ni;
      else if (q == 2) ++nj;
      else --ni;
      if (q == 2) g_.mark(c.ci + 1, c.cj + 1);
      if (closed && q == 2 && ni == startCi && nj == startCj) return;
      if (ni < 1 || nj < 1 || ni > g_.nx - 1 || nj > g_.ny - 1) return;
      // Corner q of this cell is corner q'+1 of the next, corner q+1 is q'.
      const int qn = (q + 2) % 4;
      hi = hi == q ? (qn + 1) % 4 : qn;
      lo = lo == q ? (qn + 1) % 4 : qn;
      q = qn;
      c.load(g_, ni, nj);
    }
  }

 private:
  static int thirdVertex(int q, int a, int b) {
    const int t[3] = {q, (q + 1) % 4, kCentre};
    for (int v : t) {
      if (v != a && v != b) return v;
    }
    return kCentre;
  }

  // The crossing on the side from the high vertex to the low one.
  void emit(const Cell& c, int hi, int lo, int pen) const {
    const float t = (c.v[hi] - g_.level) / (c.v[hi] - c.v[lo]);
    const float x = c.x[hi] + t * (c.x[lo] - c.x[hi]);
    const float y = c.y[hi] + t * (c.y[lo] - c.y[hi]);
    PLDRAW(x, y, pen);
  }

  const Grid& g_;
};

}  // namespace

void CTTRACE(const float* values, const int& ld, const int& nx, const int& ny, const float& x0, const float& y0,
             const float& dx, const float& dy, const float& L, std::uint32_t* marks) {
  if (nx < 2 || ny < 2) return;
  const Grid g{values, ld, nx, ny, x0, y0, dx, dy, L, marks};
  const long long words = (static_cast<long long>(nx) * ny - 1) / 31 + 1;
  std::memset(marks, 0, static_cast<std::size_t>(words) * sizeof(std::uint32_t));
  auto high = [&](int i, int j) { return g.node(i, j) > L; };
  Walker w(g);
  // Open lines, entering from the boundary with the high node on the right.
  for (int j = ny - 1; j >= 1; --j) {
    if (high(1, j) && !high(1, j + 1)) w.walk(1, j, 3, 0, 3, false);
  }
  for (int i = 2; i <= nx; ++i) {
    if (high(i, 1) && !high(i - 1, 1)) w.walk(i - 1, 1, 0, 1, 0, false);
  }
  for (int j = 2; j <= ny; ++j) {
    if (high(nx, j) && !high(nx, j - 1)) w.walk(nx - 1, j - 1, 1, 2, 1, false);
  }
  for (int i = nx - 1; i >= 1; --i) {
    if (high(i, ny) && !high(i + 1, ny)) w.walk(i, ny - 1, 2, 3, 2, false);
  }
  // Closed lines: an unmarked horizontal edge with its high node east.
  for (int j = 2; j <= ny - 1; ++j) {
    for (int i = 2; i <= nx; ++i) {
      if (high(i, j) && !high(i - 1, j) && !g.marked(i, j)) w.walk(i - 1, j, 0, 1, 0, true);
    }
  }
}

}  // namespace nuvek
