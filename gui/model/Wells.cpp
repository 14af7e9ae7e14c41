// The well family: the well classes, the container's well lists and the
// family's part of the container's sequence.
#include "gui/model/Wells.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"

namespace aem {

namespace {

constexpr int kGivenKind = 1, kHeadKind = 2, kMultiKind = 5;
constexpr int kListSlots = 2001;

GraphicsWindow* Window() { return TheGraphicsWindow(); }

void PutPen(int pen) {
  if (GraphicsWindow* w = Window()) w->PutPen(pen);
}

int BackgroundNumber() { return Window() != nullptr ? Window()->BackgroundColorNumber() : 0; }

// The pen of head wells on the background: 1 on grey, 18 on white; none
// (the current pen is kept) on black.
void PutHeadWellPen() {
  const int background = BackgroundNumber();
  if (background == 9 || background == 17) PutPen(1);
  else if (background == 6) PutPen(18);
}

int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}

int CurrentTop() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->TopBoundary() : 1;
}

// Each visitor runs over the four kinds in the family's order: given, head,
// Theiss, multi-aquifer.
template <class F>
void EachKind(WellStore& s, F f) {
  f(s.given);
  f(s.head);
  f(s.theiss);
  f(s.multi);
}

template <class F>
void EachKind(const WellStore& s, F f) {
  f(s.given);
  f(s.head);
  f(s.theiss);
  f(s.multi);
}

// Takes the well out of the kind's three lists; the count before.
template <class W>
int RemoveFromKind(WellKindLists<W>& lists, W* well) {
  const int count = lists.all.Count();
  well->RemoveFromContainer();
  lists.highlighted.Remove(well);
  lists.layer.Remove(well);
  lists.all.Remove(well);
  ModelDrawingChanged();
  return count;
}

// Toggles the highlight of a well of the kind and files it accordingly.
template <class W>
void ToggleInKind(WellKindLists<W>& lists, W* well) {
  if (well->IsHighlighted() == 0) {
    well->ToggleHighlight();
    lists.highlighted.Append(well);
  } else {
    well->ToggleHighlight();
    lists.highlighted.Remove(well);
  }
  well->RedrawSelectionState();
}

template <class W>
W* FirstNear(const FixedList<W, kListSlots>& list, const Point2d& point, double tolerance) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsNear(point, tolerance)) return list[i];
  return nullptr;
}

template <class W>
void SendKind(const ArrayContainer_c& c, const WellKindLists<W>& lists) {
  for (int i = 0; i < lists.all.Count(); ++i)
    if (!c.IsSelected(lists.all[i])) lists.all[i]->ToNUVEK();
}

// Makes room for the engine's n wells of the kind (new objects in the slots
// from the count on), resets the old ones, reads the n wells into slots
// 0..n-1 and deletes the surplus.
template <class W>
void ReadKind(WellKindLists<W>& lists, int n) {
  const int old = lists.all.Count();
  if (n > kListSlots) n = kListSlots;
  for (int i = old; i < n; ++i) lists.all.Slot(i) = new W;
  for (int i = 0; i < old; ++i) lists.all.Slot(i)->Reset();
  for (int i = 0; i < n; ++i) lists.all.Slot(i)->FromNUVEK(i + 1);
  for (int i = n; i < old; ++i) {
    W* surplus = lists.all.Slot(i);
    lists.all.Slot(i) = nullptr;
    delete surplus;
  }
  lists.all.PutCount(n);
}

template <class W>
void UnhighlightKind(WellKindLists<W>& lists) {
  for (int i = 0; i < lists.highlighted.Count(); ++i) lists.highlighted[i]->ToggleHighlight();
  lists.highlighted.Clear();
}

template <class W>
void DrawList(const FixedList<W, kListSlots>& list) {
  for (int i = 0; i < list.Count(); ++i) list[i]->Draw();
}

void Line(std::FILE* file, const char* text) { std::fputs(text, file); }

}  // namespace

// ---------------------------------------------------------------------------
// The well classes
// ---------------------------------------------------------------------------

// The well leaves the container's selection list with the base part, which
// takes it out without drawing it (its kind's part is gone by then).
Well_c::~Well_c() {
  MarkForUpdate();
  RemoveFromContainer();
}

void Well_c::Draw() { DrawSquareSpiral(m_position.real(), m_position.imag(), 4); }

