// The variable-strength area element classes: drawing, the transfer to and
// from the engine, the aquitard-data checks and the model-file lines.
#include "gui/model/VarelElement.h"

#include <cstring>
#include <functional>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/PolyElementStorage.h"
#include "gui/model/Polygons.h"

namespace aem {

namespace {

// Does nothing when there is no graphics window, so drawing code can call it unguarded.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

void Inform(const char* text, const char* title) { UserMessage(text, title, false, true, true); }

// Without a container the answer is false, so the aquitard checks treat that case like a polygon
// that has no data.
bool Has(const char* name, const Point2d& point, int layer, int top) {
  const ArrayContainer_c* c = TheArrayContainer();
  return c != nullptr && PolygonAtPointHas(*c, name, point, layer, top);
}

// A value that SameToFiveDigits takes for the stored one is dropped, and the member keeps its old
// digits. The flag is only raised here, never cleared, so several Store calls in a row leave it at
// 1 if any one of them changed something.
template <class T>
void Store(T& member, T value, int& update) {
  if (SameToFiveDigits(member, value)) return;
  member = value;
  update = 1;
}

// The engine's refusal of an element's resistance: an area element's of the
// engine's kind (2 resistance, 4 leaky), a varel's typed one. A varel that
// takes its resistance from the aquitard data has none to refuse.
Refusal ElementResistanceRefusal(const PolygonBase_c* polygon, int arelKind, double resistance, int useAquitard) {
  // A null polygon counts as a varel's and falls through to the tests below.
  if (polygon != nullptr && polygon->IsAREL())
    return RefusalOf(FTRANarresistancerefusal(&arelKind, &resistance), RefusedValue::Resistance);
  if (useAquitard != 0) return {};
  return RefusalOf(FTRANvaresistancerefusal(&resistance), RefusedValue::Resistance);
}

// The engine's refusal of a control point at the position in the polygon:
// outside it (or on the line of a side), or where another element's control
// point of the kind stands (`coincides` says whether one does).
Refusal ControlPointRefusal(const PolygonBase_c* polygon, const Point2d& position,
                            const std::function<bool(const std::function<bool(const Point2d&)>&)>& coincides) {
  // With no polygon there is nothing to test against, and an area element's control point is not
  // the user's to place. Both are accepted.
  if (polygon == nullptr || polygon->IsAREL()) return {};
  const int n = polygon->GetNumNodes();
  std::vector<Point2d> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back(polygon->NodePosition(i));
  // The n < 1 test must come first: nodes[0] of an empty vector is undefined. A polygon without
  // nodes thus refuses every position as outside. The engine gets the address of the first node
  // and the count n, which relies on the vector holding its points contiguously.
  if (n < 1 || !FTRANvactrlpointinside(Doubles(position), &n, Doubles(nodes[0])))
    return RefusalOf(FTRANvaoutsideboundary(), RefusedValue::Position);
  const auto same = [&position](const Point2d& other) {
    return FTRANvactrlpointscoincide(Doubles(other), Doubles(position));
  };
  // An empty function tests false, so a caller passing {} skips the coincidence test. Calling it
  // without that test would throw.
  return coincides && coincides(same) ? RefusalOf(FTRANvacoincides(), RefusedValue::Position) : Refusal{};
}

}  // namespace

// ---------------------------------------------------------------------------
// ZY_c
// ---------------------------------------------------------------------------

ZY_c::~ZY_c() {
  // The derived part is already destroyed here, so virtual calls resolve to ZY_c or its bases;
  // nothing in this body may depend on the element's exact kind. m_polygon stays set until the end
  // because the deselection below still needs it.
  MarkForUpdate();
  RemoveFromContainer();
  // A selected element (one being dragged) leaves the selection without
  // being drawn: its derived part is gone. Its polygon, selected with it,
  // leaves too.
  if (ArrayContainer_c* c = TheArrayContainer(); c != nullptr && IsSelected()) {
    c->Forget(this);
    c->Deselect(m_polygon);
  }
  // Without this the polygon would keep a pointer to a deleted element.
  if (m_polygon != nullptr) m_polygon->RemoveVarel(this);
}

// An element without a polygon counts as a varel, so a true result also guarantees that m_polygon
// can be dereferenced. ToNUVEK relies on that.
bool ZY_c::IsAREL() const { return m_polygon != nullptr && m_polygon->IsAREL(); }

// For a given element TypeCode() is worked out from its present neighbours, so the same element
// may be free to share a place now and lose that freedom once an ordinary given element joins its
// side.
Refusal ZY_c::PositionRefusal(const Point2d& position) const {
  // A constant element may share its place.
  if (TypeCode() == Code(Type::GivenConstVarel)) return ControlPointRefusal(m_polygon, position, {});
  return ControlPointRefusal(m_polygon, position, [this](const std::function<bool(const Point2d&)>& same) {
    return AnotherOfItsKind(same);
  });
}

Refusal ZY_c::NewPositionRefusal(const PolygonBase_c* polygon, int type, int layer, int top,
                                 const Point2d& position) {
  // Both given codes are treated alike, because which of the two a new element will have depends
  // on what already stands on the side.
  const bool given = type == Code(Type::GivenVarel) || type == Code(Type::GivenConstVarel);
  const auto coincides = [&](const std::function<bool(const Point2d&)>& same) {
    // The element does not exist yet, so nullptr is passed where an existing element would name
    // itself to be left out.
    if (!given) return PolyElement_c::AnotherOfKind(polygon, nullptr, type, layer, top, same);
    // A given element joining others of its polygon, layer and side makes
    // every one of them an ordinary given element, apart from the others;
    // alone it is a constant element, which may stand anywhere inside.
    bool any = false, coinciding = false;
    // Both codes must be searched, since a lone given element already there reports itself as
    // constant. Example: one stands at (10, 10). A new one at (10, 10) makes any and coinciding
    // true and is refused; at (20, 10) only any is true and it is accepted.
    for (int kind : {Code(Type::GivenVarel), Code(Type::GivenConstVarel)}) {
      any = any || PolyElement_c::AnotherOfKind(polygon, nullptr, kind, layer, top, [](const Point2d&) { return true; });
      coinciding = coinciding || PolyElement_c::AnotherOfKind(polygon, nullptr, kind, layer, top, same);
    }
    return any && coinciding;
  };
  return ControlPointRefusal(polygon, position, coincides);
}

void ZY_c::Draw() {
  const double x = m_position.real(), y = m_position.imag();
  DrawXMarker(x, y, 6);
  // Mode 0 lays a plus over the cross, which makes the eight-ray star; any other mode leaves the
  // bare cross of an extra point.
  if (m_mode == 0) DrawPlusMarker(x, y, 6);
}

void ZY_c::DrawSelectionState() {
  const GraphicsWindow* w = TheGraphicsWindow();
  // The plain pens follow the background, as the wells' do.
  const int p = w != nullptr ? w->BackgroundColorNumber() : 0;
  // The order of the tests is the priority: highlighting beats selection, and selection beats the
  // colour of the kind. Given elements take pen 10 on every background. For the other kinds a
  // background number other than 9, 17 or 6 puts no pen, and the current one stays in force.
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else if (TypeCode() == Code(Type::GivenVarel) || TypeCode() == Code(Type::GivenConstVarel)) PutPen(10);
  else if (p == 9 || p == 17) PutPen(PlainPen(false));
  else if (p == 6) PutPen(PlainPen(true));
  Draw();
}

// For a given element the side also decides the type code: moving it can make it, or those it
// leaves or joins, change between constant and ordinary.
void ZY_c::PutBoundary(int flag) {
  if (flag == m_boundary) return;
  m_boundary = flag;
  m_update = 1;
}

// The element leaves its old polygon before it joins the new one, so that
// no polygon counts, writes or deletes an element that is not its own.
void ZY_c::PutPolygon(PolygonBase_c* polygon, const ModelKey&) {
  // Putting the same polygon again neither detaches the element nor marks it for update.
  if (polygon == m_polygon) return;
  if (m_polygon != nullptr) m_polygon->RemoveVarel(this);
  m_polygon = nullptr;
  // While AddVarel runs the element belongs to no polygon, and if AddVarel declines it stays that
  // way, without being marked. A null polygon simply detaches the element and marks it.
  if (polygon != nullptr && !polygon->AddVarel(this)) return;
  m_polygon = polygon;
  MarkForUpdate();
}

int ZY_c::AddZoneToNUVEK(int layer, int polygonIndex, int isTop, int engineKind) {
  // The shell counts polygons from 0 and marks the bottom with 0; the engine counts from 1 and
  // marks the bottom with 2. Index 0 on the bottom therefore goes out as number 1, boundary 2.
  const int number = polygonIndex + 1, boundary = isTop != 0 ? 1 : 2;
  return FTRANvaaddcont(&layer, &number, &boundary, &engineKind);
}

// Common to the kinds that are sent: FillValues supplies what the kind has, and the rest goes out
// as the zeros ZYValues starts with. A resistance element, for example, sends porosity and
// strength as 0.
void ZY_c::ToNUVEK() {
  int kind = EngineType();
  const int boundary = 1 + (IsTop() != 0 ? 0 : 1);
  ZYValues v;
  FillValues(v);
  // The engine takes its arguments by address, so it is given a copy and not the member.
  const int layer = m_layer;
  if (!IsAREL()) {
    FTRANvaaddelement(&kind, &layer, &boundary, &v.iface, &v.useAquitard, &m_zoneIndex, Doubles(m_position), &m_mode,
                      &v.porosity, &v.thickness, &v.resistance, &v.resistance2, &v.separatingHead, &v.head, &v.head2,
                      &v.strength, m_engineLabel);
  } else {
    // An area element is described by its four corners in place of a polygon index, and carries
    // neither a mode nor an aquitard-data choice.
    Point2d c[4];
    for (int i = 0; i < 4; ++i) c[i] = m_polygon->NodePosition(i);
    FTRANaraddelement(&kind, &layer, &boundary, &v.iface, Doubles(m_position), Doubles(c[0]), Doubles(c[1]),
                      Doubles(c[2]), Doubles(c[3]), &v.porosity, &v.thickness, &v.resistance, &v.resistance2,
                      &v.separatingHead, &v.head, &v.head2, &v.strength, m_engineLabel);
  }
  // Cleared only after the call, as the engine now holds the present values.
  m_update = 0;
}

// Called last by the varel readers, once layer, side, mode and position are in place, because
// joining the polygon and refiling work from them. An engine number with no polygon leaves the
// element detached.
void ZY_c::FinishVarelRead(int polygon, const int* label, int length) {
  ArrayContainer_c* c = TheArrayContainer();
  PutPolygon(c != nullptr ? PolygonOfEngineNumber(*c, polygon) : nullptr, ModelKey());
  PutEngineLabel(label, length);
  Rehome();
  // Must stay last: PutPolygon marks the element for update, and without this the values just read
  // would be sent straight back.
  m_update = 0;
}

void ZY_c::ReadArel(int engineKind, int n) {
  int layer = 1, top = 1, iface = 1, label[16] = {}, length = 0;
  Point2d control, c[4];
  ZYValues v;
  FTRANargetelement(&engineKind, &layer, &top, &iface, &n, Doubles(control), Doubles(c[0]), Doubles(c[1]),
                    Doubles(c[2]), Doubles(c[3]), &v.porosity, &v.thickness, &v.resistance, &v.resistance2,
                    &v.separatingHead, &v.head, &v.head2, &v.strength, label, &length);
  m_layer = layer;
  // Reduced to exactly 0 or 1, because IsOnLayer compares the side with ==.
  m_boundary = top != 0 ? 1 : 0;
  m_position = control;
  // The engine fills a separate integer, so the bed has to be put into v before TakeValues; a
  // leaky element takes its m_interface from there.
  v.iface = iface;
  TakeValues(v);
  ArrayContainer_c* container = TheArrayContainer();
  if (container != nullptr) {
    // An empty AREL polygon of the same corners (the one the element stood
    // on before the read) is taken again.
    PolygonBase_c* polygon = nullptr;
    // A temporary polygon that serves only to compare corners; it is never added to the container.
    const Polygon_c probe(c, 4, "AREL");
    // The first match ends the search. Only an empty polygon qualifies, so two area elements with
    // equal corners still get one each. Without the reuse, each read would leave the old polygon
    // empty and add another beside it.
    for (int i = 0; i < NumPolygons(*container) && polygon == nullptr; ++i) {
      Polygon_c* p = PolygonAt(*container, i);
      if (p->IsEmptyAREL() && p->SameNodes(probe)) polygon = p;
    }
    if (polygon == nullptr) polygon = AddPolygon(*container, c, 4, "AREL");
    PutPolygon(polygon, ModelKey());
  }
  PutEngineLabel(label, length);
  Rehome();
  // Clears the mark that PutPolygon has set, as at the end of FinishVarelRead.
  m_update = 0;
}

// A number of an area element's lines: the area-element table keeps its
// corners and values in single precision.
static FileNumber Arel(const char* format, double value) { return {format, value, false, true}; }

void ZY_c::WriteCorners(std::FILE* file) const {
  // Without a polygon the four lines are still written, as zeros, so the number of lines per
  // element does not change.
  for (int i = 0; i < 4; ++i) {
    const Point2d z = m_polygon != nullptr ? m_polygon->NodePosition(i) : Point2d();
    WriteNumberLine(file, "  ", {Arel("%.5le", z.real()), Arel("%.5le", z.imag())});
  }
}

// ---------------------------------------------------------------------------
// Given strength
// ---------------------------------------------------------------------------

bool ZYGiven_c::IsConstant() const {
  // The answer is worked out afresh on each call, so adding or removing a neighbour changes it
  // with nothing to update.
  if (m_polygon == nullptr) return false;
  if (m_polygon->CountVarelsOnLayer(m_layer, m_boundary)) return true;
  // From here on only elements the engine itself held as constant can qualify; one made in the
  // shell has the flag at 0 and is constant only when alone.
  if (m_readAsConstant == 0 || IsAREL()) return false;
  for (int i = 0; i < m_polygon->NumVarels(); ++i) {
    // The cast skips other kinds, and the element itself passes because its own flag is set.
    // Example: three elements read back as constant on one side all stay constant; a fourth made
    // in the shell there turns all four into ordinary given elements.
    const auto* other = dynamic_cast<const ZYGiven_c*>(m_polygon->Varel(i));
    if (other != nullptr && other->m_layer == m_layer && other->m_boundary == m_boundary && other->m_readAsConstant == 0)
      return false;
  }
  return true;
}

void ZYGiven_c::PutStrength(double strength) { Store(m_strength, strength, m_update); }

// The engine numbers its given varels first and its constant elements after
// them; a constant element has no extra-point flag.
void ZYGiven_c::ReadVarelFromNUVEK(int n) {
  // If the engine has 5 given varels, n = 5 is the last ordinary one and n = 6 the first constant
  // one.
  const bool constant = n > FTRANvansvarel();
  int top = 1, extra = constant ? 0 : m_mode, polygon = 0, label[16] = {}, length = 0;
  FTRANvagetsvarel(&m_layer, &top, &n, Doubles(m_position), &extra, &m_strength, &polygon, label, &length);
  m_boundary = top != 0 ? 1 : 0;
  m_mode = extra;
  // Set before FinishVarelRead, so that a type code asked for while the element joins its polygon
  // already takes it into account.
  m_readAsConstant = constant ? 1 : 0;
  FinishVarelRead(polygon, label, length);
}

void ZYGiven_c::ReadArelFromNUVEK(int n) {
  // Cleared first, since the object may have been read as a constant varel before.
  m_readAsConstant = 0;
  ReadArel(1, n);
}

void ZYGiven_c::Write(std::FILE* file) {
  if (IsAREL()) {
    WriteCorners(file);
    WriteNumberLine(file, "  ", {Arel("%.5le", m_strength)}, LabelTail());
    return;
  }
  WriteNumberLine(file, "   ", {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%.5le", m_strength}},
                  LabelTail());
}

// ---------------------------------------------------------------------------
// Resistance
// ---------------------------------------------------------------------------

Refusal ZYRes_c::ResistanceRefusal(double resistance, int useAquitard) const {
  return ResistanceRefusalOn(m_polygon, resistance, useAquitard);
}

Refusal ZYRes_c::ResistanceRefusalOn(const PolygonBase_c* polygon, double resistance, int useAquitard) {
  return ElementResistanceRefusal(polygon, 2, resistance, useAquitard);
}

// The resistance is tested with the incoming flag, not the stored one, before anything is stored.
// On a varel a resistance of 0 passes while the aquitard data is used; switching that use off
// later with the same 0 is refused.
Refusal ZYRes_c::PutValues(double resistance, double head, double thickness, int useAquitard) {
  if (Refusal refused = ResistanceRefusal(resistance, useAquitard)) return refused;
  Store(m_resistance, resistance, m_update);
  Store(m_head, head, m_update);
  Store(m_thickness, thickness, m_update);
  PutUseAquitardData(useAquitard);
  return {};
}

void ZYRes_c::PutUseAquitardData(int flag) {
  if (flag == m_useAquitard) return;
  m_useAquitard = flag;
  MarkForUpdate();
}

void ZYRes_c::FillValues(ZYValues& v) const {
  v.useAquitard = m_useAquitard;
  v.thickness = m_thickness;
  v.resistance = m_resistance;
  v.head = m_head;
}

// The aquitard-data flag is not among the values an area element reads back, so ReadArelFromNUVEK
// sets it itself.
void ZYRes_c::TakeValues(const ZYValues& v) {
  m_thickness = v.thickness;
  m_resistance = v.resistance;
  m_head = v.head;
}

void ZYRes_c::ReadVarelFromNUVEK(int n) {
  // Side and mode go through locals, the side because it must be reduced to 0 or 1. The mode
  // starts from the present one. The other values are written straight into the members.
  int top = 1, extra = m_mode, polygon = 0, label[16] = {}, length = 0;
  FTRANvagetrvarel(&m_layer, &top, &n, Doubles(m_position), &m_useAquitard, &extra, &m_resistance, &m_head,
                   &m_thickness, &polygon, label, &length);
  m_boundary = top != 0 ? 1 : 0;
  m_mode = extra;
  FinishVarelRead(polygon, label, length);
}

void ZYRes_c::ReadArelFromNUVEK(int n) {
  ReadArel(2, n);
  // An area element may not use aquitard data; a flag left from earlier would make
  // CheckAquitardData fail.
  m_useAquitard = 0;
}

// A message appears only when report is 1; any other value just returns the answer.
bool ZYRes_c::CheckAquitardData(int report) const {
  if (m_useAquitard == 0) return true;
  if (IsAREL()) {
    if (report == 1) Inform("AREL elements may not use Aquitard (AT) data.", "Error");
    return false;
  }
  return CheckAquitardDataAt(m_position, m_layer, m_boundary, report);
}

// Both kinds of data are needed. The message names the one that is missing: head found without
// resistance reports the resistance. The function is static and clears no flag itself, so the
// caller has to act on a false result.
bool ZYRes_c::CheckAquitardDataAt(const Point2d& point, int layer, int top, int report) {
  const bool resistance = Has("Resistance AT", point, layer, top), head = Has("Head AT", point, layer, top);
  if (resistance && head) return true;
  if (report == 1) {
    if (head)
      Inform("No Aquitard (AT) Resistivity data points for surface leakage (R-Resistivity) have been added to this "
             "polygon.\n\nThe 'Use Aquitard Data' option has been disabled.",
             "Information");
    else if (resistance)
      Inform("No Aquitard (AT) Head data points for surface leakage have been added to this polygon.\n\nThe 'Use "
             "Aquitard Data' option has been disabled.",
             "Information");
    else
      Inform("No Aquitard (AT) data points for surface leakage have been added to this polygon.\n\nThe 'Use Aquitard "
             "Data' option has been disabled.",
             "Information");
  }
  return false;
}

// The line has one of three shapes. An area element writes its corners, then resistance, head and
// thickness; a varel with its own values writes five numbers; one on aquitard data writes three,
// leaving out the resistance and head that come from the data.
void ZYRes_c::Write(std::FILE* file) {
  if (IsAREL()) {
    WriteCorners(file);
    WriteNumberLine(file, "  ", {Arel("%lf", m_resistance), Arel("%lf", m_head), Arel("%lf", m_thickness)}, LabelTail());
  } else if (m_useAquitard == 0) {
    WriteNumberLine(file, "  ",
                    {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_resistance}, {"%lf", m_head},
                     {"%lf", m_thickness}},
                    LabelTail());
  } else {
    WriteNumberLine(file, "  ", {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_thickness}},
                    LabelTail());
  }
}

