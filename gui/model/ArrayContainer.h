// The model container: the shell's copy of the model, sent to the engine
// family by family and read back when engine commands changed it.
#pragma once

#include <cstdio>
#include <vector>

namespace aem {

class ArrayContainer_c {
 public:
  virtual ~ArrayContainer_c() = default;

  // Every changed family to the engine, and what the engine changed back.
  void ToNUVEK();
  void FromNUVEK();
  // An engine module holds a current item: its family must be read back.
  bool EngineDataChanged() const;
  void BuildLayerLists();
  virtual void Draw();

  void PolygonsToNUVEK();
  void AquifersToNUVEK();
  void DoubletsToNUVEK();
  void ATToNUVEK();
  void VarelsToNUVEK();
  void WarelsToNUVEK();
  void StringsToNUVEK();
  void DensitiesToNUVEK();
  void WellsToNUVEK();

  // The model checks, with messages when report is set.
  void CheckVarelAquitardDefaults(int report);
  void CheckOrphanedDoublets(int report);
  void CheckWarelSequences(int report);
  void EnforceCurviLimits(int report);

  // The bounding polygon as the engine exchanges it: points as (x, y) pairs,
  // the codes of its name and a value.
  bool HasBoundingPolygon() const { return m_hasBoundingPolygon; }
  void BoundingPolygonToEngine(double* points, int* count, int* codes, int* length, int* value) const;
  void PutBoundingPolygon(const double* points, int count, const int* codes, int length, int value);
  void DeleteBoundingPolygon();

  // The model file being written (null while none is).
  std::FILE* ModelFile() const { return m_file; }
  void PutModelFile(std::FILE* file) { m_file = file; }

  unsigned ToCount() const { return m_toCount; }
  unsigned FromCount() const { return m_fromCount; }

 private:
  std::FILE* m_file = nullptr;
  bool m_transferBusy = false;
  unsigned m_toCount = 0, m_fromCount = 0;
  bool m_hasBoundingPolygon = false;
  std::vector<double> m_boundPoints;
  std::vector<int> m_boundCodes;
  int m_boundValue = 0;
};

ArrayContainer_c* TheArrayContainer();
void SetArrayContainer(ArrayContainer_c* container);

}  // namespace aem
