// A solution file gives the model it holds, as a fresh engine reads it,
// whatever the engine held before: over ordered pairs of model families,
// each family's model typed and solved, then another family's file read.
// The heads are those of the fresh read, at once and after a solve; saved
// again, the file is the same bytes; and every table of the engine holds
// what the fresh read leaves, apart from what the engine keeps whatever
// model it holds (tables made on first use, counters, heap addresses, the
// commands' own state). And a file saved in any state that the modules'
// commands reach gives back the heads it was saved with, read in the engine
// that saved it or in a fresh one; a read leaves the user on layer 1, and
// a refused read leaves the user where it found them.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/command/registry.h"
#include "engine/command/results.h"
#include "engine/curvilinear/cutables.h"
#include "engine/density/density.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"
#include "engine/varel/va_internal.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"
#include "tests/support/main_loop.h"
#include "tests/support/start_state.h"
#include "tests/support/table_bytes.h"

using namespace nuvek;

namespace read_after_model_test {

using nuvek_test::Lines;
using nuvek_test::operator+;

const Lines kOneLayer = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "1000 0 40", "RETU"};
const Lines kTwoLayers = {"AQUI", "PERM 5",   "THIC 12",  "LAYE 2", "PERM 3", "RETU",  "REFE",
                          "LAYE 1", "300 0 20", "LAYE 2", "300 0 21", "RETU",  "LAYE 1"};

// A model of each family, on one layer or two, as a user types it.
struct Family {
  const char* name;
  Lines model;
};

const Family kFamilies[] = {
    {"aquifer", {"AQUI", "PERM 5", "THIC 12", "POLY", "INPU SQ", "-40 -40", "40 -40", "40 40", "-40 40", "RETU",
                 "PERM 0 0 9", "PORO 1 1 0.25", "MHEA", "2 2 9", "5 -3 8.5", "GLOB", "LAYE 2", "PERM 3", "RETU",
                 "REFE", "LAYE 1", "300 0 20", "LAYE 2", "300 0 21", "RETU", "LAYE 1", "GIVE", "UNIF 0.5 30",
                 "RETU"}},
    {"given", kOneLayer + Lines{"GIVE", "UNIF 0.5 30", "RAIN 0.001 0 0 100 50 10", "POND", "50 50 10 0.01",
                                "RETU"}},
    {"wells", kTwoLayers + Lines{"WELL", "LAYE 1", "GIVE", "10 10 100 0.3 [g1]", "HEAD", "-20 5 18 0.3 [h1]",
                                 "TWEL", "-70 -60", "50 0.2 1", "MULT 2", "60 -50 80 0.2 [m1]", "RETU"}},
    {"linesinks", kOneLayer + Lines{"LINE", "HEAD", "100 100 200 100 38", "GIVE", "-100 -100 -50 -120 0.5",
                                    "RETU"}},
    {"areas", kOneLayer + Lines{"AREL", "LAYE 1", "GIVE", "-300 -300 -200 -300 -200 -200 -300 -200 0.001",
                                "RETU"}},
    {"droots", kOneLayer + Lines{"DROO", "IMPE", "-100 200 0 250", "RETU"}},
    {"strings", kOneLayer + Lines{"STRI", "INPUT A1", "TIP", "-200 100", "-190 100", "CU", "-185 103", "-180 100",
                                  "TIP", "-170 100", "RETURN", "RETU", "SD", "STRI A1", "GIVE", "BOUNDARY",
                                  "-195 100 2 1", "RETURN", "RETU"}},
    {"bessel", kTwoLayers + Lines{"WARE", "MANU", "LAMB 20", "BOUN", "300 300", "360 240", "GIVE",
                                  "310 280 25 0.3", "RETU", "RETU"}},
    {"warel", kTwoLayers + Lines{"POLY", "INPU WA", "150 -350", "350 -350", "350 -150", "150 -150", "RETU", "WARE",
                                 "POLY WA", "WELL", "197 -190 119 0.66", "RESI 630", "BOUN 1", "RETU", "RETU"}},
    // One varel polygon with more varels than polygons, and two polygons of
    // one varel each.
    {"varel", kOneLayer + Lines{"POLY", "INPU LAKE", "0 -150", "200 -150", "300 0", "200 150", "0 150", "-100 0",
                                "RETU", "VARE", "POLY LAKE", "RESI", "0 0 16 42", "150 -50 16 42", "200 50 16 42",
                                "50 100 16 42", "RETU"}},
    {"varels", kOneLayer + Lines{"POLY", "INPU PENT", "0 0", "400 0", "500 300", "200 450", "-100 250",
                                 "INPU QUAD", "-600 -300", "-300 -300", "-300 0", "-600 0", "RETU", "VARE",
                                 "POLY PENT", "RESI", "100 100 4 40", "POLY QUAD", "RESI", "-450 -150 5 41",
                                 "RETU"}},
    {"aquitards", kOneLayer + Lines{"ATAR", "POLY", "INPU at", "-500 300", "-400 300", "-400 400", "-500 400",
                                    "RETU", "RRES", "-480 320 1", "-450 350 2", "-420 380 3", "RETU", "RETU"}},
    {"density", kOneLayer + Lines{"VDEN", "LAYE 1", "INPU", "100 -200 10 1024", "-400 300 8 1016",
                                  "-70 140 9 1004", "RETU"}},
    {"superblocks", kOneLayer + Lines{"WELL", "GIVE", "10 10 100 0.3", "200 -100 50 0.3", "RETU", "LINE", "HEAD",
                                      "100 100 200 100 38", "RETU", "SUPE", "BWIN -700 -700 700 700", "XBOX 4",
                                      "TERM 20", "ON", "RETU"}},
};