// ---------------------------------------------------------------------------
// Multi-resistance
// ---------------------------------------------------------------------------

void ZYMRes_c::PutThickness(double thickness) { Store(m_thickness, thickness, m_update); }

void ZYMRes_c::PutValues(double r1, double r2, double separatingHead, double h1, double h2) {
  Store(m_r1, r1, m_update);
  Store(m_r2, r2, m_update);
  Store(m_separatingHead, separatingHead, m_update);
  Store(m_h1, h1, m_update);
  Store(m_h2, h2, m_update);
}

// The pairing of members and fields must match TakeValues, or an area element would come back with
// its values exchanged.
void ZYMRes_c::FillValues(ZYValues& v) const {
  v.thickness = m_thickness;
  v.resistance = m_r1;
  v.resistance2 = m_r2;
  v.separatingHead = m_separatingHead;
  v.head = m_h1;
  v.head2 = m_h2;
}

void ZYMRes_c::TakeValues(const ZYValues& v) {
  m_thickness = v.thickness;
  m_r1 = v.resistance;
  m_r2 = v.resistance2;
  m_separatingHead = v.separatingHead;
  m_h1 = v.head;
  m_h2 = v.head2;
}

void ZYMRes_c::ReadVarelFromNUVEK(int n) {
  int top = 1, extra = m_mode, polygon = 0, label[16] = {}, length = 0;
  // The engine's resistances and heads for a varel land here and are dropped: a varel gets them
  // from the aquitard data, so the element's own five values stay as they were. Only the thickness
  // is taken over.
  double scratch[5] = {m_r1, m_r2, m_separatingHead, m_h1, m_h2};
  FTRANvagetmrvarel(&m_layer, &top, &n, Doubles(m_position), &extra, &scratch[0], &scratch[1], &scratch[2],
                    &scratch[3], &scratch[4], &m_thickness, &polygon, label, &length);
  m_boundary = top != 0 ? 1 : 0;
  m_mode = extra;
  FinishVarelRead(polygon, label, length);
}

