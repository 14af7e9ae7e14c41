// The model container: the family sequence run over the parts, the
// transfers with their echo lines and the engine's change marks (by the type
// table's kind rows), drawing, the selection list and the user's selection.
#include "gui/model/ArrayContainer.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/AEMObject.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"

namespace aem {

namespace {

// Some engine mark is set: any mark of the kinds' rows answers.
bool AnyMark() {
  // A kind's row may leave places in its marks empty, so each one is tested for null before it is
  // called. The first mark that answers true ends the search.
  for (const KindRow& row : KindRows())
    for (bool (*mark)() : row.marks)
      if (mark != nullptr && mark()) return true;
  return false;
}

// Without a graphics window this does nothing, and the drawing sequences below can run without
// testing for one themselves.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

void PutLevel(int level) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutLevel(level);
}

// The layer, the side and the separating bed are read together. Before the values object exists
// they default to layer 1, its top (1) and bed 0.
LayerState CurrentLayerState() {
  Values_c* values = TheValues();
  if (values == nullptr) return {1, 1, 0};
  return {values->Layer(), values->TopBoundary(), values->SBed()};
}

int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}

}  // namespace

ArrayContainer_c* TheArrayContainer() {
  ShellView_c* view = ShellView();
  return view != nullptr ? view->Container() : nullptr;
}

ArrayContainer_c::ArrayContainer_c() {
  // Each store sits at its part's own number, whatever the order of ShellParts. A part without
  // createStore leaves its place null.
  for (const ShellPart* part : ShellParts())
    if (part->createStore != nullptr) m_stores[static_cast<int>(part->part)].reset(part->createStore());
}

ArrayContainer_c::~ArrayContainer_c() {
  // The objects go while the selection list is empty: none of them draws
  // or looks itself up on its way out.
  m_numSelected = 0;
  // IsSelected also answers true for the draft, so it has to go along with the count. The stores
  // are emptied here in the body, while the container's other members still exist for objects that
  // reach back to it from their destructors.
  m_draft = nullptr;
  for (auto& store : m_stores) store.reset();
}

bool ArrayContainer_c::TransfersBlocked() const {
  const ShellView_c* view = ShellView();
  return view != nullptr && view->TransfersBlocked();
}

bool ArrayContainer_c::ReadBackBlocked() const {
  const ShellView_c* view = ShellView();
  return view != nullptr && view->ReadBackBlocked();
}

// ---------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------

bool ArrayContainer_c::PartChanged(const ShellPart& part) const {
  const Values_c* values = TheValues();
  // A part of kind 0 has no change flag and so never counts as changed. Without a values object
  // nothing does, which is why SendIfChanged may use TheValues() unchecked after this test.
  return part.kind != 0 && values != nullptr && values->Changed(part.kind);
}

void ArrayContainer_c::SendIfChanged(const ShellPart& part) {
  // The check runs even for an unchanged part, and before the flag is read, so a flag it raises is
  // acted on in the same pass. The flag is lowered only after the send, which also drops one that
  // the send itself raised for this kind.
  if (part.check != nullptr) part.check(*this, 1);
  if (!PartChanged(part)) return;
  if (part.echo != nullptr) std::cout << "     arrays->" << part.echo << "()" << std::endl;
  if (part.send != nullptr) part.send(*this);
  TheValues()->ClearChanged(part.kind);
}

void ArrayContainer_c::ToNUVEK() {
  // The busy flag is shared with SendPart and FromNUVEK, so a transfer asked for from inside
  // another one returns at once. A refused call is not counted, and the echoed "# T" numbers run
  // without gaps.
  if (TransfersBlocked() || m_transferBusy) return;
  ++m_toCount;
  m_transferBusy = true;
  std::cout << "# T" << m_toCount << " arrays->ToNUVEK()" << std::endl;
  if (ShellView_c* view = ShellView(); view != nullptr && view->InTrace()) view->ExitTrace();
  for (const ShellPart* part : ShellParts()) SendIfChanged(*part);
  m_transferBusy = false;
  ModelDrawingChanged();
}

