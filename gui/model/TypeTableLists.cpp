// The type table's lists of the parts: each part's description, the orders
// the operations follow, the model file's steps and the console's count
// lines. A family joins the shell's model library here, by its part's
// description and its places in the lists.
#include "gui/model/TypeTable.h"

#include <iterator>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Densities.h"
#include "gui/model/Doublets.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"
#include "gui/model/Warels.h"
#include "gui/model/Wells.h"

namespace aem {

namespace {

// ---------------------------------------------------------------------------
// The parts and their orders
// ---------------------------------------------------------------------------

// Every part's description, once, in the order of enum Part: the order of
// the transfers to and from the engine.
constexpr PartDescription kParts[] = {
    &PolygonsPart,    &BoundingPolygonPart, &WellsPart,        &AquitardsPart, &WarelsPart,    &VarelsPart,
    &StringsPart,     &InfAquifersPart,     &PolyAquifersPart, &DoubletsPart,  &DensitiesPart,
};
static_assert(std::size(kParts) == kNumParts, "every part once");

// The map from bottom to top, the order of drawing, of drawing the
// highlighted objects and of un-selecting: the global aquifers under
// everything, the wells with the well-area elements of their chains, the
// inhomogeneities near the top.
constexpr Part kMapOrder[] = {Part::InfAquifers, Part::Polygons, Part::BoundingPolygon, Part::Wells,
                              Part::Warels,      Part::Varels,   Part::Aquitards,       Part::Strings,
                              Part::Doublets,    Part::PolyAquifers, Part::Densities};

// The order in which "Delete Selected" deletes: the elements before the
// polygons that carry them.
constexpr Part kDeleteOrder[] = {Part::Wells,    Part::Warels,   Part::Varels,          Part::Aquitards,
                                 Part::PolyAquifers, Part::Doublets, Part::Polygons, Part::BoundingPolygon,
                                 Part::Strings,  Part::Densities};

// The edit tool's passes visit the parts in this order: point elements
// before strings, the aquifers before density points and doublets, the
// polygons last.
constexpr Part kPickOrder[] = {Part::Wells,       Part::Varels,       Part::Aquitards, Part::Strings,
                               Part::InfAquifers, Part::PolyAquifers, Part::Densities, Part::Doublets,
                               Part::Polygons,    Part::Warels};

// ---------------------------------------------------------------------------
// The model file's steps
// ---------------------------------------------------------------------------

using Scope = BlockScope;

// A model with layers: the bounding polygon, the preamble of layer 1, then
// the families' blocks.
constexpr BlockStep kLayeredSteps[] = {
    {Part::BoundingPolygon, Scope::Once},  {Part::Count, Scope::Preamble},
    {Part::InfAquifers, Scope::EachLayer}, {Part::Polygons, Scope::Once},
    {Part::PolyAquifers, Scope::EachLayer}, {Part::Wells, Scope::EachLayer},
    {Part::Aquitards, Scope::EachLayer},   {Part::Varels, Scope::EachLayer},
    {Part::Varels, Scope::EachLayerMore},  {Part::Count, Scope::LineSinks},
    {Part::Strings, Scope::Once},          {Part::Strings, Scope::EachLayerMore},
    {Part::Doublets, Scope::EachLayer},    {Part::Densities, Scope::EachLayer},
    {Part::Warels, Scope::EachLayer},
};

// A model without layers.
constexpr BlockStep kFlatSteps[] = {
    {Part::BoundingPolygon, Scope::Once},
    {Part::Polygons, Scope::Once},
    {Part::Count, Scope::LineSinks},
    {Part::Strings, Scope::Once},
};

// ---------------------------------------------------------------------------
// The count lines
// ---------------------------------------------------------------------------

using Where = CountLine::Where;
using Form = CountLine::Form;

// The engine's line-sinks, the boundaries the well-area chains span, the
// chains.
int LineSinks(const ArrayContainer_c&, bool) { return FTRANlscount(); }
int WarelBoundaries(const ArrayContainer_c& c, bool) { return NumWarels(c); }
int WarelChains(const ArrayContainer_c& c, bool highlightedOnly) { return NumWarelSystems(c, highlightedOnly); }

// A string counts once for each layer on which it has curvilinear elements
// (in the selected-only form, once for each layer whose elements the file
// holds of it).
int CurvilinearStrings(const ArrayContainer_c& c, bool highlightedOnly) {
  const Values_c* values = TheValues();
  const int layers = values != nullptr ? values->INumOfLayers() : 0;
  const CurviStore& store = CurviStrings(c);
  int n = 0;
  for (int layer = 1; layer <= layers; ++layer) {
    for (int i = 0; i < store.GetNumCurviStrings(); ++i) {
      const CurviString_c* s = store.String(i);
      if (s->BCType(layer) != 0 && (!highlightedOnly || s->IsWhollySelected(layer))) ++n;
    }
  }
  return n;
}

constexpr Type kEvery[] = {Type{0}};
constexpr Type kGivenWell[] = {Type::GivenWell, Type{0}};
constexpr Type kHeadWell[] = {Type::HeadWell, Type{0}};
constexpr Type kTheissWell[] = {Type::TheissWell, Type{0}};
constexpr Type kMultiWell[] = {Type::MultiWell, Type{0}};
constexpr Type kResAT[] = {Type::ResAquitard, Type{0}};
constexpr Type kHeadAT[] = {Type::HeadAquitard, Type{0}};
constexpr Type kLeakyAT[] = {Type::LeakyAquitard, Type{0}};
constexpr Type kMResAT[] = {Type::MResAquitard, Type{0}};
constexpr Type kMHeadAT[] = {Type::MHeadAquitard, Type{0}};
constexpr Type kResVA[] = {Type::ResVarel, Type{0}};
constexpr Type kLeakyVA[] = {Type::LeakyVarel, Type{0}};
// The given kind holds the ordinary and the constant given elements.
constexpr Type kGivenVA[] = {Type::GivenVarel, Type::GivenConstVarel, Type{0}};
constexpr Type kMResVA[] = {Type::MResVarel, Type{0}};
constexpr Type kPStoreVA[] = {Type::PStoreVarel, Type{0}};

const CountLine kCountLines[] = {
    {"Wrote %d global aquifers the file '%s'", Part::InfAquifers, kEvery, Form::Both, true},
    {"Wrote %d polygons to the file '%s'", Part::Polygons, kEvery, Form::Both, false, Where::NotOnArel},
    {"Wrote %d poly-aquifers the file '%s'", Part::PolyAquifers, kEvery, Form::Both, false},
    {"Wrote %d Given Wells to the file '%s'", Part::Wells, kGivenWell, Form::Both, false},
    {"Wrote %d Warels to the file '%s'", Part::Warels, kEvery, Form::WholeOnly, false, Where::Any, WarelBoundaries},
    {"Wrote %d Head Specified Wells to the file '%s'", Part::Wells, kHeadWell, Form::Both, false},
    {"Wrote %d Theiss Wells to the file '%s'", Part::Wells, kTheissWell, Form::WholeOnly, false},
    {"Wrote %d Multi-Aquifer Wells to the file '%s'", Part::Wells, kMultiWell, Form::Both, false},
    {"Wrote %d Resistance atards to the file '%s'", Part::Aquitards, kResAT, Form::Both, false},
    {"Wrote %d Head atards to the file '%s'", Part::Aquitards, kHeadAT, Form::Both, false},
    {"Wrote %d Leaky atards to the file '%s'", Part::Aquitards, kLeakyAT, Form::Both, false},
    {"Wrote %d Multi-Resistance atards to the file '%s'", Part::Aquitards, kMResAT, Form::Both, false},
    {"Wrote %d Multi-Head atards to the file '%s'", Part::Aquitards, kMHeadAT, Form::Both, false},
    {"Wrote %d Resistance varels to the file '%s'", Part::Varels, kResVA, Form::Both, false, Where::NotOnArel},
    {"Wrote %d Leaky varels to the file '%s'", Part::Varels, kLeakyVA, Form::Both, false, Where::NotOnArel},
    {"Wrote %d Given varels to the file '%s'", Part::Varels, kGivenVA, Form::Both, false, Where::NotOnArel},
    {"Wrote %d Multi-Resistance varels to the file '%s'", Part::Varels, kMResVA, Form::Both, false, Where::NotOnArel},
    {"Wrote %d Phreatic Storage varels to the file '%s'", Part::Varels, kPStoreVA, Form::Both, false},
    {"Wrote %d Resistance arels to the file '%s'", Part::Varels, kResVA, Form::Both, false, Where::OnArel},
    {"Wrote %d Leaky arels to the file '%s'", Part::Varels, kLeakyVA, Form::Both, false, Where::OnArel},
    {"Wrote %d Given arels to the file '%s'", Part::Varels, kGivenVA, Form::Both, false, Where::OnArel},
    {"Wrote %d Multi-Resistance arels to the file '%s'", Part::Varels, kMResVA, Form::Both, false, Where::OnArel},
    {"Wrote %d linesinks to the file '%s'", Part::Count, kEvery, Form::WholeOnly, false, Where::Any, LineSinks},
    {"Wrote %d string geometries the file '%s'", Part::Strings, kEvery, Form::Both, false},
    {"Wrote %d curvilinear strings the file '%s'", Part::Strings, kEvery, Form::Both, false, Where::Any,
     CurvilinearStrings},
    {"Wrote %d doublets the file '%s'", Part::Doublets, kEvery, Form::Both, false},
    {"Wrote %d density points the file '%s'", Part::Densities, kEvery, Form::Both, false},
    {"Wrote %d warel sequences to the file '%s'", Part::Warels, kEvery, Form::Both, false, Where::Any, WarelChains},
};

template <class T, std::size_t N>
TableRows<T> RowsOf(const T (&rows)[N]) {
  return {std::begin(rows), std::end(rows)};
}

}  // namespace

TableRows<PartDescription> PartDescriptionRows() { return RowsOf(kParts); }
TableRows<Part> MapOrderRows() { return RowsOf(kMapOrder); }
TableRows<Part> DeleteOrderRows() { return RowsOf(kDeleteOrder); }
TableRows<Part> PickOrderRows() { return RowsOf(kPickOrder); }
TableRows<BlockStep> ModelFileStepRows(bool layered) { return layered ? RowsOf(kLayeredSteps) : RowsOf(kFlatSteps); }
TableRows<CountLine> CountLineRows() { return RowsOf(kCountLines); }

}  // namespace aem
