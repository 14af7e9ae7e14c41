// The model objects' shared bodies: labels, names, update marking,
// selection and the properties-dialog road.
#include "gui/model/AEMObject.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"

namespace aem {

namespace {

// Serials start at 1 and rise in the order the objects are constructed. The counter is a plain
// integer without a lock, so objects must not be constructed on two threads at once.
std::uint64_t g_nextSerial = 1;

void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

}  // namespace

// ---------------------------------------------------------------------------
// AEMObject_c
// ---------------------------------------------------------------------------

AEMObject_c::AEMObject_c() : m_serial(g_nextSerial++) { ModelDrawingChanged(); }

// This runs after the derived parts are gone, so the view and the container may use the pointer
// only to find and drop their entries, not as an element. Both are told before the storage goes,
// so that neither keeps a dangling pointer.
AEMObject_c::~AEMObject_c() {
  if (ShellView_c* view = ShellView()) view->ForgetObject(this);
  if (ArrayContainer_c* container = TheArrayContainer()) container->Forget(this);
  ModelDrawingChanged();
}

void AEMObject_c::DrawSelectionState() {
  // Highlighting wins over selection: an object that is both is drawn with pen 5, not 12. The pen
  // must be set before Draw, which then draws with it.
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else PutPen(0);
  Draw();
}

void AEMObject_c::Select() {
  if (ArrayContainer_c* container = TheArrayContainer()) container->Select(this);
}

void AEMObject_c::Deselect() {
  if (ArrayContainer_c* container = TheArrayContainer()) container->Deselect(this);
}

const TypeRow& AEMObject_c::Identity() const {
  // A code without a row has empty names and no kind rather than none.
  static constexpr TypeRow kUnknown{Type{0}, Part::Count, aem::Kind{0}, "", "", "", "", 0};
  // The fallback row is static, so the reference returned stays valid after the call and callers
  // need no null test.
  const TypeRow* row = FindType(TypeCode());
  return row != nullptr ? *row : kUnknown;
}

// Sets the mark and reports the object's kind to the values at once. Setters such as PutLayer and
// PutLabel only set m_update; RegisterUpdate is what reports a mark left that way.
void AEMObject_c::MarkForUpdate() {
  m_update = 1;
  if (Values_c* values = TheValues()) values->SetChanged(Kind());
  ModelDrawingChanged();
}

void AEMObject_c::RegisterUpdate() {
  // An unmarked object reports nothing. The mark itself is not cleared here, so a second call
  // reports the kind again.
  if (m_update == 0) return;
  if (Values_c* values = TheValues()) values->SetChanged(Kind());
  ModelDrawingChanged();
}

// The container holds the selection and the object keeps no flag of its own, so without a
// container nothing is selected.
bool AEMObject_c::IsSelected() const {
  const ArrayContainer_c* container = TheArrayContainer();
  return container != nullptr && container->IsSelected(this);
}

// ---------------------------------------------------------------------------
// Element_c
// ---------------------------------------------------------------------------

Element_c::Element_c() {
  const Values_c* values = TheValues();
  // A new element takes the layer current at its construction; later changes of the current layer
  // do not move it.
  m_layer = values != nullptr ? values->Layer() : 1;
  // 32 is the code of a blank. With all words blank, an engine label of blanks compares equal in
  // PutEngineLabel and does not mark a new element as changed.
  std::fill(std::begin(m_engineLabel), std::end(m_engineLabel), 32);
}

// Objects are filed in no container node (no tree is built), so there is no
// node to move the element into or out of.
void Element_c::Rehome() {}

void Element_c::RemoveFromContainer() { m_container = nullptr; }

int Element_c::ToggleHighlight() {
  m_highlight = m_highlight == 0 ? 1 : 0;
  ModelDrawingChanged();
  return m_highlight;
}

bool Element_c::IsOnLayer(int layer, int) const { return layer == m_layer; }

void Element_c::PutLayer(int layer) {
  // Setting the same layer again must not mark the element, or merely confirming a value would
  // count as a change of the model.
  if (layer == m_layer) return;
  m_layer = layer;
  m_update = 1;
  ModelDrawingChanged();
}

const char* Element_c::BoundaryKeyword(int isTop) const {
  const std::string type = TypeName();
  // The choice rests on the exact text of the type name, so renaming either type must be matched
  // here.
  if (type == "Leaky VA" || type == "Leaky AT") return isTop != 0 ? "lkup on" : "lkup off";
  return isTop != 0 ? "top" : "bottom";
}

std::string Element_c::Label() const {
  std::string text(m_label, strnlen(m_label, sizeof m_label));
  const std::size_t open = text.find('[');
  // Takes the brackets off the stored form: "[Well]" loses its "[" to become "Well]", then is cut
  // at the "]" to "Well". The opening one must go first, as the close is searched in the shortened
  // text.
  if (open != std::string::npos && open < 16) text.erase(open, 1);
  const std::size_t close = text.find(']');
  if (close != std::string::npos && close < 16) text.resize(close);
  if (text.size() > 16) text.resize(16);
  return text;
}

Refusal Element_c::LabelRefusal(const std::string& text) {
  if (text.find_first_of("[]") == std::string::npos) return {};
  return {"A label holds no \"[\" or \"]\": the engine reads a label from the last \"[\" of its line to the "
          "first \"]\" after it.",
          RefusedValue::Label};
}

Refusal Element_c::PutLabel(const std::string& typed) {
  // A refusal tests true, and returning it here leaves label and mark untouched.
  if (Refusal refused = LabelRefusal(typed)) return refused;
  // The engine reads "_" in a label as a blank.
  std::string text = typed;
  std::replace(text.begin(), text.end(), '_', ' ');
  // The comparison comes after the blanks are put in, so typing "North_well" over "North well"
  // changes nothing.
  if (Label() == text) return {};
  // Fourteen characters and two brackets fill the sixteen engine words; with the terminator,
  // m_label needs seventeen bytes.
  const std::string kept = text.substr(0, 14);
  const std::string bracketed = "[" + kept + "]";
  std::memcpy(m_label, bracketed.c_str(), bracketed.size() + 1);
  // The rest is padded with blanks so that no code of a longer former label remains: "[Well]"
  // gives six codes and ten blanks. The cast to unsigned char keeps bytes above 127 from becoming
  // negative codes.
  for (std::size_t i = 0; i < 16; ++i)
    m_engineLabel[i] = i < bracketed.size() ? static_cast<unsigned char>(bracketed[i]) : 32;
  m_update = 1;
  ModelDrawingChanged();
  return {};
}

void Element_c::PutLabelNumber(const int* number) {
  char text[17];
  // The cap keeps the text to nine characters at most for positive numbers, well within the
  // fourteen PutLabel keeps.
  std::snprintf(text, sizeof text, "#%d", std::min(*number, 99999999));
  // A number holds no bracket, which alone a label is refused for.
  static_cast<void>(PutLabel(text));
}

void Element_c::PutEngineLabel(const int* codes, int count) {
  if (count < 1) return;
  // The codes are compared up to and including the first "]"; a code past
  // the sixteen the element keeps always differs.
  bool same = true;
  for (int i = 0; i < count && same; ++i) {
    same = i < 16 && codes[i] == m_engineLabel[i];
    if ((codes[i] & 0xFF) == ']') break;
  }
  if (same) return;
  m_update = 1;
  if (count > 16) {
    std::cout << "error allocating label occured\n";
    return;
  }
  // All the codes are kept, but the shell's text stops after the first "]": sixteen codes holding
  // "[ab]" and twelve blanks give the four characters "[ab]". With sixteen codes and no "]", the
  // terminator lands at m_label[16].
  for (int i = 0; i < count; ++i) m_engineLabel[i] = codes[i];
  int n = 0;
  while (n < count) {
    m_label[n] = static_cast<char>(codes[n] & 0xFF);
    ++n;
    if (m_label[n - 1] == ']') break;
  }
  m_label[n] = '\0';
  // The engine holds an empty label as "[" alone (its reader writes the "]"
  // after each character it takes), and no label as blanks.
  if (std::strchr(m_label, '[') == nullptr) std::memset(m_label, 0, sizeof m_label);
  else if (std::strchr(m_label, ']') == nullptr) std::strcpy(m_label, "[]");
  ModelDrawingChanged();
}

// The brackets stay, and blanks become "_" so that the label is one word in the file: "[North
// well]" is written "[North_well]". PutLabel makes the opposite replacement.
std::string Element_c::FileLabel() const {
  std::string text = m_label;
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

void Element_c::OpenPropertiesDialog() {
  if (ShellView_c* view = ShellView()) view->OpenProperties(this);
}

// ---------------------------------------------------------------------------
// Point_c
// ---------------------------------------------------------------------------

bool Point_c::IsInside(const PolygonBase_c* polygon) const {
  return polygon != nullptr && polygon->IsInside(m_position);
}

bool Point_c::IsNear(const Point2d& point, double tolerance) const {
  return IsWithinDistance(m_position, point, tolerance);
}

Refusal Point_c::PutPosition(const Point2d& position) {
  if (position.real() == m_position.real() && position.imag() == m_position.imag()) return {};
  // Both refusals are asked before anything changes, so a refused move leaves the position and the
  // marks as they were.
  if (Refusal refused = PositionRefusal(position)) return refused;
  if (Refusal refused = LinesRefusalAt(position)) return refused;
  m_moved = 1;
  m_position = position;
  Rehome();
  m_update = 1;
  ModelDrawingChanged();
  return {};
}

// Goes round PutPosition on purpose of the drawing alone: nothing is checked, marked as moved or
// marked for update.
void Point_c::DrawPreview(const Point2d& at) {
  // The element is drawn by its own Draw, which reads its position: the
  // position stands at the point only while it draws.
  const Point2d kept = m_position;
  m_position = at;
  Draw();
  m_position = kept;
}

// ModelLinesRefusal judges the element as it stands, so the new position is put in for the
// question and taken out again whatever the answer.
Refusal Point_c::LinesRefusalAt(const Point2d& position) {
  const Point2d kept = m_position;
  m_position = position;
  Refusal refused = ModelLinesRefusal(*this, RefusedValue::Position);
  m_position = kept;
  return refused;
}

Refusal Point_c::Place(const Point2d& position) {
  // PutPosition accepts an unchanged position without checking it. Asking here first means that a
  // position equal to the one the element already holds can still be refused.
  if (Refusal refused = PositionRefusal(position)) return refused;
  return PutPosition(position);
}

// ---------------------------------------------------------------------------
// PolyElement_c
// ---------------------------------------------------------------------------

PolyElement_c::~PolyElement_c() {
  // The polygon lists its elements by pointer, so the element must leave that list before it goes.
  if (m_polygon != nullptr) m_polygon->RemoveElement(this);
}

bool PolyElement_c::AttachToPolygon(PolygonBase_c* polygon, const ModelKey&) {
  // The element leaves its old polygon first, so it is never listed in two. If the new one does
  // not take it, it ends up in none and false is returned; a null polygon just detaches it and
  // returns true.
  if (m_polygon != nullptr) m_polygon->RemoveElement(this);
  m_polygon = nullptr;
  if (polygon != nullptr && !polygon->AddElement(this)) return false;
  m_polygon = polygon;
  return true;
}

void PolyElement_c::Rehome() {
  if (m_polygon == nullptr) Element_c::Rehome();
}

void PolyElement_c::RemoveFromContainer() {
  if (m_polygon == nullptr) Element_c::RemoveFromContainer();
}

// An element in a polygon answers with the polygon's node, whatever its own m_container holds.
ContainerNode_c* PolyElement_c::Container() const {
  return m_polygon != nullptr ? m_polygon->Container() : m_container;
}

bool PolyElement_c::IsInside(const PolygonBase_c* polygon) const {
  // The whole polygon is tested here, not the element's point as in Point_c; an element without a
  // polygon is inside nothing.
  return m_polygon != nullptr && m_polygon->IsInside(polygon);
}

bool PolyElement_c::Touches(const PolygonBase_c* polygon) const {
  return m_polygon != nullptr && m_polygon->Touches(polygon);
}

bool PolyElement_c::AnotherOfItsKind(const std::function<bool(const Point2d&)>& at) const {
  return AnotherOfKind(m_polygon, this, TypeCode(), Layer(), IsTop(), at);
}

bool PolyElement_c::AnotherOfKind(const PolygonBase_c* polygon, const PolyElement_c* self, int type, int layer,
                                  int top, const std::function<bool(const Point2d&)>& at) {
  if (polygon == nullptr) return false;
  for (int i = 0; i < polygon->NumElements(); ++i) {
    const PolyElement_c* other = polygon->Element(i);
    // The element itself is skipped by its address, so with a null self every element of the
    // polygon is compared. The caller's test of the position runs last, only for elements that
    // match in type, layer and top.
    if (other != self && other->TypeCode() == type && other->Layer() == layer && other->IsTop() == top &&
        at(other->Position()))
      return true;
  }
  return false;
}

// Selecting an element selects its polygon with it; Deselect undoes both the same way.
void PolyElement_c::Select() {
  AEMObject_c::Select();
  if (ArrayContainer_c* container = TheArrayContainer()) container->Select(m_polygon);
}

void PolyElement_c::Deselect() {
  AEMObject_c::Deselect();
  if (ArrayContainer_c* container = TheArrayContainer()) container->Deselect(m_polygon);
}

void PolyElement_c::PutMode(int mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  m_update = 1;
}

// ---------------------------------------------------------------------------
// Geometry_c
// ---------------------------------------------------------------------------

Geometry_c::Geometry_c() { std::fill(std::begin(m_engineName), std::end(m_engineName), 32); }

int Geometry_c::ToggleHighlight() {
  m_highlight = m_highlight == 0 ? 1 : 0;
  ModelDrawingChanged();
  return m_highlight;
}

void Geometry_c::PutName(const std::string& text) {
  std::string upper = text;
  ToUpper(upper);
  // Upper case and the cut come before the comparison, so "Pond" over a stored "POND" counts as no
  // change. m_name needs kMaxNameLength plus one bytes for the terminator.
  if (upper.size() > kMaxNameLength) upper.resize(kMaxNameLength);
  if (upper == m_name) return;
  std::memcpy(m_name, upper.c_str(), upper.size() + 1);
  m_nameLength = static_cast<int>(upper.size());
  for (int i = 0; i < m_nameLength; ++i) m_engineName[i] = static_cast<unsigned char>(m_name[i]);
  // The name "AREL" is stored like any other but does not mark the geometry for update;
  // PutEngineName keeps the same exception.
  if (upper != "AREL") m_update = 1;
}

void Geometry_c::PutEngineName(const int* codes, int length) {
  // At most 32 codes are taken, so m_name needs 33 bytes with its terminator. An empty name is
  // ignored and the old one stays.
  length = std::min(length, 32);
  if (length < 1) return;
  if (std::equal(codes, codes + length, m_engineName)) return;
  for (int i = 0; i < length; ++i) m_name[i] = static_cast<char>(codes[i] & 0xFF);
  m_name[length] = '\0';
  ToUpperC(m_name);
  // The codes are written back from the upper-case text, so m_name and m_engineName hold the same
  // characters.
  for (int i = 0; i < length; ++i) m_engineName[i] = static_cast<unsigned char>(m_name[i]);
  m_nameLength = length;
  if (std::strcmp(m_name, "AREL") != 0) m_update = 1;
}

}  // namespace aem
