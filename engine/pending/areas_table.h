// Placeholder of the area-element table and of its two quadrilateral
// routines, until the area-element module is built. The table holds what the
// shell's area-element queries read and write (engine/command/queries.h);
// the routines do the least: the corners stay in the order given and no
// quadrilateral passes the convexity test.
#pragma once

#include <complex>

constexpr int ARMAXEL = 3000;  // area elements
constexpr int ARNKIND = 4;     // 1 given, 2 resistance, 3 multi-resistance, 4 leaky

struct ArTable {
  int NAREL;  // number of elements
  // Element numbers of the given (1), resistance (2) and multi-resistance (3)
  // kinds per layer (1..6) and boundary (1 top, 2 bottom), with the counts;
  // of the leaky kind per separating boundary (1..5).
  int ARPTR[3][6][2][ARMAXEL];
  int NAR[3][6][2];
  int ARPTRL[5][ARMAXEL];
  int NARL[5];
  // Per element (entry e - 1 for element e).
  std::complex<float> ARZCTRL[ARMAXEL];       // control point
  std::complex<float> ARZCORNER[ARMAXEL][4];  // corners
  float ARSIGMA[ARMAXEL];                     // strength per unit area
  float ARRES1[ARMAXEL], ARRES2[ARMAXEL];     // resistances
  float ARSEPHEAD[ARMAXEL];                   // separating head
  float ARHEAD[ARMAXEL][4];                   // heads 1 and 2 (columns 3, 4: the solution's)
  float ARTHICK[ARMAXEL];
  float ARPORO[ARMAXEL];
  int ARLABEL[ARMAXEL][4];  // label, 16 characters packed in 4 integers
  int ARLAYER[ARMAXEL];
  float ARSIDE[ARMAXEL][4];  // side lengths
  int ARKIND[ARMAXEL];
  int ARBOUND[ARMAXEL];    // kinds 1-3: boundary (1 top, 2 bottom); kind 4: separating boundary
  int ARCONVEXF[ARMAXEL];  // logical: the corners passed the convexity test
};
extern ArTable ARTABLE;

// Puts four corners (in/out) in the stored order.
void ARCORNERS(std::complex<float>* corners);
// True when the quadrilateral passes the convexity test.
int ARCONVEX(const std::complex<float>* corners);
