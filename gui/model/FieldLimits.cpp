// The dialogs' field limits: each row asks the engine's input check of its
// field, so that no limit is written twice.
#include "gui/model/FieldLimits.h"

#include <functional>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/AEMObject.h"
#include "gui/model/Aquifers.h"
#include "gui/model/TypeTable.h"

namespace aem {

namespace {

// Turns the engine's own checks into texts a dialog can show, where an empty text means the value
// is accepted. FieldRefusal finds the row for a dialog and field and runs its check; rules that
// involve two values or neighbouring elements have functions of their own. Every engine text
// passes through DialogRefusalText on its way out. The kind is a template argument because a row
// holds a plain function pointer that takes only the value.
template <int kind>
std::string AquiferValue(double value) {
  const int k = kind;
  return DialogRefusalText(FTRANaqvaluerefusal(&k, &value));
}

std::string WellRadius(double radius) { return DialogRefusalText(FTRANwlradiusrefusal(&radius)); }

std::string VarelResistance(double resistance) { return DialogRefusalText(FTRANvaresistancerefusal(&resistance)); }

// The engine's kinds of area element: 2 resistance, 4 leaky.
template <int kind>
std::string ArelResistance(double resistance) {
  // A template argument has no address, so it is copied into a variable that can be passed by
  // reference.
  const int k = kind;
  return DialogRefusalText(FTRANarresistancerefusal(&k, &resistance));
}

// Whether another element of the element's kind, layer and side in its
// polygon stands where `at` finds it.
bool AnotherOfItsKind(const PolyElement_c& element, const std::function<bool(const Point2d&)>& at) {
  const PolygonBase_c* polygon = element.Polygon();
  if (polygon == nullptr) return false;
  for (int i = 0; i < polygon->NumElements(); ++i) {
    const PolyElement_c* other = polygon->Element(i);
    // The element is told apart from the others by address; without that test, a point left where
    // it is would collide with itself.
    if (other != &element && other->TypeCode() == element.TypeCode() && other->Layer() == element.Layer() &&
        other->IsTop() == element.IsTop() && at(other->Position()))
      return true;
  }
  return false;
}

}  // namespace

const std::vector<FieldLimit>& FieldLimits() {
  // FieldRefusal compares these titles and names exactly. A dialog or field renamed elsewhere must
  // be renamed here too, or its values are accepted without a check.
  static const std::vector<FieldLimit> rows = {
      {"Given-Strength Well", "Radius", WellRadius},
      {"Head-Specified Well", "Radius", WellRadius},
      {"Global Aquifer Properties", "Base", AquiferValue<kBaseItem>},
      {"Global Aquifer Properties", "Porosity", AquiferValue<kPorItem>},
      {"Global Aquifer Properties", "Thickness", AquiferValue<kThickItem>},
      {"Global Aquifer Properties", "Hydraulic Cond.", AquiferValue<kPermItem>},
      {"Aquifer Inhomogeneity", "Permeability", AquiferValue<kPermItem>},
      {"Aquifer Inhomogeneity", "Base", AquiferValue<kBaseItem>},
      {"Aquifer Inhomogeneity", "Thickness", AquiferValue<kThickItem>},
      {"Aquifer Inhomogeneity", "Porosity", AquiferValue<kPorItem>},
      {"Resistance VAREL", "Resistance", VarelResistance},
      {"Leakage VAREL", "Resistance", VarelResistance},
      {"Resistance AREL", "Resistance", ArelResistance<2>},
      {"Leakage AREL", "Resistance", ArelResistance<4>},
  };
  return rows;
}

std::string FieldRefusal(std::string_view dialog, std::string_view field, double value) {
  for (const FieldLimit& row : FieldLimits())
    if (dialog == row.dialog && field == row.field) return row.refusal(value);
  return "";
}

std::string ConductivityThicknessRefusal(double conductivity, double thickness) {
  return DialogRefusalText(FTRANaqproductrefusal(&conductivity, &thickness));
}

std::string ControlPointRefusal(const PolyElement_c& element, const Point2d& point) {
  const PolygonBase_c* polygon = element.Polygon();
  if (polygon == nullptr) return "";
  const int n = polygon->GetNumNodes();
  std::vector<Point2d> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back(polygon->NodePosition(i));
  // The engine reads the nodes as one run of coordinates starting at the first. The count is
  // tested first because an empty polygon has no nodes[0]; it gets the outside-boundary refusal.
  if (n < 1 || !FTRANvactrlpointinside(Doubles(point), &n, Doubles(nodes[0])))
    return DialogRefusalText(FTRANvaoutsideboundary());
  // This exit comes after the boundary test, so constant-strength elements may share a place but
  // must still lie inside.
  if (element.TypeCode() == Code(Type::GivenConstVarel)) return "";
  const auto coincides = [&point](const Point2d& other) {
    // The engine decides what counts as the same place here, whereas DataPointRefusal uses the ==
    // of Point2d.
    return FTRANvactrlpointscoincide(Doubles(other), Doubles(point));
  };
  return AnotherOfItsKind(element, coincides) ? DialogRefusalText(FTRANvacoincides()) : "";
}

std::string DataPointRefusal(const PolyElement_c& point, const Point2d& position) {
  const auto same = [&position](const Point2d& other) { return other == position; };
  return AnotherOfItsKind(point, same) ? DialogRefusalText(FTRANatcoincides()) : "";
}

std::string DialogRefusalText(std::string_view engineText) {
  const std::string_view frame = "+++";
  std::string_view text = engineText;
  if (text.substr(0, frame.size()) == frame) text.remove_prefix(frame.size());
  // Without a semicolon find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find(';'));
  // Cutting at a semicolon has already dropped the closing frame, so this applies to texts of a
  // single clause.
  if (text.size() >= frame.size() && text.substr(text.size() - frame.size()) == frame)
    text.remove_suffix(frame.size());
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The frame goes only around words: "++++++" loses both its ends and returns empty, which
  // callers read as accepted.
  if (text.empty()) return "";
  return std::string(frame) + std::string(text) + std::string(frame);
}

}  // namespace aem
