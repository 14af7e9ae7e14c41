// The round trip of a whole model through its model file: a model typed
// with every family the shell writes is saved, opened in a fresh program and
// solved; the engine holds the same tables and gives the same heads, and
// the model saved again is the same file byte for byte. Positions and
// values that no float holds are shown and saved as they were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/command/bridge.h"
#include "engine/command/shell.h"
#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/AEMObject.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Families.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"
#include "tests/support/transcript.h"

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
// state of the command file being read, heap addresses, a cache of the
// potentials evaluated so far, and the texts the engine was given for its
// floats and for the data points it placed.
bool Incidental(const char* name) {
  for (const char* n : {"SWITCHSTATE", "VARELPAIRCOEF", "ls::midpoints", "cmd::givenDecimals", "cmd::givenPlaces"})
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
    Restart();
    Start();
  }
  std::vector<double> Heads() const {
    std::vector<double> h;
    for (int layer = 1; layer <= 2; ++layer)
      for (const std::complex<double>& p : kProbes) h.push_back(nuvek::FEHEADD(layer, p));
    return h;
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }

  // Solves the model typed and saved as "first.dat", opens that file in a
  // fresh program and solves again: no error, the same heads, every table
  // of the engine the same, and saved again the same file.
  void ExpectReopenedAsSaved() {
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
};

TEST_F(ModelRoundTripTest, SavedOpenedAndSavedAgain) {
  TypeAll(kModel);
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  ASSERT_TRUE(view_->SaveModelFile(Path("first.dat"), false));
  const Lines first = ReadLines(Path("first.dat"));
  for (const char* block : {"aquifer", "polygon", "atard", "well", "string", "curel", "varel", "vdens"})
    EXPECT_NE(std::find(first.begin(), first.end(), block), first.end()) << block;
  ExpectReopenedAsSaved();
}

// ---------------------------------------------------------------------------
// Short decimals in every family
// ---------------------------------------------------------------------------

// Models whose positions and values no float holds (-74.3, 111.8), as a
// command file: two layers with every family the shell writes that has
// positions or values (an inhomogeneity zone and its doublets, reference
// points, the given block, aquitard points with and without tables,
// variable-strength and area elements of every kind, a curvilinear string,
// wells of every kind, density points); three layers with well-area
// elements.
const Lines kDecimalModel = {
    "  return", "aqui", "laye 2", "perm 5.3", "thic 10.7", "base 0.1", "laye 1", "perm 10.3", "thic 10.7",
    "base 20.9", "poly", "inpu ZONE", "200.3 200.7", "400.1 200.7", "400.1 400.9", "200.3 400.9", "retu",
    "perm 300.7 300.1 25.3", "retu", "refe", "-449.3 0.8 30.7", "laye 2", "-2000.3 0.7 40.1", "retu",
    "given", "pond", "10.3 20.7 5.1 0.0013", "rain 1.3e-7 5.1 6.3 100.5 50.25", "uniflow 0.013 30.7", "return",
    "poly", "inpu VR", "-900.1 -900.3", "-700.7 -900.3", "-700.7 -700.1", "-900.1 -700.1", "inpu VM",
    "-600.1 -900.3", "-400.7 -900.3", "-400.7 -700.1", "-600.1 -700.1", "inpu VG", "-300.1 -900.3",
    "-100.7 -900.3", "-100.7 -700.1", "-300.1 -700.1", "inpu VC", "0.3 -900.3", "200.7 -900.3", "200.7 -700.1",
    "0.3 -700.1", "inpu VL", "300.1 -900.3", "500.7 -900.3", "500.7 -700.1", "300.1 -700.1", "retu",
    "atar", "laye 1", "top", "poly VM", "mres", "-500.3 -800.7", "300.1 25.3", "retu", "mfhe", "-500.3 -800.7",
    "30.1 25.3", "retu", "retu", "atar", "laye 1", "top", "poly VR", "rres", "-820.3 -820.7 500.3 [R1]", "retu",
    "atar", "laye 1", "lkup off", "poly VL", "lres", "400.3 -800.7 900.1 [K1]", "retu",
    "vare", "laye 1", "top", "poly VR", "resi", "-850.3 -850.7 50.1 36.3 1.1 [r1]",
    "-750.3 -750.7 50.1 36.3 1.1 [r2]", "poly VM", "mres", "-550.3 -850.7 1.1 [m1]", "-450.3 -750.7 1.1 [m2]",
    "poly VG", "give", "-250.3 -850.7 0.0013 [g1]", "-150.3 -750.7 0.0021 [g2]", "poly VC", "give cons",
    "100.3 -800.7 0.0017 [c1]", "lkup off", "poly VL", "leak", "350.3 -850.7 800.3 0.23 [l1]",
    "450.3 -750.7 800.3 0.23 [l2]", "retu",
    "arel", "laye 1", "top", "give", "-900.1 500.3 -700.7 500.3 -700.7 700.9 -900.1 700.9 0.0023 [a1]", "resi",
    "-600.1 500.3 -400.7 500.3 -400.7 700.9 -600.1 700.9 400.3 38.7 3.1 [a2]", "retu",
    "stri", "open", "input RIV", "cu", "700.3 -500.7", "700.3 0.1", "700.3 500.9", "return", "retu",
    "cure", "layer 1", "string RIV", "resi", "element 1 6 4", "boundary condition", "700.3 -400.7 10.3 30.7 5.1",
    "700.3 400.7 10.3 28.9 5.1", "return", "retu",
    "well", "laye 1", "give", "-74.3 111.8 500.3 0.2 [W1]", "113.2 -113.3 400.7 0.13 [W2]", "head",
    "-100.3 150.7 35.1 0.21 [h1]", "twell", "150.3 150.7 [t1]", "50.1 0.31 0.7 0.23", "multi 2",
    "-150.3 0.7 300.1 0.27 [m1]", "retu",
    "vden", "laye 1", "inpu", "30.1 -15.3 5.7 1010.3", "retu", "switch"};

