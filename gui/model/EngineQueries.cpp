// The tools' and dialogs' calls into the engine between commands.
#include "gui/model/EngineQueries.h"

#include "gui/ftran/FortranRoutines.h"

namespace aem {

// Passes each question or setting on to the engine's routines, arguments by address as Fortran
// takes them, and hands results back as plain values or small structs. Nothing is remembered here:
// the grid, its kind and the switches live in the engine. A call therefore answers for what the
// engine holds at that moment, and DrawContours draws whatever grid the last gridding left there.
AquiferProperties AquiferPropertiesAt(int layer, const Point2d& point) {
  AquiferProperties p;
  FTRANaqprops(&layer, Doubles(point), &p.conductivity, &p.thickness, &p.base, &p.porosity);
  return p;
}

void SetReferencePointEntered(int layer, int set) { FTRANputrfset(&layer, &set); }

// The interpolations take an argument they do not use.
double AquitardHeadAt(int layer, int boundary, const Point2d& point) {
  const double unused = 0.0;
  return FTRANatfheaat(&layer, &boundary, Doubles(point), &unused);
}

double AquitardResistanceAt(int layer, int boundary, const Point2d& point) {
  const double unused = 0.0;
  return FTRANatrresat(&layer, &boundary, Doubles(point), &unused);
}

double AquitardBedResistanceAt(int bed, const Point2d& point) {
  // A bed belongs to no single layer, so 0 goes in the layer's place and the bed number in the
  // boundary's.
  const int none = 0;
  const double unused = 0.0;
  return FTRANatlresat(&none, &bed, Doubles(point), &unused);
}

bool TraceCursorOn() { return FTRANtrcursoron(); }

int MaxLayers() { return FTRANaqmaxlayers(); }
int LayerCount() { return FTRANaqnlayers(); }

int FirstLayerWithoutAquifer() {
  bool print = false;
  // The first unset layer is asked for only when the readiness check fails, so 0 can stand for
  // "all set".
  return FTRANmnlayersready(&print) ? 0 : FTRANmnfirstuninit();
}

void SetGridKind(int code) { FTRANgrsetkind(&code); }

EngineGrid CurrentEngineGrid() {
  EngineGrid grid;
  grid.set = !FTRANgrnotset();
  // Without a grid the range is not asked for and stays 0 to 0, so test set before using it.
  if (grid.set) FTRANgrgetrange(&grid.minimum, &grid.maximum);
  grid.kindName = FTRANgrkindname();
  return grid;
}

bool DrawContours(ContourLevels& levels) {
  int automatic = levels.automatic ? -1 : 0;
  // The engine leaves the status alone when it holds no grid.
  int status = 1;
  // The wrapper gets the addresses of the caller's own levels, but automatic travels as a local
  // copy, so levels.automatic keeps the caller's choice.
  FTRANdrawin();
  FTRANcontour(&automatic, &levels.count, &levels.first, &levels.increment, &levels.last, &status, &levels.mode);
  FTRANplreset();
  return status == 0;
}

// Only the lowest bit counts: 1 and -1 both read as on, 0 as off.
bool AutoClearContours() { return (FTRANplgetauto() & 1) != 0; }

void SetAutoClearContours(bool on) { FTRANplsetauto(&on); }

}  // namespace aem
