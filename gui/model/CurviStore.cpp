// The model container's curvilinear strings: keys, counts, deletion, the
// limit check, the transfers to and from the engine's STRING and SD/CUREL
// tables, the "string" and "curel" blocks of the model file, and the
// family's part of the container's sequence.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"
#include "gui/store/InfArray.h"

namespace aem {

namespace {

// A key keeps this many characters.
constexpr std::size_t kKeyLength = 32;

std::string Upper(std::string s) {
  ToUpper(s);
  return s;
}

int NumLayers() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->INumOfLayers() : 1;
}

int MaxLayers() {
  const Values_c* values = TheValues();
  return values != nullptr ? std::min(values->IMaxNumOfLayers(), 6) : 6;
}

// The tolerance with which an engine data point finds its element: the
// coincidence distance of the canvas, or, while the canvas has no size,
// the same share of the half-diagonal of the strings' extent.
double ReadBackTolerance(const std::vector<CurviString_c*>& strings) {
  const double canvas = CurviEpsilon();
  if (canvas > 0.0 && std::isfinite(canvas)) return canvas;
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const CurviString_c* s : strings)
    for (const CurviElement_c* e : s->Elements())
      for (const Point2d& z : {e->Node1(), e->Anchor(), e->Node2()}) {
        x0 = std::min(x0, z.real());
        x1 = std::max(x1, z.real());
        y0 = std::min(y0, z.imag());
        y1 = std::max(y1, z.imag());
      }
  const double half = x1 >= x0 ? 0.5 * std::hypot(x1 - x0, y1 - y0) : 0.0;
  return 1e-5 * std::max(half, 1.0);
}

}  // namespace

CurviStore& CurviStrings(const ArrayContainer_c& container) {
  return *static_cast<CurviStore*>(container.Store(Part::Strings));
}

CurviStore* CurviStrings() {
  const ArrayContainer_c* c = TheArrayContainer();
  return c != nullptr ? static_cast<CurviStore*>(c->Store(Part::Strings)) : nullptr;
}

CurviStore::~CurviStore() {
  while (!m_strings.empty()) {
    CurviString_c* s = m_strings.back();
    m_strings.pop_back();
    delete s;
  }
}