const Lines kDecimalWarelModel = {
    "  return", "aqui", "laye 3", "perm 5.3", "thic 10.7", "base 0.1", "laye 2", "perm 5.3", "thic 10.7",
    "base 20.9", "laye 1", "perm 10.3", "thic 10.7", "base 40.3", "retu", "refe", "1000.3 0.7 60.1", "laye 2",
    "1000.3 0.7 60.1", "laye 3", "1000.3 0.7 60.1", "retu", "poly", "inpu SQ", "-100.3 -100.7", "100.3 -100.7",
    "100.3 100.9", "-100.3 100.9", "retu", "atar", "laye 1", "top", "poly SQ", "rres", "0.3 0.7 400.1", "retu",
    "atar", "poly SQ", "fhea", "10.3 10.7 65.1", "retu", "atar", "laye 1", "lkup off", "poly SQ", "lres",
    "0.3 0.7 800.1", "retu", "atar", "laye 2", "lkup off", "poly SQ", "lres", "0.3 0.7 900.3", "retu", "well",
    "laye 1", "give", "-74.3 11.8 100.3 0.3 [w1]", "30.1 -40.3 50.7 0.3 [w2]", "retu", "ware", "laye 1",
    "poly SQ", "well", "-74.3 11.8 100.3 0.3", "resi auto", "boun 1", "boun 2", "boun 3", "retu", "poly SQ",
    "well", "30.1 -40.3 50.7 0.3", "resi auto", "boun 1", "boun 2", "retu", "retu", "switch"};

// The area elements' control points, the means of their corners, which the
// engine computes: (-800.4, 600.6) and (-500.4, 600.6).
const Lines kArelControlPoints = {"-800.4 600.6", "-500.4 600.6"};

// The numbers of the lines: each word that reads whole as a number.
std::vector<double> NumbersOf(const Lines& lines) {
  std::vector<double> numbers;
  for (const std::string& line : lines) {
    const std::vector<double> more = nuvek_test::numbersOf(line);
    numbers.insert(numbers.end(), more.begin(), more.end());
  }
  return numbers;
}

// The number is one of the model's decimals, or a whole number (layers,
// orders, counts, flags), which single precision keeps.
bool Typed(const std::vector<double>& typed, double v) {
  return v == std::floor(v) || std::find(typed.begin(), typed.end(), v) != typed.end();
}

// Opened, the model's objects hold its decimals (as their dialogs show
// them); saved, every number of the file is one of its decimals (but the
// tolerance of duplicate density points, which the engine derives from the
// window and writes itself); opened in a fresh program, it gives the same
// heads, and saved again it is the same file byte for byte.
TEST_F(ModelRoundTripTest, ShortDecimalsOfEveryFamilyAreSavedAndOpenedAsTheyWere) {
  const std::pair<const char*, const Lines*> models[] = {{"layered", &kDecimalModel},
                                                         {"warels", &kDecimalWarelModel}};
  for (const auto& [name, model] : models) {
    SCOPED_TRACE(name);
    std::vector<double> typed = NumbersOf(*model);
    for (const double v : NumbersOf(kArelControlPoints)) typed.push_back(v);
    const std::string prefix = name;
    {
      std::ofstream out(Path(prefix + ".dat"));
      for (const std::string& line : *model) out << line << '\n';
    }
    view_->OpenModelFile(Path(prefix + ".dat"));
    view_->FrameUpdate(0.0f);
    ASSERT_EQ(console_->FileErrorCount(), 0);
    const aem::ArrayContainer_c& c = *aem::TheArrayContainer();
    int points = 0;
    for (const aem::ShellPart* part : aem::ShellParts()) {
      if (part->at == nullptr || part->count == nullptr) continue;
      for (int i = 0; i < part->count(c); ++i) {
        const auto* point = dynamic_cast<const aem::Point_c*>(part->at(c, i));
        if (point == nullptr) continue;
        ++points;
        EXPECT_TRUE(Typed(typed, point->Position().real())) << point->TypeName() << " x " << point->Position();
        EXPECT_TRUE(Typed(typed, point->Position().imag())) << point->TypeName() << " y " << point->Position();
      }
    }
    EXPECT_GT(points, 5);
    Type("solv");
    const std::vector<double> heads = Heads();
    ASSERT_TRUE(view_->SaveModelFile(Path(prefix + "1.dat"), false));
    Lines first = ReadLines(Path(prefix + "1.dat"));
    first.erase(std::remove_if(first.begin(), first.end(),
                               [](const std::string& line) { return line.rfind("  dblepoint", 0) == 0; }),
                first.end());
    for (const double v : NumbersOf(first)) EXPECT_TRUE(Typed(typed, v)) << v;

    FreshProgram();
    view_->OpenModelFile(Path(prefix + "1.dat"));
    view_->FrameUpdate(0.0f);
    ASSERT_EQ(console_->FileErrorCount(), 0);
    Type("solv");
    const std::vector<double> again = Heads();
    EXPECT_EQ(again, heads);
    ASSERT_TRUE(view_->SaveModelFile(Path(prefix + "2.dat"), false));
    EXPECT_EQ(ReadBytes(Path(prefix + "2.dat")), ReadBytes(Path(prefix + "1.dat")));
    FreshProgram();
  }
}

