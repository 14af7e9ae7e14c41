// The checking setters are the only doors by type: what the engine checks
// cannot be stored around its check by a tool or a dialog, because no
// public member stores it so. A dialog edits a typed position in its record,
// not in the object; a global aquifer's properties change only together
// (with the conductivity, thickness and stacking checks), never one by one;
// a polygon's node moves only through a road that asks the engine's polygon
// input and says why it refuses; a varel's aquitard choice only with its
// resistance; a string's shape only through its roads, an element on no
// string only while it is placed; keys only through theirs; an element
// onto a polygon only with the library's key; the settings record is lent
// to read. Asked of the types, so that a door reopened fails here.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "gui/PolygonArray.h"
#include "gui/model/AEMObject.h"
#include "gui/model/Aquifers.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Refusal.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "gui/model/VarelElement.h"

namespace checking_doors_test {

using aem::Point2d;
using aem::Refusal;

// Whether T offers, to anyone, a member call of that shape.
template <class T, class = void>
struct EditsPositionInPlace : std::false_type {};
template <class T>
struct EditsPositionInPlace<T, std::void_t<decltype(std::declval<T&>().EditedPosition())>> : std::true_type {};

template <class T, class = void>
struct PutsBaseAlone : std::false_type {};
template <class T>
struct PutsBaseAlone<T, std::void_t<decltype(std::declval<T&>().PutBase(0.0))>> : std::true_type {};

template <class T, class = void>
struct PutsConductivityAlone : std::false_type {};
template <class T>
struct PutsConductivityAlone<T, std::void_t<decltype(std::declval<T&>().PutPerm(0.0))>> : std::true_type {};

template <class T, class = void>
struct PutsAquitardChoiceAlone : std::false_type {};
template <class T>
struct PutsAquitardChoiceAlone<T, std::void_t<decltype(std::declval<T&>().PutUseAquitardData(1))>>
    : std::true_type {};

template <class T, class = void>
struct PlacesNodeUnasked : std::false_type {};
template <class T>
struct PlacesNodeUnasked<T, std::void_t<decltype(std::declval<T&>().PlaceNode(0, Point2d()))>> : std::true_type {};

// The raw steps of a string's shape and of a key.
template <class T, class = void>
struct SetsGeometry : std::false_type {};
template <class T>
struct SetsGeometry<T, std::void_t<decltype(std::declval<T&>().SetGeometry(Point2d(), Point2d(), Point2d()))>>
    : std::true_type {};
template <class T, class = void>
struct PutsEndNode : std::false_type {};
template <class T>
struct PutsEndNode<T, std::void_t<decltype(std::declval<T&>().PutEndNode(Point2d()))>> : std::true_type {};
template <class T, class = void>
struct MovesStart : std::false_type {};
template <class T>
struct MovesStart<T, std::void_t<decltype(std::declval<T&>().MoveStartTo(std::declval<Point2d&>(), 1.0))>>
    : std::true_type {};
template <class T, class = void>
struct PutsAnchor : std::false_type {};
template <class T>
struct PutsAnchor<T, std::void_t<decltype(std::declval<T&>().PutAnchor(Point2d()))>> : std::true_type {};
template <class T, class = void>
struct RepositionsPoints : std::false_type {};
template <class T>
struct RepositionsPoints<T, std::void_t<decltype(std::declval<T&>().RepositionBCPoints())>> : std::true_type {};
template <class T, class = void>
struct AddsPointUnasked : std::false_type {};
template <class T>
struct AddsPointUnasked<T, std::void_t<decltype(std::declval<T&>().AddBCPoint(nullptr))>> : std::true_type {};
template <class T, class = void>
struct Turns : std::false_type {};
template <class T>
struct Turns<T, std::void_t<decltype(std::declval<T&>().Reverse())>> : std::true_type {};
template <class T, class = void>
struct PutsClosed : std::false_type {};
template <class T>
struct PutsClosed<T, std::void_t<decltype(std::declval<T&>().PutClosed(1))>> : std::true_type {};
template <class T, class = void>
struct Appends : std::false_type {};
template <class T>
struct Appends<T, std::void_t<decltype(std::declval<T&>().Append(nullptr))>> : std::true_type {};
template <class T, class = void>
struct Inserts : std::false_type {};
template <class T>
struct Inserts<T, std::void_t<decltype(std::declval<T&>().Insert(nullptr, 0))>> : std::true_type {};
template <class T, class = void>
struct AttachesUnasked : std::false_type {};
template <class T>
struct AttachesUnasked<T, std::void_t<decltype(std::declval<T&>().AttachElement(nullptr, 1.0))>> : std::true_type {};
template <class T, class = void>
struct Renames : std::false_type {};
template <class T>
struct Renames<T, std::void_t<decltype(std::declval<T&>().Rename(std::string()))>> : std::true_type {};
template <class T, class = void>
struct PutsName : std::false_type {};
template <class T>
struct PutsName<T, std::void_t<decltype(std::declval<T&>().PutName(std::string()))>> : std::true_type {};
template <class T, class = void>
struct PlacesPolygonUnkeyed : std::false_type {};
template <class T>
struct PlacesPolygonUnkeyed<T, std::void_t<decltype(std::declval<T&>().PutPolygon(nullptr))>> : std::true_type {};
template <class T, class = void>
struct ClearsPropertiesUnkeyed : std::false_type {};
template <class T>
struct ClearsPropertiesUnkeyed<T, std::void_t<decltype(std::declval<T&>().ClearProperties())>> : std::true_type {};
template <class T, class = void>
struct PutsNodeUnasked : std::false_type {};
template <class T>
struct PutsNodeUnasked<T, std::void_t<decltype(std::declval<T&>().PutNode(0, Point2d()))>> : std::true_type {};

template <class Call>
constexpr bool AnswersARefusal = std::is_same_v<Call, Refusal>;

TEST(CheckingDoors, APointIsNotEditedInPlace) {
  EXPECT_FALSE(EditsPositionInPlace<aem::Point_c>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::Point_c&>().PutPosition(Point2d()))>));
}