// There is no flag to switch the data off: a varel of this kind always needs it, while an area
// element carries its own values and always passes.
bool ZYMRes_c::CheckAquitardData(int report) const {
  return IsAREL() || CheckAquitardDataAt(m_position, m_layer, m_boundary, report);
}

bool ZYMRes_c::CheckAquitardDataAt(const Point2d& point, int layer, int top, int report) {
  const bool resistance = Has("Multi-Resistance AT", point, layer, top);
  const bool head = Has("Multi-Head AT", point, layer, top);
  if (resistance && head) return true;
  // Reported as an error, not as information, since a varel has no values of its own to fall back
  // on.
  if (report == 1) {
    if (head)
      Inform("No Aquitard (AT) Multi-Resistivity data points have been added to this polygon.\n\nPlease use the AT "
             "tool to add them.",
             "Error");
    else if (resistance)
      Inform("No Aquitard (AT) Multi-Head data points have been added to this polygon.\n\nPlease use the AT tool to "
             "add them.",
             "Error");
    else
      Inform("No Aquitard (AT) data points for Multi-Resistance elements have been added to this polygon.\n\nPlease "
             "use the AT tool to add them.",
             "Error");
  }
  return false;
}

void ZYMRes_c::Write(std::FILE* file) {
  if (IsAREL()) {
    WriteCorners(file);
    WriteNumberLine(file, "  ",
                    {Arel("%lf", m_r1), Arel("%lf", m_r2), Arel("%lf", m_separatingHead), Arel("%lf", m_h1),
                     Arel("%lf", m_h2)},
                    LabelTail());
    return;
  }
  // Only position and thickness are written for a varel; the resistances and heads belong to the
  // aquitard data.
  WriteNumberLine(file, "  ", {{"%.15le", m_position.real()}, {"%.15le", m_position.imag()}, {"%lf", m_thickness}},
                  LabelTail());
}

