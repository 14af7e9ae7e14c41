// The density data: the point table and layer lists, the density function
// at a point, the duplicate test, the fit of each layer's coefficients, and
// the operations through which the shell fills and reads the tables.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/command/start.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"

namespace nuvek {

// Stores density points per layer and turns them into a fitted density function. Points enter
// through vd::append, which marks their layer for refitting; VDDEFAULTS then fills in unset
// parameters and has VDSOLVE compute the coefficients of the marked layers. VDRELDENS and
// VDDENSITY evaluate the result, so a new point influences them only after that fit. All of this
// works on the shared VDDATA. Layer numbers and the point numbers in LIST count from 1, while the
// arrays are indexed from 0.
NV_CONSTINIT VdData VDDATA;
NV_CONSTINIT VdCommand VDCOMMAND;
NV_CONSTINIT VdCheck VDCHECKSTATE;

namespace {

VdData& T = VDDATA;

}  // namespace

const char* const vd::kDuplicate = "+++ ERROR IN READING POINT - DUPLICATE POINT +++";

std::string vd::tableFull() {
  return "+++maximum number of density points ( " + fmt::iw(VDMAXPTS, 4) + " )" + "exceeded+++";
}

bool vd::append(int layer, double x, double y, double z, double rho, int off) {
  if (T.NPTS >= VDMAXPTS) {
    nv::errorLine(tableFull());
    return false;
  }
  const int L = layer - 1;
  const int p = T.NPTS;
  T.NPTS += 1;
  // The list holds the point number, not the index: the third point has p = 2 and is listed as 3.
  // Readers of LIST subtract 1.
  T.LIST[L][T.NLIST[L]++] = p + 1;
  T.X[p] = x;
  T.Y[p] = y;
  T.Z[p] = z;
  T.RHO[p] = rho;
  // The fit works on this relative value: with a reference of 1000, a density of 1025 gives 0.025.
  // RHO0 must therefore be set before the layer's points are appended.
  T.NU[p] = (rho - T.RHO0[L]) / T.RHO0[L];
  T.OFF[p] = nv::isTrue(off) ? LTRUE : LFALSE;
  // A zero coefficient keeps the point out of the density sum until the layer is fitted.
  T.COEF[p] = 0.0;
  T.ACTIVE[L] = LTRUE;
  T.REFIT[L] = LTRUE;
  return true;
}

// The fitted constant plus coefficient times kernel for each point that is switched on; a layer
// without such points yields the constant alone.
double VDRELDENS(const int& layer, const double& x, const double& y, const double& elevation) {
  if (!nv::isLayer(layer)) return 0.0;
  const int L = layer - 1;
  const vd::Shape k = vd::shape(layer);
  double nu = T.C0[L];
  for (int j = 0; j < T.NLIST[L]; ++j) {
    const int p = T.LIST[L][j] - 1;
    if (nv::isTrue(T.OFF[p])) continue;
    const double dx = x - T.X[p], dy = y - T.Y[p];
    nu += T.COEF[p] * vd::kernel(k, vd::floorS2(k, dx * dx + dy * dy), elevation - T.Z[p]);
  }
  return nu;
}

double VDDENSITY(const int& layer, const double& x, const double& y, const double& z) {
  return VDREFDENS(layer) * (1.0 + VDRELDENS(layer, x, y, z));
}

double VDREFDENS(const int& layer) { return nv::isLayer(layer) ? T.RHO0[layer - 1] : 1000.0; }

int VDNACTIVE(const int& layer) {
  if (!nv::isLayer(layer)) return 0;
  int n = 0;
  for (int j = 0; j < T.NLIST[layer - 1]; ++j)
    if (!nv::isTrue(T.OFF[T.LIST[layer - 1][j] - 1])) ++n;
  return n;
}

int VDNACTTOT() {
  int n = 0;
  for (int L = 1; L <= AQNLAYERS() && L <= VDMAXLAY; ++L) n += VDNACTIVE(L);
  return n;
}

int VDNEARPOINT(const int& layer, const double& x, const double& y, const double& z) {
  // A negative tolerance is a fraction still to be converted to a length. The result is stored, so
  // a non-negative one is reused by later calls.
  if (T.DBLETOL < 0.0) T.DBLETOL = PLDIAGFRAC(static_cast<float>(-T.DBLETOL));
  if (!nv::isLayer(layer)) return LFALSE;
  const int L = layer - 1;
  for (int j = 0; j < T.NLIST[L]; ++j) {
    const int p = T.LIST[L][j] - 1;
    if (nv::isTrue(T.OFF[p])) continue;
    const double dx = x - T.X[p], dy = y - T.Y[p], dz = z - T.Z[p];
    // The comparison is strict, so a tolerance of zero reports no duplicate, not even at the same
    // position.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < T.DBLETOL) return LTRUE;
  }
  return LFALSE;
}

// Uses the same shape and distance floor as VDRELDENS, so the equations of the fit match the later
// evaluation. The layer is not checked here and must be valid.
double VDKERNEL(const int& layer, const double& xi, const double& yi, const double& zi, const double& xj,
                const double& yj, const double& zj) {
  const vd::Shape k = vd::shape(layer);
  const double dx = xj - xi, dy = yj - yi;
  return vd::kernel(k, vd::floorS2(k, dx * dx + dy * dy), zj - zi);
}

// ---------------------------------------------------------------------------
// The fit
// ---------------------------------------------------------------------------

void VDSOLVE(int& layer, int& neq, double* matrix, double* row, int* perm, double* work, int* perm2, int& status) {
  const int L = layer - 1;
  const int n = T.NLIST[L];
  // A row takes up to n coefficients, the constant and the right-hand side, so neq must be at
  // least n + 2: ten points need 12.
  if (n + 1 >= neq) {
    status = 1;
    return;
  }
  status = 0;
  // The layer's active points in list order.
  int act[VDMAXPTS];
  // Switched-off points are squeezed out, so column j of the system belongs to point act[j], not
  // to list position j.
  int m = 0;
  for (int j = 0; j < n; ++j) {
    const int p = T.LIST[L][j] - 1;
    if (!nv::isTrue(T.OFF[p])) act[m++] = p;
  }
  // No active point leaves nothing to fit (the last equation alone has no
  // unique solution).
  if (m == 0) return;
  // Two points at one position make the system singular: the layer keeps
  // its old fit.
  for (int i = 0; i < m; ++i) {
    // Exact equality is tested here, independent of DBLETOL, and only among active points.
    for (int j = i + 1; j < m; ++j) {
      const int p = act[i], q = act[j];
      if (T.X[p] == T.X[q] && T.Y[p] == T.Y[q] && T.Z[p] == T.Z[q]) {
        nv::errorLine("+++TWO DENSITY POINTS OF LAYER" + fmt::iw(layer, 4) + " COINCIDE; THE LAYER IS NOT FITTED+++");
        return;
      }
    }
  }
  io::message(STREAM_OUTPUT, "solving for density distribution; " + fmt::iw(n + 1, 4) + " equations");
  const int N = m + 1;
  int cancel = 0;
  IOPROGSTART(cancel);
  int result = NMDENSEOK;
  for (int i = 0; i < m && result == NMDENSEOK; ++i) {
    const int p = act[i];
    for (int j = 0; j < m; ++j) {
      const int q = act[j];
      row[j] = VDKERNEL(layer, T.X[p], T.Y[p], T.Z[p], T.X[q], T.Y[q], T.Z[q]);
    }
    // The column after the coefficients is the layer constant, which enters every point equation
    // with factor 1; the right-hand side follows it.
    row[m] = 1.0;
    row[m + 1] = T.NU[p];
    result = NMDENSESOLVE(matrix, N, row, i + 1, perm, work, perm2);
    IOPROGTICK(50);
  }
  if (result == NMDENSEOK) {
    // The closing equation makes the coefficients sum to zero, which gives m + 1 equations for m +
    // 1 unknowns. With a single point its coefficient becomes 0 and the constant equals its
    // relative density.
    for (int j = 0; j < m; ++j) row[j] = 1.0;
    row[m] = 0.0;
    row[m + 1] = 0.0;
    result = NMDENSESOLVE(matrix, N, row, N, perm, work, perm2);
  }
  IOPROGSTART(cancel);
  if (result != NMDENSEOK) {
    nv::errorLine(std::string("+++") + nm::denseMessage(result) + " THE DENSITY OF LAYER" + fmt::iw(layer, 4) +
                  " IS NOT FITTED+++");
    return;
  }
  // Coefficients are stored only after every row has succeeded, so a failed solve leaves the
  // previous fit whole.
  for (int j = 0; j < m; ++j) T.COEF[act[j]] = row[j];
  T.C0[L] = row[m];
}

void VDDEFAULTS(int& flag, double* grid, int& neq, double* vec, int& nvec, int* unknowns) {
  GUCALCMSG();
  flag = 0;
  bool defaults = false;
  // vec is shared out as row, permutation and work space: with nvec = 300 they start at 0, 100 and
  // 200.
  const int third = nvec / 3;
  for (int layer = 1; layer <= AQNLAYERS() && layer <= VDMAXLAY; ++layer) {
    const int L = layer - 1;
    // The value -1 means "not set", as VDCLEAR leaves it.
    if (T.HSCALE[L] == -1.0) {
      io::message(STREAM_MESSAGES, "LAYER " + fmt::iw(layer, 3) + ": HORIZONTAL SCALE SET TO DEFAULT (=1)");
      T.HSCALE[L] = 1.0;
      defaults = true;
    }
    if (T.DELTA[L] == -1.0) {
      io::message(STREAM_MESSAGES, "LAYER " + fmt::iw(layer, 3) + ": ADDITIVE CONSTANT DELTA SET TO DEFAULT (=1)");
      T.DELTA[L] = 1.0;
      // D2 has to stay the square of DELTA: the kernel compares squared distances with it, and its
      // two forms meet at the radius only then.
      T.D2[L] = 1.0;
      defaults = true;
    }
    // While fitting is suspended the defaults above are still applied.
    if (nv::isTrue(T.REFIT[L]) && !nv::isTrue(VDCOMMAND.suspended)) {
      int status = 0;
      int* perm = reinterpret_cast<int*>(vec + third);
      VDSOLVE(layer, neq, grid, vec, perm, vec + 2 * third, unknowns, status);
      if (status == 1) flag = 1;
    }
  }
  GUREFRESHVIEW();
  if (defaults) {
    io::message(STREAM_MESSAGES, "BY RELYING ON THE DEFAULT VALUES FOR THE PARAMETERS FOR");
    io::message(STREAM_MESSAGES, "SCALE AND DELTA (FUDGE FACTOR) THE DENSITY REPRESENTATION");
    io::message(STREAM_MESSAGES, "MAY BE POOR; PLEASE CHECK YOUR DENSITY FUNCTION BY CONTOURING");
  }
}

// ---------------------------------------------------------------------------
// Shell access
// ---------------------------------------------------------------------------

void VDADDPOINT(const int& layer, const dcomplex& z, const double& rho, const double& elevation, const int& off) {
  if (!nv::isLayer(layer)) return;
  if (T.NPTS >= VDMAXPTS) {
    nv::errorLine(vd::tableFull());
    return;
  }
  // The point input's duplicate test: coinciding points would make the fit
  // singular.
  if (nv::isTrue(VDNEARPOINT(layer, z.real(), z.imag(), elevation))) {
    nv::errorLine(vd::kDuplicate);
    return;
  }
  vd::append(layer, z.real(), z.imag(), elevation, rho, off);
}

// k counts through the layers in turn and is reduced in place to the position within the layer
// found. With 3 points in layer 1 and 4 in layer 2, k = 5 returns layer 2 and k = 2.
void VDGETPOINT(int& k, int& layer, dcomplex& z, double& rho, double& elevation, int& off) {
  layer = 1;
  while (layer < VDMAXLAY && k > T.NLIST[layer - 1]) {
    k -= T.NLIST[layer - 1];
    ++layer;
  }
  const int L = layer - 1;
  // The search stops at the last layer, so a k beyond the total ends up here.
  if (k < 1 || k > T.NLIST[L]) {
    // No such point: nothing to report.
    z = dcomplex(0.0, 0.0);
    rho = elevation = 0.0;
    off = LFALSE;
    return;
  }
  const int p = T.LIST[L][k - 1] - 1;
  z = dcomplex(T.X[p], T.Y[p]);
  rho = T.RHO[p];
  elevation = T.Z[p];
  off = T.OFF[p];
}

int VDNPOINTS() { return T.NPTS; }

// The shell's clear before it sends its points again. A switch that VDEN
// READ left on without points is the engine's alone (the shell sends no
// point for it), so the switches stay, and the constants of the fits with
// them.
void VDCLEAR() {
  // Coordinates and densities are not wiped; with the counts at zero nothing reaches them, and
  // append overwrites them.
  T.NPTS = 0;
  for (int& f : T.OFF) f = LFALSE;
  for (int L = 0; L < VDMAXLAY; ++L) {
    T.NLIST[L] = 0;
    T.REFIT[L] = LFALSE;
    T.RHO0[L] = 1000.0;
    T.HSCALE[L] = -1.0;
    T.DELTA[L] = -1.0;
    T.HS2[L] = 1.0;
    T.D2[L] = 1.0;
  }
}

void VDSETLAYER(int& value) { VDCOMMAND.shellLayer = value; }

int VDGETLAYER() { return VDCOMMAND.shellLayer; }

}  // namespace nuvek
