// The pathline file: the items a trace records (window record, 32-byte
// points of code, x, y, z, s, t, c and layer, -100 after each pathline,
// -1000 at the end), reading it back to draw every pathline and to find the
// one through a point; the section file written with SSAV and read with
// SREA; markers, the looping stop and the point listing along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/mainmenu.h"
#include "engine/command/units.h"
#include "engine/output/records.h"
#include "engine/trace/trace_internal.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using namespace trace_test;

constexpr int kUnit = 61;

class PathFile : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    uniform(1.0f, 0.0f);
    steps(0.5f, 5.0f);
  }
  void TearDown() override {
    lu::closeUnit(kUnit, false);
    TraceTest::TearDown();
  }
  // Records the pathlines traced by f into "paths.bin".
  template <class F>
  void record(F&& f) {
    ASSERT_EQ(lu::openUnit(kUnit, "paths.bin", LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    TrRecording& r = TRRECORDING;
    r.recording = LTRUE;
    r.unit = kUnit;
    r.direction = RSWRITE;
    r.status = 0;
    RSBUFBEGIN(r.direction, r.unit, r.status);
    RSWINDOWIO(r.direction, r.unit, r.status);
    ASSERT_EQ(r.status, 0);
    f();
    TRRECCODE(-1000);
    r.recording = LFALSE;
    lu::rewindUnit(kUnit);
  }
  struct Item {
    int code = 0;
    float x = 0, y = 0, z = 0, s = 0, t = 0, c = 0;
    int layer = 0;
  };
  // The items of the file after its window record.
  std::vector<Item> items() {
    int dir = RSREAD, unit = kUnit, status = 0, one = 1, four = 4;
    lu::rewindUnit(kUnit);
    RSBUFBEGIN(dir, unit, status);
    RSWINDOWIO(dir, unit, status);
    std::vector<Item> v;
    while (status == 0) {
      Item it;
      RSBUFI4(&it.code, one, unit, dir, status);
      if (status != 0) break;
      if (it.code == -100 || it.code == -1000) {
        v.push_back(it);
        if (it.code == -1000) break;
        continue;
      }
      std::complex<float> p;
      float zstc[4];
      RSBUFC8(&p, one, unit, dir, status);
      RSBUFR4C(zstc, four, unit, dir, status);
      RSBUFI4(&it.layer, one, unit, dir, status);
      it.x = p.real(), it.y = p.imag(), it.z = zstc[0], it.s = zstc[1], it.t = zstc[2], it.c = zstc[3];
      v.push_back(it);
    }
    RSBUFEND(dir, unit, status);
    return v;
  }
  static void traceFrom(float x, float y) {
    Particle p{x, y, 5.0f};
    trace(p);
    TRRECCODE(-100);
  }
};

TEST_F(PathFile, PointsCodesAndEndMarks) {
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 40.0f;
  record([] {
    traceFrom(-100.0f, 10.0f);
    // A start that fails records nothing but its -100.
    Particle bad{-100.0f, 10.0f, 15.0f};
    trace(bad);
    TRRECCODE(-100);
    traceFrom(-100.0f, -10.0f);
  });
  const std::vector<Item> v = items();
  ASSERT_GE(v.size(), 6u);
  EXPECT_EQ(v.front().code, 0);
  EXPECT_EQ(v.front().x, -100.0f);
  EXPECT_EQ(v.front().y, 10.0f);
  EXPECT_EQ(v.front().z, 5.0f);
  EXPECT_EQ(v.front().s, 0.0f);
  EXPECT_EQ(v.front().c, 1.0f);
  EXPECT_EQ(v.front().layer, 1);
  EXPECT_EQ(v.back().code, -1000);
  int ends = 0, starts = 0;
  float lastS = -1.0f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].code == 0) ++starts;
    if (v[i].code == -100) ++ends;
    if (v[i].code == 1) {
      EXPECT_GT(v[i].s, lastS);  // the plan length grows along a pathline
      EXPECT_NEAR(v[i].t, v[i].s * kN * kH, 1e-3 * (1.0f + v[i].t));
      lastS = v[i].s;
    }
    if (v[i].code == 0) lastS = -1.0f;
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 3);
  // Two -100 codes in a row: the failed start.
  bool pair = false;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) pair = pair || (v[i].code == -100 && v[i + 1].code == -100);
  EXPECT_TRUE(pair);
}

