// The varels on the drawing device and in the grid layout file: which lists
// show under which flags, each polygon once per list, a marker or a point
// record per varel.
#include <fstream>

#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

class VarelDrawing : public VarelTest {
 protected:
  void SetUp() override {
    VarelTest::SetUp();
    rectangle(-100.0, -100.0, 100.0, 100.0, "SQ");
    console_shell::state().recordDrawing = true;
    PLBEGIN();
    console_shell::state().drawing.clear();
  }
  void TearDown() override {
    console_shell::state().recordDrawing = false;
    VarelTest::TearDown();
  }
  // The strokes VADRAW makes for the layer: moves, draws and markers.
  static Lines strokes(int layer) {
    console_shell::state().drawing.clear();
    VADRAW(layer);
    Lines s;
    for (const auto& l : console_shell::state().drawing)
      if (l.rfind("move ", 0) == 0 || l.rfind("draw ", 0) == 0 || l.rfind("marker ", 0) == 0) s.push_back(l);
    console_shell::state().drawing.clear();
    return s;
  }
  // The records VAWRITEPOINTS writes for the layer.
  Lines layout(int layer) { return written([&](int unit) { VAWRITEPOINTS(layer, unit); }); }
  // The records a writer puts into a fresh layout file.
  template <class Writer>
  Lines written(Writer writer) {
    constexpr int kUnit = 79;
    const std::string name = "layout" + std::to_string(files_++) + ".txt";
    EXPECT_EQ(lu::openUnit(kUnit, name, LuStatus::NEW, LuForm::FORMATTED), 0);
    writer(kUnit);
    lu::closeUnit(kUnit, false);
    std::ifstream in(dir_.path() + "/" + name);
    Lines lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static const Lines& outline() {
    static const Lines square = {"move -100 -100", "draw 100 -100", "draw 100 100", "draw -100 100",
                                 "draw -100 -100"};
    return square;
  }
  // The polygon store's own records of the square: its key line and the
  // five corners that close it.
  Lines polygonRecords() {
    const Lines r = written([](int unit) { BNWRITEPOLY(1, unit); });
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(r.at(0).rfind("\"polygon\" \"SQ", 0), 0u);
    EXPECT_EQ(r.at(5), fmt::pdw(-100.0, 23, 15) + fmt::pdw(-100.0, 23, 15));
    return r;
  }
  int files_ = 0;
  static Lines pointRecords(const char* kind, cd z) {
    return {std::string("\"varel point\" \"") + kind + "\" 1", fmt::pdw(z.real(), 23, 15) + fmt::pdw(z.imag(), 23, 15)};
  }
};

const cd kPoints[3] = {{-40, -30}, {50, -60}, {60, 55}};

TEST_F(VarelDrawing, ResistanceVarelsShowUnderTheirBoundarysFlagOnly) {
  varel({"POLY SQ", "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23"});
  ASSERT_EQ(VATABLE.nptrr[0][0], 3);
  // Every flag off: nothing, whatever the data.
  EXPECT_TRUE(strokes(1).empty());
  EXPECT_TRUE(layout(1).empty());
  // Only the lower flag: these varels lie on the upper boundary.
  varel({"DRAW RESI BOTT ON"});
  EXPECT_TRUE(strokes(1).empty());
  EXPECT_TRUE(layout(1).empty());
  varel({"DRAW OFF", "DRAW RESI TOP ON"});
  const Lines drawn = strokes(1);
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_EQ(Lines(drawn.begin(), drawn.begin() + 5), outline());
  for (int i = 0; i < 3; ++i) {
    const std::string at = "marker " + std::to_string(static_cast<int>(kPoints[i].real())) + " " +
                           std::to_string(static_cast<int>(kPoints[i].imag())) + " ";
    EXPECT_EQ(drawn[5 + static_cast<size_t>(i)].rfind(at, 0), 0u) << drawn[5 + static_cast<size_t>(i)];
  }
  // One polygon record, then two lines per varel.
  Lines records = polygonRecords();
  for (cd z : kPoints) {
    const Lines p = pointRecords("resistance", z);
    records.insert(records.end(), p.begin(), p.end());
  }
  EXPECT_EQ(layout(1), records);
  EXPECT_EQ(layout(1)[6], "\"varel point\" \"resistance\" 1");
  // Layers without varels and layers outside the aquifer show nothing.
  for (int L : {2, 0, 7}) EXPECT_TRUE(strokes(L).empty()) << L;
}

TEST_F(VarelDrawing, ConstantAndGivenOfOnePolygonEachDrawTheOutline) {
  varel({"POLY SQ", "GIVE CONS", "0 0 0.002", "POLY SQ", "GIVE", "0 0 1", "10 10 2", "DRAW GIVE TOP ON"});
  ASSERT_EQ(VATABLE.nptrsc[0][0], 1);
  ASSERT_EQ(VATABLE.nptrs[0][0], 2);
  const Lines drawn = strokes(1);
  // The constant-strength element's outline (no marker), then the given
  // varels' outline and their two markers.
  ASSERT_EQ(drawn.size(), 12u);
  EXPECT_EQ(Lines(drawn.begin(), drawn.begin() + 5), outline());
  EXPECT_EQ(Lines(drawn.begin() + 5, drawn.begin() + 10), outline());
  EXPECT_EQ(drawn[10].rfind("marker 0 0 ", 0), 0u);
  EXPECT_EQ(drawn[11].rfind("marker 10 10 ", 0), 0u);
  Lines records = polygonRecords();
  const Lines again = polygonRecords();
  records.insert(records.end(), again.begin(), again.end());
  for (cd z : {cd(0, 0), cd(10, 10)}) {
    const Lines p = pointRecords("given", z);
    records.insert(records.end(), p.begin(), p.end());
  }
  EXPECT_EQ(layout(1), records);
}

TEST_F(VarelDrawing, AVarelOnANewPolygonDrawsThatPolygonFirst) {
  rectangle(200.0, -50.0, 300.0, 50.0, "RB");
  varel({"POLY SQ", "RESI", "0 0 200 24", "POLY RB", "RESI", "250 0 200 24", "DRAW RESI TOP ON"});
  const Lines drawn = strokes(1);
  ASSERT_EQ(drawn.size(), 12u);
  EXPECT_EQ(drawn[5].rfind("marker 0 0 ", 0), 0u);
  EXPECT_EQ(drawn[6], "move 200 -50");
  EXPECT_EQ(drawn[11].rfind("marker 250 0 ", 0), 0u);
}

TEST_F(VarelDrawing, LeakyVarelsShowOnlyAtTheirInterface) {
  int two = 2;
  AQCHKLAYER(two);
  varel({"POLY SQ", "LEAK", "0 0 500 0.2"});
  ASSERT_EQ(VATABLE.nptrl[0], 1);
  // Layer 1 has no interface above it; its lower boundary is interface 1.
  varel({"DRAW LEAK TOP ON"});
  EXPECT_TRUE(strokes(1).empty());
  EXPECT_EQ(strokes(2).size(), 6u);  // the upper boundary of layer 2
  varel({"DRAW OFF", "DRAW LEAK BOTT ON"});
  EXPECT_EQ(strokes(1).size(), 6u);
  EXPECT_TRUE(strokes(2).empty());
  EXPECT_EQ(layout(1).back(), pointRecords("leaky", cd(0, 0)).back());
  EXPECT_EQ(layout(1)[6], "\"varel point\" \"leaky\" 1");
  // Layer 6 has no interface below it.
  EXPECT_TRUE(strokes(6).empty());
}

TEST_F(VarelDrawing, StorageVarelsShowOncePerCall) {
  varel({"POLY SQ", "RESI", "20 30 200 24"});
  // The storage list of layer 1 holds the varel (the list alone governs
  // what is shown).
  VATABLE.storVarel[0][0] = 1;
  VATABLE.nstorl[0] = 1;
  varel({"DRAW STOR ALL ON"});
  const Lines drawn = strokes(1);
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[5].rfind("marker 20 30 ", 0), 0u);
  Lines records = polygonRecords();
  const Lines p = pointRecords("storage", cd(20, 30));
  records.insert(records.end(), p.begin(), p.end());
  EXPECT_EQ(layout(1), records);
  VATABLE.nstorl[0] = 0;
}

}  // namespace
}  // namespace varel_test
