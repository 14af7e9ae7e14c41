// The model file: the lines the shell writes from the Parts' formats, read
// back by the engine as commands; the count lines; the window line; the
// given block at full precision and without a global aquifer; the safe
// save that keeps the old file when a write fails; Save after a file read
// with errors asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/resource.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Families.h"
#include "gui/model/ModelFile.h"
#include "gui/model/Wells.h"
#include "engine/elements/doublets.h"
#include "tests/gui/model/test_objects.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ReadLines;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

void WriteText(const std::string& path, const Lines& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

// The count lines of a whole model file, all 0 but those given.
Lines CountLines(const std::string& path, int givenWells, int globalAquifers) {
  const char* const formats[] = {
      "Wrote %d global aquifers the file '%s'", "Wrote %d polygons to the file '%s'",
      "Wrote %d poly-aquifers the file '%s'", "Wrote %d Given Wells to the file '%s'",
      "Wrote %d Warels to the file '%s'", "Wrote %d Head Specified Wells to the file '%s'",
      "Wrote %d Theiss Wells to the file '%s'", "Wrote %d Multi-Aquifer Wells to the file '%s'",
      "Wrote %d Resistance atards to the file '%s'", "Wrote %d Head atards to the file '%s'",
      "Wrote %d Leaky atards to the file '%s'", "Wrote %d Multi-Resistance atards to the file '%s'",
      "Wrote %d Multi-Head atards to the file '%s'", "Wrote %d Resistance varels to the file '%s'",
      "Wrote %d Leaky varels to the file '%s'", "Wrote %d Given varels to the file '%s'",
      "Wrote %d Multi-Resistance varels to the file '%s'", "Wrote %d Phreatic Storage varels to the file '%s'",
      "Wrote %d Resistance arels to the file '%s'", "Wrote %d Leaky arels to the file '%s'",
      "Wrote %d Given arels to the file '%s'", "Wrote %d Multi-Resistance arels to the file '%s'",
      "Wrote %d linesinks to the file '%s'", "Wrote %d string geometries the file '%s'",
      "Wrote %d curvilinear strings the file '%s'", "Wrote %d doublets the file '%s'",
      "Wrote %d density points the file '%s'", "Wrote %d warel sequences to the file '%s'",
  };
  Lines lines;
  for (const char* format : formats) {
    const std::string f = format;
    int n = 0;
    if (f.find("Given Wells") != std::string::npos) n = givenWells;
    if (f.find("global aquifers") != std::string::npos) n = globalAquifers;
    char text[400];
    std::snprintf(text, sizeof text, format, n, path.c_str());
    lines.push_back(text);
  }
  return lines;
}

class ModelFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  // The model read as a command file, as Open does.
  void Open(const std::string& name) {
    view_->OpenModelFile(dir_.path() + "/" + name);
    view_->FrameUpdate(0.0f);
  }
  bool Save(const std::string& name, bool selected = false) {
    return view_->SaveModelFile(dir_.path() + "/" + name, selected);
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
};

// The golden model: its lines are written from the formats of the blocks.
// Read back and written again it gives the same file with its count lines.
TEST_F(ModelFileTest, TheGoldenModelReadsBackAndIsWrittenAgainLineForLine) {
  const Lines golden = {"  return",
                        "window 0.00000 0.00000 100.00000 100.00000",
                        "aquifer",
                        "  layer 1",
                        "  global",
                        "    base 0.000000",
                        "    perm 1.00000e+01",
                        "    thick 10.000000",
                        "    por 0.300000",
                        "  ret",
                        "reference",
                        "  layer 1",
                        "  50.000000 50.000000 20.000000",
                        "  return",
                        "well",
                        "  layer 1",
                        "  given",
                        "  1.0000000000e+01 2.0000000000e+01 1.00000e+02 0.030000 [#1]",
                        "  return",
                        "switch",
                        "  end"};
  WriteText(Path("golden.dat"), golden);
  Type("fitw off");
  Open("golden.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_FALSE(view_->OpenedWithErrors());

  const std::size_t from = console_->Lines().size();
  ASSERT_TRUE(Save("again.dat"));
  EXPECT_EQ(ReadLines(Path("again.dat")), golden);
  EXPECT_EQ(LinesFrom(from), CountLines(Path("again.dat"), 1, 1));
  EXPECT_NE(view_->Title().find("again.dat"), std::string::npos);
}

// A model of two layers with density points and aquitard points: the
// engine's density settings stand once, before the aquifers; the aquitard
// blocks of each layer and side stand after the wells' place and are
// counted by their classes.
TEST_F(ModelFileTest, DensitySettingsOnceAndTheAquitardBlocks) {
  const Lines model = {"  return", "aqui", "laye 2", "perm 5", "thic 10", "base 0", "laye 1", "perm 10",
                       "thic 10", "base 20", "retu", "refe", "1000 0 40", "laye 2", "1000 0 40", "retu",
                       "poly", "inpu SQ", "0 0", "100 0", "100 100", "0 100", "retu", "atar", "laye 1", "top",
                       "poly SQ", "rres", "10 10 500 [R1]", "retu", "atar", "lkup off", "poly SQ", "lres",
                       "20 20 900 [K1]", "retu", "vden", "inpu", "30 -15 5 1010", "retu", "switch"};
  WriteText(Path("model.dat"), model);
  // The polygon list is the polygon family's; here it is filled by hand.
  model_test::AddSquare(*aem::TheArrayContainer(), 0, 0, 100, "SQ", false);
  Open("model.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  const std::size_t from = console_->Lines().size();
  ASSERT_TRUE(Save("saved.dat"));
  const Lines saved = ReadLines(Path("saved.dat"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), "vdens"), 2) << "the settings and the points";
  const auto settings = std::find(saved.begin(), saved.end(), "vdens");
  ASSERT_NE(settings, saved.end());
  EXPECT_EQ(settings[1].rfind("  dblepoint", 0), 0u);
  EXPECT_LT(settings - saved.begin(), std::find(saved.begin(), saved.end(), "aquifer") - saved.begin());
  const Lines atards = {"atard", "  layer 1", "  top", "  polygon SQ", "  rresistivity", "  delta 0.000000",
                        "  1.0000000000e+01 1.0000000000e+01 500.000000 [R1]", "  return", "atard", "  layer 1",
                        "  lkup off", "  polygon SQ", "  lresistivity", "  delta 0.000000",
                        "  2.0000000000e+01 2.0000000000e+01 900.000000 [K1]", "  return"};
  EXPECT_NE(std::search(saved.begin(), saved.end(), atards.begin(), atards.end()), saved.end());
  const Lines counts = LinesFrom(from);
  for (const char* line : {"Wrote 1 Resistance atards to the file '%s'", "Wrote 1 Leaky atards to the file '%s'",
                           "Wrote 0 Head atards to the file '%s'"}) {
    char text[400];
    std::snprintf(text, sizeof text, line, Path("saved.dat").c_str());
    EXPECT_NE(std::find(counts.begin(), counts.end(), text), counts.end()) << text;
  }
}

// A zone of one layer whose doublets the engine builds with the order and
// overspecification given.
Lines ZoneModel(int order, int overspec) {
  return {"  return", "aqui", "perm 10", "thic 20", "base 0", "order " + std::to_string(order),
          "overspec " + std::to_string(overspec), "poly", "inpu SQ", "-100 -100", "100 -100", "100 100", "-100 100",
          "retu", "perm 0 0 50", "retu", "refe", "3000 0 40", "retu", "switch", "  end"};
}

// A model file's zone doublets are the same whatever inhomogeneity settings
// the window held when it is opened: the file's order and
// overspecification are taken as the pair they are (not each against the
// other one the window held), the engine lines the zone with doublets of
// that order, and the file saved again is the same file.
TEST_F(ModelFileTest, TheDoubletSettingsOfAFileAreTakenWhateverTheWindowHeld) {
  struct Pair {
    int order, overspec;
  };
  const Pair pairs[] = {{6, 4}, {2, 12}, {1, 24}, {3, 8}, {4, 6}};
  const auto typeAll = [this](const Lines& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
  };
  for (const Pair& file : pairs) {
    const std::string name = "zone" + std::to_string(file.order) + ".dat";
    WriteText(Path("typed.dat"), ZoneModel(file.order, file.overspec));
    ASSERT_TRUE(aem::ApplyAquiferSettings({true, 6, 4}, *view_).close);
    typeAll({"rese", "y"});
    Open("typed.dat");
    ASSERT_EQ(console_->FileErrorCount(), 0);
    ASSERT_TRUE(Save(name));
    for (const Pair& held : pairs) {
      SCOPED_TRACE("the file's " + std::to_string(file.order) + "/" + std::to_string(file.overspec) +
                   ", the window's " + std::to_string(held.order) + "/" + std::to_string(held.overspec));
      typeAll({"rese", "y"});
      ASSERT_TRUE(aem::ApplyAquiferSettings({true, held.order, held.overspec}, *view_).close);
      view_->FrameUpdate(0.0f);
      const std::size_t from = console_->Lines().size();
      Open(name);
      EXPECT_EQ(console_->FileErrorCount(), 0);
      for (const std::string& line : LinesFrom(from)) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
      EXPECT_EQ(view_->Settings().doubletOrder, file.order);
      EXPECT_EQ(view_->Settings().doubletOverspec, file.overspec);
      ASSERT_EQ(nuvek::DBTABLE.COUNT, 4) << "a doublet on each side of the zone";
      for (int i = 0; i < nuvek::DBTABLE.COUNT; ++i) {
        EXPECT_EQ(nuvek::DBTABLE.ORDER[i], file.order);
        EXPECT_EQ(nuvek::DBTABLE.OVER[i], file.overspec);
      }
      std::remove(Path("again.dat").c_str());
      ASSERT_TRUE(Save("again.dat"));
      EXPECT_EQ(ReadLines(Path("again.dat")), ReadLines(Path(name)));
    }
  }
}

// The count line of the format for n objects written to the file.
std::string Counted(const char* format, int n, const std::string& path) {
  char text[400];
  std::snprintf(text, sizeof text, format, n, path.c_str());
  return text;
}

// A mixed model of two layers: a zone; five polygons, each with
// variable-strength elements of one kind (VC with one constant given
// element) and multi-resistance aquitard data on VM; a given and a
// resistance area element, each on an AREL polygon of its own; a head
// string with elements on both layers; a given and a head well.
const Lines kMixedModel = {
    "  return", "aqui", "laye 2", "perm 5", "thic 10", "base 0", "laye 1", "perm 10", "thic 10", "base 20",
    "poly", "inpu ZONE", "200 200", "400 200", "400 400", "200 400", "retu", "perm 300 300 25", "retu", "refe",
    "-2000 0 40", "laye 2", "-2000 0 40", "retu", "poly", "inpu VR", "-900 -900", "-700 -900", "-700 -700",
    "-900 -700", "inpu VM", "-600 -900", "-400 -900", "-400 -700", "-600 -700", "inpu VG", "-300 -900",
    "-100 -900", "-100 -700", "-300 -700", "inpu VC", "0 -900", "200 -900", "200 -700", "0 -700", "inpu VL",
    "300 -900", "500 -900", "500 -700", "300 -700", "retu", "atar", "laye 1", "top", "poly VM", "mres",
    "-500 -800", "300 25", "retu", "mfhe", "-500 -800", "30 25", "retu", "retu", "vare", "laye 1", "top",
    "poly VR", "resi", "-850 -850 50 36 1 [r1]", "-750 -750 50 36 1 [r2]", "poly VM", "mres",
    "-550 -850 1 [m1]", "-450 -750 1 [m2]", "poly VG", "give", "-250 -850 0.001 [g1]", "-150 -750 0.002 [g2]",
    "poly VC", "give cons", "100 -800 0.001 [c1]", "lkup off", "poly VL", "leak", "350 -850 800 0.2 [l1]",
    "450 -750 800 0.2 [l2]", "retu", "arel", "laye 1", "top", "give",
    "-900 500 -700 500 -700 700 -900 700 0.002 [a1]", "resi",
    "-600 500 -400 500 -400 700 -600 700 400 38 3 [a2]", "retu", "stri", "open", "input RIV", "cu", "700 -500",
    "700 0", "700 500", "return", "retu", "cure", "layer 1", "string RIV", "head", "element 1 6 4",
    "boundary condition", "700 -400 38 1", "return", "layer 2", "string RIV", "head", "element 1 6 4",
    "boundary condition", "700 400 39 1", "return", "retu", "well", "laye 1", "give", "100 -100 200 0.1 [w1]",
    "head", "-100 150 35 0.2 [w2]", "retu", "switch"};

// Every count line of a save, against the counts of the definitions: the
// polygons that are not AREL polygons (ZONE, VR, VM, VG, VC, VL), the
// elements of each kind apart on and off AREL polygons (the constant given
// element among the given ones), and a curvilinear string once for each
// layer on which it has elements. The zone's four sides carry a doublet
// each.
TEST_F(ModelFileTest, EveryCountLineOfAMixedModel) {
  WriteText(Path("mixed.dat"), kMixedModel);
  Open("mixed.dat");
  ASSERT_EQ(console_->FileErrorCount(), 0);
  const std::size_t from = console_->Lines().size();
  ASSERT_TRUE(Save("saved.dat"));
  const std::string path = Path("saved.dat");
  const std::pair<const char*, int> expected[] = {
      {"Wrote %d global aquifers the file '%s'", 2},
      {"Wrote %d polygons to the file '%s'", 6},
      {"Wrote %d poly-aquifers the file '%s'", 1},
      {"Wrote %d Given Wells to the file '%s'", 1},
      {"Wrote %d Warels to the file '%s'", 0},
      {"Wrote %d Head Specified Wells to the file '%s'", 1},
      {"Wrote %d Theiss Wells to the file '%s'", 0},
      {"Wrote %d Multi-Aquifer Wells to the file '%s'", 0},
      {"Wrote %d Resistance atards to the file '%s'", 0},
      {"Wrote %d Head atards to the file '%s'", 0},
      {"Wrote %d Leaky atards to the file '%s'", 0},
      {"Wrote %d Multi-Resistance atards to the file '%s'", 1},
      {"Wrote %d Multi-Head atards to the file '%s'", 1},
      {"Wrote %d Resistance varels to the file '%s'", 2},
      {"Wrote %d Leaky varels to the file '%s'", 2},
      {"Wrote %d Given varels to the file '%s'", 3},
      {"Wrote %d Multi-Resistance varels to the file '%s'", 2},
      {"Wrote %d Phreatic Storage varels to the file '%s'", 0},
      {"Wrote %d Resistance arels to the file '%s'", 1},
      {"Wrote %d Leaky arels to the file '%s'", 0},
      {"Wrote %d Given arels to the file '%s'", 1},
      {"Wrote %d Multi-Resistance arels to the file '%s'", 0},
      {"Wrote %d linesinks to the file '%s'", 0},
      {"Wrote %d string geometries the file '%s'", 1},
      {"Wrote %d curvilinear strings the file '%s'", 2},
      {"Wrote %d doublets the file '%s'", 4},
      {"Wrote %d density points the file '%s'", 0},
      {"Wrote %d warel sequences to the file '%s'", 0},
  };
  Lines lines;
  for (const auto& [format, n] : expected) lines.push_back(Counted(format, n, path));
  EXPECT_EQ(LinesFrom(from), lines);
}

// Three layers under the square SQ with the aquitard data that well-area
// elements need, two given wells in layer 1 and their chains: the first on
// boundaries 1 to 3, the second on boundaries 1 and 2.
const Lines kWarelModel = {
    "  return", "aqui", "laye 3", "perm 5", "thic 10", "base 0", "laye 2", "perm 5", "thic 10", "base 20",
    "laye 1", "perm 10", "thic 10", "base 40", "retu", "refe", "1000 0 60", "laye 2", "1000 0 60", "laye 3",
    "1000 0 60", "retu", "poly", "inpu SQ", "-100 -100", "100 -100", "100 100", "-100 100", "retu", "atar",
    "laye 1", "top", "poly SQ", "rres", "0 0 400", "retu", "atar", "poly SQ", "fhea", "10 10 65", "retu", "atar",
    "laye 1", "lkup off", "poly SQ", "lres", "0 0 800", "retu", "atar", "laye 2", "lkup off", "poly SQ", "lres",
    "0 0 900", "retu", "well", "laye 1", "give", "0 0 100 0.3", "30 -40 50 0.3", "retu", "ware", "laye 1",
    "poly SQ", "well", "0 0 100 0.3", "resi auto", "boun 1", "boun 2", "boun 3", "retu", "poly SQ", "well",
    "30 -40 50 0.3", "resi auto", "boun 1", "boun 2", "retu", "retu", "switch"};

// The well-area lines count the boundaries the chains span and the chains;
// a chain whose well is being edited counts in neither; the selected-only
// form counts the chains of the highlighted wells and has no Warels line.
TEST_F(ModelFileTest, TheWarelLinesCountBoundariesAndChains) {
  WriteText(Path("model.dat"), kWarelModel);
  Open("model.dat");
  ASSERT_EQ(console_->FileErrorCount(), 0);
  aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  aem::WellStore& wells = aem::Wells(c);
  ASSERT_EQ(wells.given.all.Count(), 2);
  aem::GivenWell_c* first = wells.given.all[0];
  aem::GivenWell_c* second = wells.given.all[1];
  ASSERT_TRUE(first->HasWarels());
  ASSERT_TRUE(second->HasWarels());
  ASSERT_EQ(first->Position(), aem::Point2d(0, 0));
  // Each row starts from the state the row before left.
  struct Case {
    const char* name;
    std::function<void()> before;
    bool selected;
    int givenWells, warels, chains;  // warels -1: no Warels line
  };
  const Case cases[] = {
      {"the whole model", [] {}, false, 2, 5, 2},
      {"the first well being edited", [&] { first->Select(); }, false, 2, 2, 1},
      {"the highlighted second well",
       [&] {
         first->Deselect();
         ASSERT_EQ(aem::ToggleWellHighlightAt(c, second->Position(), 1.0), 1);
       },
       true, 1, -1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.before();
    const std::string name = std::string("saved") + std::to_string(&k - cases) + ".dat";
    const std::size_t from = console_->Lines().size();
    ASSERT_TRUE(Save(name, k.selected));
    const Lines counts = LinesFrom(from);
    const std::string path = Path(name);
    auto has = [&](const std::string& line) { return std::find(counts.begin(), counts.end(), line) != counts.end(); };
    EXPECT_TRUE(has(Counted("Wrote %d Given Wells to the file '%s'", k.givenWells, path)));
    EXPECT_TRUE(has(Counted("Wrote %d warel sequences to the file '%s'", k.chains, path)));
    if (k.warels >= 0) {
      EXPECT_TRUE(has(Counted("Wrote %d Warels to the file '%s'", k.warels, path)));
    } else {
      for (const std::string& line : counts) EXPECT_EQ(line.find("Warels"), std::string::npos) << line;
    }
  }
}

// The window line as the writer writes it now.
std::string WindowLine() {
  std::FILE* file = std::tmpfile();
  aem::WriteWindowLine(file);
  std::rewind(file);
  std::string text;
  char buf[512];
  while (std::fgets(buf, sizeof buf, file) != nullptr) text += buf;
  std::fclose(file);
  return text;
}

// The window line holds the numbers a person would type. The canvas's
// corners, which the camera's single-precision arithmetic leaves a float
// off the window it was fitted to (-600.00006 for -600), are written at
// the pixel's decimal step, as a placed point is; the engine's own window
// as the shortest decimals of its floats (123456.7, not 123456.70312).
TEST_F(ModelFileTest, TheWindowLineHoldsTheWindowsDecimals) {
  struct Case {
    const char* name;
    bool follows;
    int width, height;
    float window[4];
    const char* line;
  };
  const Case cases[] = {
      {"a canvas fitted to (-600, -375) (600, 375), 0.75 a pixel", true, 1600, 1000,
       {-600.00006f, -375.00003f, 600.00006f, 375.00003f},
       "window -600.00000 -375.00000 600.00000 375.00000\nfitwindow\n"},
      {"the canvas of a model without a window, 0.4 a pixel", true, 1600, 1000,
       {-320.00003f, -200.00002f, 320.00003f, 200.00002f},
       "window -320.00000 -200.00000 320.00000 200.00000\nfitwindow\n"},
      // 0.1 a pixel: each corner to the nearest tenth.
      {"corners between the steps", true, 1000, 1000, {-12.34f, 5.66f, 87.66f, 105.66f},
       "window -12.30000 5.70000 87.70000 105.70000\nfitwindow\n"},
      {"the engine's own window", false, 800, 600, {123456.7f, -0.3f, 123500.9f, 44.1f},
       "window 123456.70000 -0.30000 123500.90000 44.10000\n"},
  };
  aem::GraphicsWindow& drawing = *aem::TheGraphicsWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.follows ? "fitw on" : "fitw off");
    float w[4] = {c.window[0], c.window[1], c.window[2], c.window[3]};
    drawing.PutCanvasSize(c.width, c.height);
    if (c.follows) drawing.Canvas().Set(w[0], w[1], w[2], w[3]);
    else FTRANplsetwindow(&w[0], &w[1], &w[2], &w[3]);
    EXPECT_EQ(WindowLine(), c.line);
  }
}

// The given block as the container writes it now.
Lines GivenBlock() {
  std::FILE* file = std::tmpfile();
  aem::TheArrayContainer()->WriteGivenBlock(file);
  std::rewind(file);
  Lines written;
  char buf[512];
  while (std::fgets(buf, sizeof buf, file) != nullptr) {
    std::string line = buf;
    line.pop_back();
    written.push_back(line);
  }
  std::fclose(file);
  return written;
}

struct GivenCase {
  Lines commands;
  Lines block;  // the expected block, empty for none
};

// The given block: every rate on its own, with all the digits the engine
// keeps, and without a global aquifer; a pond alone; nothing when there is
// nothing.
class GivenBlockTest : public ModelFileTest, public ::testing::WithParamInterface<GivenCase> {};

TEST_P(GivenBlockTest, IsWrittenWithEveryRate) {
  Lines file = {"  return"};
  file.insert(file.end(), GetParam().commands.begin(), GetParam().commands.end());
  file.push_back("switch");
  WriteText(Path("commands.dat"), file);
  Open("commands.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_EQ(GivenBlock(), GetParam().block);
}

// The block read back by the engine writes the same block.
TEST_P(GivenBlockTest, ReadBackGivesTheSameBlock) {
  if (GetParam().block.empty()) return;
  Lines file = {"  return"};
  file.insert(file.end(), GetParam().block.begin(), GetParam().block.end());
  file.push_back("switch");
  WriteText(Path("given.dat"), file);
  Open("given.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_EQ(GivenBlock(), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenBlockTest,
    ::testing::Values(GivenCase{{}, {}},
                      GivenCase{{"given", "rain 1e-7 5 6 100 50", "return"},
                                {"given", "  layer 1", "  rain 1e-07 5 6 100 50 0", " return"}},
                      GivenCase{{"given", "rain 1 0 0 100 100", "uniflow -1 0", "return"},
                                {"given", "  layer 1", "  rain 1 0 0 100 100 0", "  layer 1", "  uniflow -1 0",
                                 " return"}},
                      GivenCase{{"given", "pond", "10 20 5 0.001", "return"},
                                {"given", "  layer 1", "  pond", "    10 20 5 0.001", " return"}}));

}  // namespace