TEST(CheckingDoors, AGlobalAquifersPropertiesChangeOnlyTogether) {
  EXPECT_FALSE(PutsBaseAlone<aem::InfAquifer_c>::value);
  EXPECT_FALSE(PutsConductivityAlone<aem::InfAquifer_c>::value);
  EXPECT_FALSE(PutsBaseAlone<aem::Aquifer_c>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::InfAquifer_c&>().PutProperties({}))>));
  // An inhomogeneity's one property at a time is checked on its own.
  EXPECT_TRUE(PutsBaseAlone<aem::PolyAquifer_c>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolyAquifer_c&>().PutBase(0.0))>));
}

TEST(CheckingDoors, APolygonsNodeMovesOnlyThroughACheckingRoad) {
  EXPECT_FALSE(PlacesNodeUnasked<aem::PolygonBase_c>::value);
  EXPECT_FALSE(PutsNodeUnasked<aem::PolygonBase_c>::value);
  EXPECT_FALSE(PutsClosed<aem::PolygonBase_c>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolygonBase_c&>().MoveNode(0, Point2d()))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolygonBase_c&>().DragNode(0, Point2d(), 1.0))>));
}

TEST(CheckingDoors, AVarelsAquitardChoiceGoesWithItsResistance) {
  EXPECT_FALSE(PutsAquitardChoiceAlone<aem::ZYRes_c>::value);
  EXPECT_FALSE(PutsAquitardChoiceAlone<aem::ZYLeaky_c>::value);
}

// An element on a string changes its shape, and a string its elements and
// its closing, only through the string's roads, which answer a refusal;
// the raw steps are the model library's own.
TEST(CheckingDoors, AStringsShapeChangesOnlyThroughItsRoads) {
  using E = aem::CurviElement_c;
  using S = aem::CurviString_c;
  EXPECT_FALSE(SetsGeometry<E>::value);
  EXPECT_FALSE(PutsEndNode<E>::value);
  EXPECT_FALSE(MovesStart<E>::value);
  EXPECT_FALSE(PutsAnchor<E>::value);
  EXPECT_FALSE(RepositionsPoints<E>::value);
  EXPECT_FALSE(AddsPointUnasked<E>::value);
  EXPECT_FALSE(Turns<E>::value);
  EXPECT_FALSE(PutsClosed<S>::value);
  EXPECT_FALSE(Appends<S>::value);
  EXPECT_FALSE(Inserts<S>::value);
  EXPECT_FALSE(AttachesUnasked<S>::value);
  EXPECT_FALSE(Renames<S>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<S&>().MoveNode(0, Point2d(), 1.0))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<S&>().BendElement(0, Point2d(), 1.0))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<S&>().Close(1.0))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::CurviDrag_c&>().Finish())>));
  // The drag's steps are its own; an element being placed is on no string.
  EXPECT_TRUE(PutsAnchor<aem::CurviPlacing_c>::value);
  EXPECT_FALSE(SetsGeometry<aem::CurviPlacing_c>::value);
}

// A key changes through its road, which asks the rules of keys.
TEST(CheckingDoors, AKeyChangesOnlyThroughItsRoad) {
  EXPECT_FALSE(PutsName<aem::Geometry_c>::value);
  EXPECT_FALSE(PutsName<aem::PolygonBase_c>::value);
  EXPECT_FALSE(PutsName<aem::CurviString_c>::value);
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolygonBase_c&>().PutKey(
                   std::declval<const aem::ArrayContainer_c&>(), std::string()))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::CurviString_c&>().PutKey(
                   std::declval<const aem::CurviStore&>(), std::string()))>));
}

// An element goes onto a polygon, and a zone forgets its properties, only
// with the model library's key.
TEST(CheckingDoors, AnElementsPolygonTakesTheLibrarysKey) {
  EXPECT_FALSE(PlacesPolygonUnkeyed<aem::PolyElement_c>::value);
  EXPECT_FALSE(PlacesPolygonUnkeyed<aem::PolyAquifer_c>::value);
  EXPECT_FALSE(ClearsPropertiesUnkeyed<aem::PolyAquifer_c>::value);
}

// The settings record is lent to read: what a tool or a dialog changes of
// it goes through the view's setters, the doublet pair with the engine's
// word on it.
TEST(CheckingDoors, TheSettingsAreLentToRead) {
  EXPECT_TRUE((std::is_same_v<decltype(std::declval<aem::ShellView_c&>().Settings()), const aem::ShellSettings&>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::ShellView_c&>().PutDoubletSettings({}))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::ShellView_c&>().PutCUDefault(
                   &aem::CUDefaultValues::head, 1.0f, 6))>));
}

}  // namespace checking_doors_test