CurviString_c* CurviStore::String(int i) const {
  return i >= 0 && i < GetNumCurviStrings() ? m_strings[static_cast<std::size_t>(i)] : nullptr;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

CurviString_c* CurviStore::NewCurviString() {
  auto* s = new CurviString_c;
  m_strings.push_back(s);
  return s;
}

CurviString_c* CurviStore::NewCurviStringWithKey() {
  CurviString_c* s = NewCurviString();
  s->Rename(NewStringKey());
  return s;
}

CurviString_c* CurviStore::NewCurviStringWith(CurviElement_c* e) {
  if (e == nullptr || (e->GetString() != nullptr && e->GetString()->IndexOf(e) >= 0)) return nullptr;
  CurviString_c* s = NewCurviStringWithKey();
  s->Append(e);
  return s;
}

std::string CurviStore::NewStringKey() const {
  return UniqueStringKey("STRING_#" + std::to_string(GetNumCurviStrings()));
}

// Keys are compared on the characters a key keeps: a candidate longer than
// that makes room for its "-1" suffixes by dropping characters before them.
std::string CurviStore::UniqueStringKey(const std::string& key) const {
  std::string suffix;
  for (int tries = 0;; ++tries) {
    std::string candidate = key + suffix;
    if (candidate.size() > kKeyLength) {
      const std::size_t keep = suffix.size() < kKeyLength ? kKeyLength - suffix.size() : 0;
      candidate = key.substr(0, keep) + suffix;
      candidate.resize(std::min(candidate.size(), kKeyLength));
    }
    const std::string upper = Upper(candidate);
    const bool used = std::any_of(m_strings.begin(), m_strings.end(),
                                  [&](const CurviString_c* s) { return upper == s->Name(); });
    if (!used) return candidate;
    if (tries >= 20) {
      eDumpModelAndStop("Cannot find a unique string key");
      return candidate;
    }
    suffix += "-1";
  }
}

std::string CurviStore::MergedStringKey(std::string a, std::string b) const {
  for (std::string* k : {&a, &b})
    if (const std::size_t at = k->find("MERGED_"); at != std::string::npos) k->erase(at, 7);
  return UniqueStringKey("MERGED_" + a + "_&_" + b);
}

bool CurviStore::ValidateStringKey(std::string& key, const CurviString_c* string, int report,
                                   std::string* message) const {
  ToUpper(key);
  const std::string kept = key.substr(0, std::min(key.size(), kKeyLength));
  // The engine reads the key as one word of its STRING input.
  std::string error = KeyRuleMessage(key, "string");
  if (error.empty() && std::any_of(m_strings.begin(), m_strings.end(),
                                   [&](const CurviString_c* s) { return s != string && kept == s->Name(); }))
    error = "The string key entered has already been used.";
  if (error.empty()) return true;
  if (report == 1) ErrorMessage(error);
  if (message != nullptr) *message = error;
  return false;
}

Refusal CurviString_c::PutKey(const CurviStore& store, std::string key) {
  std::string why;
  if (!store.ValidateStringKey(key, this, 0, &why)) return Refusal{why, RefusedValue::Key};
  PutName(key);
  return {};
}

// ---------------------------------------------------------------------------
// Counts, deletion, drawing and picks
// ---------------------------------------------------------------------------

int CurviStore::IndexOfCurviString(const CurviString_c* s) const {
  const auto it = std::find(m_strings.begin(), m_strings.end(), s);
  return it == m_strings.end() ? -1 : static_cast<int>(it - m_strings.begin());
}

int CurviStore::CountCurviStringsOnLayer(int layer) const {
  return static_cast<int>(
      std::count_if(m_strings.begin(), m_strings.end(), [&](const CurviString_c* s) { return s->BCType(layer) != 0; }));
}

int CurviStore::CountSelectedCurviStrings() const {
  return static_cast<int>(
      std::count_if(m_strings.begin(), m_strings.end(), [](const CurviString_c* s) { return s->IsHighlighted() != 0; }));
}

int CurviStore::CountSelectedCurviStringsOnLayer(int layer) const {
  return static_cast<int>(std::count_if(m_strings.begin(), m_strings.end(), [&](const CurviString_c* s) {
    return s->IsHighlighted() != 0 && s->BCType(layer) != 0;
  }));
}

void CurviStore::DeleteCurviString(CurviString_c* s) {
  m_strings.erase(std::remove(m_strings.begin(), m_strings.end(), s), m_strings.end());
  delete s;
}

void CurviStore::RemoveEmptyCurviStrings() {
  for (int i = GetNumCurviStrings() - 1; i >= 0; --i) {
    CurviString_c* s = m_strings[static_cast<std::size_t>(i)];
    if (s->NumElements() == 0) {
      m_strings.erase(m_strings.begin() + i);
      delete s;
    }
  }
}

void CurviStore::DeleteHighlightedBCPoints() {
  for (CurviString_c* s : m_strings) s->DeleteHighlightedBCPoints();
  RemoveEmptyCurviStrings();
}

void CurviStore::DeleteHighlightedCurviElements() {
  // A split appends strings: the list is walked by index as it grows.
  for (std::size_t i = 0; i < m_strings.size(); ++i) m_strings[i]->DeleteHighlightedElements();
  RemoveEmptyCurviStrings();
}

void CurviStore::DrawHighlightedCurviStrings() {
  for (CurviString_c* s : m_strings) s->DrawHighlighted();
}

void CurviStore::DrawCurviStringsState() {
  for (CurviString_c* s : m_strings) s->DrawSelectionState();
}

bool CurviStore::HighlightBCPointAt(const Point2d& p, double t) {
  return std::any_of(m_strings.begin(), m_strings.end(), [&](CurviString_c* s) { return s->HighlightBCPointAt(p, t); });
}

bool CurviStore::HighlightCurviElementAt(const Point2d& p, double t) {
  return std::any_of(m_strings.begin(), m_strings.end(), [&](CurviString_c* s) { return s->HighlightElementAt(p, t); });
}

bool CurviStore::SnapToCurviNode(const Point2d& p, Point2d& out, double t) const {
  return std::any_of(m_strings.begin(), m_strings.end(),
                     [&](const CurviString_c* s) { return s->SnapToNodePreferHighlighted(p, out, t); });
}

// Four passes: a highlighted point other than the current one, any other
// point, a highlighted point, any point; clicks on overlapping points so
// cycle through them.
bool CurviStore::FindBCPointNear(CU_c*& current, const Point2d& p, double t) const {
  for (int pass = 1; pass <= 4; ++pass) {
    const bool highlighted = pass == 1 || pass == 3;
    const bool skipCurrent = pass <= 2;
    for (const CurviString_c* s : m_strings)
      for (CU_c* point : s->CollectBCPointsNear(p, t, highlighted))
        if (!skipCurrent || point != current) {
          current = point;
          return true;
        }
  }
  return false;
}

bool CurviStore::FindCurviElementForTool(CurviElement_c*& out, const Point2d& p, double t, int type, int layer,
                                         int report) const {
  bool otherType = false;
  Point2d q;
  for (bool highlightedOnly : {true, false})
    for (const CurviString_c* s : m_strings)
      for (CurviElement_c* e : s->Elements()) {
        if ((highlightedOnly && e->IsHighlighted() == 0) || !e->IsNear(p, q, t)) continue;
        const int have = s->BCType(layer);
        if (have == type || have == 0) {
          out = e;
          return true;
        }
        otherType = true;
        break;
      }
  out = nullptr;
  if (report == 1)
    ErrorMessage(otherType ? "The curvilinear element clicked on is not of the same type as the current tool."
                           : "No curvilinear element was found.");
  return false;
}

// ---------------------------------------------------------------------------
// The engine's limits
// ---------------------------------------------------------------------------

bool CurviStore::EnforceCurviLimits(int report) {
  const int n = GetNumCurviStrings();
  std::vector<bool> offending(static_cast<std::size_t>(n), false);
  const int layers = NumLayers();
  auto typedLayers = [&](const CurviString_c* s) {
    int k = 0;
    for (int l = 1; l <= layers; ++l) k += s->BCType(l) != 0 ? 1 : 0;
    return k;
  };
  // Each step: the running sum of a string's share; the strings with a
  // share from the one that passes the limit on are offending.
  struct Step {
    int limit;
    std::function<int(const CurviString_c*)> share;
    const char* message;
    bool counted;  // strings without a share are never offending
  };
  const Step steps[] = {
      {FTRANstmaxstr(), [](const CurviString_c*) { return 1; }, "The maximum number of string geometries has been reached.", false},
      {FTRANstmaxnodes(), [](const CurviString_c* s) { return s->NumNodes(); },
       "The maximum number of string geometry nodes has been reached.", false},
      {FTRANcumaxstr(), typedLayers, "The maximum number of curvilinear element strings has been reached.", true},
      {FTRANcumaxnodes(), [&](const CurviString_c* s) { return s->NumNodes() * typedLayers(s); },
       "The maximum number of curvilinear element nodes has been reached.", true},
      {FTRANcumaxbcpts(), [](const CurviString_c* s) { return s->NumBCPoints(); },
       "The maximum number of curvilinear data points has been reached.", true},
  };
  const char* broken = nullptr;
  for (const Step& step : steps) {
    long sum = 0;
    bool over = false;
    for (int i = 0; i < n; ++i) {
      const int share = step.share(m_strings[static_cast<std::size_t>(i)]);
      sum += share;
      over = over || sum > step.limit;
      offending[static_cast<std::size_t>(i)] = over && (!step.counted || share > 0);
    }
    if (over) {
      broken = step.message;
      break;
    }
  }
  for (int i = 0; i < n; ++i) {
    CurviString_c* s = m_strings[static_cast<std::size_t>(i)];
    if (broken != nullptr && offending[static_cast<std::size_t>(i)]) s->AEMObject_c::Select();
    else s->AEMObject_c::Deselect();
  }
  if (broken != nullptr && report == 1) ErrorMessage(broken);
  return broken == nullptr;
}

// ---------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------

// A change of data points alone (a point added, moved, edited or deleted)
// is sent as that change, so that one costs the same on any string: the
// points the engine holds that changed go, the changed ones come in their
// place. Anything else, or what the engine would not take so, sends every
// string again.
void CurviStore::CurviToNUVEK() {
  Values_c* values = TheValues();
  if (values == nullptr || !values->Changed(kCurviKind)) return;
  FTRANsvresetall();
  if (!SendDataPointsAlone()) SendAll();
  int zero = 0;
  FTRANcusetlayer(&zero);
  zero = 0;
  FTRANcusetstrlink(&zero);
  values->ClearChanged(kCurviKind);
}

void CurviStore::SendAll() {
  FTRANcureset();
  FTRANstclear();
  for (CurviString_c* s : m_strings) {
    if (s->IsSelected()) continue;
    s->SendGeometry();
    s->SendCU();
  }
  RecordEngineCopy(false);
}

bool CurviStore::Frame::operator==(const Frame& o) const {
  return serial == o.serial && revision == o.revision && key == o.key && std::equal(types, types + 8, o.types) &&
         std::equal(totals, totals + 8, o.totals);
}

std::vector<CurviStore::Frame> CurviStore::Frames() const {
  std::vector<Frame> frames;
  for (const CurviString_c* s : m_strings) {
    if (s->IsSelected()) continue;
    Frame f{s->Serial(), s->m_frameRevision, s->Name(), {}, {}};
    for (int l = 1; l <= MaxLayers(); ++l) {
      f.types[l] = s->BCType(l);
      f.totals[l] = s->TotalDischarge(l);
    }
    frames.push_back(f);
  }
  return frames;
}

std::vector<CurviStore::EngineString> CurviStore::EngineStrings() const {
  std::vector<EngineString> strings;
  for (CurviString_c* s : m_strings) {
    if (s->IsSelected() || s->NumElements() == 0) continue;
    for (int l = 1; l <= MaxLayers(); ++l) {
      const int type = s->BCType(l);
      if (type >= Code(Type::LeakyCU) && type <= Code(Type::MResCU)) strings.push_back({s, l, type});
    }
  }
  return strings;
}

namespace {

// The string's data points of the layer and type, in the order a send
// hands them over.
std::vector<CU_c*> LayerPoints(const CurviString_c& s, int layer, int type) {
  std::vector<CU_c*> points;
  for (const CurviElement_c* e : s.Elements())
    for (CU_c* p : e->BCPoints())
      if (p->TypeCode() == type && p->Layer() == layer) points.push_back(p);
  return points;
}

std::vector<std::uint64_t> Serials(const std::vector<CU_c*>& points) {
  std::vector<std::uint64_t> serials;
  serials.reserve(points.size());
  for (const CU_c* p : points) serials.push_back(p->Serial());
  return serials;
}

// Engine curvilinear string k: its geometry string, type, layer and data
// point count.
struct EngineStringRecord {
  int geometry = 0, type = 0, layer = 0, points = 0;
};

EngineStringRecord EngineStringAt(int k) {
  EngineStringRecord r;
  int controls = 0;
  double q = 0.0;
  FTRANcugetstring(&k, &r.geometry, &r.type, &r.layer, &q, &r.points, &controls);
  return r;
}

}  // namespace

void CurviStore::RecordEngineCopy(bool readBack) {
  m_engine = {};
  const std::vector<EngineString> strings = EngineStrings();
  int count = 0;
  if (FTRANcugetnumstr(&count) != static_cast<int>(strings.size())) return;
  for (int k = 1; k <= count; ++k) {
    const EngineString& e = strings[static_cast<std::size_t>(k - 1)];
    const std::vector<CU_c*> points = LayerPoints(*e.string, e.layer, e.type);
    const EngineStringRecord r = EngineStringAt(k);
    // A string the engine took otherwise (a point it ignored, one the
    // window dropped reading it back) is not known.
    if (r.geometry != IndexOfCurviString(e.string) + 1 || r.type != e.type || r.layer != e.layer ||
        r.points != static_cast<int>(points.size()))
      return;
    for (int j = 1; readBack && j <= r.points; ++j) {
      CURecord engine;
      FTRANcugetelement(&k, &j, Doubles(engine.location), &engine.resistance1, &engine.resistance2, &engine.thickness,
                        &engine.porosity, &engine.transmissivity, &engine.discharge, &engine.head, &engine.sepHead);
      if (engine.location != points[static_cast<std::size_t>(j - 1)]->Position()) return;
    }
    m_engine.points.push_back(Serials(points));
  }
  m_engine.frames = Frames();
  m_engine.known = true;
}

bool CurviStore::SendDataPointsAlone() {
  if (!m_engine.known) return false;
  m_engine.known = false;
  const std::vector<EngineString> strings = EngineStrings();
  int count = 0;
  if (Frames() != m_engine.frames || FTRANcugetnumstr(&count) != static_cast<int>(strings.size()) ||
      strings.size() != m_engine.points.size())
    return false;
  for (int k = 1; k <= count; ++k)
    if (EngineStringAt(k).points != static_cast<int>(m_engine.points[static_cast<std::size_t>(k - 1)].size()))
      return false;
  for (int k = 1; k <= count; ++k) {
    const EngineString& e = strings[static_cast<std::size_t>(k - 1)];
    if (!SendChangedPoints(k, LayerPoints(*e.string, e.layer, e.type), m_engine.points[static_cast<std::size_t>(k - 1)]))
      return false;
  }
  // The solution goes as a send of every string leaves it, and with it the
  // totals the solution gave the strings whose totals are unknowns.
  FTRANcuclearsolution();
  for (int k = 1; k <= count; ++k) {
    const EngineString& e = strings[static_cast<std::size_t>(k - 1)];
    const double q = e.string->TotalDischarge(e.layer);
    if (e.type != Code(Type::GivenCU)) FTRANcusettotaldischarge(&k, &q);
  }
  for (CurviString_c* s : m_strings) {
    if (s->IsSelected()) continue;
    for (CurviElement_c* element : s->Elements()) element->PutUpdate(0);
    s->PutUpdate(0);
  }
  m_engine.known = true;
  return true;
}

namespace {
// The most data points changed at once that are sent as the change.
constexpr std::size_t kFewPoints = 16;
}  // namespace

// The points of engine string k: those of `sent` (what it holds) from the
// first that changed to the last are taken out, and those of `now` in
// their place put in; a point changed since it was sent (its update flag)
// counts as changed. `sent` becomes `now`.
bool CurviStore::SendChangedPoints(int k, const std::vector<CU_c*>& now, std::vector<std::uint64_t>& sent) {
  const std::size_t n = now.size(), m = sent.size();
  const auto same = [&](std::size_t i, std::size_t j) { return now[i]->Serial() == sent[j] && now[i]->UpdateFlag() == 0; };
  std::size_t first = 0, last = 0;
  while (first < n && first < m && same(first, first)) ++first;
  while (last < n - first && last < m - first && same(n - 1 - last, m - 1 - last)) ++last;
  // Each point taken out or put in moves the points after it: past a few,
  // sending the strings again costs less.
  if (n + m - 2 * (first + last) > kFewPoints) return false;
  for (std::size_t i = m - last; i > first; --i) {
    const int place = static_cast<int>(i);
    if (!FTRANcuremovepoint(&k, &place)) return false;
  }
  for (std::size_t i = first; i < n - last; ++i) {
    CURecord r = now[i]->EngineRecord();
    const int place = static_cast<int>(i + 1);
    if (!FTRANcuinsertpoint(&k, &place, Doubles(r.location), &r.resistance1, &r.resistance2, &r.thickness, &r.porosity,
                            &r.transmissivity, &r.discharge, &r.head, &r.sepHead))
      return false;
    now[i]->PutUpdate(0);
  }
  sent = Serials(now);
  return true;
}

int CurviStore::EngineStringOf(const CurviString_c* string, int layer) const {
  const std::vector<EngineString> strings = EngineStrings();
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (strings[i].string != string || strings[i].layer != layer) continue;
    // The engine's string of that number is the one sent: its geometry,
    // type and layer.
    const int k = static_cast<int>(i) + 1;
    int count = 0;
    if (FTRANcugetnumstr(&count) < k) return 0;
    const EngineStringRecord r = EngineStringAt(k);
    return r.geometry == IndexOfCurviString(string) + 1 && r.type == strings[i].type && r.layer == layer ? k : 0;
  }
  return 0;
}

