// The density points: measured fluid densities at points (x, y, z) of a
// layer, read back from the engine's variable-density input, drawn,
// highlighted, deleted, sent back and written to the model file.
#pragma once

#include <cstdio>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"

namespace aem {

class ArrayContainer_c;

class Density_c : public Point_c {
 public:
  ~Density_c() override;
  void Write(std::FILE* file) override;
  // A "+" 7 pixels across.
  void Draw() override;
  // Highlighted pen 5, in the selection list pen 12, else the foreground's.
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::Density); }
  // Neither transfer clears the update flag: the kind's changed flag alone
  // decides whether the points are sent.
  void ToNUVEK() override;
  void FromNUVEK(int n);

  double Density() const { return m_density; }
  double Elevation() const { return m_elevation; }
  int SwitchedOff() const { return m_switchedOff; }
  void PutValues(double density, double elevation, int switchedOff);

 private:
  double m_density = 0.0;
  double m_elevation = 0.0;
  int m_switchedOff = 0;
};

class DensityStore : public FamilyStore {
 public:
  ~DensityStore() override;
  ObjectArray<Density_c> points;
};

DensityStore& Densities(const ArrayContainer_c& container);
const ShellPart& DensitiesPart();

int NumDensities(const ArrayContainer_c& container);
int NumHighlightedDensities(const ArrayContainer_c& container);
bool HasDensitiesOnLayer(const ArrayContainer_c& container, int layer);
void UnhighlightDensities(ArrayContainer_c& container);
void DeleteDensity(ArrayContainer_c& container, Density_c* point);
void DeleteHighlightedDensities(ArrayContainer_c& container);
void DrawDensities(ArrayContainer_c& container);
void DrawHighlightedDensities(ArrayContainer_c& container);
void DensitiesToNUVEK(ArrayContainer_c& container);
void DensitiesFromNUVEK(ArrayContainer_c& container);
// The "vdens" block of the layer: nothing when no point (highlighted, for
// the highlighted form) is on it.
void WriteDensities(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);
// The engine's own density settings, once, when some layer holds points.
void WriteDensitySettings(const ArrayContainer_c& container);

}  // namespace aem
