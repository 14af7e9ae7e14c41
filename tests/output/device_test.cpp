// The drawing device and its pens: what reaches the shell after a plot
// starts, the colour grading, the pen codes and the DRAWSET command.
#include "engine/command/parse.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace {

using output_test::Lines;
using output_test::OutputTest;

// Checks the way from a pen code to the strokes, colours and sizes that reach the shell, and the
// DRAWSET dialogue that edits the tables behind it. A code picks an entry in the PLOTMODE tables,
// PLPENS holds the current and default choice, and DEVSTATE holds what was last applied to the
// device. These are globals shared by the calls under test, so the fixture puts them back to their
// constructed values before each test. Tests that compare colours start the device with DRAWIN
// first.
class DeviceTest : public OutputTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, because the assignments below must replace whatever it or an
    // earlier test left in these globals.
    OutputTest::SetUp();
    // The load state of the pens and plot mode.
    PLOTMODE = PlotMode();
    DVSETUP = DeviceSetup();
    PLPENS = PenState();
    DEVSTATE = DeviceState();
    PLOTSTATE = PlotState();
  }
};

TEST_F(DeviceTest, AfterABeginALineAndAMarkerHaveColourEightSymbolOAndSizeTwelve) {
  PLBEGIN();
  // Discards what the start of the plot drew; the marker sizes are recorded apart from the drawing
  // and are cleared for the same reason.
  drawing();
  console_shell::state().markerSizes.clear();
  PLDRAW(1.0f, 2.0f, 0);
  PLDRAW(3.0f, 4.0f, 1);
  PLDRAW(5.0f, 6.0f, -1);
  PLDRAW(7.0f, 8.0f, 2);  // no such pen: nothing
  // Pen 0 moves, 1 draws and -1 places a marker; the line and the marker each set colour 8 before
  // they are drawn.
  EXPECT_EQ(drawing(), (Lines{"move 1 2", "pen 8", "draw 3 4", "pen 8", "marker 5 6 o"}));
  EXPECT_EQ(console_shell::state().markerSizes, std::vector<int>{12});
}

TEST_F(DeviceTest, TheDeviceExtentFollowsTheCanvasProportions) {
  console_shell::state().deviceWidth = 800;
  console_shell::state().deviceHeight = 600;
  DRAWIN();
  // The longer side of the canvas takes the full 32767 units and the shorter one is scaled by the
  // proportions.
  EXPECT_EQ(PLOTSTATE.idevx, 32767);
  EXPECT_EQ(PLOTSTATE.idevy, 24575);  // 600/800 of 32767, rounded down by the device
  console_shell::state().deviceWidth = 300;
  console_shell::state().deviceHeight = 600;
  DRAWIN();
  EXPECT_EQ(PLOTSTATE.idevy, 32767);
  // Half of 32767 is 16383.5, which comes out as 16384.
  EXPECT_EQ(PLOTSTATE.idevx, 16384);
  // A canvas that answers no size never reaches a division by zero.
  console_shell::state().deviceWidth = 0;
  console_shell::state().deviceHeight = 0;
  PLOTMODE.textOff = LFALSE;
  DRAWIN();
  // Without a size the extent falls back to a square of the full range.
  EXPECT_EQ(PLOTSTATE.idevx, 32767);
  EXPECT_EQ(PLOTSTATE.idevy, 32767);
}

TEST_F(DeviceTest, ColoursAreGradedIntoDeviceColours) {
  // Components run from 0 to 1000. In the last row 333 and 334 count as absent beside 751, so the
  // result is the same blue, 1, that 0 0 600 gives.
  const struct {
    int r, g, b, colour;
  } cases[] = {{1000, 400, 400, 4}, {600, 0, 0, 12},      {400, 1000, 1000, 11}, {0, 0, 600, 1},
               {600, 600, 600, 8},  {600, 0, 600, 5},     {0, 600, 600, 3},      {1000, 1000, 1000, 15},
               {600, 600, 0, 6},    {1000, 1000, 400, 14}, {0, 600, 0, 2},       {400, 1000, 400, 10},
               {1000, 400, 1000, 13}, {333, 334, 751, 1}};
  for (const auto& c : cases) {
    // Each case overwrites the same entry, 2, so the check must follow at once.
    DVSETRGB(2, c.r, c.g, c.b);
    EXPECT_EQ(DEVSTATE.colormap[2], c.colour) << c.r << ' ' << c.g << ' ' << c.b;
  }
}

