// Bessel-well elements: leaky wells whose field inside a boundary is a
// truncated modified-Helmholtz field. The family's table, the modified
// Bessel functions both well families share, and the routines other modules
// call of the Bessel-well module.
#pragma once

#include <complex>

#include "engine/command/common.h"

constexpr int BWNMAX = 1;    // elements
constexpr int BWNCMAX = 2;   // boundary corners of an element
constexpr int BWNCOEF = 7;   // coefficients of a Bessel polynomial
constexpr int BWNSER = 14;   // coefficients of a side expansion

// The Bessel-well element table. Element n at [n - 1], side j at [j - 1],
// corner k at [k - 1], layer l at [l - 1], position p at [p - 1].
struct BwTable {
  // Settings.
  double r0 = 4.0;
  int powM = 6;
  int powN = 5;
  int terms = 100;
  double dist = 0.5;
  double far = 2.5;
  int nfar = 13;
  int nsing = 14;
  double sing = 0.1;
  double tol = 1.0e-10;
  int circle = LFALSE;
  // Bessel polynomial tables of Abramowitz and Stegun 9.8.1, 9.8.3, 9.8.5
  // and 9.8.7 (lowest power first); the W tables become the truncated ones
  // after a build.
  double coefI0[BWNCOEF] = {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  double coefI1[BWNCOEF] = {0.5, 0.87890594, 0.51498869, 0.15084934, 0.02658733, 0.00301532, 0.00032411};
  double coefK0[BWNCOEF] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double coefK1[BWNCOEF] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  double coefK0W[BWNCOEF] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double coefK1W[BWNCOEF] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  // State of the manual level.
  int pos = 1;
  char posWord[3] = {'T', 'o', 'p'};
  double omega = 0.0;
  int ncbuf = 0;
  scomplex cbuf[BWNCMAX + 1] = {};
  int bndSet = LFALSE;
  int bndLines = 0;
  int bndElem = 0;
  int level = 1;
  // Elements.
  int n = 0;
  int nc[BWNMAX] = {};
  dcomplex corner[BWNMAX][BWNCMAX + 1] = {};
  double om[BWNMAX] = {};
  char label[BWNMAX][16] = {};
  dcomplex zw[BWNMAX] = {};
  float q[BWNMAX] = {};
  float rw[BWNMAX] = {};
  int hasBnd[BWNMAX] = {};
  double s[BWNMAX] = {};
  int wellIn[BWNMAX] = {};
  int lpos[BWNMAX][6] = {};
  int lon[BWNMAX][6] = {};
  int lcount[6][2] = {};
  // Sides, written by the build.
  int sideOn[BWNMAX][BWNCMAX] = {};
  double xa[BWNMAX][BWNCMAX] = {{-1.0, -1.0}};
  double xb[BWNMAX][BWNCMAX] = {{1.0, 1.0}};
  dcomplex za[BWNMAX][BWNCMAX] = {};
  dcomplex zb[BWNMAX][BWNCMAX] = {};
  double slen[BWNMAX][BWNCMAX] = {};
  dcomplex szw[BWNMAX][BWNCMAX] = {};
  double sdist[BWNMAX][BWNCMAX] = {};
  dcomplex sipar[BWNMAX][BWNCMAX][8] = {};
  double sq[BWNMAX][BWNCMAX] = {};
  dcomplex pn14a[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex pn14b[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex pn13[BWNMAX][BWNCMAX][BWNSER - 1] = {};
  dcomplex fc[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex ca[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex cb[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex se[BWNMAX][BWNCMAX] = {};
  double psi[BWNMAX][BWNCMAX + 1] = {};
  // Truncation constants of the family.
  double truncD = 0.0;
  double truncA = 0.0;
  double truncB = 0.0;
  // The inside cache.
  int inKey = 0;
  int inCount = 0;
  int inFlag = LFALSE;
};
extern BwTable BWTAB;

void BWDRAW(int& layer);
void BWRESET();

// Modified Bessel functions of a real argument x >= 0 by the small-argument
// polynomial forms of Abramowitz and Stegun, applied to every argument. The
// W forms read the second K0 and K1 tables.
double BWI0(const double& x);
double BWI1(const double& x);
double BWK0(const double& x);
double BWK1(const double& x);
double BWK0W(const double& x);
double BWK1W(const double& x);

// Potential, discharge and leakage of the Bessel-well elements, and the
// porosity they give a separating boundary.
void BWPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void BWPOTSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void BWDIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void BWDISSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double BWLEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
float BWPOROSITY(const int& layer, const scomplex& point);

// The manual level of the WELL-AREL command.
void BESSELWELL(double* grid, int& neq, double* vec, int& nvec);
// CHECK WARE EXAC: the Bessel-well element check.
void CKWARELCHECK();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSBESSELIO(int& direction, int& unit, int& status);
