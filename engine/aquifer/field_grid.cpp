// Grid callbacks: one scalar quantity at a point of the active layer, for the
// gridding and contouring commands; the grid elevation at which the
// three-dimensional quantities of variable-density layers are taken.
//
// Every callback reads the active layer afresh. The active layer can name a
// separating boundary (a number below 1); a callback then answers 0 without
// evaluating anything, as there is no layer to evaluate in.
#include <algorithm>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/areas/aquitards.h"
#include "engine/command/start.h"
#include "engine/density/density.h"

namespace nuvek {

NV_CONSTINIT GridElevSet GRIDELEVSET;

namespace {

using nv::widen;

// The active layer when it is a layer of the model, else 0.
int activeLayer() {
  const int layer = MNACTLAYER();
  return layer >= 1 && layer <= AQNLAYERS() ? layer : 0;
}

// Elevation at the point by the setting: the aquifer top when nothing or TOP
// is set, the base for BASE, else the stored elevation kept inside the
// aquifer at the point.
float elevationA(int layer, const scomplex& z) {
  if (!nv::isTrue(GRIDELEVSET.SET) || nv::isTrue(GRIDELEVSET.ATTOP)) return AQTOP(layer, z);
  int l = layer;
  scomplex p = z;
  if (nv::isTrue(GRIDELEVSET.ATBASE)) return AQBASE(l, p);
  const float e = GRIDELEVSET.ELEV;
  const float top = AQTOP(layer, z);
  if (e > top) return top;
  return std::max(e, AQBASE(l, p));
}

// As elevationA, but with nothing set the layer table's top of the layer,
// regardless of zones and without limiting.
float elevationB(int layer, const scomplex& z) {
  if (!nv::isTrue(GRIDELEVSET.SET)) return AQLAYBASE(layer) + AQLAYTHICK(layer);
  return elevationA(layer, z);
}

// Head through the variable-density conversion at an elevation.
float densityHead(int layer, const scomplex& z, float elevation) {
  return static_cast<float>(FEHEADVD(layer, widen(z), elevation));
}

float specificDischarge(const scomplex& z, int component) {
  const int layer = activeLayer();
  if (layer == 0) return 0.0f;
  const double elevation = elevationA(layer, z);
  double q[3];
  VDQXYZ(layer, z.real(), z.imag(), elevation, q[0], q[1], q[2]);
  return static_cast<float>(q[component]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Grid elevation
// ---------------------------------------------------------------------------

void FESETGRIDELEV(const float& elevation, const int& atTop, const int& atBase) {
  GRIDELEVSET = {LTRUE, elevation, atTop, atBase};
}

int FEGETGRIDELEV(float& elevation, int& atTop, int& atBase) {
  if (nv::isTrue(GRIDELEVSET.SET)) {
    elevation = GRIDELEVSET.ELEV;
    atTop = GRIDELEVSET.ATTOP;
    atBase = GRIDELEVSET.ATBASE;
  } else {
    const int layer = activeLayer();
    elevation = layer == 0 ? 0.0f : AQLAYBASE(layer) + AQLAYTHICK(layer);
    atTop = LTRUE;
    atBase = LFALSE;
  }
  return GRIDELEVSET.SET;
}

float FEGRIDELEVALL(int& set, int& atTop, int& atBase) {
  set = GRIDELEVSET.SET;
  atTop = GRIDELEVSET.ATTOP;
  atBase = GRIDELEVSET.ATBASE;
  return GRIDELEVSET.ELEV;
}

float FEGRIDELEV(const int& layer, const scomplex& z) {
  return layer >= 1 && layer <= AQMAXLAY ? elevationA(layer, z) : 0.0f;
}

// ---------------------------------------------------------------------------
// The callbacks handed to the GRID command
// ---------------------------------------------------------------------------

float FEHEADCB(scomplex& z) {
  int layer = activeLayer();
  if (layer == 0) return 0.0f;
  // On a zone's boundary the head is taken as FEHEADD takes it.
  if (aq::zoneBoundaryPoly(layer, nv::widen(z)) != 0) return static_cast<float>(FEHEADD(layer, nv::widen(z)));
  if (!nv::isTrue(VDLAYERON(layer))) {
    const float phi = fe::phi(layer, z);
    return AQHEADFROMPOT(layer, phi, z);
  }
  return densityHead(layer, z, elevationA(layer, z));
}

float FEPHICB(scomplex& z) {
  int layer = activeLayer();
  return layer == 0 ? 0.0f : fe::phi(layer, z);
}

float FEPSICB(scomplex& z) {
  int layer = activeLayer();
  return layer == 0 ? 0.0f : FEOMEGA(layer, z).imag();
}

float FESURFCB(scomplex& z) {
  int layer = activeLayer();
  return layer == 0 ? 0.0f : FEHEADTOP(layer, z);
}

float FEBOTTCB(scomplex& z) {
  int layer = activeLayer();
  return layer == 0 ? 0.0f : AQBASECB(layer, z);
}

float FELEAKCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : FELEAK(layer, MNLEAKBOUND(), z, 0.0f);
}

float FERRESCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : ATRRESAT(layer, MNLEAKBOUND(), z, 0.0f);
}

float FELRESCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : ATLRESAT(layer, MNLEAKBOUND(), z, 0.0f);
}

float FEFHEADCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : ATFHEAAT(layer, MNLEAKBOUND(), z, 0.0f);
}

// ---------------------------------------------------------------------------
// The callbacks the GRID command calls itself
// ---------------------------------------------------------------------------

float FEFWHEADCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : densityHead(layer, z, elevationB(layer, z));
}

float FEDENSCB(scomplex& z) {
  const int layer = activeLayer();
  if (layer == 0) return 0.0f;
  if (!nv::isTrue(VDLAYERON(layer))) return static_cast<float>(VDREFDENS(layer));
  const double elevation = elevationA(layer, z);
  return static_cast<float>(VDDENSITY(layer, z.real(), z.imag(), elevation));
}

float FEQXCB(scomplex& z) { return specificDischarge(z, 0); }
float FEQYCB(scomplex& z) { return specificDischarge(z, 1); }
float FEQZCB(scomplex& z) { return specificDischarge(z, 2); }

float FEMHEADCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : static_cast<float>(AQMHSURFACE(layer, widen(z)));
}

float FEHEADERRCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : static_cast<float>(FEHEADERR(layer, widen(z)));
}

float FELEAKERRCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : static_cast<float>(FELEAKBOUND(layer, MNLEAKBOUND(), widen(z), 0.0));
}

float FEMRESCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : static_cast<float>(ATMRESAT(layer, MNLEAKBOUND(), widen(z), 0.0));
}

float FEMFHEADCB(scomplex& z) {
  const int layer = activeLayer();
  return layer == 0 ? 0.0f : static_cast<float>(ATMFHEAT(layer, MNLEAKBOUND(), widen(z), 0.0));
}

float FEBASECB(scomplex& z) {
  int layer = activeLayer();
  return layer == 0 ? 0.0f : AQBASE(layer, z);
}

// ---------------------------------------------------------------------------
// Zero answers
// ---------------------------------------------------------------------------

double FEZERO(const int&, const dcomplex&) { return 0.0; }
float FEZEROS(const int&, const scomplex&) { return 0.0f; }

}  // namespace nuvek
