// Engine wrappers: geometry and series, drawing and window, grids, the
// engine-written model-file sections and the engine's buffers.
#include "gui/ftran/FortranRoutines.h"

#include "engine/aquifer/aquifer.h"
#include "engine/command/console.h"
#include "engine/command/parse.h"
#include "engine/command/queries.h"
#include "engine/command/sequence.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cutables.h"
#include "engine/curvilinear/strings.h"
#include "engine/density/density.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/map.h"
#include "engine/solver/state.h"
#include "gui/ftran/EngineText.h"
#include "gui/ftran/convert.h"

using namespace nuvek;
using aem::ftran::ByCopy;
using aem::ftran::Set;
using aem::ftran::Z;
using aem::ftran::Zs;

// ---------------------------------------------------------------------------
// Geometry and series
// ---------------------------------------------------------------------------

double* FTRANlocalz(double* result, const double* z, const double* z1, const double* z2) {
  // Z views the caller's doubles in place rather than copying them, so each point must be two
  // consecutive doubles. ByCopy zeroes the result before the engine reads its arguments; result
  // must therefore not share storage with z, z1 or z2, or that argument would be read as zero.
  return ByCopy(result, [&](dcomplex& r) { GUZLOCAL(r, Z(z), Z(z1), Z(z2)); });
}

double* FTRANglobalz(double* result, const double* Zl, const double* z1, const double* z2) {
  return ByCopy(result, [&](dcomplex& r) { GUZGLOBAL(r, Z(Zl), Z(z1), Z(z2)); });
}

double* FTRANcuarcpoint(double* result, const double* X, const double* G, const double* sagitta, const double* z1,
                        const double* z2) {
  // X, G, z1 and z2 are points of two doubles each; sagitta is a single real and goes over
  // dereferenced, not through Z.
  return ByCopy(result, [&](dcomplex& r) { GUCUARCPOINT(r, Z(X), Z(G), *sagitta, Z(z1), Z(z2)); });
}

double* FTRANcpolyval(double* result, const int* n, const double* c, const double* z) {
  // The coefficients are complex and stay where they are: coefficient k has its real part at c[2k]
  // and its imaginary part at c[2k+1], so number 3 lies in c[6] and c[7].
  return ByCopy(result, [&](dcomplex& r) { GUHORNERZ(r, *n, Zs(c), Z(z)); });
}

double* FTRANcinvserd(double* result, const int* n, const double* c, const double* z) {
  return ByCopy(result, [&](dcomplex& r) { GUINVSERZD(r, *n, Zs(c), Z(z)); });
}

double* FTRANdilog(double* result, const double* z, const int* m) {
  return ByCopy(result, [&](dcomplex& r) { NMDILOG(r, Z(z), *m); });
}

void FTRANnmdilogtab() { NMDILOGTAB(); }

void FTRANnmlogsercoef(const int* n, const int* m, const double* table, const void* unused, const double* z1,
                       const double* z0, const double* za, const double* zb, double* work, const double* R,
                       double* a) {
  // The table, work and a are complex arrays of pairs seen through Zs, while R is one real. The
  // engine gets work and a as writable storage of the caller, who must size both.
  NMLOGSERCOEF(*n, *m, Zs(table), unused, Z(z1), Z(z0), Z(za), Z(zb), Zs(work), *R, Zs(a));
}

void FTRANnmserpower(const double* p, const int* m, const int* n, const double* a, double* b) {
  // Here a and b go over as the plain double pointers they are, with no complex view as in
  // FTRANnmlogsercoef.
  NMSERPOW(*p, *m, *n, a, b);
}

void FTRANnmserlog(const int* m, const double* a, double* b) { NMSERLOG(*m, a, b); }

bool FTRANlsnearseg(const double* z, const double* z1, const double* z2, double* nearest, double* distance,
                    const double* tolerance) {
  // The engine writes the nearest point and the distance straight into the caller's storage.
  // Neither is zeroed first, as ByCopy would do, so whatever the engine leaves unwritten keeps the
  // caller's old value.
  return Set(LSNEARSEG(Z(z), Z(z1), Z(z2), Z(nearest), *distance, *tolerance));
}

bool FTRANstnearline(const double* z1, const double* z, const double* z2) {
  // The point z stands between the two ends here, whereas the neighbouring tests take it first;
  // swapping the arguments would still compile.
  return Set(STISSTRAIGHT(Z(z1), Z(z), Z(z2)));
}

int FTRANcuarcgeom(const double* z1, const double* z2, const double* a, const double* b) {
  // The word goes back whole: Set would turn 1 and 3 alike into true.
  return CUDIRSECTOR(Z(z1), Z(z2), Z(a), Z(b));
}

