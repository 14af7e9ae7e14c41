// The round trip of a whole model through its model file: a model typed
// with every family the shell writes is saved, opened in a fresh program and
// solved; the engine holds the same tables and gives the same heads, and
// the model saved again is the same file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstddef>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command/registry.h"
#include "engine/command/units.h"
#include "engine/density/density.h"
#include "engine/aquifer/field.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"

namespace model_roundtrip_test {

using gui_test::ReadLines;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

// Two layers over a leaky separating bed; a zone of another conductivity;
// wells of each kind; a river string of resistance elements; a lake of
// resistance area elements; density points.
const Lines kModel = {
    "aqui", "laye 2", "perm 5", "thic 10", "base 0", "laye 1", "perm 10", "thic 10", "base 20",
    "poly", "inpu ZONE", "200 200", "400 200", "400 400", "200 400", "retu", "perm 300 300 25", "retu",
    "refe", "-2000 0 40", "laye 2", "-2000 0 40", "retu",
    "poly", "inpu BED", "-600 -600", "600 -600", "600 600", "-600 600",
    "inpu LAKE", "-300 -300", "-100 -300", "-100 -100", "-300 -100", "retu",
    "atar", "laye 1", "lkup off", "poly BED", "lres", "0 0 900 [K1]", "retu",
    "well", "laye 1", "give", "100 -100 200 0.1 [g1]", "head", "-100 150 35 0.2 [h1]",
    "twell", "150 150 [t1]", "50 0.3 0 0.2", "multi 2", "-150 0 300 0.25 [m1]",
    "laye 2", "give", "0 -300 150 0.15 [g2]", "retu",
    "stri", "open", "input RIVER", "cu", "400 -500", "400 0", "400 500", "return", "retu",
    "cure", "layer 1", "string RIVER", "resi", "element 1 6 4", "boundary condition",
    "400 -500 10 30 5", "400 500 10 28 5", "return", "retu",
    "vare", "laye 1", "top", "poly LAKE", "resi", "-250 -250 50 36 1 [l1]", "-150 -150 50 36 1 [l2]", "retu",
    "vden", "laye 1", "inpu", "30 -15 5 1010", "retu",
    "wind -1000 -1000 1000 1000"};

// Points in both layers where the heads are compared.
const std::complex<double> kProbes[] = {{0, 0}, {300, 300}, {-200, -200}, {400, 100}, {-500, 450}, {120, -80}};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Tables that differ between two programs holding the same model: the
// state of the command file being read, heap addresses, and a cache of the
// potentials evaluated so far.
bool Incidental(const char* name) {
  for (const char* n : {"SWITCHSTATE", "VARELPAIRCOEF", "ls::midpoints"})
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

// The engine's state: every table of its registry but the scratch and the
// incidental ones. The density points' duplicate tolerance is a fraction of
// the window until the first point turns it into a distance, which the
// engine's own density section writes with six digits: it is left out.
std::vector<std::vector<unsigned char>> Tables() {
  std::vector<std::vector<unsigned char>> t;
  for (std::size_t i = 0; i < nuvek::nv::kTableCount; ++i) {
    const nuvek::nv::TableEntry& e = nuvek::nv::kTables[i];
    const auto* p = static_cast<const unsigned char*>(e.address);
    if (e.kind == nuvek::nv::TableKind::SCRATCH || Incidental(e.name)) t.emplace_back();
    else t.emplace_back(p, p + e.size);
    if (e.address == &nuvek::VDDATA) {
      const std::size_t at = offsetof(nuvek::VdData, DBLETOL);
      std::fill(t.back().begin() + static_cast<long>(at), t.back().begin() + static_cast<long>(at + sizeof(double)), 0);
    }
  }
  return t;
}

class ModelRoundTripTest : public ShellTest {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    ShellTest::SetUp();
    Start();
  }
  // Lines typed one after another in one frame's command and its sub-loop.
  void TypeAll(const Lines& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
  }
  // The program ends and starts again in the same directory.
  void FreshProgram() {
    delete view_;
    nuvek::lu::closeAll();
    nuvek_test::restoreStartState();
    view_ = new aem::NuvekView;
    aem::theNuvekView = view_;
    view_->SetupShell();
    console_ = view_->Console();
    Start();
  }
  std::vector<double> Heads() const {
    std::vector<double> h;
    for (int layer = 1; layer <= 2; ++layer)
      for (const std::complex<double>& p : kProbes) h.push_back(nuvek::FEHEADD(layer, p));
    return h;
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
};

TEST_F(ModelRoundTripTest, SavedOpenedAndSavedAgain) {
  TypeAll(kModel);
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  ASSERT_TRUE(view_->SaveModelFile(Path("first.dat"), false));
  const Lines first = ReadLines(Path("first.dat"));
  for (const char* block : {"aquifer", "polygon", "atard", "well", "string", "curel", "varel", "vdens"})
    EXPECT_NE(std::find(first.begin(), first.end(), block), first.end()) << block;
  Type("solv");
  const std::vector<double> heads = Heads();
  const auto tables = Tables();

  FreshProgram();
  view_->OpenModelFile(Path("first.dat"));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_FALSE(view_->OpenedWithErrors());
  Type("solv");
  EXPECT_EQ(Heads(), heads);
  const auto again = Tables();
  for (std::size_t i = 0; i < nuvek::nv::kTableCount; ++i)
    EXPECT_TRUE(again[i] == tables[i]) << nuvek::nv::kTables[i].name;
  ASSERT_TRUE(view_->SaveModelFile(Path("second.dat"), false));
  EXPECT_EQ(ReadBytes(Path("second.dat")), ReadBytes(Path("first.dat")));
}

}  // namespace model_roundtrip_test
