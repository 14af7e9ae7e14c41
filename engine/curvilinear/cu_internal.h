// Helpers shared by the files of the curvilinear module.
#pragma once

#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cutables.h"

namespace nuvek {

namespace cu {

// What became of a data point given to the last string.
enum class DataPoint { ADDED, IGNORED, REFUSED };

// Appends a data point (values: resistance 1, resistance 2, thickness,
// porosity, transmissivity, discharge, head, separating head) to the last
// string: z is placed on the string. A point not beyond the previous one is
// ignored with its message; values the string's conditions cannot use, or a
// full table, refuse it with a message and store nothing.
DataPoint addDataPoint(dcomplex& z, const double (&values)[8]);

bool hasSinkPart(int type);

// The data points of slots first..last, every value of each, moved `step`
// slots up (step > 0) or down.
void moveDataPoints(int first, int last, int step);

// The point of an element at the reference coordinate p (CUELPOINT, which
// clamps p onto the element first): p itself on the chord z1-z2 of a
// straight element, else the root on the curve of BIG G and DYMIMA.
dcomplex elementPoint(dcomplex& p, bool straight, const dcomplex& bigG, double dymima, const dcomplex& z1,
                      const dcomplex& z2);
// The chord length |z2 - z1|, summed in extended precision.
double chordLength(const dcomplex& z1, const dcomplex& z2);
// DYMIMA of a curved element's BIG G: the height of the bulge's bound on
// the reference element (an anchor on the circle on the chord at most 1).
double bulgeBound(const dcomplex& g);
// The shape of element n of the engine's tables, as elementShape gave it.
ElementShape shapeOf(int n);
// The distance along the element from its start node to the point z of it:
// straight (and tip) elements along the chord, curved ones along a polyline
// through the points at reference coordinates -0.99, -0.98, ...
double arcAlong(const ElementShape& e, const dcomplex& z);

// BIG G of a curved element whose anchor has the chord coordinate Za, and
// the angles alpha and beta of the element's ends.
dcomplex curveG(const dcomplex& Za, double& alpha, double& beta);
// True when |G| is at most 1/2 up to rounding: the anchor lies within or on
// the circle that has the chord as diameter.
bool bulgeFits(const dcomplex& g);
// True when geometry string g can carry a curvilinear string: every tip
// element ends an open string, and every anchor fits its chord. Writes the
// refusal on ERROR otherwise.
bool geometryUsable(int g);

// The strength polynomial M of a nodal function of ordinary element n and
// its derivative at X: fg 0 the start-node function F, 1 the end-node G.
void strengthPolynomial(int n, int fg, int imu, double X, double& value, double& slope);

// The first and last curvilinear row of the solver's last phase 1: the
// resistance, leaky and crack terms of a row belong to the row's own
// control point.
struct EquationRows {
  int first = 0;
  int last = -1;
};
extern EquationRows equationRows;

// The points that draw element e: its two nodes when it is straight,
// otherwise 201 points of its arc at the reference coordinates -1.00,
// -0.99, ..., 1.00. The number of points.
constexpr int kArcPoints = 201;
int elementPoints(int e, dcomplex (&points)[kArcPoints]);

// The range of CHECK CURE, kept from one visit to the next: the check
// layer, the type and the ordinals of its strings, whether the range is
// set, whether a command asked for it before it was set, and whether the
// control listing keeps to it; the value cells of the LAYE and STRE
// entries.
struct CuCheckRange {
  int LAYER = 1;
  int TYPE = 1;
  int START = 1;
  int END = 0;
  int SET = LFALSE;
  int NEEDRANGE = LFALSE;
  int RESTRICT = LFALSE;
  int LAYERCELL = 1;
  double VALUE = 0.0;
};
extern CuCheckRange checkRange;

}  // namespace cu

}  // namespace nuvek