void CurviStore::CurviFromNUVEK() {
  if (!FTRANcugetlayer() && !FTRANcugetstrlink()) return;
  while (!m_strings.empty()) {
    CurviString_c* s = m_strings.back();
    m_strings.pop_back();
    delete s;
  }
  int count = 0;
  FTRANstgetnumstr(&count);
  for (int j = 1; j <= count; ++j) NewCurviString()->BuildFromEngine(j);
  int cuCount = 0;
  FTRANcugetnumstr(&cuCount);
  for (int k = 1; k <= cuCount; ++k) {
    const int g = FTRANcugetstrgeom(&k);
    if (CurviString_c* s = String(g - 1)) s->ReadStringData(k, g);
  }
  RecordEngineCopy(true);
}

void CurviString_c::BuildFromEngine(int n) {
  int codes[33], length = 0, open = 0, elements = 0;
  double tolerance = 0.0;
  FTRANstgetstring(&n, codes, &length, &open, &tolerance, &elements);
  int kept = 0;
  while (kept < std::min(length, 32) && codes[kept] != ' ') ++kept;
  PutEngineName(codes, kept);
  std::vector<CurviElement_c*> read = m_elements;
  for (int i = 1; i <= elements; ++i) {
    int tip = 0;
    Point2d z1, z2, a;
    FTRANstgetelement(&n, &i, &tip, Doubles(z1), Doubles(z2), Doubles(a));
    if (static_cast<int>(read.size()) < i) {
      read.push_back(new CurviElement_c(z1, a, z2));
      read.back()->PutString(this);
    } else {
      read[static_cast<std::size_t>(i - 1)]->SetGeometry(z1, a, z2);
    }
    read[static_cast<std::size_t>(i - 1)]->TakeGivenAnchor(a);
  }
  PutElements(std::move(read), open != 0 ? 0 : 1);
  Rehome();
}

