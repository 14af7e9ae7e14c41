// The GRID command through the headless console: a head grid against the
// closed form, the menu and its errors, and the ARC/INFO and Surfer files
// read by GDAL's own tools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::fromLine;
using nuvek_test::Lines;

// Runs whole console sessions from typed scripts and judges them by their transcripts and by the
// grid files they write. A session works in a temporary directory when it has to leave files,
// which are read back after it ends. The lists of nodes, whether written by the engine or
// converted by GDAL, go through one reader, so they can be compared with a formula or with each
// other. The GDAL test needs the command line tools and is skipped where they are missing, except
// on CI, where it fails.
struct Node {
  double x, y, v;
};

// Reading stops without an error at the first text that is not a number, so callers check the
// number of nodes before they use them.
std::vector<Node> readList(const std::string& text) {
  std::vector<Node> nodes;
  std::istringstream in(text);
  Node n{};
  while (in >> n.x >> n.y >> n.v) nodes.push_back(n);
  return nodes;
}

// A confined layer (k, H, base b) with uniform flow Q0 at angle a and a well
// Q at zw: h = Phi/(kH) + H/2 + b with
// Phi = -Q0 (x cos a + y sin a) + Q/(2 pi) ln|z - zw| + C, C by the reference.
TEST(GridCommand, AHeadGridOfUniformFlowAndAWellIsTheClosedForm) {
  nuvek_test::TempDir dir;
  const auto t = nuvek_test::runConsole({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "GIVE", "UNIF 0.3 45",
                                         "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE", "5 7 50 0.1", "RETU",
                                         "SOLV", "GRID 20", "GRID", "WRIT", "heads.txt", "RETU"},
                                        &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // These repeat the values typed in the script and must change with it. The well at (5, 7) lies
  // on no node, as the nodes are multiples of 20, so the logarithm stays finite.
  const double k = 10, H = 10, b = 0, Q0 = 0.3, a = M_PI / 4, Q = 50, xw = 5, yw = 7;
  // The potential without its constant, which is fixed next from the reference point.
  auto phi0 = [&](double x, double y) {
    return -Q0 * (x * std::cos(a) + y * std::sin(a)) + Q / (2 * M_PI) * std::log(std::hypot(x - xw, y - yw));
  };
  // The reference head 20 at (1000, 0) gives the potential 10 * 10 * (20 - 5 - 0) = 1500 there; C
  // is what remains after the flow and the well have given their share at that point.
  const double C = k * H * (20 - H / 2 - b) - phi0(1000, 0);
  const std::vector<Node> nodes = readList(dir.read("heads.txt"));
  // GRID 20 counts increments, so there are 21 nodes in each direction.
  ASSERT_EQ(nodes.size(), 21u * 21u);
  int n = 0;
  // The list runs through y first: the inner loop moves up a column before x steps on.
  for (int i = 0; i < 21; ++i) {
    for (int j = 0; j < 21; ++j, ++n) {
      const Node& p = nodes[static_cast<std::size_t>(n)];
      // The coordinates are whole numbers that a float holds exactly, so they are compared without
      // a tolerance; the heads are allowed a relative error of 1e-4.
      ASSERT_EQ(p.x, -200.0 + 20 * i);
      ASSERT_EQ(p.y, -200.0 + 20 * j);
      const double h = (phi0(p.x, p.y) + C) / (k * H) + H / 2 + b;
      EXPECT_NEAR(p.v, h, 1e-4 * std::fabs(h)) << p.x << ' ' << p.y;
    }
  }
}

// Printed on entry and again after each command that stays in the menu, so the expected transcript
// below repeats it.
const std::string kBanner1 = "\\\\\\  Module=GRID                Level=1    Routine=INPUT             ///";
const Lines kBanner = {kBanner1, "<HEAD><POTENTIAL><PSI><LEAKAGE><SURFACE><ERLEAK><RRESISTIVITY><LRESISTIVITY>",
                       "<FHEAD><FWHEAD><DENSITY><GRID>(NX)<ELEVATION>(Z)<MHEAD><ERHEAD>",
                       "<MRES><MFHEAD><SXDISCHARGE><SYDISCHARGE><SZDISCHARGE>",
                       "<TITLE><WINDOW>[X1,Y1,X2,Y2]<HELP><WRITE><SWRITE><AWRITE><RETURN>"};

TEST(GridCommand, MenuTitleElevationKindsAndErrors) {
  // The first GRID opens the menu from the main level. The second is typed inside the menu, where
  // it needs a number of increments, and so is an error.
  const auto t = nuvek_test::runConsole({"GRID", "XYZZ", "GRID", "TITL", "", "TITL", "A very long title here",
                                         "TITL", "", "ELEV", "ELEV 12.5", "ELEV", "ELEV TOP", "ELEV", "ELEV BASE",
                                         "ELEV", "ELEV TIP", "POTE", "MFHE", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const std::string missing = "+++ILLEGAL OR MISSING PARAMETERS IN GRID+++";
  const std::string illegal = "+++ILLEGAL COMMAND IN GRID+++";
  const Lines titleAsk = {"ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                          "PRESS ENTER FOR DISPLAY OF CURRENT TITLE"};
  nuvek_test::Expect e;
  // TITL followed by a blank line shows the current title. The long title is cut to its first 16
  // characters, "A very long titl", and stays in force. ELEV alone likewise reports the setting
  // that the ELEV before it made.
  e << "GRID" << kBanner << "XYZZ" << illegal << kBanner << "GRID" << missing << kBanner << "TITL" << titleAsk
    << " " << "PROJECT:  UNNAMED" << kBanner << "TITL" << titleAsk << "A very long title here"
    << "++++TITLE MUST BE LESS THAN 17 CHARACTERS; HAS BEEN TRUNCATED+++" << kBanner << "TITL" << titleAsk << " "
    << "PROJECT:  A very long titl" << kBanner << "ELEV" << "ELEVATION FOR GRID IS NOT SET" << kBanner
    << "ELEV 12.5" << kBanner << "ELEV" << "ELEVATION FOR GRID IS SET TO:  1.25000E+01" << kBanner << "ELEV TOP"
    << kBanner << "ELEV" << "ELEVATION FOR GRID IS SET TO THE TOP OF THE LAYER" << kBanner << "ELEV BASE"
    << kBanner << "ELEV" << "ELEVATION FOR GRID IS SET TO THE BASE OF THE LAYER" << kBanner << "ELEV TIP"
    << illegal << kBanner << "POTE" << kBanner << "MFHE" << kBanner << "RETU";
  // The transcript is compared from the first GRID to its very end, so the main menu that RETU
  // leads back to and the closing STOP are added to the expected lines.
  EXPECT_EQ(fromLine(t, "GRID"), [&] {
    Lines l = e.lines;
    l.push_back("\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///");
    l.push_back("STOP");
    return l;
  }());
}

// Before any grid was computed there are no values to write: each text
// form refuses with a message, asks for no file name and makes no file.
// Once a grid is computed the same commands write their files.
TEST(GridCommand, NoGridFileIsWrittenBeforeAGridWasComputed) {
  const std::string refused = "+++NO GRID COMPUTED YET (GRID (NX) COMPUTES ONE); NO FILE WRITTEN+++";
  struct Case {
    // WRIT takes the file name at once, while SWRI and AWRI open a menu of their own, which needs
    // GRID before the name and a RETU to leave it.
    Lines commands;  // at the GRID menu, before RETU
    const char* file;
  };
  const Case cases[] = {
      {{"WRIT", "g.txt"}, "g.txt"},
      {{"SWRI", "GRID", "g.grd", "RETU"}, "g.grd"},
      {{"AWRI", "GRID", "g.asc", "RETU"}, "g.asc"},
  };
  // Reaches the GRID menu with a layer and a reference but without SOLV or a computed grid.
  const Lines model = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 0 20", "RETU"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands[0]);
    {
      // Each run has its own directory, so a file from one run cannot pass for the result of
      // another.
      nuvek_test::TempDir dir;
      Lines script = model;
      script.push_back("GRID");
      script.insert(script.end(), c.commands.begin(), c.commands.end());
      script.push_back("RETU");
      const auto t = nuvek_test::runConsole(script, &dir);
      ASSERT_EQ(t.exitCode, 0) << t.err;
      // No name is asked for after the refusal, so the name in the script is read as a command;
      // the refusal itself must still appear just once.
      EXPECT_EQ(nuvek_test::count(t.out, refused), 1) << testing::PrintToString(t.out);
      EXPECT_FALSE(dir.exists(c.file));
    }
    {
      nuvek_test::TempDir dir;
      Lines script = model;
      // GRID 4 at the main menu computes the grid and returns there, so a second GRID is needed to
      // open the menu for the same commands.
      for (const char* l : {"SOLV", "GRID 4", "GRID"}) script.push_back(l);
      script.insert(script.end(), c.commands.begin(), c.commands.end());
      script.push_back("RETU");
      const auto t = nuvek_test::runConsole(script, &dir);
      ASSERT_EQ(t.exitCode, 0) << t.err;
      EXPECT_FALSE(nuvek_test::contains(t.out, refused));
      ASSERT_TRUE(dir.exists(c.file));
      // An empty file would pass the check for existence, so the contents are looked at too.
      EXPECT_FALSE(dir.read(c.file).empty());
    }
  }
}

TEST(GridCommand, GridAtTheMainMenuComputesAndReturnsAndGridZeroIsCorrected) {
  const auto t = nuvek_test::runConsole({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 0 20", "RETU",
                                         "GRID 0", "GRID abc"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = fromLine(t, "GRID 0");
  ASSERT_GE(out.size(), 3u);
  // Element 0 is the typed line itself. Zero increments are raised to 2 rather than refused, and
  // the message takes two lines.
  EXPECT_EQ(out[1], "NUMBER OF INCREMENTS IS SET TO      2 IN X-DIRECTION AND TO");
  EXPECT_EQ(out[2], std::string(31, ' ') + "     2 IN Y-DIRECTION");
  const Lines bad = fromLine(t, "GRID abc");
  ASSERT_GE(bad.size(), 2u);
  // A word in place of the number is refused by the main menu, under its own name, and the GRID
  // menu is not entered.
  EXPECT_EQ(bad[1], "+++ILLEGAL COMMAND IN MAIN+++");
}

// ---------------------------------------------------------------------------
// GDAL reads the engine's grids
// ---------------------------------------------------------------------------

bool haveGdal() { return std::system("gdalinfo --version > /dev/null 2>&1") == 0; }

// Returns what the command printed and drops its exit status. If the command cannot be started the
// result is empty, and the searches in it then fail. Callers add 2>&1 so that error text shows in
// the failure message.
std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(GridCommand, GdalReadsTheArcInfoAndSurferGrids) {
  if (!haveGdal()) {
    const char* ci = std::getenv("CI");
    // A missing tool fails the test on CI, where a skip could go unnoticed for long; elsewhere the
    // test is skipped.
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "CI installs gdal-bin";
    GTEST_SKIP() << "gdalinfo is not installed (apt-get install gdal-bin)";
  }
  nuvek_test::TempDir dir;
  // One session writes the same grid in three forms, so differences between the files can come
  // only from the writing.
  const auto t = nuvek_test::runConsole({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "GIVE", "UNIF 0.3 30",
                                         "RETU", "REFE", "1000 0 20", "RETU", "WIND 0 0 400 200", "GRID 20", "GRID",
                                         "WRIT", "list.txt", "AWRI", "GRID", "grid.asc", "RETU", "SWRI", "GRID",
                                         "grid.grd", "RETU", "RETU"},
                                        &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const std::string info = run("cd '" + dir.path() + "' && gdalinfo grid.asc 2>&1");
  // The window of 400 by 200 in steps of 20 has 21 by 11 nodes, 231 in all.
  EXPECT_NE(info.find("Size is 21, 11"), std::string::npos) << info;
  // The nodes are the centres of GDAL's cells, so the corner lies half a step outside the window:
  // 0 - 10 and 200 + 10.
  EXPECT_NE(info.find("Origin = (-10.000000000000000,210.000000000000000)"), std::string::npos) << info;
  // The negative height says that the rows run from the top down.
  EXPECT_NE(info.find("Pixel Size = (20.000000000000000,-20.000000000000000)"), std::string::npos) << info;
  // The values at the cell centres are those of the engine's list.
  const std::string xyz = run("cd '" + dir.path() + "' && gdal_translate -q -of XYZ grid.asc grid.xyz 2>&1 && cat grid.xyz");
  std::vector<Node> fromGdal = readList(xyz);
  std::vector<Node> list = readList(dir.read("list.txt"));
  ASSERT_EQ(fromGdal.size(), 231u);
  ASSERT_EQ(list.size(), 231u);
  // The two lists need not run in the same order, so each node is looked up by its coordinates;
  // these are whole numbers and can be compared exactly.
  for (const Node& g : fromGdal) {
    bool found = false;
    for (const Node& l : list) {
      if (l.x == g.x && l.y == g.y) {
        // Both values were written from one grid, so the tolerance is far tighter than the one
        // against the closed form.
        EXPECT_NEAR(g.v, l.v, 1e-9 * std::fabs(l.v)) << g.x << ' ' << g.y;
        found = true;
      }
    }
    EXPECT_TRUE(found) << g.x << ' ' << g.y;
  }
  const std::string surfer = run("cd '" + dir.path() + "' && gdalinfo grid.grd 2>&1");
  // GSAG is GDAL's driver for ASCII Surfer grids: the format was recognised, and not only the
  // size.
  EXPECT_NE(surfer.find("Driver: GSAG"), std::string::npos) << surfer;
  EXPECT_NE(surfer.find("Size is 21, 11"), std::string::npos) << surfer;
}

// The Surfer layout file: the labels of every family of the layer in their
// order (wells, line-sinks, area elements, ...); the area elements only
// while their drawing is on.
TEST(GridCommand, TheSurferLayoutHoldsEveryFamilyInItsOrder) {
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn);
    nuvek_test::TempDir dir;
    // The two runs differ in one line, the drawing switch typed in the AREL menu; the element
    // itself is present and solved in both.
    const Lines model = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "5000 0 20", "RETU", "WELL",
                         "GIVE", "0 0 100 0.1", "RETU", "LINE", "GIVE", "-200 -200 -100 -200 0.5", "RETU",
                         "AREL", "GIVE", "100 100 200 100 200 200 100 200 -0.001", drawn ? "DRAW ON" : "DRAW OFF",
                         "RETU", "SOLV", "GRID 5", "GRID", "SWRI", "LAYO", "lay.bln", "RETU", "RETU"};
    const auto t = nuvek_test::runConsole(model, &dir);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    Lines headers;
    // The label lines begin with a quotation mark, which sets them apart from the coordinates.
    for (const std::string& l : nuvek_test::splitLines(dir.read("lay.bln")))
      if (!l.empty() && l[0] == '"') headers.push_back(l);
    // The last number goes with the points of the element: one for the well, two for the ends of
    // the line-sink, and below five for the area element, whose four corners are followed by the
    // first again to close the outline.
    Lines expected = {"\"disch.spec.well\" \"\" 1", "\"lin-sink given\" \"\" -2"};
    if (drawn) expected.push_back("\"arel given\" \"\" 5");
    EXPECT_EQ(headers, expected);
  }
}

}  // namespace