void Well_c::DrawSelectionState() {
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else if (TypeCode() == Code(Type::GivenWell)) PutPen(10);
  else if (TypeCode() == Code(Type::HeadWell)) PutHeadWellPen();
  Draw();
}

namespace {

// A well's value that its check took (an empty refusal) is stored when it
// differs to five digits, and the update flag set; a refused one is not.
Refusal PutChecked(Refusal refused, double value, double& held, int& update) {
  if (refused) return refused;
  if (SameToFiveDigits(value, held)) return {};
  held = value;
  update = 1;
  return {};
}

}  // namespace

Refusal Well_c::RadiusRefusal(double radius) {
  return RefusalOf(FTRANwlradiusrefusal(&radius), RefusedValue::Radius);
}

Refusal Well_c::PutRadius(double radius) { return PutChecked(RadiusRefusal(radius), radius, m_radius, m_update); }

Refusal GivenWell_c::StrengthRefusal(double strength) {
  // A multi-aquifer well's total strength is held to the same rule.
  int kind = kGivenKind;
  return RefusalOf(FTRANwlvaluerefusal(&kind, &strength), RefusedValue::Discharge);
}

Refusal GivenWell_c::PutStrength(double strength) {
  return PutChecked(StrengthRefusal(strength), strength, m_strength, m_update);
}

Refusal HeadWell_c::HeadRefusal(double head) {
  int kind = kHeadKind;
  return RefusalOf(FTRANwlvaluerefusal(&kind, &head), RefusedValue::Head);
}

Refusal HeadWell_c::PutHead(double head) { return PutChecked(HeadRefusal(head), head, m_head, m_update); }

void MWell_c::PutNumLayers(int n) {
  if (n == m_numLayers) return;
  m_numLayers = n;
  m_update = 1;
}

void TheissWell_c::PutValues(double discharge, double specificYield, double startTime) {
  if (SameToFiveDigits(discharge, m_discharge) && SameToFiveDigits(specificYield, m_specificYield) &&
      SameToFiveDigits(startTime, m_startTime))
    return;
  m_discharge = discharge;
  m_specificYield = specificYield;
  m_startTime = startTime;
  m_update = 1;
}

void GivenWell_c::ToNUVEK() {
  int layers = 1, kind = kGivenKind;
  FTRANwladdwell(&m_layer, &layers, &kind, Doubles(m_position), &m_radius, &m_strength, m_engineLabel);
  m_update = 0;
}

void HeadWell_c::ToNUVEK() {
  int layers = 1, kind = kHeadKind;
  FTRANwladdwell(&m_layer, &layers, &kind, Doubles(m_position), &m_radius, &m_head, m_engineLabel);
  m_update = 0;
}

void MWell_c::ToNUVEK() {
  int kind = kMultiKind;
  FTRANwladdwell(&m_layer, &m_numLayers, &kind, Doubles(m_position), &m_radius, &m_strength, m_engineLabel);
  m_update = 0;
}

void TheissWell_c::ToNUVEK() {
  FTRANwladdtwell(&m_layer, Doubles(m_position), &m_radius, &m_discharge, &m_startTime, &m_specificYield,
                  m_engineLabel);
  m_update = 0;
}

void GivenWell_c::FromNUVEK(int n) {
  int codes[16], length = 0;
  FTRANwlgetgiven(&m_layer, &n, Doubles(m_position), &m_radius, &m_strength, codes, &length);
  PutEngineLabel(codes, length);
  Rehome();
  m_update = 0;
}

void HeadWell_c::FromNUVEK(int n) {
  int codes[16], length = 0;
  FTRANwlgethead(&m_layer, &n, Doubles(m_position), &m_radius, &m_head, codes, &length);
  PutEngineLabel(codes, length);
  Rehome();
  m_update = 0;
}

void MWell_c::FromNUVEK(int n) {
  int codes[16], length = 0;
  FTRANwlgetmulti(&m_layer, &m_numLayers, &n, Doubles(m_position), &m_radius, &m_strength, codes, &length);
  PutEngineLabel(codes, length);
  Rehome();
  m_update = 0;
}

void TheissWell_c::FromNUVEK(int n) {
  int codes[16], length = 0;
  FTRANwlgettrans(&m_layer, &n, Doubles(m_position), &m_radius, &m_discharge, &m_startTime, &m_specificYield,
                  codes, &length);
  PutEngineLabel(codes, length);
  Rehome();
  m_update = 0;
}