// The engine's data points go, where the engine holds them, onto the
// elements the engine placed them on, when they lie within the read-back
// tolerance of the string; one that does not is reported and dropped.
void CurviString_c::ReadStringData(int k, int) {
  int g = 0, type = 0, layer = 0, points = 0, controls = 0;
  double q = 0.0;
  FTRANcugetstring(&k, &g, &type, &layer, &q, &points, &controls);
  if (layer >= 1 && layer <= 7) m_totalDischarge[layer] = q;
  for (int i = 1; i <= NumElements(); ++i) {
    int order = 0;
    double overspec = 0.0;
    FTRANcugetelparams(&k, &i, &order, &overspec);
    m_elements[static_cast<std::size_t>(i - 1)]->PutOrder(order, overspec);
  }
  const double eps = ReadBackTolerance({this});
  std::vector<CU_c*> read;
  for (int j = 1; j <= points; ++j) {
    CU_c* point = CU_c::Create(type);
    if (point == nullptr) break;
    point->FromNUVEK(k, j);
    point->PutLayer(layer);
    if (type == Code(Type::QDrainCU)) static_cast<CUQDrain_c*>(point)->PutTotalDischarge(q);
    CurviElement_c* e = nullptr;
    if (FindElementNear(e, point->Position(), eps)) {
      read.push_back(point);
      continue;
    }
    char text[200];
    std::snprintf(text, sizeof text, "Error reading the '%s' string data point located at (%.15le,%.15le); point discarded.",
                  point->TypeName(), point->Position().real(), point->Position().imag());
    ErrorMessage(text);
    delete point;
  }
  std::vector<Point2d> places;
  for (const CU_c* p : read) places.push_back(p->Position());
  const std::vector<CurviElement_c*> elements = EngineElementsOf(places);
  // The points hold what the engine holds: none waits to be sent.
  for (std::size_t i = 0; i < read.size(); ++i) {
    elements[i]->AddBCPointAt(read[i], read[i]->Position());
    read[i]->PutUpdate(0);
  }
}

