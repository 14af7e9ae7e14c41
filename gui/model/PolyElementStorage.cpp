// The phreatic-storage record.
#include "gui/model/PolyElementStorage.h"

#include "gui/ftran/FortranRoutines.h"

namespace aem {

void ZYPhreaticStorageStorage_c::Update(const Point2d& node1, const Point2d& node2) {
  const bool marked = m_update != 0 || (m_owner != nullptr && m_owner->UpdateFlag() != 0);
  // A marked record whose owner has not moved returns here with its flag untouched, so it stays
  // marked for a later call.
  if (!marked || m_owner == nullptr || m_owner->IsMoved() == 0) return;
  const Point2d p = m_owner->Position();
  // The count is taken before slot 5 is written, because that write can raise it.
  const int n = m_values.Used();
  m_values.At(5) = Point2d(0.0, 0.0);
  FTRANvalinseries(Doubles(node1), Doubles(node2), Doubles(p), &m_value, Doubles(m_values.At(0)), &n);
  m_update = 0;
}

PolyElementStorage_c* ZYPhreaticStorageStorage_c::Clone() const {
  auto* copy = new ZYPhreaticStorageStorage_c(m_owner);
  copy->m_value = m_value;
  copy->m_update = m_update;
  copy->m_values = m_values;
  return copy;
}

}  // namespace aem
