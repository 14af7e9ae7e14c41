// Variable density: density data points per layer, their fit, and the
// density terms of head, potential and discharge. The routines other modules
// call of the variable-density module.
//
// The relative density of a layer is nu = (rho - rho0) / rho0 =
// c0 + sum a_i f_i(x, y, z), a radial-basis sum over the layer's active
// density points (linear: multiquadric sqrt(s^2 + dz^2) with
// s^2 = hs^2 r^2 + d^2; cubic: a polynomial inside the radius R that meets
// the square root outside it). The fit makes nu reproduce every measured
// value with the coefficients summing to zero.
//
// Point numbers are 1..NPTS in order of entry (entry [p - 1] of the tables);
// layers are 1..6. Arguments are passed by reference; logicals are -1 (true)
// and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

// ---------------------------------------------------------------------------
// The density data
// ---------------------------------------------------------------------------

constexpr int VDMAXPTS = 1000;
constexpr int VDMAXLAY = nv::MAXLAYERS;

struct VdData {
  int NPTS = 0;  // slots in use; a new point takes slot NPTS + 1
  double X[VDMAXPTS] = {};
  double Y[VDMAXPTS] = {};
  double Z[VDMAXPTS] = {};
  double RHO[VDMAXPTS] = {};   // measured density
  double NU[VDMAXPTS] = {};    // relative density when the point was entered
  int OFF[VDMAXPTS] = {};      // logical: switched off
  double COEF[VDMAXPTS] = {};  // fitted coefficient
  // The point numbers of each layer, in order, and their counts.
  int LIST[VDMAXLAY][VDMAXPTS] = {};
  int NLIST[VDMAXLAY] = {};
  double HSCALE[VDMAXLAY] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};  // as entered; -1 not set
  double HS2[VDMAXLAY] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double DELTA[VDMAXLAY] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};  // as entered; the radius R when cubic
  double D2[VDMAXLAY] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double C0[VDMAXLAY] = {};
  double RHO0[VDMAXLAY] = {1000.0, 1000.0, 1000.0, 1000.0, 1000.0, 1000.0};
  int ACTIVE[VDMAXLAY] = {};  // logical: a point was entered into the layer
  int REFIT[VDMAXLAY] = {};   // logical: the layer's fit must be recomputed
  int LINEAR = LTRUE;         // logical: linear (multiquadric) kernel, else cubic
  double DBLETOL = static_cast<double>(-1.0e-4f);  // negative: a fraction of the window diagonal
  double ACCU = static_cast<double>(0.005f);       // accuracy of the streamline jump
  int MAXIT = 20;                                   // iterations of the streamline jump
  int FARC = LFALSE;                                // logical: far-field correction
};
extern VdData VDDATA;

// The VARDENS command's own settings, kept between visits.
struct VdCommand {
  int layer = 1;          // current layer
  int layersAtEntry = 0;  // layers in use at the last entry
  int suspended = LFALSE; // logical: SUSP
  int listUnit = -1;      // unit of the convection listing; -1 none
  double defaultDensity = 0.0;
  int defaultOn = LFALSE;  // logical: DENS was given
  int plotOn = LFALSE;     // logical: CVPL
  double endTime = 0.0;    // last CONV end time
  int solveLayer = 0;      // last SOLV layer
  int shellLayer = -1;     // the layer last reported to the shell
};
extern VdCommand VDCOMMAND;

// The state of CHECK VDEN, kept for the life of the program.
struct VdCheck {
  int layer = 1;  // the loop layer: the active layer at each entry
  int first = 1, last = 1;
  int rangeSet = LFALSE;  // logical
  int rangeLayer = 0;     // layer the range was set in
  double x = 0.0, y = 0.0, z = 0.0;
  double potential = 0.0, head = 0.0;
  float jump[10] = {};  // X, Y, ZIN, A, KIN, BASEIN, TOPIN, KOUT, BASEOUT, TOPOUT
};
extern VdCheck VDCHECKSTATE;

// ---------------------------------------------------------------------------
// The VARDENS command and the fit
// ---------------------------------------------------------------------------

// The VARDENS command on the main menu's work arrays, and the module
// services.
void VARDENS(double* grid, int& neq, double* vec, int& nvec, int* unknowns);
// Defaults of scale and delta in every layer in use, then the fit of every
// layer marked for it (unless suspended); flag 1 when a layer has too many
// equations.
void VDDEFAULTS(int& flag, double* grid, int& neq, double* vec, int& nvec, int* unknowns);
// The fit of one layer: matrix, row buffer, first permutation, work vector
// and second permutation as the dense solver takes them.
void VDSOLVE(int& layer, int& neq, double* matrix, double* row, int* perm, double* work, int* perm2, int& status);
void VDSETLAYER(int& value);
int VDGETLAYER();
void VDRESET();

// ---------------------------------------------------------------------------
// Density function
// ---------------------------------------------------------------------------

// Variable density at a point: whether a layer has density data, the
// conversions between potential and head, the density, the reference
// density and the three-dimensional specific discharge of the density terms.
int VDLAYERON(const int& layer);
double VDPOTTOHEAD(const int& layer, const double& x, const double& y, const double& elevation, const double& phi,
                   const double& k, const double& H, const double& b);
