// The background map: point input, limits, drawing and the map file.
#include "engine/command/parse.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace map_test {

using output_test::Lines;
using output_test::OutputTest;

const std::string kIllegal = "+++ILLEGAL COMMAND IN MAP+++";
const std::string kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN MAP+++";
// MAP prints these lines each time it waits for a command, so expected output repeats them after
// every reply or error.
const Lines kBanner = {"\\\\\\  Module=MAP                 Level=1    Routine=INPUT             ///",
                       "<CURVE><POINT><WINDOW>(X1,Y1,X2,Y2)<PLOT>(ON/OFF)<HELP><SWITCH><MAXIMUM>",
                       "<MAPWINDOW><READ><SAVE><RESET><RETURN>"};
// The curve and point prompts come back before each pair typed, including the line that ends the
// input.
const Lines kCurve = {"\\\\\\  Module=MAP                 Level=1    Routine=INPUT CURVE       ///", "(X,Y)"};
const Lines kPoints = {"\\\\\\  Module=MAP                 Level=1    Routine=INPUT POINTS      ///", "(X,Y)"};

// Runs each test from the plotting defaults. The base SetUp copies the tables before PLDEFAULTS
// changes them, so TearDown puts back the values held earlier. The closing output() and drawing()
// calls drop what the setup itself produced.
class MapTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PLDEFAULTS();
    output();
    drawing();
  }
};

TEST_F(MapTest, CurvesAndPointSeriesAreEnteredAndDrawn) {
  // "x 1" closes the curve after two points, so the "10 10" after it is read as a command and
  // refused too.
  type({"CURV", "0 0", "10 0", "x 1", "10 10", "POIN", "1 2", "3 4", "PLOT ON", "MAPW", "MAXI", "RETU"});
  MAP();
  nuvek_test::Expect e;
  e << kBanner << "CURV" << kCurve << "0 0" << kCurve << "10 0" << kCurve << "x 1";
  // A word beginning with a letter ends the input and is a MAP command.
  e << kIllegal << kBanner << "10 10" << kIllegal << kBanner << "POIN" << kPoints << "1 2" << kPoints << "3 4"
    << kPoints << "PLOT ON" << kBanner << "MAPW"
    << "X1,Y1,X2,Y2= -0.200000E+03 -0.200000E+03  0.200000E+03  0.200000E+03" << kBanner << "MAXI"
    << "MAXIMUM NUMBER OF COORDINATES:    10000" << "MAXIMUM NUMBER OF ITEMS      :     5000" << kBanner << "RETU";
  EXPECT_EQ(output(), e.lines);
  EXPECT_EQ(MAPSTORE.mpnitems, 2);
  EXPECT_EQ(MAPSTORE.mpncurves, 1);
  EXPECT_EQ(MAPSTORE.mpnseries, 1);
  // The sign of an item's count tells its kind: 2 is a curve of two points, -2 a series of two.
  EXPECT_EQ(MAPSTORE.mpitems[0], 2);
  EXPECT_EQ(MAPSTORE.mpitems[1], -2);
  // Counts single numbers, not pairs: four points of two coordinates make 8.
  EXPECT_EQ(MAPSTORE.mpncoord, 8);
  EXPECT_EQ(console_shell::state().entryPath, "map#");
  // Discards anything recorded while the commands ran, leaving only what MPDRAW draws.
  drawing();
  MPDRAW();
  const Lines d = drawing();
  Lines shapes;
  for (const std::string& l : d) {
    if (l.rfind("pen", 0) != 0) shapes.push_back(l);
  }
  // A curve moves to its first point and draws on from there; a series puts a marker at each
  // point.
  EXPECT_EQ(shapes, (Lines{"move 0 0", "draw 10 0", "marker 1 2 +", "marker 3 4 +"}));
}

TEST_F(MapTest, BadPointsAndAnEmptyLine) {
  // A bad pair gives an error and asks again, while the empty line, echoed as a blank, gives the
  // same error and ends the input.
  type({"CURV", "1 y", "", "PLOT", "RETU"});
  MAP();
  nuvek_test::Expect e;
  e << kBanner << "CURV" << kCurve << "1 y" << kMissing << kCurve << " " << kMissing << kBanner << "PLOT"
    << kMissing << kBanner << "RETU";
  EXPECT_EQ(output(), e.lines);
  EXPECT_EQ(MAPSTORE.mpncoord, 0);
  // CURV opens its item before any point arrives, so the empty curve still counts.
  EXPECT_EQ(MAPSTORE.mpnitems, 1);
}

