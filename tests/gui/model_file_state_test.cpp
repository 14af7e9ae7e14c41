// A model file reads the same in any engine state: the settings that stay
// in the engine from one file to the next (the WELL module's discharge
// factor first) are judged as the file leaves them, so that a file saved by
// the window gives the same heads, and is the same file saved again, in a
// fresh program and in one where other settings stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/elements/wells.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Wells.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"

namespace model_file_state_test {

using aem::Point2d;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One confined layer (k = 10, H = 10, base 0) with its reference point at
// (1000, 0) and head 20: the heads of given wells follow Thiem,
// h = 20 + sum of Q / (2 pi k H) ln(r / R), r and R the distances of the
// point and of the reference point from each well.
const Lines kAquifer = {"aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu"};
const dcomplex kReference(1000.0, 0.0);

struct Discharge {
  Point2d at;
  double q;
};

double Thiem(const std::vector<Discharge>& wells, const Point2d& z) {
  double h = 20.0;
  for (const Discharge& w : wells)
    h += w.q / (2.0 * kPi * 100.0) * std::log(std::abs(z - w.at) / std::abs(kReference - w.at));
  return h;
}

class ModelFileStateTest : public ShellTest {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    ShellTest::SetUp();
    StartProgram();
  }
  void StartProgram() {
    Start();
    view_->SetInputMode();
  }
  void FreshProgram() {
    Restart();
    StartProgram();
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
  void TypeAll(const Lines& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
  }
  // A given well added with the "+WL" tool's road at the strength typed,
  // sent to the engine by the next frame.
  aem::GivenWell_c* AddWell(const Point2d& at, double strength) {
    aem::NewWell start;
    start.at = at;
    start.radius = 0.3;
    start.value = strength;
    const aem::Made<aem::GivenWell_c> made = aem::AddGivenWellAt(Container(), start);
    EXPECT_NE(made.object, nullptr) << made.refusal.text;
    if (made.object == nullptr) return nullptr;
    made.object->RegisterUpdate();
    view_->FrameUpdate(0.0f);
    return made.object;
  }
  void Open(const std::string& name) {
    view_->OpenModelFile(Path(name));
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(console_->FileErrorCount(), 0);
  }
  void NoRefusalsFrom(std::size_t from) {
    for (const std::string& line : LinesFrom(from)) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
  }
  // Solved, the engine's heads at the points are Thiem's of the wells.
  void ExpectThiem(const std::vector<Discharge>& wells) {
    const std::size_t from = console_->Lines().size();
    Type("solv");
    for (const std::string& line : LinesFrom(from)) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    for (const Point2d& z : {Point2d(0, 10), Point2d(-100, 0), Point2d(250, 400), Point2d(-500, -300)})
      EXPECT_NEAR(nuvek::FEHEADD(1, z), Thiem(wells, z), 2e-5) << z;
  }
};

// ---------------------------------------------------------------------------
// The WELL module's discharge factor
// ---------------------------------------------------------------------------

// A file saved while a factor stands holds its wells' discharges under that
// factor wherever it is read: in a fresh program (factor 1) and where
// another factor stands, typed or left by an earlier file; saved again, it
// is the same file, and the window shows the strengths that were typed. A
// file saved under factor 1 names no factor, as earlier builds wrote it.
TEST_F(ModelFileStateTest, TheWellsOfAFileHaveTheFactorTheyWereSavedWith) {
  const struct {
    const char* saved;
    double factor;
    const char* standing;
  } cases[] = {{"10", 10.0, "1"}, {"10", 10.0, "3"}, {"1", 1.0, "10"}, {"2.5", 2.5, "0.1"}, {"0.1", 0.1, "2.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("saved with ") + c.saved + ", read where " + c.standing + " stands");
    for (const char* name : {"saved.dat", "again.dat"}) std::remove(Path(name).c_str());
    FreshProgram();
    TypeAll(kAquifer);
    TypeAll({"well", std::string("fact ") + c.saved, "retu"});
    ASSERT_NE(AddWell({0, 0}, 100.0), nullptr);
    ASSERT_NE(AddWell({300, 50}, -40.0), nullptr);
    ASSERT_TRUE(view_->SaveModelFile(Path("saved.dat"), false));
    // Under factor 1 the well blocks are as earlier builds wrote them.
    const bool named = Bytes(Path("saved.dat")).find("  fact ") != std::string::npos;
    EXPECT_EQ(named, c.factor != 1.0);

    FreshProgram();
    TypeAll({"well", std::string("fact ") + c.standing, "retu"});
    Open("saved.dat");
    const auto& wells = aem::Wells(Container()).given.all;
    ASSERT_EQ(wells.Count(), 2);
    EXPECT_EQ(wells[0]->Strength(), 100.0);
    EXPECT_EQ(wells[1]->Strength(), -40.0);
    ExpectThiem({{{0, 0}, 100.0 * c.factor}, {{300, 50}, -40.0 * c.factor}});
    ASSERT_TRUE(view_->SaveModelFile(Path("again.dat"), false));
    EXPECT_EQ(Bytes(Path("again.dat")), Bytes(Path("saved.dat")));
  }
}

// A factor typed after the wells were sent changes none of the discharges
// the engine holds, however often the window sends its wells again (a well
// moved, one added): the window reads them back under the new factor, its
// dialog shows the strength that factor gives, and only a well entered
// afterwards takes the new factor.
TEST_F(ModelFileStateTest, AFactorTypedLaterLeavesTheWellsDischarges) {
  TypeAll(kAquifer);
  ASSERT_NE(AddWell({0, 0}, 100.0), nullptr);
  ASSERT_NE(AddWell({300, 50}, -40.0), nullptr);
  TypeAll({"well", "fact 10", "retu"});
  const auto& wells = aem::Wells(Container()).given.all;
  ASSERT_EQ(wells.Count(), 2);
  EXPECT_EQ(aem::GivenWellEditOf(*wells[0]).value, 10.0f);
  EXPECT_EQ(aem::GivenWellEditOf(*wells[1]).value, -4.0f);

  // Moved: every well is sent again.
  ASSERT_FALSE(wells[1]->PutPosition({-200, 150}));
  wells[1]->RegisterUpdate();
  view_->FrameUpdate(0.0f);
  ExpectThiem({{{0, 0}, 100.0}, {{-200, 150}, -40.0}});
  // A well added now takes the factor; the others stay as they were.
  ASSERT_NE(AddWell({-300, -300}, 2.0), nullptr);
  ExpectThiem({{{0, 0}, 100.0}, {{-200, 150}, -40.0}, {{-300, -300}, 20.0}});
  ASSERT_EQ(nuvek::WLTABLE.N, 3);
  EXPECT_EQ(nuvek::WLTABLE.Q[0], 100.0f);
  EXPECT_EQ(nuvek::WLTABLE.Q[1], -40.0f);
  EXPECT_EQ(nuvek::WLTABLE.Q[2], 20.0f);
}


// A factor typed after the wells under which the window could not write
// their strengths (100 / 1e-40 is beyond single precision) is refused in
// the engine's words and the file saved holds the wells as they were; a
// factor under which they can be written is taken, and the file names it.
// Either file, opened in a fresh program, gives the wells their discharges.
TEST_F(ModelFileStateTest, AFactorUnderWhichTheWellsCouldNotBeWrittenIsRefused) {
  const struct {
    const char* factor;
    bool refused;
  } cases[] = {{"1e-40", true}, {"1e-30", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("fact ") + c.factor);
    std::remove(Path("saved.dat").c_str());
    FreshProgram();
    TypeAll(kAquifer);
    ASSERT_NE(AddWell({0, 0}, 100.0), nullptr);
    ASSERT_NE(AddWell({300, 50}, -40.0), nullptr);
    const std::size_t from = console_->Lines().size();
    TypeAll({"well", std::string("fact ") + c.factor, "retu"});
    const Lines typed = LinesFrom(from);
    const bool refusal = std::find(typed.begin(), typed.end(),
                                   "+++THE DISCHARGE OF WELL    1 DIVIDED BY THIS FACTOR LIES BEYOND THE RANGE") !=
                         typed.end();
    EXPECT_EQ(refusal, c.refused);
    EXPECT_EQ(nuvek::WLTABLE.FACTOR, c.refused ? 1.0f : std::strtof(c.factor, nullptr));
    ASSERT_TRUE(view_->SaveModelFile(Path("saved.dat"), false));
    const std::string saved = Bytes(Path("saved.dat"));
    for (const char* bad : {"inf", "nan"}) EXPECT_EQ(saved.find(bad), std::string::npos) << saved;
    EXPECT_EQ(saved.find("  fact ") != std::string::npos, !c.refused);

    FreshProgram();
    Open("saved.dat");
    NoRefusalsFrom(0);
    ASSERT_EQ(aem::Wells(Container()).given.all.Count(), 2);
    ExpectThiem({{{0, 0}, 100.0}, {{300, 50}, -40.0}});
  }
}

// ---------------------------------------------------------------------------
// Every setting that stays in the engine
// ---------------------------------------------------------------------------

// A model of two layers with a family of every kind the window writes, as a
// user types it; the window saves it as the file the table reads.
const Lines kModel = {
    "  return", "window -1200 -1200 1200 1200", "given", "  layer 1", "  pond", "    800.25 800.125 25.5 1.5e-06",
    "  layer 1", "  rain 1.5e-05 0 0 900.5 450.25 21.5", "  layer 1", "  uniflow 0.0012 30.7", " return",
    "aquifer", "  layer 1", "  global", "    base -18", "    perm 12.345678", "    thick 12.3", "    por 0.3",
    "  ret", "reference", "  layer 1", "  -2000 100 23.5", "  return", "aquifer", "  layer 2", "  global",
    "    base -37", "    perm 3.1415927", "    thick 18.25", "    por 0.3", "  ret", "reference", "  layer 2",
    "  -2000 200 23.5", "  return",
    "polygon", "  input ZONE", "  100 100", "  100 300", "  300 300", "  300 100", "  input ATP", "  -700 -700",
    "  -700 -500", "  -500 -500", "  -500 -700", "  input VR", "  -750 300", "  -750 500", "  -550 500",
    "  -550 300", "  input VL", "  -150 300", "  -150 500", "  50 500", "  50 300", "  input VG", "  -450 300",
    "  -450 500", "  -250 500", "  -250 300", "  input VM", "  -1000 -1100", "  -1000 -900", "  -800 -900",
    "  -800 -1100", "  return",
    "aquifer", "  order 6", "  overspec 4", "  layer 1", "  polygon ZONE", "    perm 200 200 25.123456", "  return",
    "well", "  layer 1", "  given", "  -300 -300 1234.5678 0.3 [g1]", "  -100 -300 -98.765432 0.12345678 []",
    "  return", "well", "  layer 1", "  head", "  -200 -300 21.5 0.25 [h1]", "  return", "well", "  layer 1",
    "  twell", "  700 500  [t]", " 0.1 0.3 0.7 1.5e-07", "  return", "well", "  layer 1", "  multi 2",
    "  600 500 123.45677 0.25 [m]", "  return",
    "atard", "  layer 1", "  top", "  polygon ATP", "  rresistivity", "  delta 0.000000", "  -650 -650 1334.5677 [r]",
    "  return", "atard", "  layer 1", "  lkup off", "  polygon ATP", "  lresistivity", "  delta 0.000000",
    "  -600 -650 100 []", "  return", "atard", "  layer 1", "  top", "  polygon ATP", "  fhead", "  delta 0.000000",
    "  -550 -650 22.25 [f]", "  return", "atard", "  layer 1", "  top", "  polygon VM", "  mresistivity",
    "  delta 0.000000", "  -950 -1050", "  112.345678 25.3", "  return", "  return", "atard", "  layer 1", "  top",
    "  polygon VM", "  mfhead", "  delta 0.000000", "  -950 -1050", "  30.1 40.1234568", "  return", "  return",
    "varel", "  layer 1", "  top", "  polygon VR", "  resistance", "  -650 400 1234.5678 22.25 1.3 [river]",
    "  return", "varel", "  layer 1", "  lkup off", "  polygon VL", "  leaky", "  -50 400 12.345678 0.15 [l]",
    "  return", "varel", "  layer 1", "  top", "  polygon VG", "  given const", "   -350 400 -9.8765435e-05 [g]",
    "  return", "varel", "  layer 1", "  top", "  polygon VM", "  mres", "  -900 -1000 1.1 [mr]", "  return",
    "arel", "  layer 1", "  top", "  resistance", "  250 300", "  250 480.5", "  430.25 470", "  440 310",
    "  1.2345 22.25 2.1234567 [a_b]", "  return",
    "linesink", "  layer  1", "  given", "   -500 900", "   -400 950", "   1.00000E-04 [ls]", "  layer  1", "  head",
    "   -300 900", "   -200 950", "   2.25E+01", "  layer  1", "  resistance", "   -100 900", "   0 950",
    "   1.2345  2.2E+01", "   2.5", "  layer  1", "  mresistance", "   100 900", "   200 950", "   100.5 200.25",
    "   2.1E+01  2.2E+01", "   1.0", "  return",
    "string", "  open", "  input S1", "  cu", "    360 -500", "    377.5 -350", "    360 -200", "    return",
    "  open", "  input S2", "  cu", "    480 -500", "    497.5 -350", "    480 -200", "    return", "  open",
    "  input S3", "  cu", "    600 -500", "    617.5 -350", "    600 -200", "    return", "  open", "  input S4",
    "  cu", "    720 -500", "    737.5 -350", "    720 -200", "    return", "  return",
    "curel", "  layer 1", "  string S1", "  leaky", "  element 1 6 4.000000", "  boundary condition",
    "    366.3 -430 1234.5677 1.0000001 0.15", "    366.3 -271 12.345678 1.1234568 0.15", "    return",
    "  layer 1", "  string S2", "  head", "  element 1 6 4.000000", "  boundary condition", "    486.3 -430 21.25 1.5",
    "    486.3 -271 22.123455 1.3", "    return", "  layer 1", "  string S3", "  resistance", "  element 1 6 4.000000",
    "  boundary condition", "    606.3 -430 1234.5677 22.000122 1.0000001", "    606.3 -271 0.5 21.5 1.0000001",
    "    return", "  layer 1", "  string S4", "  ldischarge", "  element 1 6 4.000000", "  boundary condition",
    "    726.3 -430 0.12345678 1.1234568", "    726.3 -271 1.2345678 1.0000001", "    return", "  return",
    "vdens", "  layer 1", "  input", "  900 100 5.7 1000.000000", "  return", "switch", "  end"};

// Points in every family's reach, in both layers.
const Point2d kProbes[] = {{-700, 650}, {50, -350}, {150, 700}, {950, -50}, {200, 200}, {-600, -600}, {420, -350}};

class SettingsTest : public ModelFileStateTest {
 protected:
  void SetUp() override {
    ModelFileStateTest::SetUp();
    std::ofstream out(Path("typed.dat"));
    for (const std::string& line : kModel) out << line << '\n';
  }
  // The model file B: the typed model opened in a fresh program and saved
  // by the window.
  void SaveTheModel() {
    Open("typed.dat");
    NoRefusalsFrom(0);
    ASSERT_TRUE(view_->SaveModelFile(Path("model.dat"), false));
  }
  // The file opened whole; false, the test failed, where a module refused
  // to return while it was read: the engine would then wait for a mending
  // line that no one types here, so the program is ended instead.
  bool OpenedWhole(const std::string& name) {
    bool waited = false;
    console_->SetSubLoopHook([&] {
      waited = true;
      view_->RequestExit();
      console_->SetFocused(false);
    });
    Open(name);
    KeepFocus({});
    EXPECT_FALSE(waited) << "the engine waits in a module that refused to return";
    return !waited;
  }
  // Solved, the heads at the probes of both layers. (The solve's three
  // passes do not bring every condition of this model to the accuracy
  // asked, which the engine says.)
  std::vector<double> Heads() {
    const std::size_t from = console_->Lines().size();
    Type("solv");
    for (const std::string& line : LinesFrom(from)) {
      if (line.find("MAXIMUM ITERATIONS REACHED") != std::string::npos) continue;
      EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    }
    std::vector<double> heads;
    for (int layer : {1, 2})
      for (const Point2d& z : kProbes) heads.push_back(nuvek::FEHEADD(layer, z));
    return heads;
  }
};

// The model file read in a fresh program and read where a setting of the
// engine stands that the file does not give (typed, or left by a reset):
// the same heads, and saved again the same file. (Not here: TIME, the
// moment the heads are asked at, and a layer visited in AQUIFER, which adds
// that layer to the model the file is read into.)
TEST_F(SettingsTest, AFileReadsTheSameWhateverSettingStands) {
  SaveTheModel();
  const std::string saved = Bytes(Path("model.dat"));
  FreshProgram();
  Open("model.dat");
  const std::vector<double> fresh = Heads();
  // The same heads are asked to a nanometre; the settings of the method's
  // accuracy change the heads more: those rows ask them within a
  // millimetre. RESE is one of them: it sets the varels' FAR and FTER to
  // 1.2 and 50 where a program starts with 1.5 and 40 (its other settings
  // that differ from their start values change no head of this model:
  // RZYT and NODE move only points on a polygon's sides and vertices, FZMT
  // and ZMFA serve exact mode alone). FAR and FTER say where the
  // approximate side expansions give way to their far-field series and
  // how many terms it has (FTER FAR / |Z| + 2, at most FTER): between 1.2
  // and about 1.6 half side lengths from a side the two take the near form
  // and the series, or the series to 40 and to 42 terms, which agree to
  // the accuracy of the approximate mode, not to the last digit, as the
  // rows of "far 3" and "fter 20" change it at other distances.
  const double kSame = 1e-9, kAccuracy = 1e-3;
  const struct {
    Lines typed;
    double tolerance;
  } rows[] = {
      {{"usa off"}, kSame},
      {{"rese", "y"}, kAccuracy},
      {{"aqui", "orde 2", "over 12", "retu"}, kSame},
      {{"poly", "tol 1e-3", "retu"}, kSame},
      {{"poly", "tnod 1e-3", "retu"}, kSame},
      {{"poly", "tsid 1e-3", "retu"}, kSame},
      {{"well", "fact 10", "retu"}, kSame},
      {{"well", "sbfa 3", "retu"}, kSame},
      {{"well", "syie 0.2", "retu"}, kSame},
      {{"line", "sbfa 3", "retu"}, kSame},
      {{"atar", "delt 2", "retu"}, kSame},
      {{"atar", "lkup on", "retu"}, kSame},
      {{"atar", "bott", "retu"}, kSame},
      {{"vare", "rzyt 0.01", "retu"}, kSame},
      {{"vare", "fter 20", "retu"}, kAccuracy},
      {{"vare", "far 3", "retu"}, kAccuracy},
      {{"vare", "term 100", "retu"}, kSame},
      {{"vare", "root 2 6", "retu"}, kSame},
      {{"vare", "fcte 20", "retu"}, kAccuracy},
      {{"vare", "cfar 3", "retu"}, kAccuracy},
      {{"vare", "zmfa 2", "retu"}, kSame},
      {{"vare", "node 1e-3", "retu"}, kSame},
      {{"vare", "fzmt 20", "retu"}, kSame},
      {{"vare", "exac", "retu"}, kAccuracy},
      {{"vare", "apte 5", "retu"}, kSame},
      {{"vare", "over 3", "retu"}, kSame},
      {{"vare", "thic 5", "poro 0.1", "retu"}, kSame},
      {{"vare", "lkup on", "retu"}, kSame},
      {{"vare", "bott", "retu"}, kSame},
      {{"arel", "rart 0.01", "retu"}, kSame},
      {{"arel", "rarf 3", "retu"}, kAccuracy},
      {{"arel", "thic 5", "poro 0.1", "retu"}, kSame},
      {{"arel", "lkup on", "retu"}, kSame},
      {{"arel", "bott", "retu"}, kSame},
      {{"arel", "sbfa 3", "retu"}, kSame},
      {{"stri", "clos", "retu"}, kSame},
      {{"cure", "dof 3", "retu"}, kSame},
      {{"cure", "over 3", "retu"}, kSame},
      {{"cure", "sbfa 3", "retu"}, kSame},
      {{"cure", "sbtr 5", "retu"}, kSame},
  };
  for (const auto& row : rows) {
    std::string name;
    for (const std::string& line : row.typed) name += line + " / ";
    SCOPED_TRACE(name);
    std::remove(Path("again.dat").c_str());
    FreshProgram();
    TypeAll(row.typed);
    NoRefusalsFrom(0);
    if (!OpenedWhole("model.dat")) continue;
    const std::vector<double> heads = Heads();
    ASSERT_EQ(heads.size(), fresh.size());
    for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_NEAR(heads[i], fresh[i], row.tolerance) << i;
    ASSERT_TRUE(view_->SaveModelFile(Path("again.dat"), false));
    EXPECT_EQ(Bytes(Path("again.dat")), saved);
  }
}

}  // namespace model_file_state_test