void CurviString_c::SendGeometry() {
  if (m_elements.empty()) return;
  const int open = m_closed != 0 ? 0 : 1;
  const int length = NameLength();
  FTRANstnewstring(EngineName(), &length, &open);
  for (CurviElement_c* e : m_elements) {
    const int tip = 0;
    Point2d z1 = e->Node1(), a = e->Anchor();
    const Point2d z2 = e->Node2();
    FTRANstaddstring(&tip, Doubles(z1), Doubles(z2), Doubles(a));
  }
}

void CurviString_c::SendCU() {
  if (m_elements.empty()) return;
  const Values_c* values = TheValues();
  const int order = values != nullptr ? values->m_curviOrder : 6;
  const double overspec = values != nullptr ? values->m_curviOverspec : 4.0;
  CurviStore* store = CurviStrings();
  const int g = (store != nullptr ? store->IndexOfCurviString(this) : 0) + 1;
  for (int l = 1; l <= MaxLayers(); ++l) {
    const int type = BCType(l);
    if (type < Code(Type::LeakyCU) || type > Code(Type::MResCU)) continue;
    FTRANcuaddstring(&g, &type, &l, &m_totalDischarge[l]);
    FTRANcuaddelements(&order, &overspec);
    for (int e = 1; e <= NumElements(); ++e) {
      CurviElement_c* element = m_elements[static_cast<std::size_t>(e - 1)];
      const int o = element->Order();
      const double f = element->Overspec();
      FTRANcuelemnumber(&e, &o, &f);
      element->PutUpdate(0);
    }
    FTRANcuendstring();
    for (CurviElement_c* element : m_elements)
      for (CU_c* point : element->BCPoints())
        if (point->TypeCode() == type && point->Layer() == l) point->ToNUVEK();
    if (type == Code(Type::GivenCU)) FTRANcusetvalues();
    else FTRANcuctrlpoints();
  }
  m_update = 0;
}