constexpr std::size_t kFamilyCount = sizeof kFamilies / sizeof kFamilies[0];

// Points in every family's reach, asked in both layers (a model of one
// layer answers for layer 2 too, from whatever the engine holds there).
const dcomplex kProbes[] = {{10, 12},   {150, 110}, {-250, -250}, {-50, 230}, {-190, 110}, {330, 270},
                            {250, -250}, {100, 20},  {-450, 350},  {100, -180}, {-450, -150}};

std::vector<double> heads() {
  std::vector<double> h;
  for (int layer = 1; layer <= 2; ++layer)
    for (const dcomplex& z : kProbes) h.push_back(FEHEADD(layer, z));
  return h;
}

// What a read leaves as the engine held it, whatever the file:
const nuvek_test::TableRanges kKept = {
    // tables of numbers made on first use, and the numeric routines' last
    // system and fit, which the next use checks by its key;
    NV_TABLE_RANGE(CHEBCT), NV_TABLE_RANGE(CHEBQT), NV_TABLE_RANGE(CHEBFT), NV_TABLE_RANGE(CHEBDONE),
    NV_TABLE_RANGE(DILOGTAB), NV_MEMBER_RANGE(VAMODULE, dilogPending), NV_TABLE_RANGE(nm::dense),
    NV_TABLE_RANGE(nm::chebFit),
    // counters that only count up;
    NV_MEMBER_RANGE(MODELSTATE, EVALCOUNT), NV_MEMBER_RANGE(RESULTSSTATE, SEEN),
    NV_MEMBER_RANGE(ls::midpoints, GEN),
    // the addresses of the varels' coefficient blocks, which every read
    // allocates afresh;
    NV_TABLE_RANGE(VARELPAIRCOEF),
    // and what the commands keep of their own, as the whole model's reset
    // does: the line-sinks' state of iteration once a solve ran, the
    // parameter-estimation layer, the density command's layers, the
    // SUPERBLOCK command's first entry, the Bessel wells' factor and the
    // well-area elements' polygon and resistance being entered.
    NV_MEMBER_RANGE(LSTABLE, ITERATING), NV_MEMBER_RANGE(VAMODULE, paLayer),
    NV_MEMBER_RANGE(VDCOMMAND, layersAtEntry), NV_MEMBER_RANGE(SBTABLE, FIRSTENTRY), NV_MEMBER_RANGE(BWTAB, omega),
    NV_MEMBER_RANGE(WAMODULE, poly), NV_MEMBER_RANGE(WAMODULE, polySet), NV_MEMBER_RANGE(WAMODULE, pendingRes),
};

// The tables of the model (the command machinery and scratch aside), byte
// for byte.
using State = std::vector<std::vector<unsigned char>>;

State stateNow() {
  State s(nv::kTableCount);
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind != nv::TableKind::STATE) continue;
    const auto* p = static_cast<const unsigned char*>(e.address);
    s[i].assign(p, p + e.size);
  }
  return s;
}

// The byte ranges of the tables that differ from `before` and are not
// kept, as "TABLE: offset+length" items; empty when none.
std::string differences(const State& before, const nuvek_test::TableRanges& kept = kKept) {
  std::string d;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind != nv::TableKind::STATE) continue;
    const std::string changed = nuvek_test::changedBytes(e.name, e.address, before[i], kept);
    if (!changed.empty()) d += std::string(" ") + e.name + ":" + changed;
  }
  return d;
}

