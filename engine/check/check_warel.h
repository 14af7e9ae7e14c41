// The state of the well-area element check.
#pragma once

namespace nuvek {

struct CkWarel {
  int layer = 1;           // check layer: the active layer at each entry
  double tol = 0.1;        // distance within which elements are listed (kept)
  double point[2] = {};    // query point (kept)
  double leakage = 0.0;    // running leakage (kept)
  // The Bessel-well element check (EXAC): its layer (the active layer at
  // each entry), its face (1 top, 2 bottom), the range of running numbers,
  // the range refusal due before the next banner, the difference step of
  // TEST and the query point (all kept).
  int bwLayer = 1;
  int bwFace = 1;
  int bwFirst = 1;
  int bwLast = 1;
  int bwRangeSet = 0;
  int bwNeedRange = 0;
  float bwDelta = 0.0f;
  double bwPoint[2] = {};
};
extern CkWarel CKWAREL;

}  // namespace nuvek