double VDHEADTOPOT(const int& layer, const double& x, const double& y, const double& elevation, const double& head,
                   const double& k, const double& H, const double& b);
void VDQXYZ(const int& layer, const double& x, const double& y, const double& z, double& qx, double& qy, double& qz);
void VDTODBL3(double& d1, double& d2, double& d3, const float& s1, const float& s2, const float& s3);
void VDTOSGL3(float& s1, float& s2, float& s3, const double& d1, const double& d2, const double& d3);
// The relative density at a point and elevation.
double VDRELDENS(const int& layer, const double& x, const double& y, const double& elevation);
double VDDENSITY(const int& layer, const double& x, const double& y, const double& z);
double VDREFDENS(const int& layer);
int VDNACTIVE(const int& layer);
int VDNACTTOT();
int VDNEARPOINT(const int& layer, const double& x, const double& y, const double& z);
double VDKERNEL(const int& layer, const double& xi, const double& yi, const double& zi, const double& xj,
                const double& yj, const double& zj);

namespace vd {
// The rows of resistance-type area elements in layers of variable density.
// At boundary k (1 top, 2 bottom) of layer L: the potential of the head
// estimate hb at z at the boundary's elevation, and the density term D over
// a resistance layer of the given thickness.
void boundaryEstimate(int L, int k, double thickness, double hb, const dcomplex& z, double& phib, double& D);
// The computed head at z on boundary k (1 top, 2 bottom) of layer L, and
// the density term D over a resistance layer of the given thickness: in a
// layer of variable density the head at the boundary's elevation, elsewhere
// the head (and D = 0).
void boundaryHead(int L, int k, double thickness, const dcomplex& z, double& h, double& D);
// Between layers b and b + 1 (either of variable density): the potentials
// of the head estimates hU above and hL below at the interface's two
// elevations, and the density term D across it.
void interfaceEstimates(int b, double hU, double hL, const dcomplex& z, double& phiU, double& phiL, double& D);
}  // namespace vd

// ---------------------------------------------------------------------------
// Convection and the streamline jump
// ---------------------------------------------------------------------------

void VDCONVECT(const int& layer, const double& t0, const double& t1, const int& unit);
float VDCHKWRAP(const int& layer, const float& x, const float& y, const float& zin, const float& x2, const float& y2,
                float& zout, float& nx, float& ny, const float& bin, const float& bout, const float& Hin,
                const float& Hout, const float& kin, const float& kout, int& turns, int& noRoot);
void VDJUMP(const int& layer, const double& x, const double& y, const double& zin, const double& x2, const double& y2,
            double& zout, double& nx, double& ny, const double& kin, const double& kout, const double& bin,
            const double& Tin, const double& bout, const double& Tout, int& turns, int& noRoot);

// CHECK VDEN.
void VDCHECK();

// ---------------------------------------------------------------------------
// Records, model file and shell access
// ---------------------------------------------------------------------------

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void VDRSTIO(int& direction, int& unit, int& status);
void VDWRITEMODEL();
// Adds a point to a layer (refused with the message when the table is full
// or a point of the layer lies within the double-point tolerance).
void VDADDPOINT(const int& layer, const dcomplex& z, const double& rho, const double& elevation, const int& off);
// The k-th point counted over the layers; k becomes the position in its layer.
void VDGETPOINT(int& k, int& layer, dcomplex& z, double& rho, double& elevation, int& off);
int VDNPOINTS();
// Clears the points with their refit marks and each layer's reference
// density, scale and delta; the layers' switches and constants c0, the
// kernel, the tolerances and the suspension stay.
void VDCLEAR();

namespace vd {
// The layers whose density switch is on while they hold no density point
// (VDEN READ of a file without points for a layer keeps its switch), as
// bits, layer 1 the lowest: the density record gives every other switch.
int switchesWithoutPoints();
// Turns on the switches of the layers of such bits.
void switchOn(int layers);
// The layers that hold density points, as bits.
int layersWithPoints();
// Of the layers of such bits, those that hold no density point now go back
// to the reference density: their switch off, and the constant of their
// last fit gone with their points.
void switchOffEmptied(int layers);
}  // namespace vd

// ---------------------------------------------------------------------------
// The vertical integrals of one kernel (shared with the tests)
// ---------------------------------------------------------------------------

namespace vd {

// The kernel's parameters in a layer.
struct Shape {
  bool linear = true;
  double hs2 = 1.0;  // squared horizontal scale
  double e = 1.0;    // d^2 in the linear variant, 0 in the cubic one
  double R = 1.0;    // delta as entered (the radius)
  double t = 1.0;    // d^2 (R^2 in the cubic variant)
};
Shape shape(int layer);

// F = int_0^D f, G = int_0^D F along the vertical at floored horizontal term
// s2, their s^2-derivatives and the horizontal Laplacian of G.
struct Integrals {
  double F = 0.0, G = 0.0, dF = 0.0, dG = 0.0, lap = 0.0;
};
Integrals integrals(const Shape& k, double s2, double D);
// The floored horizontal term of the kernel.
double floorS2(const Shape& k, double r2);
// The kernel value at horizontal term s2 and vertical offset D.
double kernel(const Shape& k, double s2, double D);

}  // namespace vd

}  // namespace nuvek
