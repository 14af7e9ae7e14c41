// The checking setters are the only doors by type: what the engine checks
// cannot be stored around its check by a tool or a dialog, because no
// public member stores it so. A dialog edits a typed position in its record,
// not in the object; a global aquifer's properties change only together
// (with the conductivity, thickness and stacking checks), never one by one;
// a polygon's node moves only through a road that asks the engine's polygon
// input and says why it refuses; a varel's aquitard choice only with its
// resistance. Asked of the types, so that a door reopened fails here.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "gui/PolygonArray.h"
#include "gui/model/AEMObject.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Refusal.h"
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
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolygonBase_c&>().MoveNode(0, Point2d()))>));
  EXPECT_TRUE((AnswersARefusal<decltype(std::declval<aem::PolygonBase_c&>().DragNode(0, Point2d(), 1.0))>));
}

TEST(CheckingDoors, AVarelsAquitardChoiceGoesWithItsResistance) {
  EXPECT_FALSE(PutsAquitardChoiceAlone<aem::ZYRes_c>::value);
  EXPECT_FALSE(PutsAquitardChoiceAlone<aem::ZYLeaky_c>::value);
}

}  // namespace checking_doors_test
