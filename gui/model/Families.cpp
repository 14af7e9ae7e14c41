// The table of the family parts and the container's orders.
#include "gui/model/Families.h"

#include "gui/model/Aquifers.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Aquitards.h"
#include "gui/model/Densities.h"
#include "gui/model/Doublets.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"
#include "gui/model/Warels.h"
#include "gui/model/Wells.h"

namespace aem {

namespace {

// Every part, once, in the order of the transfers to and from the engine.
// A family plugs in here with one line per part.
const ShellPart& (*const kShellParts[])() = {
    &PolygonsPart,    &BoundingPolygonPart, &WellsPart,        &AquitardsPart, &WarelsPart,    &VarelsPart,
    &StringsPart,     &InfAquifersPart,     &PolyAquifersPart, &DoubletsPart,  &DensitiesPart,
};
static_assert(sizeof kShellParts / sizeof kShellParts[0] == kNumParts, "every part once");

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

// The parts of a list that have the operation, in the list's order.
template <class Op, std::size_t N>
std::vector<Part> PartsWith(const Part (&list)[N], Op ShellPart::*operation) {
  std::vector<Part> parts;
  for (Part part : list)
    if (PartOf(part).*operation != nullptr) parts.push_back(part);
  return parts;
}

}  // namespace

const std::vector<const ShellPart*>& ShellParts() {
  static const std::vector<const ShellPart*> parts = [] {
    std::vector<const ShellPart*> v;
    for (auto part : kShellParts) v.push_back(&part());
    return v;
  }();
  return parts;
}

const ShellPart& PartOf(Part part) {
  static const std::vector<const ShellPart*> byPart = [] {
    std::vector<const ShellPart*> v(kNumParts, nullptr);
    for (const ShellPart* p : ShellParts()) v[static_cast<std::size_t>(p->part)] = p;
    return v;
  }();
  return *byPart[static_cast<std::size_t>(part)];
}

const std::vector<Part>& DrawOrder() {
  static const std::vector<Part> order = PartsWith(kMapOrder, &ShellPart::draw);
  return order;
}

const std::vector<Part>& HighlightOrder() {
  static const std::vector<Part> order = PartsWith(kMapOrder, &ShellPart::drawHighlighted);
  return order;
}

const std::vector<Part>& UnselectOrder() {
  static const std::vector<Part> order = PartsWith(kMapOrder, &ShellPart::unselect);
  return order;
}

const std::vector<Part>& DeleteOrder() {
  static const std::vector<Part> order = PartsWith(kDeleteOrder, &ShellPart::deleteHighlighted);
  return order;
}

const std::vector<Part>& PickOrder() {
  static const std::vector<Part> order = PartsWith(kPickOrder, &ShellPart::pick);
  return order;
}

}  // namespace aem
