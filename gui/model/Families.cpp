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

// Input mode: the global aquifers under everything, the wells with the
// well-area elements of their chains, the inhomogeneities near the top.
const std::vector<Part>& DrawOrder() {
  static const std::vector<Part> order = {Part::InfAquifers, Part::Polygons,     Part::BoundingPolygon, Part::Wells,
                                          Part::Warels,      Part::Varels,       Part::Aquitards,       Part::Strings,
                                          Part::Doublets,    Part::PolyAquifers, Part::Densities};
  return order;
}

const std::vector<Part>& HighlightOrder() {
  static const std::vector<Part> order = {Part::Polygons, Part::BoundingPolygon, Part::Wells,        Part::Warels,
                                          Part::Varels,   Part::Aquitards,       Part::Strings,      Part::Doublets,
                                          Part::PolyAquifers, Part::Densities};
  return order;
}

const std::vector<Part>& UnselectOrder() {
  static const std::vector<Part> order = {Part::Polygons, Part::BoundingPolygon, Part::Wells,        Part::Warels,
                                          Part::Varels,   Part::Aquitards,       Part::Strings,      Part::Doublets,
                                          Part::PolyAquifers, Part::Densities};
  return order;
}

const std::vector<Part>& DeleteOrder() {
  static const std::vector<Part> order = {Part::Wells,    Part::Warels,   Part::Varels,          Part::Aquitards,
                                          Part::PolyAquifers, Part::Doublets, Part::Polygons, Part::BoundingPolygon,
                                          Part::Strings,  Part::Densities};
  return order;
}

// The edit tool's passes visit the parts in this order: point elements
// before strings, the aquifers before density points and doublets, the
// polygons last.
const std::vector<Part>& PickOrder() {
  static const std::vector<Part> order = {Part::Wells,        Part::Varels,    Part::Aquitards, Part::Strings,
                                          Part::InfAquifers,  Part::PolyAquifers, Part::Densities, Part::Doublets,
                                          Part::Polygons,     Part::Warels};
  return order;
}

}  // namespace aem