// ---------------------------------------------------------------------------
// Leaky
// ---------------------------------------------------------------------------

bool ZYLeaky_c::IsOnLayer(int layer, int isTop) const { return m_interface == Values_c::SBed(isTop, layer); }

// Takes a bed number here, not a 0 or 1 side, and PutLayer leads here too. m_layer is not touched:
// it follows in ToNUVEK and in the read methods, and until then Layer() answers from m_interface.
void ZYLeaky_c::PutBoundary(int iface) {
  if (iface == m_interface) return;
  m_interface = iface;
  m_update = 1;
}

Refusal ZYLeaky_c::ResistanceRefusal(double resistance, int useAquitard) const {
  return ResistanceRefusalOn(m_polygon, resistance, useAquitard);
}

Refusal ZYLeaky_c::ResistanceRefusalOn(const PolygonBase_c* polygon, double resistance, int useAquitard) {
  return ElementResistanceRefusal(polygon, 4, resistance, useAquitard);
}

// As with the resistance element, the test precedes the first store, so a refusal leaves the
// porosity and the flag unchanged as well.
Refusal ZYLeaky_c::PutValues(double resistance, double porosity, int useAquitard) {
  if (Refusal refused = ResistanceRefusal(resistance, useAquitard)) return refused;
  Store(m_resistance, resistance, m_update);
  Store(m_porosity, porosity, m_update);
  PutUseAquitardData(useAquitard);
  return {};
}

