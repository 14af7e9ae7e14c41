// Storage records: small objects that a polygon keeps per node (and per
// layer) for the elements placed on it. The only concrete record belongs to
// a phreatic-storage element: a list of complex values and one real value
// that an engine routine fills from the owner's position whenever a side of
// the polygon moved.
#pragma once

#include "gui/model/AEMObject.h"
#include "gui/store/InfArray.h"

namespace aem {

class AEMStorage_c {
 public:
  AEMStorage_c() = default;
  virtual ~AEMStorage_c() = default;
  AEMStorage_c(const AEMStorage_c&) = delete;
  AEMStorage_c& operator=(const AEMStorage_c&) = delete;

  virtual int TypeCode() const = 0;
  virtual int Kind() const = 0;
  virtual ContainerNode_c* Container() const { return m_container; }
  // The side from node1 to node2 of the record's polygon changed.
  virtual void Update(const Point2d& node1, const Point2d& node2) = 0;

  int UpdateFlag() const { return m_update; }

 protected:
  int m_update = 1;
  ContainerNode_c* m_container = nullptr;
};

class PolyElementStorage_c : public AEMStorage_c {
 public:
  explicit PolyElementStorage_c(PolyElement_c* owner) : m_owner(owner) {}
  // A new record of the same owner and values.
  virtual PolyElementStorage_c* Clone() const = 0;
  PolyElement_c* Owner() const { return m_owner; }
  void PutUpdate(int flag) { m_update = flag; }

 protected:
  PolyElement_c* m_owner;
};

class ZYPhreaticStorageStorage_c : public PolyElementStorage_c {
 public:
  explicit ZYPhreaticStorageStorage_c(PolyElement_c* owner) : PolyElementStorage_c(owner) {}
  int TypeCode() const override { return Code(Type::PhreaticRecord); }
  int Kind() const override { return kPhreaticRecordKind; }
  // When the record or its owner is marked and the owner moved since it was
  // sent: slots 0..n-1 (n the used slots before, at least six afterwards)
  // become (k + 1) times the owner's position and the value twice its x;
  // the record's flag is cleared.
  void Update(const Point2d& node1, const Point2d& node2) override;
  PolyElementStorage_c* Clone() const override;

  double Value() const { return m_value; }
  const InfArray<Point2d>& Values() const { return m_values; }
  InfArray<Point2d>& Values() { return m_values; }

 private:
  double m_value = 0.0;
  InfArray<Point2d> m_values{15, Point2d(0.0, 0.0)};
};

}  // namespace aem
