// Links between the source files of the aquifer module; not for other modules.
#pragma once

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"

namespace nuvek {

// Forgets the saturated-thickness caches (part of aq::resetCaches).
void aqSatCacheReset();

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