void ZYLeaky_c::PutUseAquitardData(int flag) {
  if (flag == m_useAquitard) return;
  m_useAquitard = flag;
  MarkForUpdate();
}

void ZYLeaky_c::FillValues(ZYValues& v) const {
  v.iface = m_interface;
  v.useAquitard = m_useAquitard;
  v.porosity = m_porosity;
  v.resistance = m_resistance;
}

void ZYLeaky_c::TakeValues(const ZYValues& v) {
  m_interface = v.iface;
  m_porosity = v.porosity;
  m_resistance = v.resistance;
}

void ZYLeaky_c::ToNUVEK() {
  // The base method sends m_layer, which may lag behind m_interface. With bed 3 the engine gets
  // layer 3, interface 3 and, because IsTop() is 0, boundary 2.
  m_layer = m_interface;
  ZY_c::ToNUVEK();
}

void ZYLeaky_c::ReadVarelFromNUVEK(int n) {
  // The second interface number is only received to satisfy the call and is not kept.
  int iface2 = 0, extra = m_mode, polygon = 0, label[16] = {}, length = 0;
  FTRANvagetlvarel(&m_interface, &iface2, &n, Doubles(m_position), &m_useAquitard, &extra, &m_resistance, &m_porosity,
                   &polygon, label, &length);
  m_mode = extra;
  FinishVarelRead(polygon, label, length);
  // Can wait until after FinishVarelRead, because Layer() and IsOnLayer() use m_interface, which
  // the engine has already filled.
  m_layer = m_interface;
}

