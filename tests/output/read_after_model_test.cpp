// A solution file read after another model gives the model it holds, as a
// fresh engine reads it: over ordered pairs of model families, each
// family's model typed and solved, then another family's file read. The
// heads are those of the fresh read, at once and after a solve; saved again,
// the file is the same bytes; and every table of the engine holds what the
// fresh read leaves, apart from what the engine keeps whatever model it
// holds (tables made on first use, counters, heap addresses, the commands'
// own state).
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/command/registry.h"
#include "engine/command/results.h"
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
std::string differences(const State& before) {
  std::string d;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind != nv::TableKind::STATE) continue;
    const std::string changed = nuvek_test::changedBytes(e.name, e.address, before[i], kKept);
    if (!changed.empty()) d += std::string(" ") + e.name + ":" + changed;
  }
  return d;
}

class ReadAfterModel : public nuvek_test::MainLoopTest, public ::testing::WithParamInterface<std::size_t> {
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

}  // namespace read_after_model_test
