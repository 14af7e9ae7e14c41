// Superblock boxes: far-field series of the elements inside a box, so that
// evaluation far from them sums a series instead of every element. The
// routines other modules call of the superblock module.
//
// A box window is divided into NX x NY square boxes (at most 10 x 10),
// numbered row by row from the lower left. For every layer and box the
// wells, line-sinks and area elements far from the box are summed once into
// a local series about the box centre in powers of (z - zc)/R, R half the
// box diagonal; the near ones stay on their family's near list and are
// evaluated exactly. The window slot (number of boxes + 1) holds an outer
// series about the window centre in powers of Rw/(z - zc), Rw half the
// window diagonal, for points in no box.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

namespace nuvek {

constexpr int SBMAXSIDE = 10;   // boxes per row and per column
constexpr int SBMAXBOX = 101;   // slots: the boxes and the window slot
constexpr int SBMAXTERMS = 50;  // series terms
constexpr int SBMAXLAY = 6;

struct SbTable {
  int ON = 0;                 // logical: box evaluation is on
  float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f;  // box window
  int NBOXES = 0;             // NX x NY
  float TOL = -1.0e-5f;       // added to the half width; negative: a fraction of the drawing window's diagonal
  int NX = 10;                // boxes per row asked for (XBOX)
  int NY = 0;
  // Columns of the boxes laid out: XBOX changes NX before the next layout,
  // and the boxes that exist keep their numbering until then.
  int LAYNX = 0;
  float WIDTH = 1.0f;
  float HALF = 0.5f;
  std::complex<float> CENTRE[SBMAXBOX + 1] = {};  // slot n at [n - 1]
  float R = 0.0f;             // half the box diagonal
  float RW = 0.0f;            // half the window diagonal
  float XC[SBMAXSIDE] = {};   // column centres
  float YC[SBMAXSIDE] = {};   // row centres
  int DRAW = 0;               // logical: the boxes are drawn
  int NTERMS = 10;
  // The series [layer - 1][slot - 1][k].
  std::complex<double> COEF[SBMAXLAY][SBMAXBOX][SBMAXTERMS] = {};
  std::complex<double> WORK[SBMAXTERMS + 1] = {};
  // Logical: the series belong to the current layout and number of terms.
  int BUILT = 0;
  // The command's own memory, which a reset keeps.
  int FIRSTENTRY = -1;        // logical
  int OFFCHOSEN = 0;          // logical
  // The range of CHECK SUPE (kept for the run).
  int CKSTART = 1, CKEND = 1, CKRANGESET = 0;
  int CKNEEDRANGE = 0;        // logical: CENT without a range
  float CKX = 0.0f, CKY = 0.0f;  // the point of BOX (kept)
};

extern SbTable SBTABLE;

// The SUPERBLOCK command.
void SUPERBLOCK();
// Lays out the boxes; flag -1 on failure, 0 on success (evaluation on).
void SBLAYOUT(int& flag);
// Builds the series of every box from the current elements.
void SBINIT();
int SBISON();
void SBOFF();
// Switches box evaluation on; builds the series first when they do not
// belong to the current layout.
void SBON();
void SBSETFLAG(int& flag);
void SBDRAW();
void SBRESET();

// Box holding the point; the number of boxes + 1 when none does.
int SBFINDBOX(const std::complex<float>& z);
// The far field of box `box` in a layer at a point.
void SBOMEGAFAR(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void SBDISCHFAR(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
void SBOMEGAFARD(std::complex<double>& omega, const int& box, const int& layer, const std::complex<double>& z);
void SBDISCHFARD(std::complex<double>& w, const int& box, const int& layer, const std::complex<double>& z);

// Services of the element families' boxing routines: the number of boxes
// (the window slot is the next slot), the proximity tests of a point element
// and a line element (true: far enough from the slot to go into its series),
// and the local and outer series of a point sink Q log(z - z0) + A0 about zc
// (the outer series writes n + 1 values).
int SBNBOXES();
int SBWINSLOT();
int SBFARPOINT(const int& box, const std::complex<float>& z, const float& factor, const float& radius);
int SBFARLINE(const int& box, const std::complex<float>& z1, const std::complex<float>& z2, const float& length,
              const float& factor);
// Classifies a polygonal area element (n corners, closed cyclically; a
// point P inside it; a circle of radius rin about P inside it and one of
// radius rout containing it) against a slot: true when a side of the element
// crosses a side of the slot's square; inside and contains tell whether the
// element may lie inside the square and whether it contains it.
int SBAREALOC(const int& box, const int& n, const std::complex<float>* corners, const std::complex<float>& p,
              const float& rin, const float& rout, int& inside, int& contains);
void SBPTLOCAL(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);
void SBPTOUTER(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);

// Queries.
int SBBOXAT(const int& column, const int& row);
float SBGETRADIUS();
float SBGETHALF();
void SBGETCENTRE(std::complex<float>& centre, const int& n);
void SBGETWINDOW(float& x1, float& y1, float& x2, float& y2);
int SBINBOX(const int& n, const std::complex<float>& z);
float SBCORNERS(const int& n, std::complex<float>* corners);
float SBMAXDIST(const int& n, const std::complex<float>& z);
float SBMINDIST(const int& n, const std::complex<float>& z);
void SBMINMAXDIST(const int& n, const std::complex<float>& z, float& dmin, float& dmax);

// CHECK SUPE and its summary.
void SBCHECK();
namespace ck {
void superblockSummary();
}  // namespace ck

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSSUPERBLOCKIO(int& direction, int& unit, int& status);

}  // namespace nuvek