void ArrayContainer_c::SendPart(Part part) {
  // The flag is tested up front, so unlike in ToNUVEK an unchanged part does not even run its
  // check. No "# T" line is written and the count stays as it is.
  if (TransfersBlocked() || m_transferBusy || !PartChanged(PartOf(part))) return;
  m_transferBusy = true;
  SendIfChanged(PartOf(part));
  m_transferBusy = false;
  ModelDrawingChanged();
}

void ArrayContainer_c::RunChecks(int report) {
  for (const ShellPart* part : ShellParts())
    if (part->check != nullptr) part->check(*this, report);
}

void ArrayContainer_c::FromNUVEK(bool keepMarks) {
  if (ReadBackBlocked() || m_transferBusy) return;
  ++m_fromCount;
  m_transferBusy = true;
  std::cout << "# F" << m_fromCount << " arrays->FromNUVEK()" << std::endl;
  for (const ShellPart* part : ShellParts())
    if (part->readBack != nullptr) part->readBack(*this);
  BuildLayerLists();
  // This must come after the read-backs and before the kinds in m_sendAgain are raised. For a kind
  // that is both marked by the engine and listed in m_sendAgain, the flag is lowered here and
  // raised again below; in the other order the request would be lost.
  LowerChangedFlags(!keepMarks);
  // A read-back in the middle of a command sends nothing again: the engine
  // would take it at its next refresh, in the middle of the command. The
  // read-back after the command asks again.
  if (Values_c* values = TheValues(); values != nullptr && !keepMarks)
    for (int kind : m_sendAgain) values->SetChanged(kind);
  m_sendAgain.clear();
  m_transferBusy = false;
  ModelDrawingChanged();
}

// The shell's objects of a kind that was read back equal the engine's
// tables: nothing of them waits to be sent, whether or not the engine's
// marks are zeroed too.
void ArrayContainer_c::LowerChangedFlags(bool zeroMarks) {
  Values_c* values = TheValues();
  for (const KindRow& row : KindRows()) {
    bool any = false;
    for (bool (*mark)() : row.marks) any = any || (mark != nullptr && mark());
    // The marks are read before they are zeroed, since they alone tell which kinds the engine
    // changed. A kind without zeroMarks is passed over whole, so its change flag stays up as well.
    if (!any || row.zeroMarks == nullptr) continue;
    if (zeroMarks) row.zeroMarks();
    if (values != nullptr) values->ClearChanged(row.kind);
  }
}

bool ArrayContainer_c::EngineDataChanged() const {
  return AnyMark();
}

void ArrayContainer_c::BuildLayerLists() {
  // The state is read once, so all parts file their objects by the same layer, side and bed.
  const LayerState state = CurrentLayerState();
  for (const ShellPart* part : ShellParts())
    if (part->buildLayerLists != nullptr) part->buildLayerLists(*this, state);
  ModelDrawingChanged();
}

