// A change of data points alone goes to the engine as that change: the
// points taken out and put in where they changed, the control points
// between their neighbours given their values again, what a solution left
// of the strings cleared. The engine's tables then hold every value that
// sending every string again gives them, and a solve gives the same heads.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/curvilinear/cutables.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/TypeTable.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/wrapper_log.h"

namespace {

using aem::CU_c;
using aem::CurviElement_c;
using aem::CurviString_c;
using aem::ModelTestAccess;
using aem::Point2d;
using aem::Type;
using model_test::ModelTest;

// Every value of the engine's curvilinear tables that a send writes or a
// solution changes: per string its geometry string, type, layer and total
// discharge, its data points and control points, its nodes' strengths and
// elements' coefficients; the coefficient pools; the solution state. (Not
// the points' auxiliary values, which no send writes: a solve that reads a
// control point's writes it first, the solution state being cleared.)
std::vector<double> EngineCurvilinear() {
  std::vector<double> v;
  const auto add = [&v](std::initializer_list<double> values) { v.insert(v.end(), values); };
  const auto point = [&add](const std::complex<double>& z) { add({z.real(), z.imag()}); };
  add({static_cast<double>(nuvek::CUGETNUMSTR())});
  for (int s = 1; s <= nuvek::CUGETNUMSTR(); ++s) {
    add({double(nuvek::CUGETSTRGEOM(s)), double(nuvek::CUGETSTRTYPE(s)), double(nuvek::CUGETSTRLAYER(s)),
         nuvek::CUGETSTRQTOT(s), double(nuvek::CUGETSTRNUMBC(s)), double(nuvek::CUGETSTRNUMCP(s))});
    for (int b = nuvek::CUGETSTRFIRSTBC(s); b < nuvek::CUGETSTRFIRSTBC(s) + nuvek::CUGETSTRNUMBC(s); ++b) {
      point(nuvek::CUGETBCPOINT(b));
      add({double(nuvek::CUGETBCELEMENT(b)), nuvek::CUGETBCARCLEN(b), nuvek::CUGETBCRESIST(b, 1),
           nuvek::CUGETBCRESIST(b, 2), nuvek::CUGETBCTHICK(b), nuvek::CUGETBCPOROS(b), nuvek::CUGETBCTRANSM(b),
           nuvek::CUGETBCDISCH(b), nuvek::CUGETBCHEAD(b), nuvek::CUGETBCSEPHEAD(b)});
    }
    for (int c = nuvek::CUGETSTRFIRSTCP(s); c < nuvek::CUGETSTRFIRSTCP(s) + nuvek::CUGETSTRNUMCP(s); ++c) {
      point(nuvek::CUGETCPPOINT(c));
      add({double(nuvek::CUGETCPELEMENT(c)), nuvek::CUGETCPARCLEN(c), nuvek::CUGETCPRESIST(c, 1),
           nuvek::CUGETCPRESIST(c, 2), nuvek::CUGETCPTHICK(c), nuvek::CUGETCPPOROS(c), nuvek::CUGETCPTRANSM(c),
           nuvek::CUGETCPDISCH(c), nuvek::CUGETCPHEAD(c), nuvek::CUGETCPSEPHEAD(c)});
    }
    const int f = nuvek::CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + nuvek::CUGETSTRNUMNODE(s); ++n) {
      add({nuvek::CUGETNODESTRG(1, n), nuvek::CUGETNODESTRG(2, n)});
      for (int k = 1; k <= nuvek::CU_MAXORDER; ++k) add({nuvek::CUGETELCOEF(k, n)});
    }
  }
  for (int j = 1; j <= nuvek::CUGETNUMREAL(); ++j) add({nuvek::CUGETREAL(j)});
  for (int j = 1; j <= nuvek::CUGETNUMCMPLX(); ++j) point(nuvek::CUGETCMPLX(j));
  add({double(nuvek::CUSTATE.CURSOL)});
  return v;
}

class CurviSendTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    window_.Canvas().Set(-1000, -1000, 1000, 1000);
    values_.PutILayer(1);
    run({"aqui", "laye 2", "perm 10", "thic 10", "base 0", "laye 1", "perm 12", "thic 10", "base 12", "retu", "refe",
         "-900 -900 40", "laye 2", "-900 -900 30", "retu"});
  }
  aem::CurviStore& Store() { return aem::CurviStrings(Container()); }
  // A string through the nodes: bowed elements (their anchors off the
  // chord by `bow`), closed when asked.
  CurviString_c* Polyline(const std::vector<Point2d>& nodes, double bow, bool closed) {
    CurviString_c* s = Store().NewCurviStringWithKey();
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      const Point2d a = nodes[i], b = nodes[i + 1];
      const Point2d normal = (b - a) * Point2d(0, 1) / std::abs(b - a);
      ModelTestAccess::Append(*s, new CurviElement_c(a, 0.5 * (a + b) + bow * normal, b));
    }
    if (closed) ModelTestAccess::PutClosed(*s, 1);
    return s;
  }
  CU_c* Add(CurviString_c* s, int element, Point2d at, Type type, int layer) {
    const aem::Made<CU_c> made = aem::AddCUPointAt(s->Element(element), aem::Code(type), layer, at);
    EXPECT_NE(made.object, nullptr) << made.refusal.text;
    if (made.object != nullptr) made.object->RegisterUpdate();
    return made.object;
  }
  // The frame's send, and how many times it made the engine's strings anew.
  int Send() {
    model_test::WrapperLog().clear();
    values_.SetChanged(aem::kCurviKind);
    Container().ToNUVEK();
    int made = 0;
    for (const std::string& call : model_test::WrapperLog()) made += call == "cureset" ? 1 : 0;
    return made;
  }
  // The engine's strings made anew from the model, as a send does when the
  // engine holds other strings than the model's.
  void SendEveryString() {
    FTRANcureset();
    Send();
  }
  // The heads of both layers at a few points, solved.
  std::vector<double> Heads() {
    run({"solv"});
    std::vector<double> heads;
    for (int layer = 1; layer <= 2; ++layer)
      for (const Point2d& z : {Point2d(0, 0), Point2d(-250, 130), Point2d(310, -270), Point2d(120, 420)})
        heads.push_back(nuvek::FEHEADD(layer, z));
    return heads;
  }
};