// ---------------------------------------------------------------------------
// Values the formats of the lines would cut
// ---------------------------------------------------------------------------

// Values that the formats of the model file's lines would cut: "%.5le"
// (six significant digits: conductivities, given strengths and discharges,
// area-element corners, the total discharge of a drain), "%lf" (six
// decimals: small radii, porosities below 1e-6, resistances, heads and
// thicknesses of more digits, the overspecification of an element),
// "%10le" (a transient well's specific yield), the line-sinks' 1PE13.5;
// and a string of multi-resistance data points, whose lines in the formats
// of the others would pass the engine's 80 characters.
const Lines kCutModel = {
    "aqui", "laye 2", "perm 5.3456789", "thic 10.7654321", "base 0.1234567", "poro 0.00000015", "laye 1",
    "perm 10.345678912", "thic 10.7654321", "base 20.9876543", "poro 0.2345678", "poly", "inpu ZONE",
    "200.3 200.7", "400.1 200.7", "400.1 400.9", "200.3 400.9", "retu", "perm 300.7 300.1 25.3456789", "retu",
    "refe", "-449.3 0.8 0.0001234567", "laye 2", "-2000.3 0.7 40.1234567", "retu",
    "poly", "inpu VR", "-900.1 -900.3", "-700.7 -900.3", "-700.7 -700.1", "-900.1 -700.1", "inpu VM",
    "-600.1 -900.3", "-400.7 -900.3", "-400.7 -700.1", "-600.1 -700.1", "inpu VG", "-300.1 -900.3",
    "-100.7 -900.3", "-100.7 -700.1", "-300.1 -700.1", "inpu VC", "0.3 -900.3", "200.7 -900.3", "200.7 -700.1",
    "0.3 -700.1", "inpu VL", "300.1 -900.3", "500.7 -900.3", "500.7 -700.1", "300.1 -700.1", "retu",
    "well", "laye 1", "give", "-74.3 111.8 500.1234567 0.2 [W1]", "113.2 -113.3 400.7 0.0000013 [W2]", "head",
    "-100.3 150.7 35.1 0.0000021 [h1]", "twell", "150.3 150.7 [t1]", "50.1 0.31 0.7 0.000123456789", "multi 2",
    "-150.3 0.7 300.1 0.27 [m1]", "retu",
    "atar", "laye 1", "top", "poly VR", "rres", "-820.3 -820.7 500.1234567 [R1]", "retu",
    "atar", "laye 1", "lkup off", "poly VL", "lres", "400.3 -800.7 900.1234567 [K1]", "retu",
    "atar", "laye 1", "top", "poly VM", "mres", "-500.3 -800.7", "300.1234567 25.3456789", "retu", "retu",
    "vare", "laye 1", "top", "poly VR", "resi", "-850.3 -850.7 50.1234567 36.3456789 1.1234567 [r1]",
    "-750.3 -750.7 50.1 36.3 1.1 [r2]", "lkup off", "poly VL", "leak", "350.3 -850.7 800.1234567 0.00000023 [l1]",
    "450.3 -750.7 800.3 0.23 [l2]", "poly VG", "give", "-250.3 -850.7 0.0012345678 [g1]",
    "-150.3 -750.7 0.0021 [g2]", "poly VC", "give cons", "100.3 -800.7 0.0017654321 [c1]", "poly VM", "mres",
    "-550.3 -850.7 1.1234567 [m1]", "-450.3 -750.7 1.1 [m2]", "retu",
    "arel", "laye 1", "top", "resi", "-600.123456 500.354321", "-400.765432 500.354321", "-400.765432 700.987654",
    "-600.123456 700.987654", "400.1234567 38.7654321 3.1234567 [a2]", "give", "-900.123456 500.354321",
    "-700.765432 500.354321", "-700.765432 700.987654", "-900.123456 700.987654", "0.0023456789 [a1]", "retu",
    "line", "laye 1", "give", "600.3 600.7 700.1234 800.5678 1.2345678 [ls]", "retu",
    "stri", "open", "input RIV", "cu", "700.3 -500.7", "700.3 0.1", "700.3 500.9", "return", "open", "input MR",
    "cu", "800.3 -500.7", "800.3 0.1", "800.3 500.9", "return", "open", "input QD", "cu", "900.3 -500.7",
    "900.3 0.1", "900.3 500.9", "return", "retu",
    "cure", "layer 1", "string RIV", "resi", "element 1 6 4.1234567", "boundary condition",
    "700.3 -400.7 10.3456789 30.7654321 5.1234567", "700.3 400.7 10.3 28.9 5.1", "return", "layer 1",
    "string MR", "mres", "boundary condition", "800.3 -400.7 1000.5 2000.25 10 20 1.5", "800.3 400.7 1000 2000 10 21 1",
    "return", "layer 1", "string QD", "qdrain 12.3456789", "boundary condition", "900.3 -400.7 1.5", "return", "retu",
    "vden", "laye 1", "inpu", "30.1 -15.3 5.1234567 1010.1234567", "retu"};

