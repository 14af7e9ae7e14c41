// The boundary-condition (string-data) points of curvilinear strings: one
// class per condition type 1..10. A point lies on one curvilinear element,
// on one layer, and carries the values of its type; the type of a string on
// a layer is the type of its points there.
#pragma once

#include <cstdio>
#include <vector>

#include "gui/model/AEMObject.h"

namespace aem {

class CurviElement_c;
class CurviString_c;

// The engine's record of one data point, in the engine's order.
struct CURecord {
  Point2d location{0.0, 0.0};
  double resistance1 = 0.0, resistance2 = 0.0, thickness = 0.0, porosity = 0.0, transmissivity = 0.0,
         discharge = 0.0, head = 0.0, sepHead = 0.0;
};

// A number field of a point's properties dialog: its label and the place
// of its value in the engine's record.
struct CUField {
  const char* label;
  double CURecord::*slot;
};

struct CUDefaultValues;
struct FileNumber;

// The record of a new point of the type (1..10) with the defaults given,
// the width as its thickness: what the point's constructor takes.
CURecord CUDefaultRecord(int type, const CUDefaultValues& defaults);
// The engine's refusal of a data point of the type with the record's
// values (the resistances, the transmissivity and the width its condition
// divides by), named by the value it refuses.
Refusal CURecordRefusal(int type, const CURecord& record);
// The value of a refusal of the record's member (the thickness is the
// point's width); None for a member the engine does not check.
RefusedValue CUValueOf(double CURecord::*slot);
// The engine's refusal of new points of the type made with the defaults.
Refusal CUDefaultsRefusal(int type, const CUDefaultValues& defaults);

class CU_c;

// A new data point of the type (1..10) on the layer, at `at` on the
// element, or on the element of its string that the engine places `at` on
// (at the closing node of a closed string, the end the engine takes): the
// values in force for new points and the place are asked of the engine
// before the point is made. None, with the engine's refusal, when it
// refuses the values, the condition on the string (left discharge on a
// closed string), or the place (another data point of the string and
// layer there, which the engine would keep and ignore the new one, or
// which the new one would make it ignore); none without a refusal for a
// type with no points or no element.
Made<CU_c> AddCUPointAt(CurviElement_c* element, int type, int layer, const Point2d& at);

class CU_c : public Element_c {
 public:
  // The family's kind, which the destructor raises after the derived
  // class, and with it the type code, has gone.
  int Kind() const override { return kCurviKind; }
  // A point of the type (1..10) with the default values; null for any
  // other type.
  static CU_c* Create(int type);
  ~CU_c() override;

  void Draw() override;
  void DrawSelectionState() override;
  ContainerNode_c* Container() const override;
  bool IsInside(const PolygonBase_c*) const override { return false; }
  bool Touches(const PolygonBase_c*) const override { return false; }
  void Select() override;
  void Deselect() override;
  bool IsNear(const Point2d& point, double tolerance) const override;
  // A new layer changes its string's shape revision.
  void PutLayer(int layer) override;
  // Sends the point to the engine's current curvilinear string.
  void ToNUVEK() override;
  // The record the engine is given of the point: its values, its width and
  // the place its line writes.
  CURecord EngineRecord() const;
  // Reads data point n of engine curvilinear string s.
  void FromNUVEK(int s, int n);
  virtual const char* Keyword() const { return Identity().keyword; }
  virtual const char* DialogTitle() const = 0;
  // The values as the engine's record holds them (the location and the
  // width apart).
  virtual void ToRecord(CURecord& r) const = 0;
  // The dialog's number fields after "Width".
  virtual std::vector<CUField> Fields() const = 0;

  const Point2d& Position() const { return m_position; }
  CurviElement_c* GetElement() const { return m_element; }
  CurviString_c* GetString() const;
  double Width() const { return m_width; }
  double RelativePosition() const { return m_relPosition; }

  // The point at `at`. A point on an element asks the engine first: a
  // place where the engine ignores it, or another data point of its string
  // and layer that it takes without it, is refused, nothing changes and the
  // refusal is returned; else the point goes there, its position along the
  // element and its order among the element's points following. A point on
  // no element yet takes any place: it is not in the model until it goes
  // onto an element, which checks its place (PutElement).
  Refusal PutLocation(const Point2d& at);
  // The engine's refusal of the point at `at` on its element, as
  // PutLocation asks it.
  Refusal PlaceRefusal(const Point2d& at) const;
  // The point at `at` onto the element, at the element's place of it
  // (CurviElement_c::PlaceOf): refused, and nothing changed, when the
  // engine would ignore it there or another data point of the string that
  // it takes without it, or does not take the point's condition on the
  // string (left discharge on a closed string). The point's layer is to be
  // set before.
  Refusal PutElement(CurviElement_c* element, const Point2d& at);
  // The values of the dialog's number fields: the values the point has.
  std::vector<double> Values() const;
  // The engine's refusal of the point with the width and the values of the
  // dialog's number fields after it (in the order of Fields): the first
  // value its type refuses, counted from 0 for the width, 1 for the first
  // field, or the line those values would make too long for the engine
  // (LineRefusal); empty when the engine takes them.
  Refusal ValuesRefusal(double width, const std::vector<double>& values);
  // The refusal of the width and the values (counted as above) whose line
  // of the model file would be longer than the engine reads: of the value
  // that changed, of the longest text; empty when the line fits.
  Refusal LineRefusal(double width, const std::vector<double>& values);
  // The refusal of one of them (counted as above) changed to v, the others
  // as the point has them; empty when the engine takes it.
  Refusal ValueRefusal(int value, double v);
  // The width and the values together: each that differs is stored, and
  // the update flag set. When the engine refuses one, nothing is stored and
  // the refusal is returned.
  Refusal PutValues(double width, const std::vector<double>& values);
  // The point's model-file line: its coordinates, then the values.
  void WriteLine(std::FILE* file, std::vector<FileNumber> values) const;
  // The coordinates the line writes (CurviString_c::FilePlaceOf; the
  // rounding alone on no string).
  Point2d FilePlace() const;