void ArrayContainer_c::RefreshLayer() {
  BuildLayerLists();
  Draw();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void ArrayContainer_c::DrawEngineMap(int pen) {
  PutPen(pen);
  PutLevel(5);
  FTRANmpdraw();
}

void ArrayContainer_c::Draw() {
  const ShellView_c* view = ShellView();
  // Nothing is drawn before setup is done or while the section is shown. With no view at all the
  // model is drawn as in the ordinary mode.
  if (view != nullptr && (!view->SetupDone() || view->InSection())) return;
  const GraphicsWindow* window = TheGraphicsWindow();
  const int contrast = window != nullptr ? window->ForegroundColorNumber() : 0;
  int layer = CurrentLayer();
  // Results mode ends here: the parts, the highlighted objects and the selection are not drawn
  // over the results.
  if (view != nullptr && view->IsResultsMode()) {
    DrawEngineMap(23);
    PutPen(contrast);
    PutLevel(2);
    FTRANmnreportall(&layer);
    return;
  }
  // Later steps draw over earlier ones: the engine's map first, then the engine's own items of the
  // layer, the parts in DrawOrder, the highlighted objects and last the selection. The closing
  // PutLevel(2) goes back to the level the parts were drawn on.
  DrawEngineMap(1);
  PutPen(6);
  PutLevel(2);
  FTRANlsdraw(&layer);
  FTRANgvdrawponds(&layer);
  FTRANdrdraw(&layer);
  PutPen(contrast);
  for (Part part : DrawOrder())
    if (PartOf(part).draw != nullptr) PartOf(part).draw(*this);
  PutPen(1);
  PutPen(5);
  PutLevel(5);
  DrawHighlighted();
  PutPen(12);
  PutLevel(6);
  DrawSelection();
  PutLevel(2);
}

void ArrayContainer_c::DrawHighlighted() {
  for (Part part : HighlightOrder())
    if (PartOf(part).drawHighlighted != nullptr) PartOf(part).drawHighlighted(*this);
}

void ArrayContainer_c::DrawSelection() {
  const LayerState state = CurrentLayerState();
  for (int i = 0; i < m_numSelected; ++i) {
    // Objects on another layer or side stay in the list and are merely not drawn, so changing the
    // layer does not alter the selection.
    AEMObject_c* object = Selected(i);
    if (object != nullptr && object->IsOnLayer(state.layer, state.top)) object->Draw();
  }
  if (m_draft != nullptr && m_draft->IsOnLayer(state.layer, state.top)) m_draft->Draw();
  const ShellView_c* view = ShellView();
  // The active element is drawn only while the "+S" tool is current, and without a layer test.
  if (m_activeCurviElement != nullptr && view != nullptr && std::string(view->CurrentToolCode()) == "+S") {
    m_activeCurviElement->Draw();
    m_activeCurviElement->DrawNodes();
  }
}

// ---------------------------------------------------------------------------
// The selection list
// ---------------------------------------------------------------------------

AEMObject_c* ArrayContainer_c::Selected(int i) const {
  // The range is checked against the count, not the storage, so slots past the last selected
  // object are never handed out. The result is null for an index outside the list.
  const auto* slot = i >= 0 && i < m_numSelected ? m_selection.Peek(i) : nullptr;
  return slot != nullptr ? *slot : nullptr;
}

bool ArrayContainer_c::IsSelected(const AEMObject_c* object) const {
  // The draft counts as selected although it is not in the list.
  if (object != nullptr && object == m_draft) return true;
  for (int i = 0; i < m_numSelected; ++i)
    if (Selected(i) == object) return true;
  return false;
}

void ArrayContainer_c::PutDraft(AEMObject_c* draft) {
  if (draft == m_draft) return;
  // The member is switched before either object is redrawn, so one that asks IsSelected while
  // drawing gets the new answer. The former draft is still drawn here and must be alive; an object
  // on its way out goes through Forget instead. Null ends the draft without a successor.
  AEMObject_c* was = m_draft;
  m_draft = draft;
  ModelDrawingChanged();
  const LayerState state = CurrentLayerState();
  if (draft != nullptr && draft->IsOnLayer(state.layer, state.top)) draft->RedrawSelectionState();
  if (was != nullptr && was->IsOnLayer(state.layer, state.top)) was->DrawSelectionState();
}

void ArrayContainer_c::Select(AEMObject_c* object) {
  if (object == nullptr || object == m_draft || IsSelected(object)) return;
  // The slot is obtained before the count goes up. If the list reports an error, the count is
  // unchanged and the object stays unselected.
  AEMObject_c*& slot = m_selection.At(m_numSelected);
  if (m_selection.Error() != 0) return;
  slot = object;
  ++m_numSelected;
  ModelDrawingChanged();
  const LayerState state = CurrentLayerState();
  if (object->IsOnLayer(state.layer, state.top)) object->RedrawSelectionState();
}

// Removes every occurrence, keeping the order; true when there was one.
static bool RemoveFrom(InfArray<AEMObject_c*>& list, int& count, const AEMObject_c* object) {
  // Entries move down in place; kept never passes i, so no unread entry is overwritten. Removing A
  // from A, B, A, C leaves B, C: kept ends at 2, slots 2 and 3 are set to null, the count drops
  // from 4 to 2 and the answer is true.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    AEMObject_c* entry = list.At(i);
    if (entry != object) list.At(kept++) = entry;
  }
  const bool removed = kept != count;
  for (int i = kept; i < count; ++i) list.At(i) = nullptr;
  count = kept;
  return removed;
}

