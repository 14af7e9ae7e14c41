// Links between the source files of the aquifer module; not for other modules.
#pragma once

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/boundary.h"
#include "engine/aquifer/polygon.h"

namespace nuvek {

// The drawing calls of the plan drawing and of the section curves: the
// engine's drawing primitive (pen 0 moves, 1 draws, -1 marks), the drawing of
// a stored polygon and the choice of the drawing attribute. They are the
// output module's and the polygon store's routines; tests put recorders in
// their place.
struct AqPlotter {
  void (*draw)(const float& x, const float& y, const int& pen);
  void (*poly)(const int& n);
  void (*attr)(int& attribute);
};
extern AqPlotter aqPlotter;

namespace aq {

// The one-entry caches of the zone test, of AQFINDLAYER and of the saturated
// thickness and top (AQSATTHICK, AQSATTOP); aq::resetCaches forgets them.
struct ZoneCache {
  dcomplex z;
  int zone;
  int result;
};
struct FindCache {
  float x, y, z;
  int result;
};
// Layer 0 was never asked. The model time is part of the question:
// transient elements change with it.
struct SatCache {
  int layer;
  scomplex z;
  double time;
  float base;
  float thick;
};
// The start entries match no real question.
constexpr ZoneCache kNoZoneQuestion = {dcomplex(1.0e15, 1.0e15), 100000, 0};
constexpr FindCache kNoFindQuestion = {1.0e25f, 1.0e25f, 1.0e25f, 0};
constexpr SatCache kNoSatQuestion = {0, {0.0f, 0.0f}, 0.0, 0.0f, 0.0f};

struct Caches {
  ZoneCache zone = kNoZoneQuestion;
  FindCache find = kNoFindQuestion;
  SatCache thick = kNoSatQuestion;
  SatCache top = kNoSatQuestion;
};
// Per thread: the grid's worker threads each keep their own (seeded from
// the engine thread's at the start of a fill).
extern thread_local Caches caches;

// Tolerance of the inside tests of the zone constants; fixed, unlike the
// tolerance of the property lookups.
constexpr double kZoneConstTol = 1.0e-5;
// Within this distance of a side's line (in its local coordinate) a point
// counts as on a zone's side.
constexpr double kZoneOnSide = 1e-10;
// The reach of a zone's vertex, in half side lengths: the larger of the
// zone tests' tolerances, within which they count a point as inside.
double zoneBand();
// The polygon of a zone of the layer on whose boundary z lies (on a side's
// line, or within the reach of a vertex), 0 when none.
int zoneBoundaryPoly(int layer, const dcomplex& z);

// A head h(z) of the layer. On a zone's boundary the potential jumps and the
// properties change: the zone tests, the zone's constant and the doublets
// along its sides each decide on their own which side a point there lies
// on. The head there is the mean of its limits from inside and from outside
// the zone (the doublets meet the continuity of the head between their
// control points only approximately, most loosely next to a corner).
template <class Fn>
double acrossZones(int layer, const dcomplex& z, Fn&& h) {
  const int poly = zoneBoundaryPoly(layer, z);
  if (poly == 0) return h(z);
  const double band = zoneBand();
  return 0.5 * (bn::limitFrom<double>(1, z, poly, band, kZoneOnSide, h) +
                bn::limitFrom<double>(-1, z, poly, band, kZoneOnSide, h));
}

// The intersection of two polygons: the points of the region found last and
// the pieces of the walk that finds it.
constexpr int kIsectPieces = BN_MAXSIDES * (BN_MAXSIDES + 2);
struct Piece {
  int side = 0;
  double ta = 0.0, tb = 0.0;  // along the side, 0 at its first node and 1 at its last
  bool used = false;
};
struct IsectState {
  int COUNT = 0;
  dcomplex POINT[BN_ISECTPOINTS + 1] = {};
  bool prepared = false;
  int A = 0, B = 0;
  int NPIECES = 0;
  Piece PIECES[kIsectPieces] = {};
};
extern IsectState isect;

}  // namespace aq

}  // namespace nuvek