// ---------------------------------------------------------------------------
// The model file
// ---------------------------------------------------------------------------

void CurviString_c::Write(std::FILE* file) {
  if (m_elements.empty()) return;
  std::fputs(m_closed != 0 ? "  closed\n" : "  open\n", file);
  std::fprintf(file, "  input %s\n", Name());
  std::fputs("  cu\n", file);
  const Point2d start = m_elements.front()->Node1();
  WriteNumberLine(file, "    ", PlaceNumbers(start));
  m_elements.front()->Write(file);
  for (std::size_t i = 1; i < m_elements.size(); ++i) {
    std::fputs("  cu\n", file);
    m_elements[i]->Write(file);
  }
  std::fputs("    return\n", file);
}

void CurviString_c::WriteCU(std::FILE* file, int layer) {
  const int type = BCType(layer);
  if (type == 0) return;
  std::fprintf(file, "  layer %d\n", layer);
  std::fprintf(file, "  string %s\n", Name());
  const std::string condition = std::string("  ") + aem::BCTypeName(type);
  if (type == Code(Type::QDrainCU)) WriteNumberLine(file, condition + " ", {{"%.5le", TotalDischarge(layer)}});
  else std::fprintf(file, "%s\n", condition.c_str());
  // Each element's order and overspecification as the engine holds them on
  // the layer (the engine keeps none for a given-strength string's elements,
  // which reading the file gives back), else the element's own.
  const CurviStore* store = CurviStrings();
  const int s = store != nullptr ? store->EngineStringOf(this, layer) : 0;
  for (int i = 1; i <= NumElements(); ++i) {
    const CurviElement_c* e = m_elements[static_cast<std::size_t>(i - 1)];
    int order = e->Order();
    double overspec = e->Overspec();
    if (s > 0) FTRANcugetelparams(&s, &i, &order, &overspec);
    WriteNumberLine(file, "  element " + std::to_string(i) + " " + std::to_string(order) + " ", {{"%lf", overspec}});
  }
  std::fputs("  boundary condition\n", file);
  for (CurviElement_c* e : m_elements) e->WriteBCPoints(file, layer);
  std::fputs("    return\n", file);
}