TEST_F(DeviceTest, TextSizesAndMarkerSymbols) {
  // The sizes do not rise with the code: 3 is the smallest, and 4 and 5 share one size.
  const int sizes[][2] = {{1, 12}, {2, 17}, {3, 10}, {4, 14}, {5, 14}};
  for (const auto& s : sizes) {
    DVTEXTSIZE(s[0]);
    EXPECT_EQ(DEVSTATE.textSize, s[1]);
  }
  // Codes 1 to 8 have symbols; the last two characters are for 0 and 9, just outside the range,
  // and both give a question mark.
  EXPECT_EQ(std::string("o+x#*DTQ??"), std::string({out::markerSymbol(1), out::markerSymbol(2), out::markerSymbol(3),
                                                    out::markerSymbol(4), out::markerSymbol(5), out::markerSymbol(6),
                                                    out::markerSymbol(7), out::markerSymbol(8), out::markerSymbol(0),
                                                    out::markerSymbol(9)}));
}

TEST_F(DeviceTest, BlackAndWhiteIgnoresColourCodesButNotTheDefaultPen) {
  DRAWIN();
  PLOTMODE.colourMode = LFALSE;
  // Taken after DRAWIN, so that only the effect of the pen code is compared.
  const int before = DEVSTATE.lineColour;
  int three = 3;
  PLPENCOLOR(three);
  EXPECT_EQ(DEVSTATE.lineColour, before);
  int one = 1;
  PLOTMODE.colortypes[1] = 2;
  PLSETPEN(one);  // the default colour type (1, from the load state): code 1 is now type 2, not found: code 1
  EXPECT_EQ(DEVSTATE.lineColour, DEVSTATE.colormap[1]);
}

TEST_F(DeviceTest, LineCodesAndPenReselection) {
  int two = 2, minusTwo = -2, minusOne = -1, one = 1;
  PLLINETYPE(one);
  PLLINETYPE(minusTwo);  // applies type 2, keeps the current type 1
  EXPECT_EQ(DEVSTATE.lineType, 2);
  EXPECT_EQ(PLPENS.curLine, 1);
  // A negative pen code brings back the current line type: the device was left at 2 while the
  // current type stayed 1.
  PLSETPEN(minusTwo);
  EXPECT_EQ(DEVSTATE.lineType, 1);
  PLLINETYPE(two);
  EXPECT_EQ(PLPENS.curLine, 2);
  EXPECT_EQ(PLPENS.defLine, 1);  // the first selection made the default
  // A positive pen code returns to the default type, 1, although 2 was current; the negative code
  // after it then finds 1 as well.
  PLSETPEN(two);
  EXPECT_EQ(DEVSTATE.lineType, 1);
  PLSETPEN(minusOne);
  EXPECT_EQ(DEVSTATE.lineType, 1);
}

// Codes outside 1..10 would index the count word or past the tables.
TEST_F(DeviceTest, CodesOutsideTheTablesSelectNothing) {
  DRAWIN();
  // A copy of the whole device state, taken after the start, so that a changed colour, line,
  // marker or text size shows up.
  const DeviceState before = DEVSTATE;
  for (int code : {0, 11, -11, 1000}) {
    int c = code;
    PLPENCOLOR(c);
    PLLINETYPE(c);
    PLSETATTR(c);
    PLTEXTSIZE(c);
  }
  EXPECT_EQ(DEVSTATE.lineColour, before.lineColour);
  EXPECT_EQ(DEVSTATE.lineType, before.lineType);
  EXPECT_EQ(DEVSTATE.markerType, before.markerType);
  EXPECT_EQ(DEVSTATE.textSize, before.textSize);
}

TEST_F(DeviceTest, ManualPenChangePromptsOncePerColour) {
  PLOTMODE.manualPen = LTRUE;
  // Two answers are queued but one is used: the second call asks for the colour already in the pen
  // and does not prompt.
  type({"", ""});
  int three = 3;
  PLPENCOLOR(three);
  PLPENCOLOR(three);
  EXPECT_EQ(output(), (Lines{"CHANGE PEN (COLOR TYPE=  3), THEN PRESS ENTER", " "}));
}

// ---------------------------------------------------------------------------
// DRAWSET
// ---------------------------------------------------------------------------

const std::string kIllegal = "+++ILLEGAL COMMAND IN DRAWSET+++";
const std::string kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN DRAWSET+++";

// The menu is printed before each command is read, so the expected transcripts repeat it between
// any two answers.
Lines banner() {
  return {"\\\\\\  ROUTINE SET PLOT MODE" + std::string(43, ' ') + "///",
          "<COLOR><BW><SINGLE><TEXT>(<ON>/<OFF>)[N]<DUAL><PRINTER><PLOTTER><SCREEN>",
          "<PALETTE>(CODE)<PMHI>(CODE,TYPE)<PMTYPE>(CODE,TYPE)<HELP><PAGE>(<ON>/<OFF>)",
          "<LONG>(<ON>/<OFF>)<META><RETURN><LDTYPE>(CODE,TYPE)<LCTYPE>(CODE,TYPE)",
          "<MANCOLOR>(<ON>/<OFF>)<MOUSE>(<ON>/<OFF>)<DRIVER><AUTOCLEARPLOT>(<ON>/<OFF>)"};
}

