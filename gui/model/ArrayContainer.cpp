// The model container's transfers, checks and bounding polygon.
#include "gui/model/ArrayContainer.h"

#include <algorithm>

#include "gui/ftran/FortranRoutines.h"

namespace aem {

namespace {

ArrayContainer_c* g_container = nullptr;

// The change mark of one engine module: its getter and its setter.
struct Mark {
  bool (*get)();
  void (*clear)();
};

const Mark kMarks[] = {
    {FTRANaqgetcurrent, [] { const int zero = 0; FTRANaqsetcurrent(&zero); }},
    {FTRANbngetcurrent, [] { const int zero = 0; FTRANbnsetcurrent(&zero); }},
    {FTRANgetrflayer, [] { const int zero = 0; FTRANputrflayer(&zero); }},
    {FTRANwlgetcur, [] { int zero = 0; FTRANwlsetcur(&zero); }},
    {FTRANdbgetlayer, [] { int zero = 0; FTRANdbsetlayer(&zero); }},
    {FTRANcugetlayer, [] { int zero = 0; FTRANcusetlayer(&zero); }},
    {FTRANcugetstrlink, [] { int zero = 0; FTRANcusetstrlink(&zero); }},
    {FTRANatgetcur, [] { int zero = 0; FTRANatsetcur(&zero); }},
    {FTRANvagetlayer, [] { int zero = 0; FTRANvasetlayer(&zero); }},
    {FTRANwagetlayer, [] { int zero = 0; FTRANwasetlayer(&zero); }},
    {FTRANvdgetlayer, [] { int zero = 0; FTRANvdsetlayer(&zero); }},
};

}  // namespace

ArrayContainer_c* TheArrayContainer() { return g_container; }
void SetArrayContainer(ArrayContainer_c* container) { g_container = container; }

void ArrayContainer_c::ToNUVEK() {
  if (m_transferBusy) return;
  m_transferBusy = true;
  ++m_toCount;
  PolygonsToNUVEK();
  AquifersToNUVEK();
  DoubletsToNUVEK();
  ATToNUVEK();
  VarelsToNUVEK();
  WellsToNUVEK();
  WarelsToNUVEK();
  DensitiesToNUVEK();
  EnforceCurviLimits(1);
  StringsToNUVEK();
  m_transferBusy = false;
}

void ArrayContainer_c::FromNUVEK() {
  if (m_transferBusy) return;
  m_transferBusy = true;
  ++m_fromCount;
  for (const Mark& mark : kMarks)
    if (mark.get()) mark.clear();
  m_transferBusy = false;
}

bool ArrayContainer_c::EngineDataChanged() const {
  return std::any_of(std::begin(kMarks), std::end(kMarks), [](const Mark& m) { return m.get(); });
}

void ArrayContainer_c::BuildLayerLists() {}
void ArrayContainer_c::Draw() {}
void ArrayContainer_c::PolygonsToNUVEK() {}
void ArrayContainer_c::AquifersToNUVEK() {}
void ArrayContainer_c::DoubletsToNUVEK() {}
void ArrayContainer_c::ATToNUVEK() {}
void ArrayContainer_c::VarelsToNUVEK() {}
void ArrayContainer_c::WarelsToNUVEK() {}
void ArrayContainer_c::StringsToNUVEK() {}
void ArrayContainer_c::DensitiesToNUVEK() {}
void ArrayContainer_c::WellsToNUVEK() {}
void ArrayContainer_c::CheckVarelAquitardDefaults(int) {}
void ArrayContainer_c::CheckOrphanedDoublets(int) {}
void ArrayContainer_c::CheckWarelSequences(int) {}
void ArrayContainer_c::EnforceCurviLimits(int) {}

void ArrayContainer_c::BoundingPolygonToEngine(double* points, int* count, int* codes, int* length, int* value) const {
  *count = static_cast<int>(m_boundPoints.size() / 2);
  std::copy(m_boundPoints.begin(), m_boundPoints.end(), points);
  *length = static_cast<int>(m_boundCodes.size());
  std::copy(m_boundCodes.begin(), m_boundCodes.end(), codes);
  *value = m_boundValue;
}

void ArrayContainer_c::PutBoundingPolygon(const double* points, int count, const int* codes, int length, int value) {
  m_boundPoints.assign(points, points + 2 * std::max(count, 0));
  m_boundCodes.assign(codes, codes + std::max(length, 0));
  m_boundValue = value;
  m_hasBoundingPolygon = count > 0;
}

void ArrayContainer_c::DeleteBoundingPolygon() {
  m_boundPoints.clear();
  m_boundCodes.clear();
  m_boundValue = 0;
  m_hasBoundingPolygon = false;
}

}  // namespace aem