 protected:
  CU_c();
  // Takes the values of a new point of its type from the defaults in force.
  void TakeDefaults();

 private:
  // Stores the values of the record that the type holds; every caller has
  // the engine's word on them (or they are the engine's): the point's own
  // setters and read-back.
  virtual void FromRecord(const CURecord& r) = 0;
  // The element places its points: attaching and detaching, the snap onto
  // its curve, the position along it and the move with it.
  friend class CurviElement_c;
  void AttachTo(CurviElement_c* element);
  void PlaceAt(const Point2d& point);
  void PutRelativePosition(double x);

  Point2d m_position{0.0, 0.0};
  CurviElement_c* m_element = nullptr;
  double m_width;
  double m_relPosition = 0.5;
  // The place the point was last given (added, moved, read back) and the
  // nodes and anchor of its element then (CurviElement_c::PlaceOnShape).
  struct Given {
    Point2d place, node1, anchor, node2;
    bool known = false;
  };
  Given m_given;
};

class CULeaky_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::LeakyCU); }
  const char* DialogTitle() const override { return "Leaky Wall String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override {
    return {{"Resistance", &CURecord::resistance1}, {"Porosity", &CURecord::porosity}};
  }
  CULeaky_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_porosity, m_resistance;
};

class CUImperm_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::ImpermCU); }
  const char* DialogTitle() const override { return "Impermeable Wall String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override { return {}; }

 private:
  void FromRecord(const CURecord& r) override;
};

class CUCrack_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::CrackCU); }
  const char* DialogTitle() const override { return "Crack String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override {
    return {{"Porosity", &CURecord::porosity}, {"Transmissivity", &CURecord::transmissivity}};
  }
  CUCrack_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_porosity, m_transmissivity;
};

class CUDrain_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::DrainCU); }
  const char* DialogTitle() const override { return "Drain String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override { return {}; }

 private:
  void FromRecord(const CURecord& r) override;
};

class CUQDrain_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::QDrainCU); }
  const char* DialogTitle() const override { return "Discharge (Q) Drain String Data"; }
  void ToRecord(CURecord& r) const override;
  // The total discharge is the string's; the dialog stores it apart.
  std::vector<CUField> Fields() const override { return {}; }
  double TotalDischarge() const { return m_totalDischarge; }
  // Stores q and gives it to the string on the point's layer.
  void PutTotalDischarge(double q);
  CUQDrain_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_totalDischarge;
};

class CUHead_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::HeadCU); }
  const char* DialogTitle() const override { return "Head-Specified String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override { return {{"Head", &CURecord::head}}; }
  CUHead_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_head;
};

class CUGiven_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::GivenCU); }
  const char* DialogTitle() const override { return "Given Strength String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override { return {{"Strength", &CURecord::discharge}}; }
  CUGiven_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_strength;
};

class CULDis_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::LdisCU); }
  const char* DialogTitle() const override { return "Left-Discharge String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override { return {{"Discharge", &CURecord::discharge}}; }
  CULDis_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_discharge;
};

class CURes_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::ResCU); }
  const char* DialogTitle() const override { return "Resistance String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override {
    return {{"Head", &CURecord::head}, {"Resistance", &CURecord::resistance1}};
  }
  CURes_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_resistance, m_head;
};

class CUMRes_c : public CU_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::MResCU); }
  const char* DialogTitle() const override { return "Multi-Resistance String Data"; }
  void ToRecord(CURecord& r) const override;
  std::vector<CUField> Fields() const override {
    return {{"Head", &CURecord::head},
            {"Separating Head", &CURecord::sepHead},
            {"Resistance1", &CURecord::resistance1},
            {"Resistance2", &CURecord::resistance2}};
  }
  CUMRes_c();

 private:
  void FromRecord(const CURecord& r) override;
  double m_resistance1, m_resistance2, m_sepHead, m_head;
};

// The name of a boundary-condition type code: 0 "none", 1 "leaky",
// 2 "impermeable", 3 "crack", 4 "drain", 5 "qdrain", 6 "head", 7 "given",
// 8 "ldischarge", 9 "resistance", 10 "mresistance", any other "none".
const char* BCTypeName(int type);

}  // namespace aem
