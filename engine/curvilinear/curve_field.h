// The field of curvilinear strings: basis functions of the nodal unknowns,
// the coefficients of every unknown at a point, the strengths that the
// equation rows of leaky walls and cracks need, and the element totals
// from which the layer sums evaluate a string.
#pragma once

#include "engine/curvilinear/cutables.h"

namespace nuvek {

// The element logarithm Ln((Z - 1)/(Z + 1)) of element n with its regular
// part at the nodes (flags set there) and its cut moved onto a curved
// element; a point on the element gets the value from its left.
void CUELLOG(dcomplex& L, const int& n, const dcomplex& zeta, const dcomplex& Z, int& atStart, int& atEnd);

// Potential at z of a unit nodal unknown imu on element n: the start-node
// (F) and end-node (G) functions of an ordinary element, the tip-node (F,
// imu 2 only) and inner-node (G) functions of a tip element.
dcomplex PFCUBF(const dcomplex& z, const int& n, const int& imu);
dcomplex PFCUBG(const dcomplex& z, const int& n, const int& imu);
dcomplex PFTPBF(const dcomplex& z, const int& n, const int& imu);
dcomplex PFTPBG(const dcomplex& z, const int& n, const int& imu);
// Their discharges W = -d Omega/dz.
void PWCUBF(dcomplex& w, const dcomplex& z, const int& n, const int& imu);
void PWCUBG(dcomplex& w, const dcomplex& z, const int& n, const int& imu);
void PWTPBF(dcomplex& w, const dcomplex& z, const int& n, const int& imu);
void PWTPBG(dcomplex& w, const dcomplex& z, const int& n, const int& imu);

// Potential and discharge at z of a unit nodal unknown (node p, imu) of a
// string (mode LFALSE), or of a unit total discharge entering at node p
// (mode LTRUE): a point sink there plus the start-node function of element
// p.
dcomplex CUCOEFPOT(const dcomplex& z, const int& p, const int& imu, const int& mode);
void CUCOEFDIS(dcomplex& w, const dcomplex& z, const int& p, const int& imu, const int& mode);
// The same for the Chebyshev degree of freedom k of element n.
dcomplex CUCOEFPOTEXP(const dcomplex& z, const int& n, const int& k);
void CUCOEFDISEXP(dcomplex& w, const dcomplex& z, const int& n, const int& k);

// The strength at the point of element n belonging to z of a unit nodal
// unknown (node k, imu), of degree k of element m, and the derivative of
// the latter per unit chord length; 0 for unknowns of other elements.
dcomplex CUCOEFAUX1(const dcomplex& z, const int& n, const int& k, const int& imu);
dcomplex CUCOEFAUX2(const dcomplex& z, const int& n, const int& m, const int& k);
dcomplex CUCOEFAUX3(const dcomplex& z, const int& n, const int& m, const int& k);

// Flux coefficients at a control point z on element q: the coefficient in
// the discharge crossing q (Im of the discharge times q's tangent, the limit
// from q's left side) of the nodal strength (node r, imu), of the start-node
// function of ordinary element e with the sink of a unit total at its start
// node, and of degree k of element e. near is set when the limit on the
// element was taken; otherwise the result is the ordinary coefficient
// (CUCOEFFLUX) or 0 and the caller keeps its own.
double CUCOEFFLUX(const dcomplex& z, const int& q, const int& r, const int& imu, int& near);
double CUCOEFFLUXF(const dcomplex& z, const int& q, const int& e, const int& imu, int& near);
double CUCOEFFLUXORD(const dcomplex& z, const int& q, const int& e, const int& k, int& near);

// Potential and discharge of one element from its totals.
dcomplex CUTIPTOTPOT(const dcomplex& z, const int& n);
void CUELTOTDIS(dcomplex& w, const dcomplex& z, const int& n);
void CUTIPTOTDIS(dcomplex& w, const dcomplex& z, const int& n);

// Superblock translations of a far-field series a(1..n) of an element
// (nodes z1, z2; midpoint zc), every coefficient times o: the local series
// A(0..n) about z0 in ((z - z0)/R) of sum a(k) (R/(z - zc))^k; the local
// series A(0..m) of sum a(k) Z^-k in the chord coordinate Z; and the far
// series about z0, sum b(k) (R/(z - z0))^k, in B(3..n) (b(1..n-2); B(1),
// B(2) zero).
void CUSBLOCALR(const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0, const dcomplex& z1,
                const dcomplex& z2, dcomplex* A, const double& R);
void CUSBLOCALZ(const int& m, const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0,
                const dcomplex& z1, const dcomplex& z2, dcomplex* A, const double& R);
void CUSBSHIFT(const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0, const dcomplex& z1,
               const dcomplex& z2, dcomplex* B, const double& R);
// The superblock expansion of element n's potential (its totals, with the
// string's factor: -i/(2 pi) for a doublet string, 1/(2 pi) otherwise) about
// the point z, N coefficients into out. While the number of superblock boxes
// is below limit: the far series about z of radius s, sum out(k + 2)
// (s/(z' - z))^k, out(1) and out(2) zero; otherwise the local series of
// radius r, sum out(j + 1) ((z' - z)/r)^j. Both are exact translations of the
// element's far-field series, good where the element is seen through it.
void CUSBEXPAND(const int& n, const int& limit, const std::complex<float>& z, const float& r, const float& s,
                dcomplex* out, const int& N, const int& doublet);

namespace cu {

dcomplex chordCoordinate(const dcomplex& z, int n);
void tipNodes(int n, dcomplex& tip, dcomplex& inner);

// Coefficient arrays of an ordinary element: the multiplier of the
// logarithm (in zeta), the regular part (in Z) and the far series (in 1/Z).
struct OrdinaryTables {
  const double* a;
  int na;
  const dcomplex* c;
  int nc;
  const dcomplex* d;
  int nd;
};
// The same of a tip element, all real: R (multiplier of s Lt), P (regular
// part) and Q (far series in 1/chi).
struct TipTables {
  const double* r;
  int nr;
  const double* p;
  int np;
  const double* q;
  int nq;
};

// Raw values V and dV/dZ (dV/dchi) of one element from its arrays, without
// the scaling of a string's kind.
dcomplex ordinaryPotential(const dcomplex& z, int n, const OrdinaryTables& t);
dcomplex ordinaryDerivative(const dcomplex& z, int n, const OrdinaryTables& t);
dcomplex tipPotential(const dcomplex& z, int n, const TipTables& t);
dcomplex tipDerivative(const dcomplex& z, int n, const TipTables& t);

// The nodal tables of ordinary element n: fg 0 the start-node function F,
// 1 the end-node function G, of unknown imu.
struct NodalTables {
  NodalTables(int n, int fg, int imu);
  double a[4];
  dcomplex c[6];
  dcomplex d[30];
  OrdinaryTables tables() const { return {a, 4, c, 6, d, 30}; }
};
// The fixed tables of a tip element: row 0 the tip-node function, 1 and 2
// the inner-node function of imu 1 and 2.
TipTables fixedTipTables(int row);

// The arrays of degree k of element n, or the totals of element n; a tip
// element's are real (rc, rd), an ordinary element's complex (c, d). Only
// the entries within the counts are filled (TotalTables t{} starts at 0).
struct OrderTables {
  OrderTables(int n, int k);
  bool tip = false;
  int na = 0, nc = 0, nd = 0;
  double a[CU_BUFFER];
  double rc[CU_BUFFER];
  double rd[CU_BUFFER];
  dcomplex c[CU_BUFFER];
  dcomplex d[CU_BUFFER];
};
struct TotalTables {
  TotalTables() = default;
  explicit TotalTables(int n);
  bool tip = false;
  int na = 0, nc = 0, nd = 0;
  double a[CU_BUFFER];
  double rc[CU_BUFFER];
  double rd[CU_BUFFER];
  dcomplex c[CU_BUFFER];
  dcomplex d[CU_BUFFER];
};

// Potential and discharge of element n from its totals.
dcomplex elementPotential(const dcomplex& z, int n);
dcomplex elementDischarge(const dcomplex& z, int n);

}  // namespace cu

}  // namespace nuvek