class ReadFixture : public nuvek_test::MainLoopTest {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    MainLoopTest::SetUp();
  }
  void runClean(const Lines& lines) {
    for (const std::string& l : run(lines)) ASSERT_EQ(l.find("+++"), std::string::npos) << l;
  }
  void save(const std::string& name) {
    std::remove(path(name).c_str());
    runClean({"SAVE", "S", name});
  }
};

class ReadAfterModel : public ReadFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReadAfterModel, TheFileGivesItsModelWhateverModelCameBefore) {
  const Family& read = kFamilies[GetParam()];
  // The file, and what a fresh engine makes of it.
  runClean(read.model + Lines{"SOLV"});
  save("file.sol");
  freshEngine();
  runClean({"READ", "S", "file.sol"});
  const std::vector<double> fresh = heads();
  const State freshState = stateNow();
  runClean({"SOLV"});
  const std::vector<double> freshSolved = heads();

  for (const Family& before : kFamilies) {
    if (&before == &read) continue;
    SCOPED_TRACE(std::string(before.name) + " typed and solved, then the file of " + read.name + " read");
    freshEngine();
    runClean(before.model + Lines{"SOLV"});
    runClean({"READ", "S", "file.sol"});
    EXPECT_EQ(heads(), fresh);
    const std::string d = differences(freshState);
    EXPECT_TRUE(d.empty()) << "tables not as a fresh read leaves them (offset+length):" << d;
    save("again.sol");
    EXPECT_TRUE(bytes("again.sol") == bytes("file.sol"));
    runClean({"SOLV"});
    EXPECT_EQ(heads(), freshSolved);
  }
}