// A model of an open head string on layer 1 that also carries a leaky wall
// on layer 2, a closed resistance ring, and a string of given strength;
// changes of their data points one by one (put in between others, at a
// string's start and end, across a ring's closing node, moved, given other
// values, deleted), a solve after each: each change but the given string's
// (and a point the engine would ignore) goes as that change, and leaves the
// engine's tables as sending every string again leaves them, with the same
// heads.
TEST_F(CurviSendTest, AChangeOfDataPointsSentAloneLeavesWhatSendingEveryStringLeaves) {
  CurviString_c* open = Polyline({{-600, -200}, {-300, -150}, {0, -220}, {300, -160}}, 20.0, false);
  CurviString_c* ring = Polyline({{-200, 200}, {200, 200}, {200, 500}, {-200, 500}, {-200, 200}}, 15.0, true);
  CurviString_c* given = Polyline({{400, -500}, {600, -300}, {700, 0}}, 0.0, false);
  for (double x : {-520.0, -250.0, 120.0}) Add(open, x < -300 ? 0 : x < 0 ? 1 : 2, {x, -190}, Type::HeadCU, 1);
  for (double x : {-450.0, 200.0}) Add(open, x < -300 ? 0 : 2, {x, -190}, Type::LeakyCU, 2);
  for (const auto& [i, at] : {std::pair{0, Point2d(0, 210)}, std::pair{2, Point2d(0, 510)}})
    Add(ring, i, at, Type::ResCU, 1);
  Add(given, 0, {500, -400}, Type::GivenCU, 1);
  ASSERT_EQ(Send(), 1);
  CU_c* moved = open->Element(1)->BCPoints().front();
  CU_c* edited = ring->Element(2)->BCPoints().front();
  struct Change {
    const char* name;
    std::function<void()> make;
    bool alone;  // sent as the change
  };
  const Change changes[] = {
      {"a point put in between two", [&] { Add(open, 1, {-100, -190}, Type::HeadCU, 1); }, true},
      {"a point put in before the first", [&] { Add(open, 0, {-580, -200}, Type::HeadCU, 1); }, true},
      {"a point put in after the last", [&] { Add(open, 2, {280, -165}, Type::HeadCU, 1); }, true},
      {"a point on layer 2", [&] { Add(open, 1, {-150, -180}, Type::LeakyCU, 2); }, true},
      {"a ring's point before its first", [&] { Add(ring, 0, {-150, 205}, Type::ResCU, 1); }, true},
      {"a ring's point after its last", [&] { Add(ring, 3, {-210, 300}, Type::ResCU, 1); }, true},
      {"a point moved along its element", [&] { EXPECT_FALSE(moved->PutLocation(open->Element(1)->PlaceOf({-60, -190}))); }, true},
      {"a point given other values",
       [&] {
         std::vector<double> values = edited->Values();
         values[0] += 2.5;
         EXPECT_FALSE(edited->PutValues(edited->Width() * 2, values));
       },
       true},
      {"a point deleted", [&] { delete open->Element(0)->BCPoints().front(); }, true},
      {"a ring's last point deleted", [&] { delete ring->Element(3)->BCPoints().back(); }, true},
      {"a point of the given string", [&] { Add(given, 1, {650, -150}, Type::GivenCU, 1); }, false},
      // The engine ignores it: every string goes again, and the engine says
      // so as it would.
      {"a point put on unasked at another's place",
       [&] {
         CU_c* p = model_test::PlacePointUnasked(open->Element(1), aem::Code(Type::HeadCU),
                                                 open->Element(1)->BCPoints().back()->Position());
         p->RegisterUpdate();
       },
       false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.make();
    EXPECT_EQ(Send(), c.alone ? 0 : 1);
    const std::vector<double> alone = EngineCurvilinear();
    const std::vector<double> heads = Heads();
    SendEveryString();
    EXPECT_EQ(EngineCurvilinear(), alone);
    EXPECT_EQ(Heads(), heads);
  }
}

}  // namespace