void ArrayContainer_c::Deselect(AEMObject_c* object) {
  // An object that is only the draft is not in the list, so nothing happens to it here; PutDraft
  // ends a draft.
  if (object == nullptr || !RemoveFrom(m_selection, m_numSelected, object)) return;
  ModelDrawingChanged();
  const LayerState state = CurrentLayerState();
  if (object->IsOnLayer(state.layer, state.top)) object->DrawSelectionState();
  PutPen(1);
  // The highlighted objects and the remaining selection are drawn again after the object's own
  // redraw, so that they lie on top of it.
  DrawHighlighted();
  DrawSelection();
}

void ArrayContainer_c::Forget(const AEMObject_c* object) {
  // Unlike Deselect, this only compares the pointer and draws nothing, so it can be called for an
  // object that is being destroyed. It clears both places that may hold the object, the draft and
  // the list.
  if (object != nullptr && object == m_draft) {
    m_draft = nullptr;
    ModelDrawingChanged();
  }
  if (RemoveFrom(m_selection, m_numSelected, object)) ModelDrawingChanged();
}

// ---------------------------------------------------------------------------
// The user's selection
// ---------------------------------------------------------------------------

void ArrayContainer_c::UnselectAll() {
  for (Part part : UnselectOrder())
    if (PartOf(part).unselect != nullptr) PartOf(part).unselect(*this);
  ModelDrawingChanged();
  Draw();
}

void ArrayContainer_c::PrepareDeleteSelected() {
  // DeleteSelected does not run this pass itself; a caller that needs the preparation calls it
  // first.
  for (const ShellPart* part : ShellParts())
    if (part->prepareDelete != nullptr) part->prepareDelete(*this);
}

void ArrayContainer_c::DeleteSelected() {
  ShellView_c* view = ShellView();
  // The begin and end calls bracket the deletions of all parts, making them one model update. Both
  // use the view fetched above, so they stay paired.
  if (view != nullptr) view->BeginModelUpdate();
  for (Part part : DeleteOrder())
    if (PartOf(part).deleteHighlighted != nullptr) PartOf(part).deleteHighlighted(*this);
  if (view != nullptr) view->EndModelUpdate();
  ModelDrawingChanged();
}

void ArrayContainer_c::HighlightElement(AEMObject_c* element) {
  // The first part that accepts the element ends the search; if none does, nothing changes.
  for (const ShellPart* part : ShellParts())
    if (part->highlightElement != nullptr && part->highlightElement(*this, element)) return;
}

