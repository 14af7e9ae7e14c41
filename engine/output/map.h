// The background map: curves and point series drawn under the model, entered
// by the MAP command and kept in a map file.
#pragma once

namespace nuvek {

constexpr int MPMAXITEMS = 5000;    // curves plus point series
constexpr int MPMAXCOORD = 20000;   // reals: 10000 coordinate pairs

struct MapStore {
  float mpx1 = 0.0f, mpy1 = 0.0f, mpx2 = 0.0f, mpy2 = 0.0f;  // the map window
  int mpplot = 0;       // logical: draw the map
  int mpncoord = 0;     // reals stored in mpcoord (two per point)
  int mpncurves = 0;    // curves entered
  int mpnseries = 0;    // point series entered
  int mpnitems = 0;     // curves plus point series
  float mpcoord[MPMAXCOORD] = {};  // the points of all items in order, x then y
  int mpitems[MPMAXITEMS] = {};    // points per item: + for a curve, - for a point series
};
extern MapStore MAPSTORE;
// The map as a READ takes it in, before it replaces the map.
extern MapStore MPREAD;

void MAP();
void MPDRAW();
void MPRESET();

}  // namespace nuvek