std::string familyName(const ::testing::TestParamInfo<std::size_t>& info) { return kFamilies[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Families, ReadAfterModel, ::testing::Range<std::size_t>(0, kFamilyCount), familyName);

// ---------------------------------------------------------------------------
// A file saved in any state gives back the heads it was saved with
// ---------------------------------------------------------------------------

const Family& family(const std::string& name) {
  for (const Family& f : kFamilies)
    if (name == f.name) return f;
  ADD_FAILURE() << "no family " << name;
  return kFamilies[0];
}

// A state of a family's model before SAVE S: the lines typed before the
// model (files that the state needs) and after it. Every state ends with the
// user on the model's last layer and the lower boundary chosen for leakage.
struct SavedState {
  const char* family;
  const char* name;
  Lines first;
  Lines then;
};

// A density data file without points, which VDEN READ reads into a layer
// that has points: the layer's switch stays on.
const Lines kNoDensityPoints = {"VDEN", "SAVE", "none.vd", "RETU"};

const SavedState kStates[] = {
    // Each family solved, with its module's settings at their start values.
    {"aquifer", "solved", {}, {"SOLV"}},
    {"given", "solved", {}, {"SOLV"}},
    {"wells", "solved", {}, {"SOLV"}},
    {"linesinks", "solved", {}, {"SOLV"}},
    {"areas", "solved", {}, {"SOLV"}},
    {"droots", "solved", {}, {"SOLV"}},
    {"strings", "solved", {}, {"SOLV"}},
    {"bessel", "solved", {}, {"SOLV"}},
    {"warel", "solved", {}, {"SOLV"}},
    {"varel", "solved", {}, {"SOLV"}},
    {"varels", "solved", {}, {"SOLV"}},
    {"aquitards", "solved", {}, {"SOLV"}},
    {"density", "solved", {}, {"SOLV"}},
    {"superblocks", "solved", {}, {"SOLV"}},
    // The modules' settings, set before the solve or after it.
    {"aquifer", "zone_and_doublet_settings", {},
     {"AQUI", "SOLV OFF", "ORDE 3", "OVER 2", "RETU", "DOUB", "TOLE 1e-6", "FAR 3", "TERM 10", "MINT 5", "RETU",
      "SOLV", "AQUI", "SYSB -5", "RETU"}},
    {"given", "main_menu_settings", {},
     {"SOLV", "COIN 5", "WIND -500 -500 500 500", "POLY", "TOL 0.01", "TNOD 0.1", "RETU"}},
    {"wells", "clock_and_well_settings", {}, {"WELL", "SBFA 3", "FACT 2", "RETU", "SOLV", "NSTE 3", "TSTE 2", "TIME 5"}},
    {"linesinks", "changed_after_the_solve", {},
     {"LINE", "SBFA 2", "RETU", "SOLV", "LINE", "FCHA 1", "100 100 200 120 37", "RETU"}},
    {"areas", "area_settings", {}, {"AREL", "RART 0.01", "RARF 5", "SBFA 2", "RETU", "SOLV"}},
    {"droots", "droot_settings", {}, {"DROO", "RAD 2", "DELT 0.5", "TOL 0.1", "RETU", "SOLV"}},
    {"strings", "curve_settings", {},
     {"SD", "SBFA 2", "SBTR 0.1", "DOF 4", "OVER 2", "RETU", "STRI", "STOL 0.01", "CLOS", "RETU", "SOLV"}},
    {"bessel", "bessel_settings", {},
     {"WARE", "MANU", "R0 4", "POWE 2 3", "TERM 10", "FAR 4 10", "SING 0.5", "RETU", "RETU", "SOLV"}},
    {"warel", "warel_settings", {},
     {"WARE", "R0 4", "POWE 2 3", "TERM 10", "FTER 20", "FAR 4", "RETU", "SOLV", "WARE", "EXAC", "RETU"}},
    {"varel", "exact", {}, {"VARE", "EXAC", "RETU", "SOLV"}},
    {"varels", "varel_settings", {},
     {"SOLV", "VARE", "FAR 2", "TERM 300", "CFAR 3", "ZMFA 2", "FZMT 30", "APTE 8", "RETU"}},
    {"aquitards", "aquitard_settings", {}, {"ATAR", "DELT 2", "SUPP ON", "RETU", "SOLV"}},
    {"density", "kernel_changed_after_the_solve", {}, {"SOLV", "VDEN", "CUBI", "HSCA 2", "RETU"}},
    {"density", "function_by_hand", {}, {"VDEN", "LAYE 1", "MANU 0.01 0 0 10 0.001", "RETU", "SOLV"}},
    // The switch of a layer whose points a density file without points
    // replaced, on when the model was solved, or turned on after it.
    {"density", "switch_without_points", kNoDensityPoints, {"SOLV", "VDEN", "READ", "none.vd", "SOLV"}},
    {"density", "switch_without_points_after_the_solve", kNoDensityPoints, {"SOLV", "VDEN", "READ", "none.vd"}},
    {"superblocks", "boxes_off_after_the_solve", {}, {"SOLV", "SUPE", "OFF", "RETU"}},
    {"superblocks", "box_settings", {},
     {"SUPE", "TOL -0.001", "TERM 10", "RETU", "WELL", "SBFA 3", "RETU", "LINE", "SBFA 3", "RETU", "SOLV"}},
};

constexpr std::size_t kStateCount = sizeof kStates / sizeof kStates[0];

// The heads at the probes of every layer of the model.
std::vector<double> headsOfModel() {
  std::vector<double> h;
  for (int layer = 1; layer <= AQNLAYERS(); ++layer)
    for (const dcomplex& z : kProbes) h.push_back(FEHEADD(layer, z));
  return h;
}

// The file gives back the model's reals as they were saved, most of them in
// single precision, where the engine keeps them: the heads agree to a few
// units of the last place of a float.
void expectHeads(const std::vector<double>& read, const std::vector<double>& saved) {
  ASSERT_EQ(read.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i)
    EXPECT_NEAR(read[i], saved[i], 4 * FLT_EPSILON * std::max(1.0, std::abs(saved[i])))
        << "layer " << 1 + i / std::size(kProbes) << ", probe " << i % std::size(kProbes);
}

class SavedStates : public ReadFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SavedStates, ReadGivesTheHeadsSavedInTheSameEngineAndInAFreshOne) {
  const SavedState& state = kStates[GetParam()];
  runClean(state.first + family(state.family).model + state.then);
  const Lines whereTheUserWorks = {"LAYE " + std::to_string(AQNLAYERS()), "LKUP OFF"};
  runClean(whereTheUserWorks);
  const std::vector<double> saved = headsOfModel();
  save("state.sol");
  {
    SCOPED_TRACE("read in the engine that saved it");
    runClean({"READ", "S", "state.sol"});
    expectHeads(headsOfModel(), saved);
    save("same.sol");
    EXPECT_TRUE(bytes("same.sol") == bytes("state.sol"));
  }
  {
    SCOPED_TRACE("read in a fresh engine");
    freshEngine();
    runClean({"READ", "S", "state.sol"});
    expectHeads(headsOfModel(), saved);
    save("fresh.sol");
    EXPECT_TRUE(bytes("fresh.sol") == bytes("state.sol"));
  }
}