void GivenWell_c::Reset() {
  m_radius = 0.01;
  m_container = nullptr;
  m_layer = 1;
  m_strength = 0.0;
  m_highlight = 0;
  DeleteWarels();
  MarkForUpdate();
}

void HeadWell_c::Reset() {
  m_layer = 1;
  m_container = nullptr;
  m_radius = 0.01;
  m_head = 0.0;
  MarkForUpdate();
}

void MWell_c::Reset() {
  m_layer = 1;
  m_container = nullptr;
  m_numLayers = 0;
  m_radius = 0.01;
  m_strength = 0.0;
  m_highlight = 0;
  MarkForUpdate();
}

void TheissWell_c::Reset() {
  m_layer = 1;
  m_container = nullptr;
  m_radius = 0.01;
  m_discharge = 0.0;
  m_startTime = 0.0;
  m_specificYield = 0.0;
  MarkForUpdate();
}

// The well table keeps every value in single precision.
namespace {

FileNumber Single(const char* format, double value) { return {format, value, false, true}; }

}  // namespace

// A well of a chain of well-area elements gives the chain its position,
// discharge and radius too, which the well-area module keeps in double
// precision: its line keeps every digit the well holds.
void GivenWell_c::Write(std::FILE* file) {
  const bool single = !HasWarels();
  WriteNumberLine(file, "  ",
                  {{"%.10le", m_position.real(), false, single}, {"%.10le", m_position.imag(), false, single},
                   {"%.5le", m_strength, false, single}, {"%lf", m_radius, false, single}},
                  LabelTail());
}

void HeadWell_c::Write(std::FILE* file) {
  WriteNumberLine(file, "  ",
                  {Single("%.10le", m_position.real()), Single("%.10le", m_position.imag()), Single("%lf", m_head),
                   Single("%lf", m_radius)},
                  LabelTail());
}

// Four values of 22 characters would pass the engine's 80: the line always
// takes the values' own texts.
void MWell_c::Write(std::FILE* file) {
  std::fprintf(file, "  multi %d\n", m_numLayers);
  WriteNumberLine(file, "  ",
                  {Single("%.15le", m_position.real()), Single("%.15le", m_position.imag()), Single("%.15le", m_strength),
                   Single("%.15le", m_radius)},
                  LabelTail());
}

void TheissWell_c::Write(std::FILE* file) {
  WriteNumberLine(file, "  ", {Single("%.10le", m_position.real()), Single("%.10le", m_position.imag())},
                  " " + LabelTail());
  WriteNumberLine(file, " ",
                  {Single("%10le", m_discharge), Single("%10le", m_radius), Single("%10le", m_startTime),
                   Single("%10le", m_specificYield)});
}

// ---------------------------------------------------------------------------
// The container's well lists
// ---------------------------------------------------------------------------

WellStore::~WellStore() {
  EachKind(*this, [](auto& lists) {
    lists.layer.Clear();
    lists.highlighted.Clear();
    while (lists.all.Count() > 0) {
      auto* well = lists.all[lists.all.Count() - 1];
      lists.all.Remove(well);
      delete well;
    }
  });
}

WellStore& Wells(const ArrayContainer_c& container) { return *static_cast<WellStore*>(container.Store(Part::Wells)); }

void WellsToNUVEK(ArrayContainer_c& c) {
  FTRANsvresetall();
  FTRANwlclear();
  EachKind(Wells(c), [&](const auto& lists) { SendKind(c, lists); });
  int zero = 0;
  FTRANwlsetcur(&zero);
}

void WellsFromNUVEK(ArrayContainer_c& c) {
  if (!FTRANwlgetcur()) return;
  WellStore& s = Wells(c);
  const int given = FTRANwlngiven(), head = FTRANwlnhead(), theiss = FTRANwlntrans(), multi = FTRANwlnmulti();
  s.m_numWells = given + head + theiss + multi;
  EachKind(s, [](auto& lists) {
    UnhighlightKind(lists);
    // The current-layer lists are built again after the read-back.
    lists.layer.Clear();
  });
  ReadKind(s.given, given);
  ReadKind(s.head, head);
  ReadKind(s.theiss, theiss);
  ReadKind(s.multi, multi);
}

