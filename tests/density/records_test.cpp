// The density record: its size, the density data file and the solution
// file read back bit for bit with the active switches, the counts and list
// entries of a damaged record refused with the data kept, and the model
// file's density section read back as commands.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/aquifer/field.h"
#include "engine/command/units.h"
#include "engine/output/records.h"
#include "tests/density/main_fixture.h"

using namespace nuvek;

namespace {

using namespace density_test;

// The items the record carries: everything but the refit marks and the
// far-field switch (the active switches are compared apart).
VdData carried(VdData d) {
  for (int& r : d.REFIT) r = LFALSE;
  for (int& a : d.ACTIVE) a = LFALSE;
  d.FARC = LFALSE;
  return d;
}

bool sameCarried(const VdData& a, const VdData& b) {
  static VdData x, y;
  x = carried(a);
  y = carried(b);
  return std::memcmp(&x, &y, sizeof(VdData)) == 0;
}

// Density data in layers 1 and 3, fitted, one point switched off.
Lines model() {
  return {"AQUI", "LAYE 3", "RETU", "VDEN", "LAYE 1", "DBLE 0.001", "CUBI", "HSCA 0.5", "DELT 6", "INPU", "0 0 2 1000",
          "8 3 3 1002.5", "-4 6 7 1010", "3 -5 8 1025", "LAYE 3", "HSCA 2", "DELT 3", "INPU", "1 1 1 1003",
          "5 5 5 1020", "RETU"};
}

class RecordTest : public MainLoopTest {
 protected:
  // The bytes one record takes in a stream.
  static int recordBytes() {
    EXPECT_EQ(lu::openUnit(77, std::string("measure.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = 77, status = 0;
    RSBUFBEGIN(dir, unit, status);
    VDRSTIO(dir, unit, status);
    const int words = BUFFERBLOCK.position;
    RSBUFEND(dir, unit, status);
    lu::closeUnit(77, true);
    EXPECT_EQ(status, 0);
    return 2 * words;
  }
};

TEST_F(RecordTest, SizeFollowsTheNumberOfPoints) {
  EXPECT_EQ(recordBytes(), 340);
  run(model());
  const int n = VDDATA.NPTS;
  EXPECT_EQ(n, 6);
  EXPECT_EQ(recordBytes(), 4 * (9 + 7 * n) + 8 * (38 + 6 * n));
}

TEST_F(RecordTest, DensityFileRestoresEveryItemAndTheActiveSwitches) {
  run(model());
  // A switched-off point keeps its slot (the fit before still describes the
  // other points).
  VDDATA.OFF[4] = LTRUE;
  const VdData before = VDDATA;
  const double rho1 = VDDENSITY(1, 8, 3, 3), rho3 = VDDENSITY(3, 2, 4, 5);
  run({"VDEN", "SAVE", "dens.bin", "RESE", "YES", "SUSP", "RETU"});
  ASSERT_EQ(VDDATA.NPTS, 0);
  // The record sets the switch of every layer with points and leaves the
  // others as they were.
  for (int& a : VDDATA.ACTIVE) a = LFALSE;
  VDDATA.ACTIVE[1] = LTRUE;
  const Lines out = run({"VDEN", "READ", "dens.bin"});
  EXPECT_EQ(nuvek_test::count(out, "+++ ERROR IN READING FILE OF DENSITY DATA +++"), 0);
  EXPECT_TRUE(sameCarried(before, VDDATA));
  EXPECT_TRUE(nv::isTrue(VDDATA.ACTIVE[0]));
  EXPECT_TRUE(nv::isTrue(VDDATA.ACTIVE[1]));
  EXPECT_TRUE(nv::isTrue(VDDATA.ACTIVE[2]));
  EXPECT_FALSE(nv::isTrue(VDDATA.ACTIVE[3]));
  // The fitted density is back without a new fit.
  EXPECT_NEAR(rho1, 1002.5, 1e-9);
  EXPECT_EQ(VDDENSITY(1, 8, 3, 3), rho1);
  EXPECT_EQ(VDDENSITY(3, 2, 4, 5), rho3);
}

TEST_F(RecordTest, SolutionFileCarriesTheDensityData) {
  run(model() + Lines{"REFE", "0 0 20", "RETU", "SOLV"});
  const VdData before = VDDATA;
  const double head = FEHEADVD(1, dcomplex(4.0, 1.0), 3.0);
  run({"SAVE", "S", "model.sol", "RESE", "YES"});
  ASSERT_EQ(VDDATA.NPTS, 0);
  run({"READ", "S", "model.sol"});
  EXPECT_TRUE(sameCarried(before, VDDATA));
  EXPECT_EQ(FEHEADVD(1, dcomplex(4.0, 1.0), 3.0), head);
  run({"SAVE", "S", "again.sol"});
  EXPECT_EQ(bytes("model.sol"), bytes("again.sol"));
}

// A solution file of a model without density read after a model with
// density points, typed and solved or read from its own file: the layer has
// no density, and the heads are the file's (Thiem's of its well) at once.
TEST_F(RecordTest, AFileWithoutDensityReadAfterADensityModelHasNone) {
  const Lines layer = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU"};
  // k H = 200 (confined: the heads stay above the top); the reference
  // point 1500 from the well.
  run(layer + Lines{"REFE", "1500 0 40", "RETU", "WELL", "GIVE", "0 0 100 0.25", "RETU", "SOLV", "SAVE", "S",
                    "plain.sol"});
  const Lines density = layer + Lines{"REFE", "1000 0 40", "RETU", "VDEN", "LAYE 1", "INPU", "100 -200 10 1024",
                                      "-400 300 8 1016", "-70 140 9 1004", "RETU", "SOLV"};
  run(density + Lines{"SAVE", "S", "dens.sol"});
  const struct {
    const char* name;
    Lines before;
  } cases[] = {{"typed and solved", Lines{"RESE", "YES"} + density}, {"read", {"READ", "S", "dens.sol"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.before);
    ASSERT_TRUE(nv::isTrue(VDLAYERON(1)));
    run({"READ", "S", "plain.sol"});
    EXPECT_FALSE(nv::isTrue(VDLAYERON(1)));
    for (const dcomplex z : {dcomplex(200, 0), dcomplex(-30, 40), dcomplex(500, -700)}) {
      const double thiem = 40.0 + 100.0 / (2.0 * nuvek_test::kPi * 200.0) * std::log(std::abs(z) / 1500.0);
      EXPECT_NEAR(FEHEADD(1, z), thiem, 2e-5 * thiem) << z;
    }
  }
}

TEST_F(RecordTest, DamagedRecordIsRefusedAndTheDataKept) {
  run(model());
  run({"VDEN", "SAVE", "good.bin", "SUSP", "RETU"});
  const int n = VDDATA.NPTS;
  const std::size_t lists = 4 + 24 + 4 * static_cast<std::size_t>(n);  // layer 1's entries
  const struct {
    const char* name;
    std::size_t at;
    int value;
  } cases[] = {
      {"points", 0, VDMAXPTS + 1},
      {"list count", 4, n + 1},
      {"entry zero", lists, 0},
      {"entry beyond", lists + 4, n + 1},
  };
  const VdData before = VDDATA;
  for (const auto& c : cases) {
    patch("good.bin", "bad.bin", c.at, c.value);
    const Lines out = run({"VDEN", "READ", "bad.bin"});
    EXPECT_EQ(nuvek_test::count(out, "+++maximum number of density points ( 1000 )exceeded+++"), 1) << c.name;
    EXPECT_EQ(nuvek_test::count(out, "+++ ERROR IN READING FILE OF DENSITY DATA +++"), 1) << c.name;
    EXPECT_EQ(std::memcmp(&before, &VDDATA, sizeof(VdData)), 0) << c.name;
  }
}

TEST_F(RecordTest, ModelFileSectionReadsBackAsCommands) {
  run(model());
  console_shell::state().modelLines.clear();
  VDWRITEMODEL();
  const Lines lines = console_shell::state().modelLines;
  const Lines want = {"vdens",
                      "  dblepoint  1.00000E-03",
                      "  layer  1",
                      "  hscale  5.00000E-01",
                      "  delta  6.00000E+00",
                      "  layer  3",
                      "  hscale  2.00000E+00",
                      "  delta  3.00000E+00",
                      "  return"};
  EXPECT_EQ(lines, want);
  const VdData before = VDDATA;
  run({"VDEN", "RESE", "YES", "DBLE 5", "LAYE 1", "HSCA 7", "DELT 7", "SUSP", "RETU"});
  run(lines);
  for (int L : {0, 2}) {
    EXPECT_EQ(VDDATA.HSCALE[L], before.HSCALE[L]);
    EXPECT_EQ(VDDATA.HS2[L], before.HS2[L]);
    EXPECT_EQ(VDDATA.DELTA[L], before.DELTA[L]);
    EXPECT_EQ(VDDATA.D2[L], before.D2[L]);
  }
  EXPECT_EQ(VDDATA.DBLETOL, before.DBLETOL);
}

// Settings that six digits would cut are written with every digit of the
// doubles the engine holds, and read back as they were.
TEST_F(RecordTest, ModelFileSectionKeepsEveryDigitOfItsSettings) {
  run({"AQUI", "LAYE 2", "RETU", "VDEN", "LAYE 2", "DBLE 0.00123456789", "CUBI", "HSCA 0.123456789",
       "DELT 6.1234567891", "INPU", "0 0 2 1000", "8 3 3 1002.5", "RETU"});
  console_shell::state().modelLines.clear();
  VDWRITEMODEL();
  const Lines lines = console_shell::state().modelLines;
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "  hscale  1.23456789E-01");
  const VdData before = VDDATA;
  run({"VDEN", "RESE", "YES", "DBLE 5", "LAYE 2", "HSCA 7", "DELT 7", "SUSP", "RETU"});
  run(lines);
  EXPECT_EQ(VDDATA.HSCALE[1], before.HSCALE[1]);
  EXPECT_EQ(VDDATA.DELTA[1], before.DELTA[1]);
  EXPECT_EQ(VDDATA.DBLETOL, before.DBLETOL);
}

// Settings of three exponent digits: written with their exponent letter,
// typed back without a refusal, each as it was.
TEST_F(RecordTest, ModelFileSectionReadsBackThreeDigitExponents) {
  run({"AQUI", "LAYE 2", "RETU", "VDEN", "LAYE 2", "DBLE 2.5e-120", "CUBI", "HSCA 1.25e150", "DELT 7.5e-200", "INPU",
       "0 0 2 1000", "8 3 3 1002.5", "RETU"});
  ASSERT_EQ(VDDATA.DBLETOL, 2.5e-120);
  console_shell::state().modelLines.clear();
  VDWRITEMODEL();
  const Lines lines = console_shell::state().modelLines;
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "  dblepoint  2.50000E-120");
  EXPECT_EQ(lines[3], "  hscale  1.25000E+150");
  EXPECT_EQ(lines[4], "  delta  7.50000E-200");
  const VdData before = VDDATA;
  run({"VDEN", "DBLE 5", "LAYE 2", "HSCA 7", "DELT 7", "SUSP", "RETU"});
  // (Scales this far out make the fit ill-conditioned, which the engine
  // says; it refuses none of the lines.)
  const Lines typed = run(lines);
  EXPECT_EQ(nuvek_test::count(typed, kIllegal), 0);
  EXPECT_EQ(nuvek_test::count(typed, kMissing), 0);
  EXPECT_EQ(VDDATA.DBLETOL, before.DBLETOL);
  EXPECT_EQ(VDDATA.HSCALE[1], before.HSCALE[1]);
  EXPECT_EQ(VDDATA.DELTA[1], before.DELTA[1]);
  console_shell::state().modelLines.clear();
  VDWRITEMODEL();
  EXPECT_EQ(console_shell::state().modelLines, lines);
}

TEST_F(RecordTest, UnsetScaleAndDeltaReadBackAsUnset) {
  VDDATA.NLIST[0] = 1;
  VDDATA.NPTS = 1;
  VDDATA.LIST[0][0] = 1;
  console_shell::state().modelLines.clear();
  VDWRITEMODEL();
  const Lines lines = console_shell::state().modelLines;
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "  hscale -1.00000E+00");
  EXPECT_EQ(lines[4], "  delta -1.00000E+00");
  run({"VDEN", "HSCA 4", "DELT 4", "SUSP", "READ", "R"});
  // The section without its return (whose fit would set the defaults),
  // left through an aborted READ.
  run({lines[0], lines[1], lines[2], lines[3], lines[4], "SUSP", "READ", "R"});
  EXPECT_EQ(VDDATA.HSCALE[0], -1.0);
  EXPECT_EQ(VDDATA.HS2[0], 1.0);
  EXPECT_EQ(VDDATA.DELTA[0], -1.0);
  EXPECT_EQ(VDDATA.D2[0], 1.0);
}

}  // namespace
