// The rows of the type table: the types, and per kind the kinds it raises
// and the engine marks that lower it.
#include "gui/model/TypeTable.h"

#include <algorithm>
#include <iterator>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ShellView.h"

namespace aem {

namespace {

// One row per type code, in code order; a family adds a row per type of
// its objects.
constexpr TypeRow kTypes[] = {
    // The boundary-condition points of the curvilinear strings.
    {Type::LeakyCU, Part::Strings, kCurviKind, "Leaky CU", "CU", "CU_c", "leaky", 0},
    {Type::ImpermCU, Part::Strings, kCurviKind, "imperm CU", "CU", "CU_c", "imperm", 0},
    {Type::CrackCU, Part::Strings, kCurviKind, "crack CU", "CU", "CU_c", "crack Head", 0},
    {Type::DrainCU, Part::Strings, kCurviKind, "drain CU", "CU", "CU_c", "drain Head", 0},
    {Type::QDrainCU, Part::Strings, kCurviKind, "qdrain CU", "CU", "CU_c", "qdrain Head", 0},
    {Type::HeadCU, Part::Strings, kCurviKind, "Head CU", "CU", "CU_c", "Head", 0},
    {Type::GivenCU, Part::Strings, kCurviKind, "given CU", "CU", "CU_c", "given", 0},
    {Type::LdisCU, Part::Strings, kCurviKind, "ldis CU", "CU", "CU_c", "ldis", 0},
    {Type::ResCU, Part::Strings, kCurviKind, "res CU", "CU", "CU_c", "res", 0},
    {Type::MResCU, Part::Strings, kCurviKind, "mres CU", "CU", "CU_c", "mres", 0},
    {Type::GivenWell, Part::Wells, kWellKind, "Given Well", "Well", "Well_c", "given", 0},
    {Type::HeadWell, Part::Wells, kWellKind, "Head Well", "Well", "Well_c", "head", 0},
    // The variable-strength area elements; the engine type is the zone
    // kind their polygon is registered with.
    {Type::ResVarel, Part::Varels, kVarelKind, "Resistance VA", "ZY", "ZY_c", "resistance", 2},
    {Type::LeakyVarel, Part::Varels, kVarelKind, "Leaky VA", "ZY", "ZY_c", "leaky", 4},
    {Type::GivenVarel, Part::Varels, kVarelKind, "Given VA", "ZY", "ZY_c", "given", 1},
    {Type::GivenConstVarel, Part::Varels, kVarelKind, "Given Const VA", "ZY", "ZY_c", "given const", -1},
    {Type::MResVarel, Part::Varels, kVarelKind, "M-Resistance VA", "ZY", "ZY_c", "mres", 3},
    {Type::PStoreVarel, Part::Varels, kVarelKind, "Phreatic VA", "ZY", "ZY_c", "pstore", 0},
    {Type::ResAquitard, Part::Aquitards, kAquitardKind, "Resistance AT", "AT", "AT_c", "rresistivity", 0},
    {Type::LeakyAquitard, Part::Aquitards, kAquitardKind, "Leaky AT", "AT", "AT_c", "lresistivity", 0},
    {Type::HeadAquitard, Part::Aquitards, kAquitardKind, "Head AT", "AT", "AT_c", "fhead", 0},
    {Type::MResAquitard, Part::Aquitards, kAquitardKind, "Multi-Resistance AT", "AT", "AT_c", "mresistivity", 0},
    {Type::MHeadAquitard, Part::Aquitards, kAquitardKind, "Multi-Head AT", "AT", "AT_c", "mfhead", 0},
    {Type::Doublet, Part::Doublets, kDoubletKind, "doublet", "doublet", "Doublet_c", nullptr, 0},
    {Type::GlobalAquifer, Part::InfAquifers, kAquiferKind, "Global AQ", "Global AQ", "InfAquifer_c", "aquifer", 0},
    {Type::AquiferInhomogeneity, Part::PolyAquifers, kAquiferKind, "AQ Inhomogeneity", "AQ Inhomogeneity",
     "PolyAquifer_c", "", 0},
    {Type::String, Part::Strings, kCurviKind, "string", "string", "CurviString_c", nullptr, 0},
    {Type::CurviElement, Part::Strings, kCurviKind, "curel", "curel", "CurviElement_c", nullptr, 0},
    {Type::MultiWell, Part::Wells, kWellKind, "Multi Aquifer Well", "Well", "Well_c", "multi", 0},
    {Type::Density, Part::Densities, kDensityKind, "Density", "Density", "Density_c", "vdens", 0},
    {Type::Warel, Part::Warels, kWarelKind, "Well Area-Element", "Well Area-Element", "Warel_c", "warel", 0},
    {Type::Polygon, Part::Polygons, kPolygonKind, "polygon", "polygon", "Polygon_c", nullptr, 0},
    {Type::BoundingPolygon, Part::BoundingPolygon, kBoundingPolygonKind, "BoundingPolygon", "BoundingPolygon",
     "BoundingPolygon_c", nullptr, 0},
    // The record a phreatic-storage element keeps beside it in its polygon:
    // not an object of the map, so without names.
    {Type::PhreaticRecord, Part::Varels, kPhreaticRecordKind, nullptr, nullptr, nullptr, nullptr, 0},
    {Type::TheissWell, Part::Wells, kWellKind, "Theiss Well", "Well", "Well_c", "Theiss", 0},
};

constexpr bool InCodeOrder() {
  for (std::size_t i = 1; i < std::size(kTypes); ++i)
    if (Code(kTypes[i - 1].type) >= Code(kTypes[i].type)) return false;
  return true;
}
static_assert(InCodeOrder(), "one row per type code, in code order");

// The engine modules' change marks, and what sets them to 0.
bool Va() { return FTRANvagetlayer(); }
bool At() { return FTRANatgetcur(); }
bool Bn() { return FTRANbngetcurrent(); }
bool Aq() { return FTRANaqgetcurrent(); }
bool Db() { return FTRANdbgetlayer(); }
bool Rf() { return FTRANgetrflayer(); }
bool Cu() { return FTRANcugetlayer(); }
bool Cs() { return FTRANcugetstrlink(); }
bool Wl() { return FTRANwlgetcur(); }
bool Vd() { return FTRANvdgetlayer(); }
bool Wa() { return FTRANwagetlayer(); }
bool Gr() { return FTRANgrgetstate(); }

void ZeroVa() { int z = 0; FTRANvasetlayer(&z); }
void ZeroWa() { int z = 0; FTRANwasetlayer(&z); }
void ZeroAt() { int z = 0; FTRANatsetcur(&z); }
void ZeroDb() { int z = 0; FTRANdbsetlayer(&z); }
void ZeroAqRf() {
  const int z = 0;
  FTRANaqsetcurrent(&z);
  FTRANputrflayer(&z);
}
void ZeroBn() { const int z = 0; FTRANbnsetcurrent(&z); }
void ZeroCu() {
  int z = 0;
  FTRANcusetlayer(&z);
  z = 0;
  FTRANcusetstrlink(&z);
}
void ZeroWl() { int z = 0; FTRANwlsetcur(&z); }
void ZeroVd() { int z = 0; FTRANvdsetlayer(&z); }
void ZeroRf() { const int z = 0; FTRANputrflayer(&z); }
void ZeroGr() {
  if (ShellView_c* view = ShellView()) view->RequestGridRedraw();
  int z = 0;
  FTRANgrsetstate(&z);
}

// Per kind, the flags it raises: itself and the kinds built on it (the
// polygons carry the area elements, aquitard points, doublets, aquifer
// inhomogeneities and well-area elements; a well its well-area elements).
// Then the marks that lower it, in the order in which the marks are
// cleared: a mark that several rows ask (the aquitards', the polygons')
// stays set until the row that zeroes it. A kind without a row raises
// nothing and no mark lowers it.
constexpr KindRow kKinds[] = {
    {kVarelKind, {kVarelKind}, {Va, At, Bn}, ZeroVa},
    {kWarelKind, {kWarelKind}, {Wa, At, Bn, Wl}, ZeroWa},
    {kAquitardKind, {kAquitardKind, kVarelKind, kWarelKind}, {At, Bn}, ZeroAt},
    {kDoubletKind, {kDoubletKind}, {Aq, Db}, ZeroDb},
    {kAquiferKind, {kAquiferKind, kDoubletKind}, {Aq, Bn, Rf}, ZeroAqRf},
    {kPolygonKind,
     {kPolygonKind, kVarelKind, kAquitardKind, kDoubletKind, kAquiferKind, kWarelKind},
     {Bn},
     ZeroBn},
    {kCurviKind, {kCurviKind}, {Cu, Cs}, ZeroCu},
    {kWellKind, {kWellKind, kWarelKind}, {Wl}, ZeroWl},
    {kDensityKind, {kDensityKind}, {Vd}, ZeroVd},
    // The engine's own kinds raise nothing.
    {kReferencePointKind, {}, {Rf}, ZeroRf},
    {kGridKind, {}, {Gr}, ZeroGr},
};

constexpr bool EachKindOnce() {
  for (std::size_t i = 0; i < std::size(kKinds); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (kKinds[i].kind == kKinds[j].kind) return false;
  return true;
}
static_assert(EachKindOnce(), "one row per kind");

}  // namespace

const TypeRow* TypeRowsBegin() { return std::begin(kTypes); }
const TypeRow* TypeRowsEnd() { return std::end(kTypes); }

const TypeRow* FindType(int code) {
  const TypeRow* row = std::lower_bound(std::begin(kTypes), std::end(kTypes), code,
                                        [](const TypeRow& r, int c) { return Code(r.type) < c; });
  return row != std::end(kTypes) && Code(row->type) == code ? row : nullptr;
}

const TypeRow& TypeOf(Type type) { return *FindType(Code(type)); }

TableRows<KindRow> KindRows() { return {std::begin(kKinds), std::end(kKinds)}; }

const int* KindRaises(int kind) {
  static constexpr int kNone[] = {0};
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.raises;
  return kNone;
}

bool IsFamilyKind(int kind) { return KindRaises(kind)[0] != 0; }

}  // namespace aem