int CheckWellLimit(const ArrayContainer_c& c) {
  const WellStore& s = Wells(c);
  const int objects = s.given.all.Count() + s.head.all.Count() + s.theiss.all.Count() + s.multi.all.Count() + 1;
  // The engine keeps one entry per layer of a multi-aquifer well: counted
  // as the engine counts, the new well is refused here, with the message,
  // and not silently by the engine when the wells are sent.
  int entries = objects - s.multi.all.Count();
  for (int i = 0; i < s.multi.all.Count(); ++i) entries += std::max(s.multi.all[i]->NumLayers(), 1);
  int limit = 0;
  if (objects > kListSlots) limit = kListSlots;
  else if (entries > FTRANwlmaxwells()) limit = FTRANwlmaxwells();
  if (limit == 0) return 1;
  char text[200];
  std::snprintf(text, sizeof text, "The maximum number of Wells (%d) has been exceeded.", limit);
  UserMessage(text, "Error", false, true, true);
  return 0;
}

template <class W>
static W* AddWell(ArrayContainer_c& c, WellKindLists<W>& lists) {
  if (CheckWellLimit(c) == 0) return nullptr;
  W* well = new W;
  lists.all.Append(well);
  lists.layer.Append(well);
  ++Wells(c).m_numWells;
  return well;
}

GivenWell_c* AddGivenWell(ArrayContainer_c& c) { return AddWell(c, Wells(c).given); }
HeadWell_c* AddHeadWell(ArrayContainer_c& c) { return AddWell(c, Wells(c).head); }

namespace {

// The new well of the kind: the radius and the value asked of the engine's
// checks before the well is made; then its place, layer, value (`put`) and
// label.
template <class W, class Put>
Made<W> AddWellAt(ArrayContainer_c& c, W* (*add)(ArrayContainer_c&), const NewWell& start,
                  Refusal (*valueRefusal)(double), Put put) {
  if (Refusal refused = Well_c::RadiusRefusal(start.radius)) return {nullptr, refused};
  if (Refusal refused = valueRefusal(start.value)) return {nullptr, refused};
  W* well = add(c);
  if (well == nullptr) return {};
  Refusal refused = well->PutRadius(start.radius);
  if (!refused) refused = put(*well);
  if (!refused) refused = well->Place(start.at);
  if (refused) {
    // Asked above: the setters take what the check took. Should they not,
    // the new well goes again whole.
    c.DeleteObject(well);
    return {nullptr, refused};
  }
  well->PutLayer(start.layer);
  const int number = Wells(c).m_numWells;
  well->PutLabelNumber(&number);
  return {well, {}};
}

}  // namespace

Made<GivenWell_c> AddGivenWellAt(ArrayContainer_c& c, const NewWell& start) {
  return AddWellAt(c, AddGivenWell, start, GivenWell_c::StrengthRefusal,
                   [&start](GivenWell_c& w) { return w.PutStrength(start.value); });
}

Made<HeadWell_c> AddHeadWellAt(ArrayContainer_c& c, const NewWell& start) {
  return AddWellAt(c, AddHeadWell, start, HeadWell_c::HeadRefusal,
                   [&start](HeadWell_c& w) { return w.PutHead(start.value); });
}

int RemoveGivenWell(ArrayContainer_c& c, GivenWell_c* well) { return RemoveFromKind(Wells(c).given, well); }
int RemoveHeadWell(ArrayContainer_c& c, HeadWell_c* well) { return RemoveFromKind(Wells(c).head, well); }
int RemoveMultiWell(ArrayContainer_c& c, MWell_c* well) { return RemoveFromKind(Wells(c).multi, well); }
int RemoveTheissWell(ArrayContainer_c& c, TheissWell_c* well) { return RemoveFromKind(Wells(c).theiss, well); }

void DeleteGivenWell(ArrayContainer_c& c, GivenWell_c* well) {
  RemoveGivenWell(c, well);
  delete well;
}

void DeleteHeadWell(ArrayContainer_c& c, HeadWell_c* well) {
  RemoveHeadWell(c, well);
  delete well;
}

void DeleteMultiWell(ArrayContainer_c& c, MWell_c* well) {
  RemoveMultiWell(c, well);
  delete well;
}

void DeleteTheissWell(ArrayContainer_c& c, TheissWell_c* well) {
  RemoveTheissWell(c, well);
  delete well;
}

void DeleteHighlightedWells(ArrayContainer_c& c) {
  EachKind(Wells(c), [](auto& lists) {
    while (lists.highlighted.Count() > 0) {
      auto* well = lists.highlighted[0];
      RemoveFromKind(lists, well);
      delete well;
    }
  });
}