void CurviStore::WriteStrings(std::FILE* file) const {
  if (m_strings.empty()) return;
  std::fputs("string\n", file);
  for (CurviString_c* s : m_strings) s->Write(file);
  std::fputs("  return\n", file);
}

void CurviStore::WriteSelectedStrings(std::FILE* file) const {
  if (CountSelectedCurviStrings() == 0) return;
  std::fputs("string\n", file);
  for (CurviString_c* s : m_strings)
    if (s->IsHighlighted() != 0) s->Write(file);
  std::fputs("  return\n", file);
}

void CurviStore::WriteCurel(std::FILE* file, int layer) const {
  if (CountCurviStringsOnLayer(layer) == 0) return;
  std::fputs("curel\n", file);
  for (CurviString_c* s : m_strings) s->WriteCU(file, layer);
  std::fputs("  return\n", file);
}

void CurviStore::WriteSelectedCurel(std::FILE* file, int layer) const {
  auto wanted = [&](const CurviString_c* s) { return s->BCType(layer) != 0 && s->IsWhollySelected(layer); };
  if (std::none_of(m_strings.begin(), m_strings.end(), wanted)) return;
  std::fputs("curel\n", file);
  for (CurviString_c* s : m_strings)
    if (wanted(s)) s->WriteCU(file, layer);
  std::fputs("  return\n", file);
}

// ---------------------------------------------------------------------------
// The family's part
// ---------------------------------------------------------------------------