bool ArrayContainer_c::DeleteObject(AEMObject_c* object) {
  for (const ShellPart* part : ShellParts())
    if (part->deleteObject != nullptr && part->deleteObject(*this, object)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Families
// ---------------------------------------------------------------------------

int ArrayContainer_c::Count(Part part) const {
  const ShellPart& p = PartOf(part);
  return p.count != nullptr ? p.count(*this) : 0;
}

ObjectRef ArrayContainer_c::RefOf(const AEMObject_c* object) const {
  if (object == nullptr) return {};
  for (const ShellPart* part : ShellParts()) {
    if (part->indexOf == nullptr) continue;
    const int index = part->indexOf(*this, object);
    // A negative index means the part does not hold the object. The serial is stored with the
    // place so that Resolve can later tell whether the same object is still there.
    if (index >= 0) return {part->part, index, object->Serial()};
  }
  return {};
}

AEMObject_c* ArrayContainer_c::Resolve(const ObjectRef& ref) const {
  if (ref.part == Part::Count || ref.index < 0) return nullptr;
  const ShellPart& part = PartOf(ref.part);
  AEMObject_c* object = part.at != nullptr ? part.at(*this, ref.index) : nullptr;
  // The slot may have been refilled since the reference was made. If it names index 3 and serial
  // 17 and the object now at 3 has serial 20, the answer is null. An object that has moved to
  // another index is not searched for either.
  return object != nullptr && object->Serial() == ref.serial ? object : nullptr;
}

bool ArrayContainer_c::Pick(int pass, const Point2d& point, double tolerance, PickResult& result) {
  // The first part that reports a hit wins, so PickOrder decides between objects that lie at the
  // same place. The pass number goes through to the parts unchanged.
  for (Part part : PickOrder()) {
    const ShellPart& p = PartOf(part);
    if (p.pick != nullptr && p.pick(*this, pass, point, tolerance, result)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The bounding polygon as the engine exchanges it
// ---------------------------------------------------------------------------

void ArrayContainer_c::BoundingPolygonToEngine(double* points, int* count, int* codes, int* length,
                                               int* value) const {
  *value = m_boundMapped || m_boundStrict ? 1 : 0;
  *count = 0;
  *length = 0;
  // The outputs are already set at this point, so without a polygon the engine gets a count and
  // length of 0 along with the current flag value.
  const BoundingPolygon_c* p = m_boundingPolygon.get();
  if (p == nullptr) return;
  for (int i = 0; i < p->GetNumNodes(); ++i) {
    const Point2d z = p->NodePosition(i);
    Point2d second;
    BoundingPolygon_c::SecondPoint(z, *value != 0, second);
    const Point2d pair[2] = {z, second};
    for (const Point2d& q : pair) {
      // The count is of points, not nodes: each node is followed by its second point. Three nodes
      // give a count of 6 and fill 12 doubles, so the caller's array needs room for four doubles
      // per node.
      points[2 * *count] = q.real();
      points[2 * *count + 1] = q.imag();
      ++*count;
    }
  }
  *length = p->NameLength();
  std::copy(p->EngineName(), p->EngineName() + *length, codes);
}

BoundingPolygon_c* ArrayContainer_c::PutBoundingPolygon(const double* points, int count, const int* codes, int length,
                                                        int force) {
  // A refusal here or at the origin test below returns before the reset, so the polygon in place
  // stays. A nonzero force passes the strict setting but not the origin test.
  if (m_boundStrict && force == 0) {
    UserMessage("The bounding polygon entered has the incorrect format - polygon discarded.", "Error", false, true,
                true);
    return nullptr;
  }
  std::vector<Point2d> nodes;
  // Every other point is taken, since the engine's list alternates nodes and second points as
  // BoundingPolygonToEngine writes them. A count of 6 gives the nodes at points 0, 2 and 4. Nodes
  // beyond the hundredth are dropped.
  for (int i = 0; i < std::max(count, 0) && nodes.size() < 100; i += 2) nodes.emplace_back(points[2 * i], points[2 * i + 1]);
  Point2d second;
  for (const Point2d& z : nodes) {
    // Only the answer matters here, whether a second point exists; the point itself is not kept.
    if (BoundingPolygon_c::SecondPoint(z, false, second)) continue;
    UserMessage("The bounding polygon has a node at the origin, where its second point does not exist - polygon "
                "discarded.",
                "Error", false, true, true);
    return nullptr;
  }
  // The old polygon goes only once the new nodes have passed, and pointers to it end here. A count
  // of 0 or less therefore removes the polygon and returns null.
  m_boundingPolygon.reset();
  if (nodes.empty()) return nullptr;
  m_boundingPolygon = std::make_unique<BoundingPolygon_c>(nodes.data(), static_cast<int>(nodes.size()), codes,
                                                          std::max(length, 0));
  ModelDrawingChanged();
  // The container keeps ownership; the pointer holds until the polygon is next replaced or
  // deleted.
  return m_boundingPolygon.get();
}

void ArrayContainer_c::DeleteBoundingPolygon() {
  m_boundingPolygon.reset();
  ModelDrawingChanged();
}

}  // namespace aem