// Saved, every line fits the engine's 80 characters and holds the digits
// of the values; opened in a fresh program the model gives the engine the
// same tables (every value as the first program held it) and the same
// heads; saved again it is the same file.
TEST_F(ModelRoundTripTest, ValuesTheFormatsWouldCutAreSavedWhole) {
  TypeAll(kCutModel);
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  ASSERT_TRUE(view_->SaveModelFile(Path("first.dat"), false));
  const Lines first = ReadLines(Path("first.dat"));
  for (const std::string& line : first) EXPECT_LE(line.size(), 80u) << line;
  for (const char* whole : {"    perm 10.345678912", "  -449.3 0.8 0.0001234567", "  -900.123456 500.354321",
                            "  qdrain 12.3456789", "  element 1 6 4.1234567", "2.3e-07 [l1]"})
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [whole](const std::string& line) { return line.find(whole) != std::string::npos; }),
              first.end())
        << whole;
  ExpectReopenedAsSaved();
}

// The element of the list with the bracketed label.
template <class List>
auto ByLabel(const List& list, const char* label) -> decltype(list[0]) {
  for (int i = 0; i < list.Count(); ++i)
    if (std::strcmp(list[i]->BracketedLabel(), label) == 0) return list[i];
  return nullptr;
}

// The properties dialogs of an opened model show its decimals, as they
// were written, in their position fields.
TEST_F(ModelRoundTripTest, TheDialogsOfAnOpenedModelShowItsDecimals) {
  {
    std::ofstream out(Path("model.dat"));
    for (const std::string& line : kDecimalModel) out << line << '\n';
  }
  view_->OpenModelFile(Path("model.dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  const aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  const aem::GivenWell_c* well = ByLabel(aem::Wells(c).given.all, "[W1]");
  const aem::ATRes_c* at = ByLabel(aem::Aquitards(c).res.all, "[R1]");
  const aem::ZYRes_c* varel = ByLabel(aem::Varels(c).res.all, "[r1]");
  const aem::InfAquifer_c* aquifer = aem::FindInfAquifer(c, 1);
  ASSERT_TRUE(well != nullptr && at != nullptr && varel != nullptr && aquifer != nullptr);
  struct Shown {
    const char* dialog;
    aem::Point2d position;
    const char *x, *y;
  };
  const Shown shown[] = {
      {"Given-Strength Well", aem::GivenWellEditOf(*well).position, "-74.3", "111.8"},
      {"Global Aquifer Properties", aem::GlobalAquiferEditOf(*aquifer).position, "-449.3", "0.8"},
      {"Resistance AT", aem::ATEditOf(*at).position, "-820.3", "-820.7"},
      {"Resistance VA", aem::ResVarelEditOf(*varel).position, "-850.3", "-850.7"},
  };
  for (const Shown& s : shown) {
    EXPECT_EQ(aem::ShortestNumberText(s.position.real()), s.x) << s.dialog;
    EXPECT_EQ(aem::ShortestNumberText(s.position.imag()), s.y) << s.dialog;
  }
}

// ---------------------------------------------------------------------------
// Decimals that share a float
// ---------------------------------------------------------------------------

// A well moved in its dialog to UTM coordinates whose floats have another
// shortest decimal (4123456.7 narrows to 4123456.75, as 4123456.8 does;
// 5123456.3 to 5123456.5) keeps them when an engine command reads the
// wells back, and the file holds them; a well typed at such decimals, and
// one at a float itself (4123454.75, whose shortest is 4123454.8), keeps
// its own; opened in a fresh program and saved again, the file is the same.
TEST_F(ModelRoundTripTest, DecimalsTypedKeepTheirDigitsWhereTheirFloatHasShorterOnes) {
  TypeAll({"aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "4124000 5124000 20", "retu", "well", "give",
           "4123000 5123000 100 0.2 [w1]", "retu"});
  aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  aem::GivenWell_c* well = ByLabel(aem::Wells(c).given.all, "[w1]");
  ASSERT_NE(well, nullptr);
  AsOpened(*well);
  aem::WellEdit edit = aem::GivenWellEditOf(*well);
  edit.position = {4123456.7, 5123456.3};
  ASSERT_TRUE(aem::ApplyGivenWell(edit, *well).close);
  view_->FrameUpdate(0.0f);
  TypeAll({"well", "give", "4123455.7 5123455.3 50 0.2 [w2]", "4123454.75 5123454.7 50 0.2 [w3]", "retu"});
  ASSERT_EQ(aem::Wells(c).given.all.Count(), 3);
  const struct {
    const char* label;
    aem::Point2d position;
  } wells[] = {{"[w1]", {4123456.7, 5123456.3}}, {"[w2]", {4123455.7, 5123455.3}}, {"[w3]", {4123454.75, 5123454.7}}};
  for (const auto& w : wells) {
    SCOPED_TRACE(w.label);
    const aem::GivenWell_c* read = ByLabel(aem::Wells(c).given.all, w.label);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Position(), w.position);
  }
  ASSERT_TRUE(view_->SaveModelFile(Path("utm.dat"), false));
  const Lines first = ReadLines(Path("utm.dat"));
  // Each in its line's format, which reads back to it.
  for (const char* line : {"  4.1234567000e+06 5.1234563000e+06 1.00000e+02 0.200000 [w1]",
                           "  4.1234557000e+06 5.1234553000e+06 5.00000e+01 0.200000 [w2]",
                           "  4.1234547500e+06 5.1234547000e+06 5.00000e+01 0.200000 [w3]"})
    EXPECT_NE(std::find(first.begin(), first.end(), line), first.end()) << line;
  FreshProgram();
  view_->OpenModelFile(Path("utm.dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  ASSERT_TRUE(view_->SaveModelFile(Path("again.dat"), false));
  EXPECT_EQ(ReadBytes(Path("again.dat")), ReadBytes(Path("utm.dat")));
}

// A model file as the window saves it: a zone polygon drawn clockwise, and
// a well typed at UTM decimals whose floats have other shortest decimals.
const Lines kSavedFile = {"  return",
                          "window -600.00000 -375.00000 600.00000 375.00000",
                          "fitwindow",
                          "aquifer",
                          "  layer 1",
                          "  global",
                          "    base 0.000000",
                          "    perm 1.50000e+01",
                          "    thick 20.000000",
                          "    por 0.250000",
                          "  ret",
                          "reference",
                          "  layer 1",
                          "  -449.300000 0.800000 30.000000",
                          "  return",
                          "polygon",
                          "  input POLYGON_#1",
                          "  -3.750000000000000e+02 2.250000000000000e+02",
                          "  -2.250000000000000e+02 2.250000000000000e+02",
                          "  -2.250000000000000e+02 7.500000000000000e+01",
                          "  -3.750000000000000e+02 7.500000000000000e+01",
                          "  return",
                          "aquifer",
                          "  order 6",
                          "  overspec 4",
                          "  layer 1",
                          "  polygon POLYGON_#1",
                          "    perm -300.000000 150.000000 1.50000e+01",
                          "  return",
                          "well",
                          "  layer 1",
                          "  given",
                          "  4123456.7 5123456.3 1234.567 0.2 [#3]",
                          "  return",
                          "switch",
                          "  end"};

// Opened in a fresh program and saved again, the file is the same: the
// polygon keeps the order of its nodes (the engine keeps it
// counter-clockwise, and hands it back as given), the well its decimals.
TEST_F(ModelRoundTripTest, AFileOpenedAndSavedAgainIsTheSameBytes) {
  {
    std::ofstream out(Path("m.dat"));
    for (const std::string& line : kSavedFile) out << line << '\n';
  }
  view_->OpenModelFile(Path("m.dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  ASSERT_TRUE(view_->SaveModelFile(Path("again.dat"), false));
  EXPECT_EQ(ReadLines(Path("again.dat")), kSavedFile);
  EXPECT_EQ(ReadBytes(Path("again.dat")), ReadBytes(Path("m.dat")));
}

// Labels of every family that has them: empty ("[]", which the engine
// keeps as "[" alone), none, with blanks ("_" in the file) and of fourteen
// characters; a data point of a string has none.
const Lines kLabelModel = {
    "aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "2000 0 20", "retu",
    "poly", "inpu SQ", "-100 -100", "100 -100", "100 100", "-100 100", "inpu LAKE", "-300 -300", "-200 -300",
    "-200 -200", "-300 -200", "retu",
    "well", "give", "10 20 100 0.2 []", "30 40 100 0.2 [a_b]", "50 60 100 0.2 [abcdefghijklmn]", "70 80 100 0.2",
    "head", "-10 20 35 0.2 []", "twell", "150 150 []", "50 0.3 0 0.2", "multi 1", "-150 0 300 0.25 []", "retu",
    "atar", "laye 1", "top", "poly SQ", "rres", "0 0 500 []", "retu",
    "vare", "laye 1", "top", "poly LAKE", "resi", "-250 -250 50 36 1 []", "retu",
    "arel", "laye 1", "top", "resistance", "300 300 400 300 400 400 300 400 400 12 3 []", "retu",
    "stri", "open", "input RIV", "cu", "700 -500", "700 0", "700 500", "return", "retu",
    "cure", "layer 1", "string RIV", "head", "element 1 6 4", "boundary condition", "700 -400 30 5", "700 400 28 5",
    "return", "retu"};

TEST_F(ModelRoundTripTest, LabelsEmptyOnesTooSurviveOpenAndSave) {
  TypeAll(kLabelModel);
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  ASSERT_TRUE(view_->SaveModelFile(Path("labels.dat"), false));
  const Lines first = ReadLines(Path("labels.dat"));
  const auto ending = [&first](const std::string& end) {
    return std::count_if(first.begin(), first.end(), [&end](const std::string& line) {
      return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    });
  };
  // The wells (four), the aquitard point, the varel and the area element.
  EXPECT_EQ(ending(" []"), 7);
  EXPECT_EQ(ending(" [a_b]"), 1);
  EXPECT_EQ(ending(" [abcdefghijklmn]"), 1);
  const aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  ASSERT_NE(ByLabel(aem::Wells(c).given.all, "[a b]"), nullptr);
  FreshProgram();
  view_->OpenModelFile(Path("labels.dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  const aem::ArrayContainer_c& again = *aem::TheArrayContainer();
  EXPECT_NE(ByLabel(aem::Wells(again).given.all, "[]"), nullptr);
  EXPECT_NE(ByLabel(aem::Wells(again).given.all, "[a b]"), nullptr);
  EXPECT_NE(ByLabel(aem::Varels(again).res.all, "[]"), nullptr);
  const aem::CurviString_c* river = aem::CurviStrings(again).String(0);
  ASSERT_NE(river, nullptr);
  for (const aem::CU_c* point : river->Element(0)->BCPoints()) EXPECT_STREQ(point->BracketedLabel(), "");
  ASSERT_TRUE(view_->SaveModelFile(Path("labels2.dat"), false));
  EXPECT_EQ(ReadBytes(Path("labels2.dat")), ReadBytes(Path("labels.dat")));
}

// Data points the engine places on their elements as it reads them: a
// straight diagonal string and a curved one, with points typed off their
// elements at many places (the engine puts each on its element). Saved,
// opened in a fresh program and saved again, each point's line is the same:
// the text written reads back to the place it stands for.
Lines PlacedPointsModel() {
  Lines model = {"aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "-5000 0 40", "retu",
                 "stri", "open", "input DIAG", "cu", "0 0", "1500 3500", "3000 7000", "return",
                 "open", "input ARC", "cu", "4000 0", "5300 1700", "7000 2300", "return", "retu",
                 "cure", "layer 1", "string DIAG", "head", "element 1 6 4", "boundary condition"};
  for (int i = 1; i < 40; ++i) {
    const double t = i / 40.0;
    char line[80];
    std::snprintf(line, sizeof line, "%.7f %.7f %.3f 1", 3000 * t + 0.37 * std::sin(i), 7000 * t - 0.29 * std::cos(i),
                  40.0 - 0.1 * i);
    model.push_back(line);
  }
  model.insert(model.end(), {"return", "layer 1", "string ARC", "head", "element 1 6 4", "boundary condition"});
  for (int i = 1; i < 40; ++i) {
    // Along the chord, a little above it: the engine moves each onto the arc.
    const double t = i / 40.0;
    char line[80];
    std::snprintf(line, sizeof line, "%.7f %.7f %.3f 1", 4000 + 3000 * t - 200.1 * std::sin(3.14159 * t),
                  2300 * t + 260.3 * std::sin(3.14159 * t), 38.0 - 0.1 * i);
    model.push_back(line);
  }
  model.insert(model.end(), {"return", "retu", "wind -8000 -1000 8000 8000"});
  return model;
}

TEST_F(ModelRoundTripTest, APlacedDataPointIsWrittenAsItReadsBack) {
  TypeAll(PlacedPointsModel());
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  ASSERT_TRUE(view_->SaveModelFile(Path("placed.dat"), false));
  FreshProgram();
  view_->OpenModelFile(Path("placed.dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  ASSERT_TRUE(view_->SaveModelFile(Path("placed2.dat"), false));
  const Lines first = ReadLines(Path("placed.dat")), second = ReadLines(Path("placed2.dat"));
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
}

// A file whose data points' texts are not the places the engine puts them
// at, as an earlier build's rounding of a place (its tenth digit off) or a
// place written by hand a little off the string: the engine moves each onto
// its string as it reads the file. Opened and saved, the file keeps those
// texts, so it is the same bytes, and it solves to the same heads.
TEST_F(ModelRoundTripTest, DataPointTextsOffTheirStringsAreKeptWhereTheyPlaceTheSame) {
  TypeAll(PlacedPointsModel());
  ASSERT_TRUE(view_->SaveModelFile(Path("typed.dat"), false));
  const Lines typed = ReadLines(Path("typed.dat"));
  const struct {
    const char* name;
    double dx, dy;  // relative for a rounding, absolute for a hand's place
    bool relative;
  } cases[] = {{"an earlier build's rounding", 3e-10, -2e-10, true}, {"a place written by hand", 0.0371, -0.0283, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string hand = std::string("hand-") + (c.relative ? "rounded" : "off") + ".dat", again = "again-" + hand;
    Lines lines = typed;
    bool points = false;
    int moved = 0;
    for (std::string& line : lines) {
      if (line == "  boundary condition" || line == "    return") {
        points = line != "    return";
        continue;
      }
      if (!points) continue;
      std::istringstream in(line);
      double x = 0.0, y = 0.0;
      std::string rest;
      ASSERT_TRUE(static_cast<bool>(in >> x >> y)) << line;
      std::getline(in, rest);
      char text[160];
      std::snprintf(text, sizeof text, "    %.10le %.10le%s", c.relative ? x * (1 + c.dx) : x + c.dx,
                    c.relative ? y * (1 + c.dy) : y + c.dy, rest.c_str());
      moved += line != text ? 1 : 0;
      line = text;
    }
    EXPECT_GT(moved, 40);
    {
      std::ofstream out(Path(hand));
      for (const std::string& line : lines) out << line << '\n';
    }
    std::vector<double> heads[2];
    const std::string files[2] = {hand, again};
    for (int i = 0; i < 2; ++i) {
      FreshProgram();
      view_->OpenModelFile(Path(files[i]));
      view_->FrameUpdate(0.0f);
      ASSERT_EQ(console_->FileErrorCount(), 0);
      for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
      if (i == 0) {
        ASSERT_TRUE(view_->SaveModelFile(Path(again), false));
      }
      Type("solv");
      heads[i] = Heads();
    }
    const Lines saved = ReadLines(Path(again));
    ASSERT_EQ(saved.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(saved[i], lines[i]) << "line " << i + 1;
    EXPECT_EQ(heads[1], heads[0]);
    FreshProgram();
  }
}

// ---------------------------------------------------------------------------
// The bounding polygon
// ---------------------------------------------------------------------------

// One layer with an ordinary polygon, which must keep its place and number,
// and an element on it.
const Lines kSmallModel = {"aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "5000 0 20", "retu",
                           "poly", "inpu SQ", "-100 -100", "100 -100", "100 100", "-100 100", "retu",
                           "vare", "laye 1", "top", "poly SQ", "give cons", "0 0 0.001 [c]", "retu"};

// The key of the engine's polygon that holds its given element n.
std::string EngineKeyOfGivenElement(int n) {
  int layer = 0, top = 0, extra = 0, polygon = 0, label[16] = {}, labelLength = 0;
  double position[2] = {}, strength = 0.0;
  FTRANvagetsvarel(&layer, &top, &n, position, &extra, &strength, &polygon, label, &labelLength);
  double nodes[2 * 100] = {};
  int count = 0, key[32] = {}, keyLength = 0;
  FTRANbngetpoly(nodes, &count, key, &keyLength, &polygon);
  std::string text;
  for (int i = 0; i < keyLength && key[i] != ' '; ++i) text.push_back(static_cast<char>(key[i]));
  return text;
}

const std::complex<double> kBoundNodes[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};

// The line "  x y" of the model file, as the engine reads it.
std::string PairLine(double x, double y) {
  char text[100];
  std::snprintf(text, sizeof text, "  %.15le %.15le", x, y);
  return text;
}

// What the engine fetches of the bounding polygon (for its solution file).
std::vector<std::complex<double>> EngineBoundingPoints() {
  std::complex<double> points[nuvek::GUBOUNDPOINTS];
  EInt codes[nuvek::GUBOUNDCODES] = {};
  int count = 0, ncodes = 0, value = 0;
  nuvek::GUGETBOUND(points, count, codes, ncodes, value);
  return std::vector<std::complex<double>>(points, points + count);
}

// The bounding polygon handed over by the engine is saved in its block,
// comes back from the model file in a fresh program (and not as an ordinary
// polygon of node pairs), is drawn while highlighted, and leaves the shell
// and the engine when it is deleted with the selection.
TEST_F(ModelRoundTripTest, TheBoundingPolygonIsSavedOpenedDrawnAndDeleted) {
  TypeAll(kSmallModel);
  double handed[16];
  for (int i = 0; i < 4; ++i) {
    handed[4 * i] = kBoundNodes[i].real();
    handed[4 * i + 1] = kBoundNodes[i].imag();
    handed[4 * i + 2] = 7.0;  // the engine's second points are not kept
    handed[4 * i + 3] = 7.0;
  }
  const EInt count = 8, codes[] = {'B', 'O', 'U', 'N', 'D'}, length = 5, force = 0;
  EPUTBOUNDINGPOLYGON(handed, &count, codes, &length, &force);
  ASSERT_TRUE(aem::TheArrayContainer()->HasBoundingPolygon());
  ASSERT_TRUE(view_->SaveModelFile(Path("bound.dat"), false));

  // The block: each node, then the square of its complex logarithm.
  Lines block = {"polygon", "  input BOUND"};
  for (const std::complex<double>& z : kBoundNodes) {
    const double L = std::log(std::abs(z)), t = std::atan2(z.imag(), z.real());
    block.push_back(PairLine(z.real(), z.imag()));
    block.push_back(PairLine(L * L - t * t, 2 * L * t));
  }
  block.push_back("  return");
  const Lines file = ReadLines(Path("bound.dat"));
  ASSERT_GT(file.size(), block.size());
  EXPECT_EQ(Lines(file.begin() + 1, file.begin() + 1 + static_cast<long>(block.size())), block);

  FreshProgram();
  view_->OpenModelFile(Path("bound.dat"));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->FileErrorCount(), 0);
  aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  aem::BoundingPolygon_c* bound = c.GetBoundingPolygon();
  ASSERT_NE(bound, nullptr);
  EXPECT_STREQ(bound->Name(), "BOUND");
  ASSERT_EQ(bound->GetNumNodes(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(bound->NodePosition(i) - kBoundNodes[i]), 1e-9) << i;
  ASSERT_EQ(aem::NumPolygons(c), 1);
  EXPECT_STREQ(aem::PolygonAt(c, 0)->Name(), "SQ");
  // The engine's store, which read the block as a polygon of the pairs,
  // holds the polygons as the shell numbers them from the next frame on.
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(FTRANbncount(), 1);
  // An element sent again alone names its polygon by the shell's number.
  aem::TheValues()->SetChanged(aem::kVarelKind);
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(EngineKeyOfGivenElement(1), "SQ");
  const std::vector<std::complex<double>> engine = EngineBoundingPoints();
  ASSERT_EQ(engine.size(), 8u);
  for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(engine[static_cast<std::size_t>(2 * i)] - kBoundNodes[i]), 1e-9);

  // Highlighted at a point of its side, it is drawn in the highlight pen
  // along its sides.
  const aem::ShellPart& part = aem::PartOf(aem::Part::BoundingPolygon);
  ASSERT_TRUE(part.highlightAt(c, {0, -1000}, 1.0));
  aem::GraphicsWindow& window = *aem::TheGraphicsWindow();
  window.Canvas().Set(-1200, -1200, 1200, 1200);
  window.PrepareFrame();
  auto drawnSide = [&](std::complex<double> a, std::complex<double> b) {
    for (const aem::BatchLine& l : window.Lines(aem::GraphicsWindow::FrameBatch))
      if (std::abs(std::complex<double>(l.x0, l.y0) - a) < 1e-3 && std::abs(std::complex<double>(l.x1, l.y1) - b) < 1e-3 &&
          l.color.m_r == 255 && l.color.m_g == 0 && l.color.m_b == 255)
        return true;
    return false;
  };
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(drawnSide(kBoundNodes[i], kBoundNodes[(i + 1) % 4])) << i;

  c.DeleteSelected();
  view_->FrameUpdate(0.0f);
  EXPECT_FALSE(c.HasBoundingPolygon());
  EXPECT_TRUE(EngineBoundingPoints().empty());
  EXPECT_EQ(FTRANbncount(), 1);
  ASSERT_TRUE(view_->SaveModelFile(Path("again.dat"), false));
  const Lines again = ReadLines(Path("again.dat"));
  EXPECT_EQ(std::find(again.begin(), again.end(), "  input BOUND"), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), "  input SQ"), again.end());
}

// ---------------------------------------------------------------------------
// Constant given elements
// ---------------------------------------------------------------------------

// Two constant given elements typed on one polygon, layer and side.
const Lines kConstantsModel = {"aqui", "perm 10", "thic 10", "base 0", "retu", "refe", "2000 0 20", "retu",
                               "poly", "inpu LAKE", "-300 -300", "-100 -300", "-100 -100", "-300 -100", "retu",
                               "vare", "laye 1", "top", "poly LAKE", "give cons", "-250 -250 0.001 [c1]",
                               "-150 -150 0.002 [c2]", "retu"};

const std::complex<double> kConstantProbes[] = {{-200, -200}, {0, 0}, {-400, 50}, {500, -500}};

// The engine's constant and ordinary given elements and the heads of the
// model solved.
struct GivenState {
  int constant = 0, ordinary = 0;
  std::vector<double> heads;
};

TEST_F(ModelRoundTripTest, TwoConstantGivenElementsOfOnePolygonStayConstant) {
  auto state = [&] {
    GivenState s;
    s.constant = FTRANvancvarel();
    s.ordinary = FTRANvansvarel();
    Type("solv");
    for (const std::complex<double>& p : kConstantProbes) s.heads.push_back(nuvek::FEHEADD(1, p));
    return s;
  };
  auto expectSame = [](const GivenState& a, const GivenState& b) {
    EXPECT_EQ(a.constant, b.constant);
    EXPECT_EQ(a.ordinary, b.ordinary);
    ASSERT_EQ(a.heads.size(), b.heads.size());
    for (std::size_t i = 0; i < a.heads.size(); ++i) EXPECT_NEAR(a.heads[i], b.heads[i], 1e-9) << i;
  };
  TypeAll(kConstantsModel);
  for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  const GivenState typed = state();
  ASSERT_EQ(typed.constant, 2);
  ASSERT_EQ(typed.ordinary, 0);
  const aem::VarelStore& store = aem::Varels(*aem::TheArrayContainer());
  ASSERT_EQ(store.given.all.Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_STREQ(store.given.all[i]->TypeName(), "Given Const VA");
  {
    SCOPED_TRACE("sent again");
    aem::TheValues()->SetChanged(aem::kVarelKind);
    view_->FrameUpdate(0.0f);
    expectSame(state(), typed);
  }
  ASSERT_TRUE(view_->SaveModelFile(Path("constants.dat"), false));
  FreshProgram();
  view_->OpenModelFile(Path("constants.dat"));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->FileErrorCount(), 0);
  SCOPED_TRACE("saved and opened");
  expectSame(state(), typed);
}

}  // namespace model_roundtrip_test
