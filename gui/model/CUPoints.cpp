// The boundary-condition points: creation with the defaults, the setters,
// drawing, selection with their string, the model-file lines and the
// engine's record.
#include "gui/model/CUPoints.h"

#include <algorithm>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"

namespace aem {

namespace {

// The values of new points, as the settings in force give them.
const CUDefaultValues& Defaults() { return CurrentSettings().cuDefaults; }

// Does nothing while there is no graphics window, so the drawing code can call it without a check
// of its own.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Gives 0 without a window, a number that matches none of the backgrounds DrawSelectionState tests
// for.
int BackgroundNumber() {
  const GraphicsWindow* w = TheGraphicsWindow();
  return w != nullptr ? w->BackgroundColorNumber() : 0;
}

double D(float value) { return static_cast<double>(value); }

}  // namespace

const char* BCTypeName(int type) {
  // The names are indexed by type code, 0 to 10. A name added here needs the upper bound in the
  // return line raised with it; a code outside the range reads as "none".
  static const char* const kNames[] = {"none",  "leaky", "impermeable", "crack",      "drain",      "qdrain",
                                       "head",  "given", "ldischarge",  "resistance", "mresistance"};
  return type >= 0 && type <= 10 ? kNames[type] : "none";
}

// ---------------------------------------------------------------------------
// CU_c
// ---------------------------------------------------------------------------

CU_c::CU_c() : m_width(D(Defaults().width)) {}

// The caller owns the new point, which already holds the default values of its type but has no
// element yet. An unknown type code gives null.
CU_c* CU_c::Create(int type) {
  switch (type) {
    case Code(Type::LeakyCU): return new CULeaky_c;
    case Code(Type::ImpermCU): return new CUImperm_c;
    case Code(Type::CrackCU): return new CUCrack_c;
    case Code(Type::DrainCU): return new CUDrain_c;
    case Code(Type::QDrainCU): return new CUQDrain_c;
    case Code(Type::HeadCU): return new CUHead_c;
    case Code(Type::GivenCU): return new CUGiven_c;
    case Code(Type::LdisCU): return new CULDis_c;
    case Code(Type::ResCU): return new CURes_c;
    case Code(Type::MResCU): return new CUMRes_c;
    default: return nullptr;
  }
}

// Everything that can be asked without a point is asked first: the defaults, the string's
// condition, the place. Only then is a point made, attached and its line tried. A null element or
// an unknown type gives neither a point nor a refusal, so callers must test the pointer as well.
Made<CU_c> AddCUPointAt(CurviElement_c* element, int type, int layer, const Point2d& at) {
  if (element == nullptr) return {};
  // The string may name another element for this place; the checks and the attachment below then
  // use that one instead of the element passed in.
  if (const CurviString_c* string = element->GetString())
    if (CurviElement_c* placed = string->EngineElementOf(at)) element = placed;
  if (Refusal refused = CUDefaultsRefusal(type, Defaults())) return {nullptr, refused};
  if (const CurviString_c* string = element->GetString()) {
    if (Refusal refused = string->ConditionRefusal(type)) return {nullptr, refused};
    if (Refusal refused = string->DataPointPlaceRefusal(element, element->PlaceOf(at), layer, nullptr))
      return {nullptr, refused};
  }
  CU_c* point = CU_c::Create(type);
  if (point == nullptr) return {};
  // The layer is set before the element, because PutElement asks the string about the place with
  // the point's own layer.
  point->PutLayer(layer);
  Refusal refused = point->PutElement(element, at);
  // Its line at the place: the coordinates it is written with make it
  // longer than the values alone. Should the engine not take that line (or
  // the place, asked above), the new point goes again whole.
  if (!refused) refused = point->LineRefusal(point->Width(), point->Values());
  if (refused) {
    // The destructor takes the point off its element if PutElement had already attached it, so the
    // element keeps no pointer to it.
    delete point;
    return {nullptr, refused};
  }
  return {point, {}};
}

// The family counts as changed; the element forgets the point.
CU_c::~CU_c() {
  MarkForUpdate();
  if (m_element != nullptr) m_element->RemoveBCPoint(this);
}

// Draws with whatever pen is in force; DrawSelectionState chooses one before it calls this.
void CU_c::Draw() { DrawTriangleMarker(m_position.real(), m_position.imag(), 9); }

// Head and resistance points keep the pen of their background (pen 1 on
// grey, 18 on white); the others take pen 10.
void CU_c::DrawSelectionState() {
  // Highlighting wins over selection, and selection over the pen of the type: a point that is both
  // highlighted and selected shows pen 5.
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else if (TypeCode() == Code(Type::HeadCU) || TypeCode() == Code(Type::ResCU)) {
    // On any other background no pen is put, and the marker takes the one already in force.
    const int background = BackgroundNumber();
    if (background == 9 || background == 17) PutPen(1);
    else if (background == 6) PutPen(18);
  } else {
    PutPen(10);
  }
  Draw();
}

ContainerNode_c* CU_c::Container() const { return m_element != nullptr ? m_element->Container() : nullptr; }

CurviString_c* CU_c::GetString() const { return m_element != nullptr ? m_element->GetString() : nullptr; }

void CU_c::Select() {
  AEMObject_c::Select();
  // The qualified call runs the base class's Select on the string, passing by any override the
  // string has. Deselect below mirrors it.
  if (CurviString_c* s = GetString()) s->AEMObject_c::Select();
}

void CU_c::Deselect() {
  AEMObject_c::Deselect();
  if (CurviString_c* s = GetString()) s->AEMObject_c::Deselect();
}

bool CU_c::IsNear(const Point2d& point, double tolerance) const {
  return IsWithinDistance(m_position, point, tolerance);
}

// Moves the point without asking whether the place is allowed; PutLocation and PutElement ask
// before they call it. The comparison is exact, so even the smallest shift counts as a change,
// while the same coordinates raise no flag and cause no redraw.
void CU_c::PlaceAt(const Point2d& point) {
  if (point.real() == m_position.real() && point.imag() == m_position.imag()) return;
  m_position = point;
  m_update = 1;
  if (CurviString_c* s = GetString()) s->PointsChanged();
  ModelDrawingChanged();
}

// GetString goes through m_element, so the same call before and after the assignment reaches two
// strings: the one the point leaves and the one it joins. Either may be missing. Only the point's
// own link is set here.
void CU_c::AttachTo(CurviElement_c* element) {
  if (CurviString_c* s = GetString()) s->PointsChanged();
  m_element = element;
  if (CurviString_c* s = GetString()) s->PointsChanged();
}

void CU_c::PutLayer(int layer) {
  // Compared before the base class stores the new layer; afterwards the two would always be equal
  // and the string would never hear of the change.
  const bool changed = layer != Layer();
  Element_c::PutLayer(layer);
  if (CurviString_c* s = GetString(); s != nullptr && changed) s->PointsChanged();
}

Refusal CU_c::PutLocation(const Point2d& at) {
  // The place the point has is never refused, and changes nothing.
  if (at.real() == m_position.real() && at.imag() == m_position.imag()) return {};
  // A point without an element has no string to ask, so it moves freely.
  if (m_element == nullptr) {
    PlaceAt(at);
    return {};
  }
  if (Refusal refused = PlaceRefusal(at)) return refused;
  PlaceAt(at);
  // The order matters: the relative position is renewed once the new position is stored, and the
  // element's points are sorted after that.
  m_element->UpdateRelativePosition(this);
  m_element->SortBCPoints();
  return {};
}

// The point passes itself along as the one being placed, where AddCUPointAt, having no point yet,
// passes null.
Refusal CU_c::PlaceRefusal(const Point2d& at) const {
  const CurviString_c* string = GetString();
  return string != nullptr ? string->DataPointPlaceRefusal(m_element, at, Layer(), this) : Refusal{};
}

// Both refusals are asked before anything changes, so a refused point stays on its old element at
// its old place. A null element changes nothing and is not reported as a refusal.
Refusal CU_c::PutElement(CurviElement_c* element, const Point2d& at) {
  if (element == nullptr) return {};
  if (const CurviString_c* string = element->GetString()) {
    if (Refusal refused = string->ConditionRefusal(TypeCode())) return refused;
    if (Refusal refused = string->DataPointPlaceRefusal(element, element->PlaceOf(at), Layer(), this)) return refused;
  }
  if (m_element != nullptr) m_element->RemoveBCPoint(this);
  // With the link cleared, PlaceAt finds no string and so reports the move to neither the old nor
  // the new one; joining the new element is left to AddBCPoint.
  m_element = nullptr;
  PlaceAt(at);
  element->AddBCPoint(this);
  return {};
}

void CU_c::PutRelativePosition(double x) {
  if (x == m_relPosition) return;
  m_relPosition = x;
  if (CurviString_c* s = GetString()) s->PointsChanged();
  // The whole family of curvilinear strings is marked as changed, besides the string and the point
  // itself.
  if (Values_c* values = TheValues()) values->SetChanged(kCurviKind);
  m_update = 1;
}

// The values come in the order of Fields(), the order that ValuesRefusal and PutValues expect
// back. The width is not among what ToRecord fills and travels separately.
std::vector<double> CU_c::Values() const {
  CURecord r;
  ToRecord(r);
  std::vector<double> values;
  for (const CUField& f : Fields()) values.push_back(r.*f.slot);
  return values;
}

// Tries the values on a copy of the record: first the engine's rules for the type, then the length
// of the line. If the list is shorter than Fields(), the remaining fields keep the point's present
// values; extra values are ignored.
Refusal CU_c::ValuesRefusal(double width, const std::vector<double>& values) {
  const std::vector<CUField> fields = Fields();
  const std::size_t n = std::min(fields.size(), values.size());
  CURecord r;
  ToRecord(r);
  r.thickness = width;
  for (std::size_t i = 0; i < n; ++i) r.*fields[i].slot = values[i];
  if (Refusal refused = CURecordRefusal(TypeCode(), r)) return refused;
  return LineRefusal(width, values);
}

Refusal CU_c::LineRefusal(double width, const std::vector<double>& values) {
  const std::vector<CUField> fields = Fields();
  const std::size_t n = std::min(fields.size(), values.size());
  // The point's line written with the values tried, then the point put back.
  CURecord old;
  // This copy is what puts the point back. FromRecord changes only the values its type keeps, and
  // ToRecord saves those same values, so nothing is lost.
  ToRecord(old);
  CURecord tried = old;
  for (std::size_t i = 0; i < n; ++i) tried.*fields[i].slot = values[i];
  const double oldWidth = m_width;
  m_width = width;
  // The point really holds the tried values while its line is tested. They are set without raising
  // m_update, and both the width and the record are restored before any return.
  FromRecord(tried);
  Refusal refused = ModelLinesRefusal(*this, RefusedValue::None);
  m_width = oldWidth;
  FromRecord(old);
  if (!refused) return refused;
  // The value it concerns: of those that changed, the one of the longest text.
  std::size_t longest = 0;
  // Unchanged values are passed over. With changed values whose texts are 3 and 8 characters long
  // the second is named; with two of 8 the first one considered stays, and the width is considered
  // first. When nothing changed, as for a new point tested with its own values, the refusal keeps
  // the value it came with.
  const auto consider = [&](RefusedValue value, double was, double now) {
    if (was == now || ExactText(now).size() <= longest) return;
    longest = ExactText(now).size();
    refused.value = value;
  };
  consider(RefusedValue::Width, oldWidth, width);
  for (std::size_t i = 0; i < n; ++i) consider(CUValueOf(fields[i].slot), old.*fields[i].slot, values[i]);
  return refused;
}

// Value 0 is the width and 1 onwards are the entries of Fields(), so value 2 replaces values[1].
// The whole set is tested, but a refusal that concerns another value than the one asked about is
// dropped.
Refusal CU_c::ValueRefusal(int value, double v) {
  double width = m_width;
  std::vector<double> values = Values();
  const auto field = static_cast<std::size_t>(value);
  if (value == 0) width = v;
  else if (value > 0 && field <= values.size()) values[field - 1] = v;
  Refusal refused = ValuesRefusal(width, values);
  const std::vector<CUField> fields = Fields();
  const RefusedValue named =
      value > 0 && field <= fields.size() ? CUValueOf(fields[field - 1].slot) : RefusedValue::Width;
  return refused.value == named ? refused : Refusal{};
}

// All or nothing: a refusal leaves the point as it was. m_update is raised only when the width or
// some value differs from the present one.
Refusal CU_c::PutValues(double width, const std::vector<double>& values) {
  if (Refusal refused = ValuesRefusal(width, values)) return refused;
  const std::vector<CUField> fields = Fields();
  const std::size_t n = std::min(fields.size(), values.size());
  CURecord r;
  ToRecord(r);
  bool changed = m_width != width;
  m_width = width;
  for (std::size_t i = 0; i < n; ++i) {
    changed = changed || r.*fields[i].slot != values[i];
    r.*fields[i].slot = values[i];
  }
  FromRecord(r);
  if (changed) m_update = 1;
  return {};
}

// Must be called from the constructor of the concrete type or later: inside CU_c's own constructor
// the virtual TypeCode and FromRecord would not yet reach the type's versions.
void CU_c::TakeDefaults() {
  const CURecord r = CUDefaultRecord(TypeCode(), Defaults());
  m_width = r.thickness;
  FromRecord(r);
}

// Types without a case here take the width alone; the other slots keep what a new CURecord holds.
CURecord CUDefaultRecord(int type, const CUDefaultValues& d) {
  CURecord r;
  r.thickness = D(d.width);
  switch (type) {
    case Code(Type::LeakyCU):
      r.resistance1 = D(d.leakyResistance);
      r.porosity = D(d.leakyPorosity);
      break;
    case Code(Type::CrackCU):
      r.porosity = D(d.crackPorosity);
      r.transmissivity = D(d.crackTransmissivity);
      break;
    case Code(Type::HeadCU): r.head = D(d.head); break;
    // The strength of a given point travels in the discharge slot, as CUGiven_c's ToRecord and
    // FromRecord expect.
    case Code(Type::GivenCU): r.discharge = D(d.strength); break;
    case Code(Type::LdisCU): r.discharge = D(d.discharge); break;
    case Code(Type::ResCU):
      r.resistance1 = D(d.resResistance);
      r.head = D(d.resHead);
      break;
    case Code(Type::MResCU):
      r.resistance1 = D(d.mresResistance1);
      r.resistance2 = D(d.mresResistance2);
      r.sepHead = D(d.mresSepHead);
      r.head = D(d.mresHead);
      break;
    default: break;
  }
  return r;
}

Refusal CURecordRefusal(int type, const CURecord& r) {
  // The engine judges only these four values, so a head, a discharge or a porosity is never
  // refused here. Place 5, for example, leads to the transmissivity slot and so to
  // RefusedValue::Transmissivity.
  const int place = FTRANcurefusedvalue(&type, &r.resistance1, &r.resistance2, &r.thickness, &r.transmissivity);
  // The engine's places in the record: 1 resistance, 2 second resistance,
  // 3 thickness, 5 transmissivity.
  double CURecord::*slot = &CURecord::thickness;
  switch (place) {
    case 0: return {};
    case 1: slot = &CURecord::resistance1; break;
    case 2: slot = &CURecord::resistance2; break;
    case 5: slot = &CURecord::transmissivity; break;
    // Place 3, and any place not listed, keeps the thickness set above.
    default: break;
  }
  return RefusalOf(FTRANcuillegalconditions(), CUValueOf(slot));
}

// Pointers to members cannot be switched on, hence the chain of comparisons. A new number in
// CURecord needs a line here, or a refusal about it names no value.
RefusedValue CUValueOf(double CURecord::*slot) {
  if (slot == &CURecord::thickness) return RefusedValue::Width;
  if (slot == &CURecord::resistance1) return RefusedValue::Resistance;
  if (slot == &CURecord::resistance2) return RefusedValue::Resistance2;
  if (slot == &CURecord::transmissivity) return RefusedValue::Transmissivity;
  if (slot == &CURecord::head) return RefusedValue::Head;
  if (slot == &CURecord::sepHead) return RefusedValue::SeparatingHead;
  if (slot == &CURecord::discharge) return RefusedValue::Discharge;
  if (slot == &CURecord::porosity) return RefusedValue::Porosity;
  return RefusedValue::None;
}

// Needs no point, so AddCUPointAt can refuse a type with bad defaults before it creates one.
Refusal CUDefaultsRefusal(int type, const CUDefaultValues& defaults) {
  return CURecordRefusal(type, CUDefaultRecord(type, defaults));
}

// The point goes to the engine's current string at the place its
// model-file line gives, so that the engine holds what the file gives it.
CURecord CU_c::EngineRecord() const {
  // ToRecord fills only the values of the type; the location and the width are added here for
  // every type.
  CURecord r;
  ToRecord(r);
  r.location = FilePlace();
  r.thickness = m_width;
  return r;
}

// The call names no string, so the caller must have made the point's string the engine's current
// one. The engine is handed the addresses of a local record, never those of the point's members.
void CU_c::ToNUVEK() {
  CURecord r = EngineRecord();
  FTRANcuaddelement(Doubles(r.location), &r.resistance1, &r.resistance2, &r.thickness, &r.porosity,
                    &r.transmissivity, &r.discharge, &r.head, &r.sepHead);
  m_update = 0;
}

// Reads point n of the engine's string s. The members are set directly, not through PlaceAt or
// PutValues, so that a read-back neither meets a refusal nor marks the point as changed. The
// relative position and the link to the element are not touched.
void CU_c::FromNUVEK(int s, int n) {
  CURecord r;
  FTRANcugetelement(&s, &n, Doubles(r.location), &r.resistance1, &r.resistance2, &r.thickness, &r.porosity,
                    &r.transmissivity, &r.discharge, &r.head, &r.sepHead);
  m_position = r.location;
  m_width = r.thickness;
  FromRecord(r);
  m_update = 0;
}

// Both the model-file line and the engine's record take their coordinates from here, which keeps
// the two alike.
Point2d CU_c::FilePlace() const {
  const CurviString_c* string = GetString();
  return string != nullptr ? string->FilePlaceOf(m_position, m_element) : PlaceAsWritten(m_position);
}

// The list is taken by value because the coordinates are put in front of it; each type passes only
// what follows them.
void CU_c::WriteLine(std::FILE* file, std::vector<FileNumber> values) const {
  const std::vector<FileNumber> place = PlaceNumbers(FilePlace());
  values.insert(values.begin(), place.begin(), place.end());
  WriteNumberLine(file, "    ", values);
}

// ---------------------------------------------------------------------------
// The ten types: defaults, lines and records
// ---------------------------------------------------------------------------

// Each type takes its values from the defaults' record of its type.
CULeaky_c::CULeaky_c() { TakeDefaults(); }
CUCrack_c::CUCrack_c() { TakeDefaults(); }
// The total discharge has no slot in the record, so it is taken from the defaults directly; the
// width was already set by CU_c's constructor.
CUQDrain_c::CUQDrain_c() : m_totalDischarge(D(Defaults().qdrainDischarge)) {}
CUHead_c::CUHead_c() { TakeDefaults(); }
CUGiven_c::CUGiven_c() { TakeDefaults(); }
CULDis_c::CULDis_c() { TakeDefaults(); }
CURes_c::CURes_c() { TakeDefaults(); }
CUMRes_c::CUMRes_c() { TakeDefaults(); }

// The order of the columns belongs to the file format: here resistance, width, porosity. The width
// stands at a different place in other types, so a line cannot be built from Fields() and the
// width alone.
void CULeaky_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", m_resistance}, {"%lf", Width()}, {"%lf", m_porosity}}); }
void CULeaky_c::ToRecord(CURecord& r) const {
  r.resistance1 = m_resistance;
  r.porosity = m_porosity;
}
void CULeaky_c::FromRecord(const CURecord& r) {
  m_resistance = r.resistance1;
  m_porosity = r.porosity;
}

void CUImperm_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", Width()}}); }
// The width is the only number of this type, and the callers carry it outside ToRecord and
// FromRecord, so both stay empty. The same holds for CUDrain_c.
void CUImperm_c::ToRecord(CURecord&) const {}
void CUImperm_c::FromRecord(const CURecord&) {}

void CUCrack_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", m_transmissivity}, {"%lf", Width()}, {"%lf", m_porosity}}); }
void CUCrack_c::ToRecord(CURecord& r) const {
  r.porosity = m_porosity;
  r.transmissivity = m_transmissivity;
}
void CUCrack_c::FromRecord(const CURecord& r) {
  m_porosity = r.porosity;
  m_transmissivity = r.transmissivity;
}

void CUDrain_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", Width()}}); }
void CUDrain_c::ToRecord(CURecord&) const {}
void CUDrain_c::FromRecord(const CURecord&) {}

// The total discharge is not on the point's line; PutTotalDischarge hands it to the string, which
// keeps it by layer.
void CUQDrain_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", Width()}}); }
void CUQDrain_c::ToRecord(CURecord&) const {}
void CUQDrain_c::FromRecord(const CURecord&) {}

void CUQDrain_c::PutTotalDischarge(double q) {
  CurviString_c* string = GetString();
  // Stops only when the point and its string both hold q. If the point has 5 and the string 3 on
  // this layer, putting 5 still goes on, so that the string gets 5 too.
  if (m_totalDischarge == q && (string == nullptr || string->TotalDischarge(m_layer) == q)) return;
  m_totalDischarge = q;
  if (string != nullptr) string->SetQDrainDischarge(q, m_layer);
  m_update = 1;
}

void CUHead_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", m_head}, {"%lf", Width()}}); }
void CUHead_c::ToRecord(CURecord& r) const { r.head = m_head; }
void CUHead_c::FromRecord(const CURecord& r) { m_head = r.head; }

// The exponent format keeps small strengths: 0.00001234 gives 1.23400e-05, where %lf would leave
// 0.000012.
void CUGiven_c::Write(std::FILE* file) { WriteLine(file, {{"%.5le", m_strength}, {"%lf", Width()}}); }
void CUGiven_c::ToRecord(CURecord& r) const { r.discharge = m_strength; }
void CUGiven_c::FromRecord(const CURecord& r) { m_strength = r.discharge; }

void CULDis_c::Write(std::FILE* file) { WriteLine(file, {{"%.5le", m_discharge}, {"%lf", Width()}}); }
void CULDis_c::ToRecord(CURecord& r) const { r.discharge = m_discharge; }
void CULDis_c::FromRecord(const CURecord& r) { m_discharge = r.discharge; }

void CURes_c::Write(std::FILE* file) { WriteLine(file, {{"%lf", m_resistance}, {"%lf", m_head}, {"%lf", Width()}}); }
void CURes_c::ToRecord(CURecord& r) const {
  r.resistance1 = m_resistance;
  r.head = m_head;
}
void CURes_c::FromRecord(const CURecord& r) {
  m_resistance = r.resistance1;
  m_head = r.head;
}

// Written like every other point line: indented, with the coordinates to
// ten decimals, so that a saved position keeps its precision.
void CUMRes_c::Write(std::FILE* file) {
  // The separating head comes before the head, and the width closes the line.
  WriteLine(file, {{"%lf", m_resistance1}, {"%lf", m_resistance2}, {"%lf", m_sepHead}, {"%lf", m_head}, {"%lf", Width()}});
}
void CUMRes_c::ToRecord(CURecord& r) const {
  r.resistance1 = m_resistance1;
  r.resistance2 = m_resistance2;
  r.head = m_head;
  r.sepHead = m_sepHead;
}
void CUMRes_c::FromRecord(const CURecord& r) {
  m_resistance1 = r.resistance1;
  m_resistance2 = r.resistance2;
  m_head = r.head;
  m_sepHead = r.sepHead;
}

}  // namespace aem
