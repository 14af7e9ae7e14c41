// The family sequence's parts and the container's orders, derived from the
// type table's lists.
#include "gui/model/Families.h"

namespace aem {

namespace {

// The parts of a list that have the operation, in the list's order.
template <class Op>
std::vector<Part> PartsWith(TableRows<Part> list, Op ShellPart::*operation) {
  // A part whose operation is null is left out, so whoever walks the resulting order can call the
  // operation without testing it.
  std::vector<Part> parts;
  for (Part part : list)
    if (PartOf(part).*operation != nullptr) parts.push_back(part);
  return parts;
}

}  // namespace

const std::vector<const ShellPart*>& ShellParts() {
  static const std::vector<const ShellPart*> parts = [] {
    std::vector<const ShellPart*> v;
    // Only the addresses are kept, for the rest of the run, so a description function must return
    // an object that lives as long, not a temporary.
    for (PartDescription describe : PartDescriptionRows()) v.push_back(&describe());
    return v;
  }();
  return parts;
}

const ShellPart& PartOf(Part part) {
  static const std::vector<const ShellPart*> byPart = [] {
    // Filled by each description's own part value, not by its row position. The part asked for
    // must have a description: a slot without one stays null, and the lookup dereferences it
    // untested.
    std::vector<const ShellPart*> v(kNumParts, nullptr);
    for (const ShellPart* p : ShellParts()) v[static_cast<std::size_t>(p->part)] = p;
    return v;
  }();
  return *byPart[static_cast<std::size_t>(part)];
}

const std::vector<Part>& DrawOrder() {
  // Drawing, highlighting and un-selecting share the map's list, so moving a row there shifts the
  // part in all three.
  static const std::vector<Part> order = PartsWith(MapOrderRows(), &ShellPart::draw);
  return order;
}

const std::vector<Part>& HighlightOrder() {
  static const std::vector<Part> order = PartsWith(MapOrderRows(), &ShellPart::drawHighlighted);
  return order;
}

const std::vector<Part>& UnselectOrder() {
  static const std::vector<Part> order = PartsWith(MapOrderRows(), &ShellPart::unselect);
  return order;
}

const std::vector<Part>& DeleteOrder() {
  static const std::vector<Part> order = PartsWith(DeleteOrderRows(), &ShellPart::deleteHighlighted);
  return order;
}

const std::vector<Part>& PickOrder() {
  static const std::vector<Part> order = PartsWith(PickOrderRows(), &ShellPart::pick);
  return order;
}

}  // namespace aem