TEST_F(DeviceTest, DrawsetSetsTheTablesAndRefusesBadCodes) {
  // Accepted and refused settings alternate on the same tables, so the checks below show both that
  // a good code is stored and that a bad one leaves the earlier value alone.
  type({"LCTY 3 5", "LCTY 6 1", "LDTY 2 8", "PMHI 1 3", "PMHI 1 6", "PMTY 0 1", "PALE 9", "PALE", "TEXT ON 9",
        "PAGE", "AUTO OFF", "BW", "RETU"});
  DRAWSET();
  nuvek_test::Expect e;
  e << banner() << "LCTY 3 5" << banner() << "LCTY 6 1" << "+++ONLY    4 CODES SUPPORTED+++" << banner()
    << "LDTY 2 8" << "+++MAX NUMBER OF TYPES (=7) EXCEEDED+++" << banner() << "PMHI 1 3" << banner() << "PMHI 1 6"
    << "+++ONLY 5 SIZES SUPPORTED+++" << banner() << "PMTY 0 1" << kMissing << banner() << "PALE 9" << banner()
    << "PALE" << banner() << "TEXT ON 9" << "+++MAX NUMBER OF LINES (=  7) EXCEEDED; RESET TO MAX+++" << banner()
    << "PAGE" << kMissing << banner() << "AUTO OFF" << banner() << "BW" << banner() << "RETU";
  EXPECT_EQ(output(), e.lines);
  EXPECT_EQ(PLOTMODE.colortypes[3], 5);
  // LDTY 2 8 was refused, as there are 7 types, so code 2 keeps its type 2.
  EXPECT_EQ(PLOTMODE.linetypes[2], 2);
  // The table holds the size that belongs to the type, not the type: PMHI 1 3 stores 2167, and the
  // refused PMHI 1 6 does not disturb it.
  EXPECT_EQ(PLOTMODE.markersizes[1], 2167);
  // Element 0 is the count of the table; storing code 0 would have overwritten it with 1.
  EXPECT_EQ(PLOTMODE.markertypes[0], 2);
  EXPECT_EQ(PLOTMODE.lastPalette, 4);
  EXPECT_EQ(PLOTMODE.palette[0], 1000);
  // TEXT ON 9 is not refused but reduced to the maximum of 7 lines.
  EXPECT_EQ(PLOTMODE.textLines, 7);
  // PAGE without ON or OFF is an error and leaves the setting on.
  EXPECT_EQ(PLOTMODE.page, LTRUE);
  EXPECT_EQ(PLOTMODE.autoclear, LFALSE);
  EXPECT_EQ(PLOTMODE.colourMode, LFALSE);
  // Eight characters are compared, the name padded with a blank.
  EXPECT_EQ(std::string(DVSETUP.rec[0] + 11, DVSETUP.rec[0] + 19),
            std::string({'D', 'I', 'S', 'P', 'L', 'A', 'Y', ' '}));
  EXPECT_EQ(console_shell::state().entryPath, "pset#");
}

TEST_F(DeviceTest, AColourTypeReachesTheDeviceThroughTheColourMap) {
  // Two tables lie between code and colour: code 3 gives type 5, and entry 5 of the colour map
  // gives the device colour, for lines and markers alike.
  PLOTMODE.colortypes[3] = 5;
  DRAWIN();
  int three = 3;
  PLPENCOLOR(three);
  EXPECT_EQ(DEVSTATE.lineColour, DEVSTATE.colormap[5]);
  EXPECT_EQ(DEVSTATE.markerColour, DEVSTATE.colormap[5]);
}

TEST_F(DeviceTest, DrawsetUnknownWordsAndTextWithoutCount) {
  type({"XYZZ", "TEXT ON", "", "RETU"});
  DRAWSET();
  nuvek_test::Expect e;
  e << banner() << "XYZZ" << kIllegal << banner() << "TEXT ON" << banner() << " " << banner() << "RETU";
  EXPECT_EQ(output(), e.lines);
  // TEXT ON without a number sets 5 lines. The blank answer that follows is no command and only
  // brings the menu again.
  EXPECT_EQ(PLOTMODE.textLines, 5);
  EXPECT_EQ(PLOTMODE.textOff, LFALSE);
}

}  // namespace