void DrawWells(ArrayContainer_c& c) {
  const WellStore& s = Wells(c);
  PutPen(10);
  DrawList(s.given.layer);
  DrawList(s.theiss.layer);
  DrawList(s.multi.layer);
  PutHeadWellPen();
  DrawList(s.head.layer);
  PutPen(10);
}

void DrawHighlightedWells(ArrayContainer_c& c) {
  EachKind(Wells(c), [](const auto& lists) { DrawList(lists.highlighted); });
}

int ToggleWellHighlightAt(ArrayContainer_c& c, const Point2d& point, double tolerance) {
  WellStore& s = Wells(c);
  const int layer = CurrentLayer();
  const int top = CurrentTop();
  for (int i = 0; i < s.given.all.Count(); ++i) {
    GivenWell_c* well = s.given.all[i];
    if (!well->IsNear(point, tolerance)) continue;
    // A given well of another layer answers through the well-area element
    // of its chain on the current boundary alone.
    if (well->Layer() != layer) {
      if (well->ToggleWarelOnBoundary(layer, top)) return 1;
      continue;
    }
    const bool wasHighlighted = well->IsHighlighted() != 0;
    ToggleInKind(s.given, well);
    if (wasHighlighted) well->ToggleWarelOnBoundary(layer, top);
    return 1;
  }
  if (HeadWell_c* well = FirstNear(s.head.layer, point, tolerance)) {
    ToggleInKind(s.head, well);
    return 1;
  }
  if (TheissWell_c* well = FirstNear(s.theiss.layer, point, tolerance)) {
    ToggleInKind(s.theiss, well);
    return 1;
  }
  return 0;
}