void ZYLeaky_c::ReadArelFromNUVEK(int n) {
  ReadArel(4, n);
  m_useAquitard = 0;
  // ReadArel has stored the engine's layer number in m_layer; it is replaced by the bed that
  // TakeValues put into m_interface.
  m_layer = m_interface;
}

bool ZYLeaky_c::CheckAquitardData(int report) const {
  if (m_useAquitard == 0) return true;
  if (IsAREL()) {
    if (report == 1) Inform("AREL elements may not use Aquitard (AT) data.", "Error");
    return false;
  }
  return CheckAquitardDataAt(m_position, m_interface, report);
}

bool ZYLeaky_c::CheckAquitardDataAt(const Point2d& point, int iface, int report) {
  // Leaky data is looked up by bed number, with 0 in the place of the side, because a bed has no
  // top or bottom of its own.
  if (Has("Leaky AT", point, iface, 0)) return true;
  if (report == 1)
    Inform("No Aquitard (AT) Resistivity data points for layer leakage (L-Resistivity) have been added to this "
           "polygon.\n\nThe 'Use Aquitard Data' option has been disabled.",
           "Information");
  return false;
}

void ZYLeaky_c::Write(std::FILE* file) {
  if (IsAREL()) {
    WriteCorners(file);
    WriteNumberLine(file, "  ", {Arel("%lf", m_resistance), Arel("%lf", m_porosity)}, LabelTail());
  } else if (m_useAquitard == 0) {
    WriteNumberLine(file, "  ",
                    {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_resistance},
                     {"%lf", m_porosity}},
                    LabelTail());
  } else {
    // The resistance is left out because it comes from the aquitard data, so this line is one
    // number shorter than the one above.
    WriteNumberLine(file, "  ", {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_porosity}},
                    LabelTail());
  }
}

// ---------------------------------------------------------------------------
// Phreatic storage
// ---------------------------------------------------------------------------

ZYPhreaticStorage_c::~ZYPhreaticStorage_c() {
  // Has to happen here, because the storage records are made with a pointer to this element and
  // ZY_c's destructor, which runs next, takes it off the polygon. The cast gives null for a
  // missing polygon or one of another class, and then nothing is removed.
  if (auto* polygon = dynamic_cast<Polygon_c*>(m_polygon)) polygon->RemoveStoragesOf(this);
}

// Each call makes a new record tied to this element, handed over as a raw pointer; the element
// keeps no pointer to it.
PolyElementStorage_c* ZYPhreaticStorage_c::CreateStorage() { return new ZYPhreaticStorageStorage_c(this); }

void ZYPhreaticStorage_c::Write(std::FILE* file) {
  WriteNumberLine(file, "   ", {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%.5le", m_storage}},
                  LabelTail());
}

}  // namespace aem