namespace {

void DrawStrings(ArrayContainer_c& c) { CurviStrings(c).DrawCurviStringsState(); }

void UnselectStrings(ArrayContainer_c& c) {
  CurviStore& store = CurviStrings(c);
  for (int i = 0; i < store.GetNumCurviStrings(); ++i) store.String(i)->UnhighlightAll();
}

void DeleteHighlightedStrings(ArrayContainer_c& c) {
  CurviStore& store = CurviStrings(c);
  store.DeleteHighlightedBCPoints();
  store.DeleteHighlightedCurviElements();
}

bool DeleteStringObject(ArrayContainer_c& c, AEMObject_c* object) {
  CurviStore& store = CurviStrings(c);
  for (int i = 0; i < store.GetNumCurviStrings(); ++i) {
    CurviString_c* s = store.String(i);
    if (s == object) {
      store.DeleteCurviString(s);
      return true;
    }
    for (CurviElement_c* e : s->Elements()) {
      if (e == object) {
        s->RemoveElement(e);
        delete e;
        store.RemoveEmptyCurviStrings();
        return true;
      }
      for (CU_c* p : e->BCPoints())
        if (p == object) {
          delete p;
          return true;
        }
    }
  }
  return false;
}

int CountStrings(const ArrayContainer_c& c) { return CurviStrings(c).GetNumCurviStrings(); }

AEMObject_c* StringAt(const ArrayContainer_c& c, int i) { return CurviStrings(c).String(i); }

int IndexOfString(const ArrayContainer_c& c, const AEMObject_c* object) {
  const CurviStore& store = CurviStrings(c);
  for (int i = 0; i < store.GetNumCurviStrings(); ++i)
    if (store.String(i) == object) return i;
  return -1;
}

// The edit tool's passes over the strings. Pass 2: the first highlighted
// point of the current layer near the point, on an element near it, stops
// the pick. Pass 3: every point near it on the highlighted elements near it
// of the first string that has any; they stop the pick. Pass 4: every
// highlighted string near the point. Pass 8: every point of the current
// layer near it, on elements near it. Pass 9, when pass 8 found no point:
// every string near the point.
bool PickStrings(ArrayContainer_c& c, int pass, const Point2d& point, double t, PickResult& result) {
  const CurviStore& store = CurviStrings(c);
  std::vector<AEMObject_c*>& opened = result.opened;
  Point2d nearest;
  if (pass == 9)
    for (int i = 0; i < store.GetNumCurviStrings(); ++i)
      if (!store.String(i)->CollectBCPointsNear(point, t, false).empty()) return false;
  for (int i = 0; i < store.GetNumCurviStrings(); ++i) {
    CurviString_c* s = store.String(i);
    if (pass == 2 || pass == 3) {
      const std::vector<CU_c*> points =
          pass == 2 ? s->CollectBCPointsNear(point, t, true) : s->BCPointsOnHighlightedElementsNear(point, t);
      if (points.empty()) continue;
      opened.insert(opened.end(), points.begin(), pass == 2 ? points.begin() + 1 : points.end());
      return true;
    }
    if (pass == 8) {
      const std::vector<CU_c*> points = s->CollectBCPointsNear(point, t, false);
      opened.insert(opened.end(), points.begin(), points.end());
    }
    if ((pass == 4 && s->IsHighlighted() != 0) || pass == 9)
      if (s->IsNear(point, nearest, t)) opened.push_back(s);
  }
  return false;
}

// The string geometries, written once.
void WriteStringBlocks(ArrayContainer_c& c, std::FILE* file, int, bool highlightedOnly) {
  const CurviStore& store = CurviStrings(c);
  if (highlightedOnly) store.WriteSelectedStrings(file);
  else store.WriteStrings(file);
}

// The curvilinear elements of a layer, after all the strings.
void WriteCurelBlocks(ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const CurviStore& store = CurviStrings(c);
  if (highlightedOnly) store.WriteSelectedCurel(file, layer);
  else store.WriteCurel(file, layer);
}

}  // namespace

const ShellPart& StringsPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Strings;
    p.name = "curvilinear strings";
    p.kind = kCurviKind;
    p.createStore = []() -> FamilyStore* { return new CurviStore; };
    p.check = [](ArrayContainer_c& c, int report) { CurviStrings(c).EnforceCurviLimits(report); };
    p.send = [](ArrayContainer_c& c) { CurviStrings(c).CurviToNUVEK(); };
    p.readBack = [](ArrayContainer_c& c) { CurviStrings(c).CurviFromNUVEK(); };
    p.draw = DrawStrings;
    p.drawHighlighted = [](ArrayContainer_c& c) { CurviStrings(c).DrawHighlightedCurviStrings(); };
    p.unselect = UnselectStrings;
    p.deleteHighlighted = DeleteHighlightedStrings;
    p.deleteObject = DeleteStringObject;
    p.highlightAt = [](ArrayContainer_c& c, const Point2d& point, double t) {
      return CurviStrings(c).HighlightBCPointAt(point, t) || CurviStrings(c).HighlightCurviElementAt(point, t);
    };
    p.count = CountStrings;
    p.at = StringAt;
    p.indexOf = IndexOfString;
    p.pick = PickStrings;
    p.writeBlocks = WriteStringBlocks;
    p.writeMoreBlocks = WriteCurelBlocks;
    return p;
  }();
  return part;
}

}  // namespace aem