std::string stateName(const ::testing::TestParamInfo<std::size_t>& info) {
  return std::string(kStates[info.param].family) + "_" + kStates[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(States, SavedStates, ::testing::Range<std::size_t>(0, kStateCount), stateName);

// ---------------------------------------------------------------------------
// The active layer after a read
// ---------------------------------------------------------------------------

// Working on layer 2 of a model of two layers, the user reads the file of a
// model of one layer: the read brings the user to layer 1, quietly, and a
// well typed next acts there as Thiem's well does about the reference point.
TEST_F(ReadFixture, AReadBringsTheUserBackToTheFirstLayer) {
  const double k = 10, H = 20, reference = 25, rReference = 1000, Q = 100, r = 10;
  runClean({"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "1000 0 25", "RETU", "SOLV"});
  save("one.sol");
  freshEngine();
  runClean(kTwoLayers + Lines{"LAYE 2", "LKUP OFF"});
  ASSERT_EQ(MNACTLAYER(), 2);
  const Lines read = run({"READ", "S", "one.sol"});
  EXPECT_EQ(MNACTLAYER(), 1);
  EXPECT_EQ(MNLEAKBOUND(), 1);
  for (const std::string& l : read) EXPECT_EQ(l.find("BOUNDARY OF AQUIFER"), std::string::npos) << l;
  runClean({"WELL", "GIVE", "0 0 100 0.3", "RETU", "SOLV"});
  const double thiem = reference + Q / (2 * M_PI * k * H) * std::log(r / rReference);
  EXPECT_NEAR(FEHEADD(1, {r, 0}), thiem, 4 * FLT_EPSILON * reference);
}

// The same user reads a file whose records the engine refuses (seven layers
// where six are the limit): the refusal, the I/O error and the prompt
// again, and not a word of the reset the read ran and undid. The model, its
// window, the layer and the lower boundary are those held before.
TEST_F(ReadFixture, ARefusedReadLeavesTheUserWhereTheReadFoundThem) {
  runClean({"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "1000 0 25", "RETU", "SOLV"});
  save("one.sol");
  // The aquifer record's layer count follows the time header (two 8-byte
  // reals, two integers, one 8-byte real).
  constexpr std::size_t kLayerCount = 32;
  std::int32_t layers = 0;
  std::memcpy(&layers, &bytes("one.sol")[4 + kLayerCount], 4);
  ASSERT_EQ(layers, 1);
  patch("one.sol", "seven.sol", kLayerCount, 7);
  freshEngine();
  runClean(kTwoLayers + Lines{"WELL", "GIVE", "0 0 100 0.3", "RETU", "SOLV", "WIND -50 -40 60 30", "LAYE 2",
                              "LKUP OFF"});
  const std::vector<double> before = heads();
  const State held = stateNow();
  const Lines out = run({"READ", "S", "seven.sol", "R", "LKUP OFF"});
  const Lines expected = {"seven.sol",
                          "+++the number of layers read equals    7 which is more than the maximum.",
                          "the maximum is    6 +++",
                          "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++",
                          "<SOLUTION><GRID><BOTH><DIFGRID><RETURN>",
                          "R",
                          "\\\\\\ Main Menu; Layer=   2 Level=0  Type <COMMAND> for Command Summary///",
                          "LKUP OFF",
                          "LOWER BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION"};
  const auto from = std::find(out.begin(), out.end(), "seven.sol");
  ASSERT_NE(from, out.end());
  EXPECT_EQ(nuvek_test::firstDifference(Lines(from, std::min(out.end(), from + 9)), expected), "");
  EXPECT_EQ(MNACTLAYER(), 2);
  EXPECT_EQ(MNLEAKBOUND(), 3);
  EXPECT_EQ(PLOTSTATE.x1, -50.0f);
  EXPECT_EQ(PLOTSTATE.y2, 30.0f);
  // The curvilinear module's current-item word asks the shell to read the
  // strings put back.
  nuvek_test::TableRanges kept = kKept;
  kept.push_back(NV_MEMBER_RANGE(CUSTATE, LAYER));
  EXPECT_EQ(differences(held, kept), "");
  EXPECT_EQ(heads(), before);
}

}  // namespace read_after_model_test
