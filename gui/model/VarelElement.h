// The variable-strength area elements (varels) of the shell: control points
// on a polygon, on a layer and the top or bottom of it (a leaky element on
// the separating bed between two layers instead). The engine builds one
// variable-strength area sink per polygon, layer and side from the varels of
// one kind that share them. On a polygon keyed "AREL" the same object is a
// uniform area element: its area is the polygon's four corners and its
// position the polygon's control point.
//
// Kinds: given strength (constant when it is the only given element of its
// polygon, layer and side), resistance, multi-resistance, leaky and
// phreatic storage.
#pragma once

#include <cstdio>

#include "gui/model/AEMObject.h"

namespace aem {

// The values an element passes to the engine and takes back from it.
struct ZYValues {
  double porosity = 0.0, thickness = 0.0, resistance = 0.0, resistance2 = 0.0, separatingHead = 0.0, head = 0.0,
         head2 = 0.0, strength = 0.0;
  int iface = 0, useAquitard = 0;
};

class ZY_c : public PolyElement_c {
 public:
  // The family's kind, which the destructor raises after the derived
  // class, and with it the type code, has gone.
  int Kind() const override { return kVarelKind; }
  // Deselected, detached from its polygon.
  ~ZY_c() override;
  // A diagonal cross (extra point) or an eight-ray star, 6 pixels wide.
  void Draw() override;
  void DrawSelectionState() override;
  // Sends the element to the engine's varel or area-element input.
  void ToNUVEK() override;
  // Stores a differing polygon after detaching from the old one.
  void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) override;
  // The engine's new varel polygon for the layer and side (1 top, 2 bottom).
  int AddZoneToNUVEK(int layer, int polygonIndex, int isTop, int engineKind) override;

  // The element's polygon is an AREL polygon.
  bool IsAREL() const;
  // A varel's control point must lie inside its polygon and off the lines
  // through its sides, and apart from the control points of the other
  // elements of its kind, layer and side in the polygon (constant-strength
  // elements may share a place). An area element's control point is the
  // engine's own: never refused.
  Refusal PositionRefusal(const Point2d& position) const override;
  // The same refusal of an element of the type on the layer and side (a
  // leaky element's bed and 0) that is not yet made, on the polygon at the
  // position.
  static Refusal NewPositionRefusal(const PolygonBase_c* polygon, int type, int layer, int top,
                                    const Point2d& position);
  // The top (1) or bottom (0) side; a leaky element's separating bed.
  virtual void PutBoundary(int flag);
  virtual int UsesAquitardData() const { return 0; }
  // The engine's n-th varel (area element) of the kind, 1-based.
  virtual void ReadVarelFromNUVEK(int) {}
  virtual void ReadArelFromNUVEK(int) {}

 protected:
  // The plain pens of the kind on background 9 or 17, and on 6.
  virtual int PlainPen(bool white) const = 0;
  virtual void FillValues(ZYValues& v) const = 0;
  // The values of an area element read back (a varel's are read by kind).
  virtual void TakeValues(const ZYValues& v) = 0;
  // Reads back the AREL element n of the engine kind: corners, control
  // point, values and label; the element joins an AREL polygon of them.
  void ReadArel(int engineKind, int n);
  // The element's polygon from the engine's varel-polygon number, the
  // label, refiled, not to be sent.
  void FinishVarelRead(int polygon, const int* label, int length);
  // "corners" of an AREL element: four lines of its polygon's nodes.
  void WriteCorners(std::FILE* file) const;

  int m_boundary = 1;
};

class ZYGiven_c : public ZY_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(IsConstant() ? Type::GivenConstVarel : Type::GivenVarel); }
  bool IsOnLayer(int layer, int isTop) const override { return layer == m_layer && isTop == m_boundary; }
  int IsTop() const override { return m_boundary; }
  void ReadVarelFromNUVEK(int n) override;
  void ReadArelFromNUVEK(int n) override;

  // The only given element of its polygon on its layer and side, or one of
  // the constant elements the engine holds there (several may share a
  // polygon, layer and side) while no ordinary given element joins them.
  bool IsConstant() const;
  // Read back from the engine as a constant element.
  bool ReadAsConstant() const { return m_readAsConstant != 0; }
  double Strength() const { return m_strength; }
  void PutStrength(double strength);

 protected:
  int PlainPen(bool) const override { return 10; }
  void FillValues(ZYValues& v) const override { v.strength = m_strength; }
  void TakeValues(const ZYValues& v) override { m_strength = v.strength; }

 private:
  double m_strength = 0.0;
  int m_readAsConstant = 0;
};