GivenWell_c* FindGivenWell(const ArrayContainer_c& c, int layer, const Point2d& position, double strength,
                           double radius) {
  const auto& list = Wells(c).given.all;
  for (int i = 0; i < list.Count(); ++i) {
    GivenWell_c* well = list[i];
    if (well->Layer() == layer && SamePointToFiveDigits(Doubles(well->Position()), Doubles(position)) &&
        SameToFiveDigits(well->Strength(), strength) && SameToFiveDigits(well->Radius(), radius))
      return well;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Model-file blocks
// ---------------------------------------------------------------------------

// The wells of the list on the layer (their own layer for multi-aquifer
// wells), each with its own lines after the block's head; nothing when none.
// Where the WELL module's discharge factor the engine holds is not 1, the
// head names it: the strengths are given under it (the engine keeps them
// times the factor). A file is opened under factor 1 (see OpenModelFile), so
// its wells get the same discharges whatever factor stood before, and a
// file of wells under factor 1 is written as earlier builds wrote it.
template <class W>
static void WriteBlock(std::FILE* file, const FixedList<W, kListSlots>& list, int layer, const char* keyword) {
  bool any = false;
  for (int i = 0; i < list.Count(); ++i) any = any || list[i]->Layer() == layer;
  if (!any) return;
  Line(file, "well\n");
  std::fprintf(file, "  layer %d\n", layer);
  if (const double factor = FTRANwlfactor(); factor != 1.0)
    std::fprintf(file, "  fact %s\n", ExactText(factor, true).c_str());
  if (keyword != nullptr) std::fprintf(file, "  %s\n", keyword);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Layer() == layer) list[i]->Write(file);
  Line(file, "  return\n");
}

void WriteGivenWells(const ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const WellStore& s = Wells(c);
  WriteBlock(file, highlightedOnly ? s.given.highlighted : s.given.all, layer, "given");
}

void WriteHeadWells(const ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const WellStore& s = Wells(c);
  WriteBlock(file, highlightedOnly ? s.head.highlighted : s.head.all, layer, "head");
}

void WriteMultiWells(const ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const WellStore& s = Wells(c);
  WriteBlock(file, highlightedOnly ? s.multi.highlighted : s.multi.all, layer, nullptr);
}

void WriteTheissWells(const ArrayContainer_c& c, std::FILE* file, int layer) {
  WriteBlock(file, Wells(c).theiss.all, layer, "twell");
}

// ---------------------------------------------------------------------------
// The family's part of the container's sequence
// ---------------------------------------------------------------------------

namespace {

void BuildWellLayerLists(ArrayContainer_c& c, const LayerState& state) {
  WellStore& s = Wells(c);
  EachKind(s, [&](auto& lists) {
    lists.layer.Clear();
    for (int i = 0; i < lists.all.Count(); ++i) {
      auto* well = lists.all[i];
      if (well->Layer() == state.layer) lists.layer.Append(well);
    }
  });
  s.multi.layer.Clear();
  for (int i = 0; i < s.multi.all.Count(); ++i)
    if (s.multi.all[i]->Spans(state.layer)) s.multi.layer.Append(s.multi.all[i]);
}

// Every kind un-highlighted, the Theiss wells too: what is not seen
// selected is not deleted with the selection.
void UnselectWells(ArrayContainer_c& c) {
  EachKind(Wells(c), [](auto& lists) { UnhighlightKind(lists); });
}

bool DeleteWellObject(ArrayContainer_c& c, AEMObject_c* object) {
  WellStore& s = Wells(c);
  bool found = false;
  EachKind(s, [&](auto& lists) {
    using W = std::remove_pointer_t<decltype(lists.all[0])>;
    if (found) return;
    for (int i = 0; i < lists.all.Count(); ++i) {
      if (lists.all[i] != object) continue;
      W* well = lists.all[i];
      RemoveFromKind(lists, well);
      delete well;
      found = true;
      return;
    }
  });
  return found;
}

int CountWells(const ArrayContainer_c& c) {
  int n = 0;
  EachKind(Wells(c), [&](const auto& lists) { n += lists.all.Count(); });
  return n;
}

AEMObject_c* WellAt(const ArrayContainer_c& c, int index) {
  AEMObject_c* found = nullptr;
  EachKind(Wells(c), [&](const auto& lists) {
    if (found == nullptr && index >= 0 && index < lists.all.Count()) found = lists.all[index];
    index -= lists.all.Count();
  });
  return found;
}

int IndexOfWell(const ArrayContainer_c& c, const AEMObject_c* object) {
  int base = 0, index = -1;
  EachKind(Wells(c), [&](const auto& lists) {
    for (int i = 0; i < lists.all.Count() && index < 0; ++i)
      if (lists.all[i] == object) index = base + i;
    base += lists.all.Count();
  });
  return index;
}

// Pass 1: the first highlighted given or head well near the point stops the
// pick. Pass 7: every given, head and Theiss well of the current layer near
// the point. (Multi-aquifer wells take part in no pass.)
bool PickWells(ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
  const WellStore& s = Wells(c);
  if (pass == 1) {
    AEMObject_c* hit = FirstNear(s.given.highlighted, point, tolerance);
    if (hit == nullptr) hit = FirstNear(s.head.highlighted, point, tolerance);
    if (hit == nullptr) return false;
    result.opened.push_back(hit);
    return true;
  }
  if (pass == 7) {
    auto near = [&](const auto& list) {
      for (int i = 0; i < list.Count(); ++i)
        if (list[i]->IsNear(point, tolerance)) result.opened.push_back(list[i]);
    };
    near(s.given.layer);
    near(s.head.layer);
    near(s.theiss.layer);
  }
  return false;
}

void WriteWellBlocks(ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  WriteGivenWells(c, file, layer, highlightedOnly);
  WriteHeadWells(c, file, layer, highlightedOnly);
  if (!highlightedOnly) WriteTheissWells(c, file, layer);
  WriteMultiWells(c, file, layer, highlightedOnly);
}

}  // namespace

const ShellPart& WellsPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Wells;
    p.name = "wells";
    p.kind = kWellKind;
    p.createStore = []() -> FamilyStore* { return new WellStore; };
    p.send = WellsToNUVEK;
    p.readBack = WellsFromNUVEK;
    p.buildLayerLists = BuildWellLayerLists;
    p.draw = DrawWells;
    p.drawHighlighted = DrawHighlightedWells;
    p.unselect = UnselectWells;
    p.deleteHighlighted = DeleteHighlightedWells;
    p.deleteObject = DeleteWellObject;
    p.highlightAt = [](ArrayContainer_c& c, const Point2d& point, double tolerance) {
      return ToggleWellHighlightAt(c, point, tolerance) != 0;
    };
    p.count = CountWells;
    p.at = WellAt;
    p.indexOf = IndexOfWell;
    p.pick = PickWells;
    p.writeBlocks = WriteWellBlocks;
    return p;
  }();
  return part;
}

}  // namespace aem