TEST_F(MapTest, LimitsOfItemsAndPoints) {
  MAPSTORE.mpnitems = MPMAXITEMS;
  type({"POIN", "RETU"});
  MAP();
  Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "+++MAXIMUM NUMBER OF ITEMS (=CURVES + POINT SERIES) EXCEEDED;"),
            out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), "THE MAXIMUM IS   5000+++"), out.end());
  EXPECT_EQ(MAPSTORE.mpnitems, MPMAXITEMS);
  // Empties the item table, still full from the first half, so that CURV is accepted and the
  // coordinate limit is the one met.
  MPRESET();
  MAPSTORE.mpncoord = MPMAXCOORD;
  type({"CURV", "1 1", "RETU"});
  MAP();
  out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "+++MAXIMUM NUMBER OF COORDINATE PAIRS EXCEEDED, THE MAXIMUM IS"),
            out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), " 10000+++"), out.end());
  EXPECT_EQ(MAPSTORE.mpitems[0], 0);
}

TEST_F(MapTest, SaveResetReadRestoresTheSameBytes) {
  type({"CURV", "0 0", "10 0", "10 10", "POIN", "5 5", "PLOT ON", "SAVE", "m.map", "RESE", "RETU"});
  MAP();
  EXPECT_EQ(MAPSTORE.mpnitems, 0);
  EXPECT_EQ(MAPSTORE.mpplot, LFALSE);
  const auto saved = bytes("m.map");
  ASSERT_EQ(saved.size(), 25608u);
  type({"READ", "m.map", "SAVE", "n.map", "RETU"});
  MAP();
  // The first file was saved with PLOT on and the second with it off, so equal bytes also show
  // that the switch is not stored.
  EXPECT_EQ(bytes("n.map"), saved);
  EXPECT_EQ(MAPSTORE.mpnitems, 2);
  EXPECT_EQ(MAPSTORE.mpitems[0], 3);
  EXPECT_EQ(MAPSTORE.mpitems[1], -1);
  EXPECT_EQ(MAPSTORE.mpplot, LFALSE);  // PLOT is switched on again after a reset
}

// A file whose counts do not fit, or whose items claim more points than it
// holds, is refused and the map kept.
TEST_F(MapTest, AFailedReadKeepsTheMap) {
  type({"CURV", "0 0", "10 0", "SAVE", "m.map", "RETU"});
  MAP();
  std::vector<unsigned char> b = bytes("m.map");
  // 30000 exceeds the limit, -2 is negative, and 3 is less than the 4 numbers the curve's two
  // points need.
  for (std::int32_t bad : {30000, -2, 3}) {
    SCOPED_TRACE(bad);
    std::vector<unsigned char> c = b;
    std::memcpy(&c[4 + 16], &bad, 4);  // mpncoord
    dir_.write("bad.map", std::string(c.begin(), c.end()));
    type({"READ", "bad.map", "RETU"});
    MAP();
    const Lines out = output();
    EXPECT_NE(std::find(out.begin(), out.end(), "+++I/O ERROR IN READING MAP+++"), out.end());
    EXPECT_EQ(MAPSTORE.mpncoord, 4);
    EXPECT_EQ(MAPSTORE.mpitems[0], 2);
  }
  // Starts again from the good bytes, so the item's claim is the only fault: 7 points need 14
  // numbers and the file holds 4.
  std::vector<unsigned char> c = b;
  const std::int32_t claims = 7;
  std::memcpy(&c[4 + 32 + 16], &claims, 4);  // the curve's point count
  dir_.write("claims.map", std::string(c.begin(), c.end()));
  type({"READ", "claims.map", "RETU"});
  MAP();
  EXPECT_EQ(MAPSTORE.mpitems[0], 2);
}

TEST_F(MapTest, DrawingNeedsAWindow) {
  MAPSTORE.mpplot = LTRUE;
  MAPSTORE.mpnitems = 1;
  MAPSTORE.mpitems[0] = 0;
  // A zero scale is how MPDRAW recognises that no window is set.
  PLOTSTATE.winscale = 0.0f;
  MPDRAW();
  EXPECT_EQ(output(), Lines{"+++MISSING WINDOW PARAMETERS IN MAP PLOT+++"});
}

}  // namespace map_test
