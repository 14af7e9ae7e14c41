// The solution file: a whole model saved and read back exactly, its limits
// refused with their messages, and a failed read or write that costs the
// model nothing.
#include <algorithm>
#include <cctype>

#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/warel/besselwells.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/density/density.h"
#include "tests/output/solution_fixture.h"

using namespace nuvek;

namespace solution_test {

namespace {

constexpr int kUnit = 78;

using Record = void (*)(int&, int&, int&);
// The first records of the file, in their order.
constexpr Record kFirstRecords[] = {RSAQUIFERIO, RSAQUITARDIO, RSPOLYGONIO, RSSUPERBLOCKIO,
                                    RSREFERENCEIO, RSGIVENIO, RSWELLIO};

}  // namespace

std::size_t SolutionTest::bytesBefore(Record stop) {
  EXPECT_EQ(lu::openUnit(kUnit, std::string("measure.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, unit = kUnit, status = 0;
  RSBUFBEGIN(dir, unit, status);
  for (Record r : kFirstRecords) {
    if (r == stop) break;
    r(dir, unit, status);
  }
  const std::size_t words = static_cast<std::size_t>(BUFFERBLOCK.position);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, true);
  EXPECT_EQ(status, 0);
  return 32 + 2 * words;
}

namespace {

Lines saveAs(const std::string& name) { return {"SAVE", "S", name}; }
Lines readFrom(const std::string& name) { return {"READ", "S", name}; }

// The line after the last WIND of a run: the window it shows.
std::string windowShown(const Lines& out) {
  auto at = std::find(out.rbegin(), out.rend(), "WIND");
  return at == out.rend() || at == out.rbegin() ? std::string() : *(at - 1);
}

TEST_F(SolutionTest, AWholeModelReadsBackBitForBitAndSavesTheSameBytes) {
  const Lines made = run(concat(modelScript(), saveAs("first"), {"WIND"}));
  ASSERT_EQ(WLTABLE.N, 5);  // a given, a head, two multi-aquifer sections and a transient well
  ASSERT_EQ(AQZONES.NZONES, 1);
  ASSERT_EQ(MHEADS.NPOINTS, 2);
  ASSERT_EQ(GVDATA.NPONDS, 2);
  const std::vector<double> before = fieldValues();
  const Lines out = run({"RESE", "YES", "READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 1);
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN WRITTEN"), 1);
  EXPECT_EQ(bytes("first"), bytes("second"));
  // Compared as numbers, every bit.
  const std::vector<double> after = fieldValues();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
  EXPECT_EQ(MODELSTATE.TIME, 5.0);
  EXPECT_EQ(MODELSTATE.NSTEPS, 3);
  EXPECT_EQ(MODELSTATE.TSTEP, 2.0);
  EXPECT_EQ(PLOTSTATE.x1, -150.0f);
  EXPECT_EQ(PLOTSTATE.y2, 130.0f);
  EXPECT_EQ(std::string(WLTABLE.LABEL[0], 4), "[g1]");
  // The commands show the values read.
  const Lines shown = run({"TIME", "NSTE", "TSTE", "WIND"});
  EXPECT_FALSE(windowShown(made).empty());
  EXPECT_EQ(windowShown(shown), windowShown(made));
  EXPECT_EQ(count(shown, "CURRENT TIME IS " + fmt::gw(5.0, 13, 5) + "  UNITS"), 1);
  EXPECT_EQ(count(shown, "CURRENT TIMESTEP IS " + fmt::gw(2.0, 13, 5) + "  UNITS"), 1);
  EXPECT_EQ(count(shown, "CURRENT NUMBER OF TIMESTEPS IS " + fmt::iw(3, 6)), 1);
}

TEST_F(SolutionTest, AnEmptyModelKeepsItsClockAndWindow) {
  run({"TIME 7.5", "NSTE 4", "TSTE 0.25", "WIND -10 -20 30 40", "SAVE", "S", "empty", "RESE", "YES"});
  run(readFrom("empty"));
  EXPECT_EQ(MODELSTATE.TIME, 7.5);
  EXPECT_EQ(MODELSTATE.NSTEPS, 4);
  EXPECT_EQ(MODELSTATE.TSTEP, 0.25);
  EXPECT_EQ(PLOTSTATE.x1, -10.0f);
  EXPECT_EQ(PLOTSTATE.y1, -20.0f);
  EXPECT_EQ(PLOTSTATE.x2, 30.0f);
  EXPECT_EQ(PLOTSTATE.y2, 40.0f);
}

// ---------------------------------------------------------------------------
// Limits: a file at the limit is read; one beyond it is refused with its
// message, the I/O error line and the prompt again, and the model, window
// and grid stay as they were before READ.
// ---------------------------------------------------------------------------

struct Limit {
  const char* name;
  Record record;        // the record whose count is patched
  std::size_t at;       // the count's bytes from the record's start
  std::int32_t beyond;  // the count written into the file
  Lines message;
};

TEST_F(SolutionTest, CountsBeyondTheLimitsAreRefusedAndTheModelStaysAsItWas) {
  run(concat(modelScript(), saveAs("good")));
  const Limit limits[] = {
      {"layers", RSAQUIFERIO, 0, 7,
       {"+++the number of layers read equals    7 which is more than the maximum.", "the maximum is    6 +++"}},
      {"zones", RSAQUIFERIO, 4, 301,
       {"+++THE NUMBER OF CONTOURS READ INTO THE AQUIFER MODULE", "EQUALS    301 AND EXCEEDS THE MAXIMUM OF    300"}},
      {"data points", RSAQUIFERIO, 8, 4001,
       {"+++THE NUMBER OF DATA POINTS READ INTO THE AQUIFER MODULE",
        "EQUALS   4001 AND EXCEEDS THE MAXIMUM OF   4000"}},
      {"ponds", RSGIVENIO, 0, 21,
       {"+++NUMBER OF PONDS READ FROM RESTART FILE IS    21",
        "AND EXCEEDS MACIMUM ALLOWABLE NUMBER (   20); I/O ABORTED+++"}},
      {"wells", RSWELLIO, 0, 1501,
       {"+++NUMBER OF WELLS READ FROM RESTART FILE IS  1501",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER ( 1500); I/O ABORTED+++"}},
      {"polygons", RSPOLYGONIO, 0, 2501,
       {"+++NUMBER OF POLYGONS READ FROM RESTART FILE IS  2501",
        "AND EXCEEDS THE MAXIMUM ALLOWABLE NUMBER ( 2500); I/O ABORTED+++"}},
  };
  // A different model is in memory when the bad files are read.
  run({"RESE", "YES", "WELL", "GIVE", "1 2 30 0.5 [mine]", "RETU", "WIND -5 -5 5 5"});
  for (const Limit& c : limits) {
    SCOPED_TRACE(c.name);
    // The offsets are those of the saved model: read it back to measure.
    run(readFrom("good"));
    const std::size_t offset = bytesBefore(c.record) + c.at;
    run({"RESE", "YES", "WELL", "GIVE", "1 2 30 0.5 [mine]", "RETU", "WIND -5 -5 5 5"});
    patch("good", "bad", offset, c.beyond);
    const ModelBytes before = ModelBytes::now();
    const Lines out = run({"READ", "S", "bad", "R"});
    // The record's lines, then at once the error line and the prompt again:
    // the model is never half read, and the reset that undoes the read
    // says nothing.
    auto at = std::search(out.begin(), out.end(), c.message.begin(), c.message.end());
    ASSERT_NE(at, out.end()) << "missing the refusal";
    const Lines rest(at + static_cast<long>(c.message.size()), out.end());
    const Lines expected = {"+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++", "<SOLUTION><GRID><BOTH><DIFGRID><RETURN>",
                            "R"};
    ASSERT_GE(rest.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rest.begin()));
    EXPECT_TRUE(ModelBytes::now() == before);
    EXPECT_EQ(WLTABLE.N, 1);
    EXPECT_EQ(PLOTSTATE.x1, -5.0f);
  }
}

TEST_F(SolutionTest, ATruncatedFileLeavesTheModelWindowAndGridAsTheyWere) {
  run(concat(modelScript(), saveAs("whole")));
  std::vector<unsigned char> b = bytes("whole");
  b.resize(b.size() - 10);
  writeBytes("short", b);
  run({"RESE", "YES", "REFE", "100 0 20", "RETU", "WELL", "GIVE", "3 4 50 0.5", "RETU", "WIND -7 -7 7 7", "SOLV",
       "GRID 6"});
  float* grid = nv::workGridR();
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  ASSERT_GT(n, 0);
  const std::vector<float> values(grid, grid + n);
  const ModelBytes before = ModelBytes::now();
  const Lines out = run({"READ", "S", "short", "R"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
  EXPECT_TRUE(ModelBytes::now() == before);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), grid));
}

TEST_F(SolutionTest, TheLimitsThemselvesAreRead) {
  // Six layers, twenty ponds, a polygon of a hundred sides, 1500 wells.
  int six = 6;
  AQCHKLAYER(six);
  for (int p = 0; p < GVMAXPOND; ++p) {
    GVDATA.PONDC[p] = {static_cast<float>(10 * p), 1.0f};
    GVDATA.PONDR[p] = 2.0f;
    GVDATA.PONDN[p] = 0.001f * static_cast<float>(p);
  }
  GVDATA.NPONDS = GVMAXPOND;
  dcomplex nodes[BN_MAXSIDES];
  for (int i = 0; i < BN_MAXSIDES; ++i)
    nodes[i] = std::polar(50.0, 2.0 * 3.14159265358979 * i / BN_MAXSIDES);
  const EInt key[4] = {'r', 'o', 'u', 'n'};
  BNPUTPOLY(nodes, BN_MAXSIDES, key, 4);
  ASSERT_EQ(BNNSIDES(1), BN_MAXSIDES);
  EInt label[WLLABELLEN];
  std::fill(label, label + WLLABELLEN, ' ');
  for (int i = 0; i < WLMAXSLOTS; ++i) {
    int layer = 1 + i % 6, layers = 1, kind = WLKGIVEN;
    dcomplex z(i, -i);
    double r = 0.1, q = i;
    WLADDWELL(layer, layers, kind, z, r, q, label);
  }
  ASSERT_EQ(WLTABLE.N, WLMAXSLOTS);
  run(saveAs("limits"));
  const Lines out = run({"RESE", "YES", "READ", "S", "limits", "SAVE", "S", "again"});
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 1);
  EXPECT_EQ(AQNLAYERS(), 6);
  EXPECT_EQ(GVDATA.NPONDS, GVMAXPOND);
  EXPECT_EQ(BNNSIDES(1), BN_MAXSIDES);
  EXPECT_EQ(WLTABLE.N, WLMAXSLOTS);
  EXPECT_EQ(bytes("limits"), bytes("again"));
}

TEST_F(SolutionTest, APolygonOfAHundredAndOneSidesIsRefusedWithItsNumber) {
  dcomplex tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  const EInt key[1] = {'t'};
  BNPUTPOLY(tri, 3, key, 1);
  BNPUTPOLY(tri, 3, key, 1);
  run(saveAs("two"));
  const std::size_t offset = bytesBefore(RSPOLYGONIO);
  // The side counts follow the polygon count.
  patch("two", "bad", offset + 8, 101);
  const Lines out = run({"READ", "S", "bad", "R"});
  const Lines expected = {"+++NUMBER OF SIDES OF POLYGON NR     2 READ FROM RESTART FILE IS   101",
                          "AND EXCEEDS THE MAXIMUM ALLOWABLE NUMBER (  100); I/O ABORTED+++"};
  EXPECT_NE(std::search(out.begin(), out.end(), expected.begin(), expected.end()), out.end());
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
  EXPECT_EQ(BNNPOLY(), 2);
}

TEST_F(SolutionTest, AnIndexBeyondItsTableIsRefused) {
  run({"WELL", "GIVE", "1 1 10", "2 2 20", "RETU", "SAVE", "S", "wells"});
  // The given-well list of layer 1 names well 2 last: make it well 9.
  const std::size_t offset = bytesBefore(RSWELLIO);
  std::vector<unsigned char> b = bytes("wells");
  // Find the list (1, 2) after the well record's start.
  const std::int32_t pair[2] = {1, 2};
  auto at = std::search(b.begin() + static_cast<long>(4 + offset), b.end(),
                        reinterpret_cast<const unsigned char*>(pair), reinterpret_cast<const unsigned char*>(pair) + 8);
  // The last occurrence is the kind list (the near lists come first).
  auto last = at;
  while (at != b.end()) {
    last = at;
    at = std::search(at + 1, b.end(), reinterpret_cast<const unsigned char*>(pair),
                     reinterpret_cast<const unsigned char*>(pair) + 8);
  }
  ASSERT_NE(last, b.end());
  const std::int32_t nine = 9;
  std::memcpy(&*(last + 4), &nine, 4);
  writeBytes("bad", b);
  run({"RESE", "YES"});
  const Lines out = run({"READ", "S", "bad", "R"});
  EXPECT_EQ(count(out, "+++INVALID WELL RECORD IN SOLUTION FILE; I/O ABORTED+++"), 1);
  EXPECT_EQ(WLTABLE.N, 0);
}

// ---------------------------------------------------------------------------
// A write that fails keeps the model.
// ---------------------------------------------------------------------------

TEST_F(SolutionTest, AFailedWriteKeepsTheModel) {
  EInt label[WLLABELLEN];
  std::fill(label, label + WLLABELLEN, ' ');
  // More than one block, so that the failure comes inside the records.
  for (int i = 0; i < 1200; ++i) {
    int layer = 1, layers = 1, kind = WLKGIVEN;
    dcomplex z(i, 1.0);
    double r = 0.1, q = 1.0;
    WLADDWELL(layer, layers, kind, z, r, q, label);
  }
  const ModelBytes before = ModelBytes::now();
  ASSERT_EQ(lu::openUnit(kUnit, std::string("/dev/full"), LuStatus::OLD, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, unit = kUnit, status = 0;
  RSBUFBEGIN(dir, unit, status);
  RSMODELIO(dir, unit, status);
  EXPECT_NE(status, 0);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, false);
  EXPECT_EQ(WLTABLE.N, 1200);
  EXPECT_TRUE(ModelBytes::now() == before);
}

// ---------------------------------------------------------------------------
// Record bytes
// ---------------------------------------------------------------------------

// The bytes a record writes for the model in memory.
std::size_t recordBytes(Record r) {
  EXPECT_EQ(lu::openUnit(kUnit, std::string("one.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, unit = kUnit, status = 0;
  RSBUFBEGIN(dir, unit, status);
  r(dir, unit, status);
  const std::size_t b = 2 * static_cast<std::size_t>(BUFFERBLOCK.position);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, true);
  EXPECT_EQ(status, 0);
  return b;
}

TEST_F(SolutionTest, TheWellRecordOfAnEmptyTableIsItsFixedPart) {
  // The count, five settings, five six-entry count tables, three settings,
  // the window slot's count and its count for the one layer, the factor
  // and the last setting.
  EXPECT_EQ(recordBytes(RSWELLIO), 4u + 5 * 4 + 5 * 6 * 4 + 3 * 4 + 4 + 4 + 4 + 8);
}

TEST_F(SolutionTest, TheReferenceRecordTakesTwentyBytesALayer) {
  for (int n = 1; n <= 6; ++n) {
    int layers = n;
    AQCHKLAYER(layers);
    EXPECT_EQ(recordBytes(RSREFERENCEIO), static_cast<std::size_t>(n) * (4 + 8 + 4 + 4)) << n;
  }
}

TEST_F(SolutionTest, KeyDictionariesMoveTheirItemsByTheRule) {
  struct Case {
    std::vector<std::string> keys;
    int length;  // characters of the dictionary: keys and their blanks
    int items;
  };
  const Case cases[] = {{{"ab"}, 3, 2}, {{"abc"}, 4, 1}, {{"abc", "ab"}, 7, 3}, {{"abcdefg"}, 8, 2}};
  const dcomplex tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  for (const Case& c : cases) {
    BNRESET();
    for (const std::string& k : c.keys) {
      std::vector<EInt> codes(k.begin(), k.end());
      BNPUTPOLY(tri, 3, codes.data(), static_cast<int>(codes.size()));
    }
    ASSERT_EQ(BNSTORE.DICTUSED, c.length);
    const std::size_t np = c.keys.size(), nn = 3 * np;
    // Fixed parts around the dictionary; the shell keeps no bounding polygon.
    const std::size_t fixed = 4 + 4 * np + 4 + 4 * nn + 4 + 8 + nn * (16 + 8 + 8 + 16) + np * 16 + 4 + 4 + 4 +
                              np * 32 + 8 + 12;
    EXPECT_EQ(recordBytes(RSPOLYGONIO), fixed + 4 * static_cast<std::size_t>(c.items)) << c.length;
  }
}

TEST_F(SolutionTest, TheBoundingPolygonTravelsWithThePolygons) {
  console_shell::state().boundPoints = {0, 0, 1, 1, 10, 0, 2, 2, 10, 10, 3, 3};
  console_shell::state().boundCodes = {'b', 'n', 'd'};
  console_shell::state().boundValue = 1;
  run(saveAs("bound"));
  console_shell::state().boundPoints.clear();
  console_shell::state().boundCodes.clear();
  console_shell::state().boundValue = 0;
  run(readFrom("bound"));
  EXPECT_EQ(console_shell::state().boundPoints, (std::vector<double>{0, 0, 1, 1, 10, 0, 2, 2, 10, 10, 3, 3}));
  EXPECT_EQ(console_shell::state().boundCodes, (std::vector<int>{'b', 'n', 'd'}));
  EXPECT_EQ(console_shell::state().boundValue, 1);
}

}  // namespace

namespace {

// Line-sinks of every kind, superblock boxes and geometry strings travel
// with the model and give the same field and the same bytes again.
TEST_F(SolutionTest, LineSinksSuperblocksAndStringsReadBackExactly) {
  run({"AQUI", "PERM 10", "THIC 10", "RETU", "REFE", "500 0 20", "RETU", "LINE", "GIVE", "0 0 10 0 5 [ls1]", "HEAD",
       "20 20 40 20 18", "RETU", "WELL", "GIVE", "-30 -30 40", "RETU", "SUPE", "BWIN -100 -100 100 100", "XBOX 2",
       "ON", "RETU", "STRI", "INPU riv", "0 50", "50 60", "RETU", "RETU", "SOLV", "SAVE", "S", "first"});
  ASSERT_EQ(LSTABLE.COUNT, 2);
  ASSERT_GT(SBTABLE.NBOXES, 0);
  const std::vector<double> before = fieldValues();
  const StTables strings = STTABLES;
  run({"RESE", "YES", "READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(bytes("first"), bytes("second"));
  EXPECT_EQ(LSTABLE.COUNT, 2);
  EXPECT_EQ(std::string(LSTABLE.LABEL[0], 5), "[ls1]");
  EXPECT_EQ(STTABLES.NUMSTR, strings.NUMSTR);
  EXPECT_EQ(std::memcmp(STTABLES.NODE, strings.NODE, sizeof strings.NODE), 0);
  const std::vector<double> after = fieldValues();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
}

TEST_F(SolutionTest, AStringCountBeyondItsTableAbortsTheStrings) {
  run({"SAVE", "S", "empty"});
  // The string record's count is the first item after the records before it.
  std::size_t offset = 0;
  {
    EXPECT_EQ(lu::openUnit(78, std::string("m.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = 78, status = 0;
    RSBUFBEGIN(dir, unit, status);
    for (Record r : kFirstRecords) r(dir, unit, status);
    RSLINESINKIO(dir, unit, status);
    for (Record r : {RSAREAIO, RSBESSELIO, RSDROOTIO, RSDOUBLETIO, RSCURVEIO}) r(dir, unit, status);
    offset = 32 + 2 * static_cast<std::size_t>(BUFFERBLOCK.position);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(78, true);
  }
  patch("empty", "bad", offset, ST_MAXSTRINGS + 1);
  const Lines out = run({"READ", "S", "bad", "R"});
  EXPECT_EQ(count(out, "I/O OF STRINGS IS ABORTED"), 1);
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
}

}  // namespace

namespace {

// The key dictionary's rule reaches up to three characters beyond a
// dictionary filled to within three of its end: the transfer stays inside
// the dictionary and the file reads back.
TEST_F(SolutionTest, AFullKeyDictionaryStaysInsideItsTable) {
  PolygonStore& s = BNSTORE;
  for (int i = 0; i < BN_DICTLEN; ++i) s.DICT[i] = static_cast<char>('a' + i % 26);
  s.DICTUSED = BN_DICTLEN - 1;
  s.LASTKEYPOS = 0;
  const std::vector<char> before(s.DICT, s.DICT + BN_DICTLEN);
  ASSERT_EQ(lu::openUnit(78, std::string("dict"), LuStatus::NEW, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, unit = 78, status = 0;
  RSBUFBEGIN(dir, unit, status);
  RSPOLYGONIO(dir, unit, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(78, false);
  ASSERT_EQ(status, 0);
  std::memset(s.DICT, ' ', sizeof s.DICT);
  ASSERT_EQ(lu::openUnit(78, std::string("dict"), LuStatus::OLD, LuForm::UNFORMATTED), 0);
  dir = RSREAD;
  RSBUFBEGIN(dir, unit, status);
  RSPOLYGONIO(dir, unit, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(78, false);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), s.DICT));
  EXPECT_EQ(s.DICTUSED, BN_DICTLEN - 1);
}

}  // namespace

namespace {

// A stream that holds one count: the record reading it sets its status.
TEST_F(SolutionTest, ARefusedFirstCountSetsTheRecordsStatus) {
  struct Case {
    const char* name;
    Record record;
    std::int32_t count;
    int status;
  };
  const Case cases[] = {{"aquifer", RSAQUIFERIO, 7, -100},   {"polygon", RSPOLYGONIO, 2501, -2},
                        {"superblock", RSSUPERBLOCKIO, 102, -2}, {"given", RSGIVENIO, 21, -2},
                        {"well", RSWELLIO, 1501, -2},          {"line-sink", RSLINESINKIO, 1501, -2},
                        {"aquifer, negative", RSAQUIFERIO, -1, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(lu::openUnit(78, std::string("count"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = 78, status = 0, one = 1;
    std::int32_t value = c.count;
    RSBUFBEGIN(dir, unit, status);
    RSBUFI4(&value, one, unit, dir, status);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(78, false);
    ASSERT_EQ(lu::openUnit(78, std::string("count"), LuStatus::OLD, LuForm::UNFORMATTED), 0);
    dir = RSREAD;
    RSBUFBEGIN(dir, unit, status);
    c.record(dir, unit, status);
    EXPECT_EQ(status, c.status);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(78, true);
  }
}

}  // namespace
// ---------------------------------------------------------------------------
// A file read and saved again is the same file: reading restores the model
// as it was saved, the plot state of its window or grid record with it,
// whatever the engine had drawn before it was saved and whatever it did
// between the save and the read.
// ---------------------------------------------------------------------------

namespace {

struct Resave {
  const char* name;
  const char* kind;  // S or B
  Lines before;      // after the model, before the first save
  Lines between;     // after the first save, before the read
};

// One layer with its reference point.
Lines oneLayer() { return {"AQUI", "PERM 12", "THIC 5", "BASE 0", "RETU", "REFE", "-2000 0 30", "RETU"}; }

const Lines kWind = {"WIND -1000 -1000 1000 1000"};
const Lines kSolve = {"SOLV"};
const Lines kGrid = {"SOLV", "GRID 5"};
// Another window, a solve and a grid of another size: the plot is
// initialised for the canvas and the grid record's words all differ.
const Lines kOther = {"WIND -50 -40 30 20", "SOLV", "GRID 7"};

std::vector<Resave> resaves() {
  std::vector<Resave> cases;
  for (const char* kind : {"S", "B"}) {
    cases.push_back({"nothing drawn", kind, {}, {}});
    cases.push_back({"a window", kind, kWind, {}});
    cases.push_back({"a window and a solve", kind, concat(kWind, kSolve), {}});
    cases.push_back({"a solve and a grid", kind, kGrid, {}});
    cases.push_back({"a window, a solve and a grid", kind, concat(kWind, kGrid), {}});
    cases.push_back({"nothing drawn, read after another grid", kind, {}, kOther});
    cases.push_back({"a window and a solve, read after another grid", kind, concat(kWind, kSolve), kOther});
    cases.push_back({"a grid, read after another grid", kind, kGrid, kOther});
  }
  return cases;
}

void PrintTo(const Resave& r, std::ostream* os) { *os << r.kind << ", " << r.name; }

class ResaveTest : public SolutionTest, public ::testing::WithParamInterface<Resave> {};

TEST_P(ResaveTest, SavesTheSameBytes) {
  const Resave& c = GetParam();
  const std::string kind = c.kind;
  run(concat(oneLayer(), c.before, {"SAVE", kind, "first"}));
  ASSERT_FALSE(bytes("first").empty());
  const Lines read = run(concat(c.between, {"READ", kind, "first", "SAVE", kind, "second"}));
  const char* readLine = kind == "S" ? "SOLUTION FILE HAS BEEN READ" : "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE";
  ASSERT_EQ(count(read, readLine), 1);
  const std::vector<unsigned char> first = bytes("first"), second = bytes("second");
  ASSERT_EQ(first.size(), second.size());
  const auto differ = std::mismatch(first.begin(), first.end(), second.begin());
  EXPECT_TRUE(differ.first == first.end()) << "the files differ from byte " << (differ.first - first.begin());
}

INSTANTIATE_TEST_SUITE_P(SolutionAndBoth, ResaveTest, ::testing::ValuesIn(resaves()),
                         [](const ::testing::TestParamInfo<Resave>& p) {
                           std::string name = std::string(p.param.kind) + "_" + p.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// A layer whose density switch stays on without points (VDEN READ of a file
// without points for it) is solved with the switch on: the file carries the
// switch in the first reserved word of the aquifer record, which the density
// record does not have room for. A file that holds another value there (zero
// in the files saved before the word carried the switch) reads as it did,
// the switch off, and every file saved again after a read is the same bytes.
TEST_F(SolutionTest, TheFirstReservedWordCarriesADensitySwitchWithoutPoints) {
  run({"VDEN", "SAVE", "none.vd", "RETU"});
  run(concat(oneLayer(), {"VDEN", "LAYE 1", "INPU", "100 -200 10 1024", "-400 300 8 1016", "RETU", "SOLV"},
             {"VDEN", "READ", "none.vd", "SOLV", "SAVE", "S", "switch.sol"}));
  const std::int32_t tagged = 0x56440001;  // "VD", layer 1
  const std::vector<unsigned char> file = bytes("switch.sol");
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + 4 <= file.size(); ++i)
    if (std::memcmp(&file[i], &tagged, 4) == 0) at.push_back(i);
  ASSERT_EQ(at.size(), 1u);
  const struct {
    std::int32_t word;
    bool switchOn;
  } cases[] = {{0, false}, {7, false}, {tagged, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    std::vector<unsigned char> b = file;
    std::memcpy(&b[at[0]], &c.word, 4);
    writeBytes("word.sol", b);
    std::remove(path("again.sol").c_str());
    run({"READ", "S", "word.sol", "SAVE", "S", "again.sol"});
    EXPECT_EQ(nv::isTrue(VDLAYERON(1)), c.switchOn);
    EXPECT_TRUE(bytes("again.sol") == b);
  }
}

}  // namespace
}  // namespace solution_test