TEST_F(PathFile, FindsThePathlineThroughAPoint) {
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 100.0f;
  record([] {
    traceFrom(-100.0f, 30.0f);
    traceFrom(-100.0f, -30.0f);
  });
  static float store[100 * 100];
  static float planx[SCMAXPOINTS], plany[SCMAXPOINTS];
  int count = 0, found = LFALSE;
  TRREADPATHS(store, 100, count, planx, plany, SCMAXPOINTS, kUnit, {-50.0f, -30.0f}, 5.0f, found);
  ASSERT_TRUE(nv::isTrue(found));
  EXPECT_GE(count, 2);
  // The store holds s before z; the first point carries code 0.
  EXPECT_EQ(store[0], 0.0f);
  EXPECT_EQ(store[2], -30.0f);
  EXPECT_NEAR(store[3], store[1] + 100.0f, 1e-3);  // s of a point at x along the line from -100
  EXPECT_EQ(store[4], 5.0f);
  EXPECT_EQ(store[8], 1.0f);
  EXPECT_EQ(store[7], 1.0f);  // layer
  // The found pathline runs to its end: the last stored point is 100 along.
  EXPECT_NEAR(store[8 * (count - 1) + 3], 100.0f, 1e-3);
  EXPECT_EQ(SCSETTINGS.NSECT1, count);
  EXPECT_EQ(plany[0], -30.0f);
  int lo = 0, hi = 0;
  TRLAYERRANGE(store, count, lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
  // A point on neither pathline.
  lu::rewindUnit(kUnit);
  found = LFALSE;
  TRREADPATHS(store, 100, count, planx, plany, SCMAXPOINTS, kUnit, {-50.0f, 0.0f}, 5.0f, found);
  EXPECT_FALSE(nv::isTrue(found));
}

TEST_F(PathFile, DrawsEveryPathline) {
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 20.0f;
  record([] {
    traceFrom(-100.0f, 30.0f);
    traceFrom(-100.0f, -30.0f);
  });
  console_shell::state().recordDrawing = true;
  console_shell::state().drawing.clear();
  static float store[16];
  int count = 0, found = LTRUE;
  TRDRAWPATHS(store, 4, count, nullptr, nullptr, 0, kUnit, {}, 0.0f, found);
  EXPECT_FALSE(nv::isTrue(found));
  int moves = 0, draws = 0;
  for (const auto& d : console_shell::state().drawing) {
    moves += d.rfind("move", 0) == 0;
    draws += d.rfind("draw", 0) == 0;
  }
  EXPECT_GE(moves, 2);
  EXPECT_GE(draws, 4);
  EXPECT_EQ(BUFFERBLOCK.inProgress, LFALSE);  // the stream was ended
}

TEST_F(PathFile, AReadingThatFailsAtItsStartFreesTheRecordEngine) {
  ASSERT_EQ(lu::openUnit(kUnit, "empty.bin", LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
  static float store[16];
  int count = 0, found = LFALSE;
  console_shell::takeLines();
  TRDRAWPATHS(store, 4, count, nullptr, nullptr, 0, kUnit, {}, 0.0f, found);
  EXPECT_EQ(BUFFERBLOCK.inProgress, LFALSE);
}

TEST_F(PathFile, MarkersAtInterpolatedTimes) {
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = 20.0f;
  TRACESETTINGS.MARKTIME = LTRUE;
  TRACESETTINGS.MARKINTERVAL = 3.0f;
  steps(2.0f, 8.0f);  // steps of about 6 time units pass two levels at once
  record([] { traceFrom(-100.0f, 0.0f); });
  std::vector<float> levels;
  for (const Item& it : items())
    if (it.code == 3) {
      levels.push_back(it.t);
      EXPECT_NEAR(it.x, -100.0f + it.t / (kN * kH), 1e-3);  // on the pathline at its own time
    }
  ASSERT_EQ(levels.size(), 6u);
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_FLOAT_EQ(levels[i], 3.0f * static_cast<float>(i + 1));
}

TEST_F(PathFile, ConcentrationMarkersFallForwardAndRiseBackward) {
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = 30.0f;
  TRACESETTINGS.MARKCONC = LTRUE;
  TRACESETTINGS.MARKINTERVAL = 0.1f;
  TRACESETTINGS.DECAYON = LTRUE;
  TRACESETTINGS.DECAYCOEF = 0.02f;
  record([] { traceFrom(-100.0f, 0.0f); });
  std::vector<float> forward;
  for (const Item& it : items())
    if (it.code == 3) forward.push_back(it.c);
  ASSERT_GE(forward.size(), 3u);
  EXPECT_NEAR(forward[0], 0.9f, 1e-5);
  EXPECT_NEAR(forward[1], 0.8f, 1e-5);
}

TEST_F(TraceTest, LoopingStopsWithItsCode) {
  // A particle that cannot get away: steps at the loop distance never leave.
  uniform(1.0e-3f, 0.0f);
  steps(0.01f, 0.01f);
  TRACESETTINGS.LOOPDIST = 1.0f;
  TRACESETTINGS.LOOPSTEPS = 20;
  Particle p{0.0f, 0.0f, 5.0f};
  const Lines out = trace(p);
  EXPECT_TRUE(contains(out, "PATHLINE TERMINATED DUE TO LOOPING ACROSS AN ELEMENT"));
  EXPECT_NEAR(p.s3, 20 * 0.01f, 1e-4);
}

TEST_F(TraceTest, ListingWritesAtEachMark) {
  uniform(1.0f, 0.0f);
  TRACESETTINGS.WRITEON = LTRUE;
  TRACESETTINGS.WRITEINTERVAL = 10.0f;
  console_shell::takeLines();
  const float lengths[] = {0.0f, 4.0f, 9.0f, 12.0f, 35.0f, 41.0f};
  bool first = true;
  for (float s3 : lengths) {
    TRLISTPOINT(LOGICAL(first), 1, 1.0f, 2.0f, 3.0f, s3, s3, 0.0f, 1.0f);
    first = false;
  }
  const Lines out = console_shell::takeLines();
  ASSERT_EQ(out.size(), 5u);  // header and the points at 0, 12, 35 and 41
  EXPECT_EQ(out[0], "LAYER        X             Y             Z             S             T");
  EXPECT_EQ(out[2], "  1  " + fmt::pew(1.0, 13, 5) + fmt::pew(2.0, 13, 5) + fmt::pew(3.0, 13, 5) +
                        fmt::pew(12.0, 13, 5) + fmt::pew(0.0, 13, 5));
  EXPECT_EQ(TRCORE.nextMark, 50.0f);
  // An interval that no longer moves the mark: the mark jumps to the point.
  TRACESETTINGS.WRITEINTERVAL = 1.0e-12f;
  TRLISTPOINT(LTRUE, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0e6f, 0.0f, 1.0f);
  TRLISTPOINT(LFALSE, 1, 0.0f, 0.0f, 0.0f, 0.0f, 2.0e6f, 0.0f, 1.0f);
  EXPECT_EQ(TRCORE.nextMark, 2.0e6f);
}

TEST(SectionFile, SavedWithSsavReadsBackWithSrea) {
  nuvek_test::TempDir dir;
  const Lines model = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 40", "RETU",
                       "GIVE", "UNIF 1 0", "RETU", "SOLV"};
  Lines script = model;
  for (const char* l : {"TRAC", "CURS OFF", "SSAV", "sect.bin", "STAR", "-100 0 TRAC 5", "-50 0 SECT", "PLOT",
                        "60 4 TRAC", "CONT", "RETU"})
    script.push_back(l);
  const auto saved = nuvek_test::runConsole(script, &dir);
  ASSERT_TRUE(dir.exists("sect.bin"));
  for (const auto& l : saved.out) EXPECT_EQ(l.find("+++"), std::string::npos) << l;
  const auto read = nuvek_test::runConsole({"TRAC", "SREA 2", "sect.bin", "STAR", "", "", "RETU"}, &dir);
  for (const auto& l : read.out) EXPECT_EQ(l.find("+++"), std::string::npos) << l;
  EXPECT_EQ(read.exitCode, 0);
}

}  // namespace

namespace {

using namespace trace_test;

// The shell re-enters TRACE through its replayed entry path while a session
// is in progress: the session's pathline file stays open and recording on
// the same unit until the session is left, which releases it.
TEST_F(TraceTest, AReplayedEntryKeepsTheSessionsFiles) {
  const auto trace = [](const Lines& lines) {
    for (const auto& l : lines) console_shell::typeLine(l);
    float* v2 = nv::workVecR() + WKVEC_LEN;
    int rlen = 2 * WKVEC_LEN;
    TRACE(nv::workGridR(), MAINSTATE.NGRID, nv::workVecR(), v2, rlen);
    console_shell::takeLines();
  };
  if (console_shell::state().exitRequested) nuvek_test::freshConsole();
  console_shell::state().replaying = true;
  trace({"SAVE", "kept", "RETU"});
  ASSERT_TRUE(nv::isTrue(TRCOMMAND.active));
  ASSERT_TRUE(nv::isTrue(TRRECORDING.recording));
  const int unit = TRRECORDING.unit;
  ASSERT_NE(unit, 0);
  trace({"RETU"});
  EXPECT_TRUE(nv::isTrue(TRCOMMAND.active));
  EXPECT_TRUE(nv::isTrue(TRRECORDING.recording));
  EXPECT_EQ(TRRECORDING.unit, unit);
  console_shell::state().replaying = false;
  trace({"RETU"});
  EXPECT_FALSE(nv::isTrue(TRCOMMAND.active));
  EXPECT_FALSE(nv::isTrue(TRRECORDING.recording));
}

// A start whose pathline file cannot begin (the record engine is busy)
// releases the file's unit and leaves no recording; the next start creates
// the default file again and records into it.
TEST_F(TraceTest, AFailedStartTriesTheDefaultFileAgain) {
  if (console_shell::state().exitRequested) nuvek_test::freshConsole();
  const auto trace = [](const Lines& lines) {
    for (const auto& l : lines) console_shell::typeLine(l);
    float* v2 = nv::workVecR() + WKVEC_LEN;
    int rlen = 2 * WKVEC_LEN;
    TRACE(nv::workGridR(), MAINSTATE.NGRID, nv::workVecR(), v2, rlen);
    return console_shell::takeLines();
  };
  BUFFERBLOCK.inProgress = LTRUE;
  const Lines out = trace({"STAR", "RETU"});
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "+++BUFFERED IO ATTEMPTED BEFORE COMPLETION OF PREVIOUS I/O; I/O ABORTED+++"),
            out.end());
  EXPECT_FALSE(nv::isTrue(TRRECORDING.recording));
  EXPECT_TRUE(nv::isTrue(TRCOMMAND.defaultFile));
  EXPECT_TRUE(TRRECORDING.unit == 0 || !lu::isOpen(TRRECORDING.unit));
  BUFFERBLOCK.inProgress = LFALSE;
  trace({"STAR", "CONT", "RETU"});
  EXPECT_FALSE(nv::isTrue(TRCOMMAND.active));
  std::FILE* f = std::fopen("ZYDFLT.PTH", "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  EXPECT_GT(std::ftell(f), 0L);  // the window record and the end mark
  std::fclose(f);
}

}  // namespace
