// A model file reads the same in any engine state: the settings that stay
// in the engine from one file to the next (the WELL module's discharge
// factor first) are judged as the file leaves them, so that a file saved by
// the window gives the same heads, and is the same file saved again, in a
// fresh program and in one where other settings stand.
#include <gtest/gtest.h>

#include <cmath>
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
// is the same file, and the window shows the strengths that were typed.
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

}  // namespace model_file_state_test