class ZYRes_c : public ZY_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::ResVarel); }
  bool IsOnLayer(int layer, int isTop) const override { return layer == m_layer && isTop == m_boundary; }
  int IsTop() const override { return m_boundary; }
  int UsesAquitardData() const override { return m_useAquitard; }
  void ReadVarelFromNUVEK(int n) override;
  void ReadArelFromNUVEK(int n) override;

  double Resistance() const { return m_resistance; }
  double Head() const { return m_head; }
  double Thickness() const { return m_thickness; }
  // The values and the aquitard-data choice together. The resistance the
  // engine refuses (not positive) is refused, with nothing stored, unless
  // the element takes its resistance from the aquitard data.
  Refusal PutValues(double resistance, double head, double thickness, int useAquitard);
  // The engine's refusal of the resistance, with the aquitard-data choice;
  // and of an element on the polygon that is not yet made.
  Refusal ResistanceRefusal(double resistance, int useAquitard) const;
  static Refusal ResistanceRefusalOn(const PolygonBase_c* polygon, double resistance, int useAquitard);
  // The aquitard-data choice is valid (the flag is off, or the polygons at
  // the element hold resistance and head data on its layer and side).
  bool CheckAquitardData(int report) const;
  static bool CheckAquitardDataAt(const Point2d& point, int layer, int top, int report);

 protected:
  int PlainPen(bool white) const override { return white ? 18 : 1; }
  void FillValues(ZYValues& v) const override;
  void TakeValues(const ZYValues& v) override;

 private:
  // The choice alone: PutValues, which checks the resistance with it, is
  // its road.
  void PutUseAquitardData(int flag);

  double m_resistance = 0.0, m_head = 0.0, m_thickness = 10.0;
  int m_useAquitard = 0;
};

class ZYMRes_c : public ZY_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::MResVarel); }
  bool IsOnLayer(int layer, int isTop) const override { return layer == m_layer && isTop == m_boundary; }
  int IsTop() const override { return m_boundary; }
  void ReadVarelFromNUVEK(int n) override;
  void ReadArelFromNUVEK(int n) override { ReadArel(3, n); }

  double Thickness() const { return m_thickness; }
  void PutThickness(double thickness);
  // Resistances, separating head and heads (their own for an AREL
  // element; aquitard data for a varel).
  void PutValues(double r1, double r2, double separatingHead, double h1, double h2);
  bool CheckAquitardData(int report) const;
  static bool CheckAquitardDataAt(const Point2d& point, int layer, int top, int report);

 protected:
  int PlainPen(bool white) const override { return white ? 18 : 1; }
  void FillValues(ZYValues& v) const override;
  void TakeValues(const ZYValues& v) override;

 private:
  double m_r1 = 0.0, m_r2 = 0.0, m_separatingHead = 0.0, m_h1 = 0.0, m_h2 = 0.0, m_thickness = 0.0;
};

class ZYLeaky_c : public ZY_c {
 public:
  ZYLeaky_c() { m_layer = 1; }
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::LeakyVarel); }
  bool IsOnLayer(int layer, int isTop) const override;
  int IsTop() const override { return 0; }
  int SideCount() const override { return 1; }
  int Layer() const override { return m_interface; }
  void PutLayer(int layer) override { PutBoundary(layer); }
  void PutBoundary(int iface) override;
  int UsesAquitardData() const override { return m_useAquitard; }
  void ToNUVEK() override;
  void ReadVarelFromNUVEK(int n) override;
  void ReadArelFromNUVEK(int n) override;

  double Resistance() const { return m_resistance; }
  double Porosity() const { return m_porosity; }
  // As the resistance element's.
  Refusal PutValues(double resistance, double porosity, int useAquitard);
  Refusal ResistanceRefusal(double resistance, int useAquitard) const;
  static Refusal ResistanceRefusalOn(const PolygonBase_c* polygon, double resistance, int useAquitard);
  bool CheckAquitardData(int report) const;
  static bool CheckAquitardDataAt(const Point2d& point, int iface, int report);

 protected:
  int PlainPen(bool white) const override { return white ? 20 : 3; }
  void FillValues(ZYValues& v) const override;
  void TakeValues(const ZYValues& v) override;

 private:
  // The choice alone: PutValues is its road.
  void PutUseAquitardData(int flag);

  int m_interface = 1;
  double m_resistance = 0.0, m_porosity = 0.0;
  int m_useAquitard = 0;
};

class ZYPhreaticStorage_c : public ZY_c {
 public:
  // Its storage records leave the polygon first.
  ~ZYPhreaticStorage_c() override;
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::PStoreVarel); }
  bool IsOnLayer(int layer, int) const override { return layer == m_layer; }
  int IsTop() const override { return 1; }
  // Storage elements are not sent to the engine.
  void ToNUVEK() override { m_update = 0; }
  PolyElementStorage_c* CreateStorage() override;

  double Storage() const { return m_storage; }

 protected:
  int PlainPen(bool white) const override { return white ? 9 : 0; }
  void FillValues(ZYValues&) const override {}
  void TakeValues(const ZYValues&) override {}

 private:
  double m_storage = 0.0;
};

}  // namespace aem
