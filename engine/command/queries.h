// Query routines for the shell: reading the area elements from the engine's
// table and giving new ones to it, the control point of a quadrilateral, and
// a few numerical routines whose complex result the shell needs in memory.
//
// Flat routines with every argument by reference; complex values are pairs
// of double-precision reals; logical results are -1 (true) and 0 (false).
#pragma once

#include <complex>

namespace nuvek {

using dcomplex = std::complex<double>;

// Area-element kinds.
constexpr int ARKGIVEN = 1;
constexpr int ARKRESIST = 2;
constexpr int ARKMULTI = 3;
constexpr int ARKLEAKY = 4;

// The index-th element (1-based, over all lists of the kind in the order
// layer 1..6 and boundary top, bottom; for the leaky kind separating
// boundary 1..5). index comes back as the position in the list where the
// element stands. A kind outside 1-4 gives the element of the previous call
// again. The value slots of the element's kind are returned (given: the
// strength; resistance: resistance 1, head 1, thickness; multi-resistance:
// both resistances, the separating head, both heads, thickness; leaky:
// resistance 1, porosity); the other slots are left as they were. When no
// element answers (an index outside 1..the number of elements of the kind,
// or no previous element) layer, upper and iface come back 0 and the label
// empty, and nothing else is touched.
void ARGETELEMENT(const int& kind, int& layer, int& upper, int& iface, int& index, dcomplex& ctrl, dcomplex& c1,
                  dcomplex& c2, dcomplex& c3, dcomplex& c4, double& porosity, double& thickness, double& res1,
                  double& res2, double& sepHead, double& head1, double& head2, double& strength, int* labelCodes,
                  int& labelLength);
// Appends an element: boundary (1 top, 2 bottom) for the kinds 1-3, iface (the
// separating boundary 1..5) for the leaky kind; labelCodes holds 16 character
// codes. Refused with a message when the table is full or a number names no
// kind, layer, boundary or separating boundary.
void ARADDELEMENT(const int& kind, const int& layer, const int& boundary, const int& iface, const dcomplex& ctrl,
                  const dcomplex& c1, const dcomplex& c2, const dcomplex& c3, const dcomplex& c4,
                  const double& porosity, const double& thickness, const double& res1, const double& res2,
                  const double& sepHead, const double& head1, const double& head2, const double& strength,
                  const int* labelCodes);
// The mean of the corners into point; true when the quadrilateral is convex
// or that point lies inside it.
int ARCTRLPOINT(const dcomplex& c1, const dcomplex& c2, const dcomplex& c3, const dcomplex& c4, dcomplex& point);
int ARMAXARELS();
int ARNGIVEN();
int ARNRESI();
int ARNMRES();
int ARNLEAKY();

// The numerical routines, their result copied to the caller's memory.
void GUZLOCAL(dcomplex& Z, const dcomplex& z, const dcomplex& z1, const dcomplex& z2);
void GUZGLOBAL(dcomplex& z, const dcomplex& Z, const dcomplex& z1, const dcomplex& z2);
void GUCUARCPOINT(dcomplex& point, const dcomplex& zeta, const dcomplex& bigG, const double& dymima, const dcomplex& z1,
                  const dcomplex& z2);
void GUHORNERZ(dcomplex& value, const int& n, const dcomplex* a, const dcomplex& z);
void GUINVSERZD(dcomplex& value, const int& n, const dcomplex* a, const dcomplex& z);

}  // namespace nuvek