bool FTRANcuangletest(const double* z, const double* z1, const double* z2, const double* angle) {
  return Set(CUENDANGLETEST(Z(z), Z(z1), Z(z2), *angle));
}

bool FTRANcuprojectend(const double* z, const double* z1, const double* z2, double* p) {
  return Set(CUBEYONDEND(Z(z), Z(z1), Z(z2), Z(p)));
}

bool FTRANcuneararc(const double* z, const double* z1, const double* z2, const double* G, const double* sagitta,
                    double* nearest, double* distance, const double* tolerance) {
  // The outputs work as in FTRANlsnearseg: nearest needs room for two doubles, distance for one.
  return Set(CUNEARARC(Z(z), Z(z1), Z(z2), Z(G), *sagitta, Z(nearest), *distance, *tolerance));
}

void FTRANcuarcparams(const double* z1, const double* anchor, const double* z2, double* G, double* sagittaRatio,
                      double* t1, double* t2) {
  // G receives a point and needs two doubles; the ratio, t1 and t2 are one double each, bound by
  // reference.
  CUARCFROMANCHOR(Z(z1), Z(anchor), Z(z2), Z(G), *sagittaRatio, *t1, *t2);
}

// ---------------------------------------------------------------------------
// Drawing and window
// ---------------------------------------------------------------------------

void FTRANpldraw(const double* p, const int* pen) {
  // Narrowing to a float loses digits on large coordinates: 4123456.7 becomes 4123456.75, since
  // floats of that size lie 0.25 apart. Points closer than that can be drawn at the same place.
  const float x = static_cast<float>(p[0]);
  const float y = static_cast<float>(p[1]);
  PLDRAW(x, y, *pen);
}

void FTRANplsetcolour(int* colour) { PLSETCOLOUR(*colour); }

void FTRANdrawin() { DRAWIN(); }
void FTRANplreset() { PLRESET(); }
// The window's corners are floats both ways, so a window read here and set again passes through no
// conversion in these wrappers.
void FTRANplgetwindow(float* x1, float* y1, float* x2, float* y2) { PLGETWINDOW(*x1, *y1, *x2, *y2); }
void FTRANplsetwindow(float* x1, float* y1, float* x2, float* y2) { PLSETWINDOW(*x1, *y1, *x2, *y2); }
// Whatever the name suggests, this calls the engine's MNDRAWALL.
void FTRANmnreportall(int* layer) { MNDRAWALL(*layer); }
void FTRANlsdraw(int* layer) { LSDRAW(*layer); }
void FTRANdrdraw(int* layer) { DRDRAW(*layer); }
void FTRANgvdrawponds(const int* layer) { GVDRAWPONDS(*layer); }
void FTRANmpdraw() { MPDRAW(); }

// ---------------------------------------------------------------------------
// Grids
// ---------------------------------------------------------------------------

void FTRANgrsetkind(int* kind) { GRSETKIND(*kind); }
bool FTRANgrnotset() { return Set(GRNOTSET()); }

void FTRANgrgetrange(double* minimum, double* maximum) {
  // The engine fills floats, so it cannot write into the caller's doubles directly. Both start at
  // 0, which the caller gets if the engine writes nothing.
  float lo = 0.0f, hi = 0.0f;
  PLGETGRIDRANGE(lo, hi);
  *minimum = lo;
  *maximum = hi;
}

std::string FTRANgrkindname() {
  // The engine writes nothing when no quantity is selected: the length
  // starts at 0, so that the name is then empty rather than the buffer.
  int codes[200] = {};
  int length = 0;
  // The text comes as one int per character and must fit the 200 words; only the first length of
  // them become the name.
  GRKINDNAME(codes, length);
  return aem::EngineStringToString(codes, length);
}

// ---------------------------------------------------------------------------
// Model-file sections, solution state, console and engine buffers
// ---------------------------------------------------------------------------

void FTRANlswritemodel() { LSWRITEMODEL(); }
void FTRANvdwritemodel() { VDWRITEMODEL(); }
void FTRANsvresetall() { SVRESETALL(); }
void FTRANiobell() { IOBELL(); }
// The caller owns codes and must give it room for the whole prefix; nothing here checks the size.
// The length comes back through its pointer.
void FTRANiogetprefix(int* codes, const int* kind, int* length) { IOGETPREFIX(codes, *kind, *length); }
void FTRANprsetstrbuf(const int* codes, const int* n) { PRSETSTR(codes, *n); }
