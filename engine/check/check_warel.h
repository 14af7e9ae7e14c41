// The state of the well-area element check.
#pragma once

struct CkWarel {
  int layer = 1;           // check layer: the active layer at each entry
  double tol = 0.1;        // distance within which elements are listed (kept)
  double point[2] = {};    // query point (kept)
  double leakage = 0.0;    // running leakage (kept)
};
extern CkWarel CKWAREL;
