// The curvilinear strings in the solution file and the layout file: a model
// of strings of several types saved and read back over another model gives
// every reachable value again and saves the same bytes; the record's fixed
// part, its refusals, and the layout strokes of straight and curved
// elements.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/warel/besselwells.h"
#include "tests/output/solution_fixture.h"

using namespace nuvek;

namespace {

using solution_test::count;
using solution_test::concat;
using solution_test::Lines;
using cd = std::complex<double>;

constexpr int kUnit = 78;

// One confined layer with a zone (whose constant the solution sets), a
// reference point, and three geometry strings: a
// curved then straight river, a wall with tips and a curved middle, and a
// closed ring of a straight and a curved element under a key of 32
// characters.
Lines stringModel() {
  return {"AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY", "INPU SQ", "200 200", "260 200", "260 260", "200 260",
          "RETU", "PERM 0 0 30", "RETU", "REFE", "0 1000 20", "RETU", "STRI", "INPU RIV", "CU",
          "0 0", "5 3", "10 0", "CU", "15 0", "20 0", "RETURN", "INPU WALL", "TIP", "-50 20", "-40 20", "CU",
          "-30 24", "-20 20", "TIP", "-10 20", "RETURN", "CLOS", "INPU ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "CU",
          "30 -30", "40 -30", "50 -30", "CU", "40 -25", "30 -30", "RETURN", "RETU"};
}

// Curvilinear strings of three types on them.
Lines curvilinearModel() {
  return {"SD",        "DOF 3",    "OVER 2",   "STRI RIV",    "HEAD",     "BOUNDARY", "2 0 10 1",  "18 0 12 1",
          "RETURN",    "DOF 4",    "STRI WALL", "IMPE",       "BOUNDARY", "-45 20 1", "RETURN",    "DRAW ON",
          "STRI ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "GIVE", "BOUNDARY", "31 -30 2 1", "RETURN", "RETU"};
}

// Another model in its place: one leaky string of a curved element of
// order 6.
Lines otherModel() {
  return {"RESE", "YES", "AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "STRI", "INPU X", "CU", "0 0", "4.5 2", "9 1",
          "RETURN", "RETU", "SD", "DOF 6", "STRI X", "LEAK", "BOUNDARY", "1 1 5 2 0.3", "RETURN", "RETU"};
}

// Every value of the curvilinear module that its counts reach, in one list:
// counts and integers as numbers, complex values as two, keys as their
// character codes.
std::vector<double> reachable() {
  std::vector<double> v;
  auto add = [&v](double x) { v.push_back(x); };
  auto addZ = [&v](cd z) {
    v.push_back(z.real());
    v.push_back(z.imag());
  };
  const int S = CUGETNUMSTR();
  add(S);
  for (int l = 1; l <= CU_MAXLAYERS; ++l)
    for (int t = 1; t <= CU_NTYPES; ++t) {
      add(CUGETNUMSTRTYPE(l, t));
      for (int k = 1; k <= CUGETNUMSTRTYPE(l, t); ++k) add(CUGETSTRINDEX(k, l, t));
    }
  int T = 0;
  for (int s = 1; s <= S; ++s) {
    for (int x : {CUGETSTRGEOM(s), CUGETSTRNUMNODE(s), CUGETSTRNUMEL(s), CUGETSTRLAYER(s), CUGETSTRTYPE(s),
                  CUGETSTROPEN(s), CUGETSTRKIND(s, 1), CUGETSTRKIND(s, 2), CUGETSTRFIRSTEL(s), CUGETSTRREALPTR(s),
                  CUGETSTRCMPXPTR(s), CUGETSTRUNKFLAG(s), CUGETIQELT(s), CUGETSTRFIRSTBC(s), CUGETSTRNUMBC(s),
                  CUGETSTRFIRSTCP(s), CUGETSTRNUMCP(s)})
      add(x);
    add(CUGETSTRQTOT(s));
    char key[32];
    CUGETSTRKEY(key, s);
    for (char c : key) add(c);
    T += CUGETSTRNUMNODE(s);
  }
  for (int n = 1; n <= T; ++n) {
    for (int x : {CUGETELTIP(n), CUGETELSTRAIGHT(n), CUGETELPREV(n), CUGETELNEXT(n), CUGETELSTRING(n),
                  CUGETELORDER(n), CUGETSTRGFLAG(1, n), CUGETSTRGFLAG(2, n), CUGETNFTOTPTR(n), CUGETNFTOTCNT(n),
                  CUGETFCTOTPTR(n), CUGETFCTOTCNT(n), CUGETFETOTPTR(n), CUGETFETOTCNT(n)})
      add(x);
    for (double x : {CUGETELOVERSPEC(n), CUGETELARCLEN(n), CUGETELSTRLEN(n), CUGETELSLOPE(n), CUGETELDYMIMA(n),
                     CUGETNODESTRG(1, n), CUGETNODESTRG(2, n)})
      add(x);
    addZ(CUGETNODE(n));
    addZ(CUGETELANCHOR(n));
    addZ(CUGETELBIGG(n));
    for (int k = 1; k <= CUGETELORDER(n); ++k) {
      for (int x : {CUGETNFPTR(k, n), CUGETNFCOUNT(k, n), CUGETFCPTR(k, n), CUGETFCCOUNT(k, n), CUGETFEPTR(k, n),
                    CUGETFECOUNT(k, n)})
        add(x);
      add(CUGETELCOEF(k, n));
    }
    for (int imu = 1; imu <= 2; ++imu) {
      for (int i = 1; i <= 4; ++i) add(CUGETFCOEFA(i, imu, n) + 3.0 * CUGETGCOEFA(i, imu, n));
      for (int i = 1; i <= 6; ++i) addZ(CUGETFCOEFC(i, imu, n) + 3.0 * CUGETGCOEFC(i, imu, n));
      for (int i = 1; i <= 30; ++i) addZ(CUGETFCOEFD(i, imu, n) + 3.0 * CUGETGCOEFD(i, imu, n));
    }
  }
  add(CUGETNUMREAL());
  for (int j = 1; j <= CUGETNUMREAL(); ++j) add(CUGETREAL(j));
  add(CUGETNUMCMPLX());
  for (int j = 1; j <= CUGETNUMCMPLX(); ++j) addZ(CUGETCMPLX(j));
  for (int s = 1; s <= S; ++s) {
    for (int b = CUGETSTRFIRSTBC(s); b < CUGETSTRFIRSTBC(s) + CUGETSTRNUMBC(s); ++b) {
      addZ(CUGETBCPOINT(b));
      add(CUGETBCELEMENT(b));
      for (double x : {CUGETBCARCLEN(b), CUGETBCRESIST(b, 1), CUGETBCRESIST(b, 2), CUGETBCTHICK(b), CUGETBCPOROS(b),
                       CUGETBCTRANSM(b), CUGETBCDISCH(b), CUGETBCHEAD(b), CUGETBCAUX(b), CUGETBCSEPHEAD(b)})
        add(x);
    }
    for (int c = CUGETSTRFIRSTCP(s); c < CUGETSTRFIRSTCP(s) + CUGETSTRNUMCP(s); ++c) {
      addZ(CUGETCPPOINT(c));
      add(CUGETCPELEMENT(c));
      for (double x : {CUGETCPARCLEN(c), CUGETCPRESIST(c, 1), CUGETCPRESIST(c, 2), CUGETCPTHICK(c), CUGETCPPOROS(c),
                       CUGETCPTRANSM(c), CUGETCPDISCH(c), CUGETCPHEAD(c), CUGETCPAUX(c), CUGETCPSEPHEAD(c)})
        add(x);
    }
  }
  add(CUSETTINGS.DRAWNODES);
  add(CUSTATE.CURSOL);
  add(CUSETTINGS.SBFAR);
  add(CUSETTINGS.SBTR);
  return v;
}

class CurveRecords : public solution_test::SolutionTest {
 protected:
  // Puts a 32-bit integer at a byte offset of the stream of a file of any
  // number of blocks: each block of the stream is one record of the file,
  // framed by its 4-byte length before and after.
  void patchStream(const std::string& from, const std::string& to, std::size_t offset, std::int32_t value) const {
    std::vector<unsigned char> b = bytes(from);
    const std::size_t at = offset / RSBLOCKBYTES * (RSBLOCKBYTES + 8) + 4 + offset % RSBLOCKBYTES;
    ASSERT_GE(b.size(), at + 4);
    std::memcpy(&b[at], &value, 4);
    writeBytes(to, b);
  }
  // The stream bytes of the records before the curvilinear record (with
  // it when `withCurves`), after the 32 bytes of the time header, for the
  // model in memory. The stream may fill several blocks: all but the last
  // are full.
  std::size_t streamBytes(bool withCurves) const {
    EXPECT_EQ(lu::openUnit(kUnit, std::string("measure.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = kUnit, status = 0;
    RSBUFBEGIN(dir, unit, status);
    for (auto r : {RSAQUIFERIO, RSAQUITARDIO, RSPOLYGONIO, RSSUPERBLOCKIO, RSREFERENCEIO, RSGIVENIO, RSWELLIO,
                   RSLINESINKIO, RSAREAIO, RSBESSELIO, RSDROOTIO, RSDOUBLETIO})
      r(dir, unit, status);
    if (withCurves) RSCURVEIO(dir, unit, status);
    const std::size_t last = 2 * static_cast<std::size_t>(BUFFERBLOCK.position);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(kUnit, false);
    EXPECT_EQ(status, 0);
    const std::size_t blocks = bytes("measure.tmp").size() / (RSBLOCKBYTES + 8);
    std::remove(path("measure.tmp").c_str());
    return 32 + (last > 0 ? (blocks - 1) * RSBLOCKBYTES + last : blocks * RSBLOCKBYTES);
  }
  std::size_t offsetOfRecord(std::size_t* recordBytes = nullptr) const {
    const std::size_t start = streamBytes(false);
    if (recordBytes != nullptr) *recordBytes = streamBytes(true) - start;
    return start;
  }
};

// A solved model of strings is saved, another model is built in its place,
// and the file read back: every reachable value of the module, the heads
// and the saved bytes are the same again.
TEST_F(CurveRecords, StringsReadBackOverAnotherModelExactly) {
  run(concat(stringModel(), concat(curvilinearModel(), {"SOLV", "SAVE", "S", "first"})));
  ASSERT_EQ(CUGETNUMSTR(), 3);
  ASSERT_EQ(CUGETELORDER(1), 3);
  ASSERT_EQ(CUGETELTIP(4), LTRUE);  // the wall's first element
  ASSERT_EQ(CUGETELSTRAIGHT(1), LFALSE);
  const std::vector<double> before = reachable();
  const std::vector<double> heads = solution_test::fieldValues();
  // Another model: other strings, other pools, other store values.
  run(otherModel());
  ASSERT_EQ(CUGETNUMSTR(), 1);
  ASSERT_NE(reachable(), before);
  const Lines out = run({"READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0);
  const std::vector<double> after = reachable();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
  const std::vector<double> headsAfter = solution_test::fieldValues();
  for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(std::memcmp(&headsAfter[i], &heads[i], 8), 0) << i;
  EXPECT_EQ(bytes("first"), bytes("second"));
  // The strings read back are solved: the river keeps its heads at its
  // control points, to the least-squares fit of twice as many points as
  // unknowns of heads that bend at the data points.
  ASSERT_GT(CUGETSTRNUMCP(1), 0);
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c)
    EXPECT_NEAR(FEHEADD(1, CUGETCPPOINT(c)), CUGETCPHEAD(c), 2e-2) << c;
  // The shell is told to rebuild its strings.
  EXPECT_NE(CUGETLAYER(), 0);
  char key[32];
  CUGETSTRKEY(key, 3);
  EXPECT_EQ(std::string(key, 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

// Without strings the record is its fixed part: the count, the counts per
// type and layer, the two pool counts, two switches, two settings, and the
// superblock slots' totals and per-layer values.
TEST_F(CurveRecords, EmptyModuleWritesTheFixedPart) {
  for (int layers : {1, 3}) {
    SCOPED_TRACE(layers);
    Lines lines = {"RESE", "YES", "AQUI", "PERM 10", "THIC 10"};
    if (layers == 3) lines = concat(lines, {"LAYE 3", "PERM 10", "THIC 10"});
    run(concat(lines, {"RETU"}));
    ASSERT_EQ(AQNLAYERS(), layers);
    std::size_t n = 0;
    offsetOfRecord(&n);
    EXPECT_EQ(n, static_cast<std::size_t>(4 + 10 * layers * 4 + 4 + 4 + 2 * 4 + 2 * 4 + 101 * 4 + layers * 101 * 4));
  }
}

// The record's layout up to the order of the first element, for one string
// of one straight element (two nodes) of degree 12 in one layer: the file
// reads back; a degree of 13 and counts beyond their tables are refused,
// and the model before READ stays.
TEST_F(CurveRecords, DamagedCountsAreRefusedAndTheModelStays) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 1000 20", "RETU", "STRI", "INPU A", "CU", "0 0",
       "5 0", "10 0", "RETURN", "RETU", "SD", "DOF 12", "STRI A", "HEAD", "BOUNDARY", "5 0 10 1", "RETURN", "RETU",
       "SAVE", "S", "good"});
  ASSERT_EQ(CUGETNUMSTR(), 1);
  ASSERT_EQ(CUGETSTRNUMNODE(1), 2);
  ASSERT_EQ(CUGETELORDER(1), 12);
  const std::size_t start = offsetOfRecord();
  const std::vector<double> before = reachable();
  const Lines good = run({"READ", "S", "good"});
  EXPECT_EQ(count(good, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0);
  EXPECT_EQ(reachable(), before);
  const std::size_t S = 1, T = 2, n = 1;
  // Rows up to the orders: the counts, nodes and anchors, the per-string
  // integers and kinds, the string index, the per-element flags and links,
  // the strengths with their flags, the string totals, the factors and the
  // element geometry, then the nodal basis tables (two parts, each 4 reals,
  // 6 and 30 complex, for both functions).
  const std::size_t orderOffset = start + 4 + 10 * n * 4 + 4 * S + 32 * T + 4 * S * 5 + 8 * S + 4 * S + 4 * S +
                                  4 * T * 5 + T * (16 + 8) + 8 * S + 4 * S + 4 * S + 8 * T + 8 * T * 4 + 16 * T +
                                  T * 2 * 2 * (4 * 8 + 6 * 16 + 30 * 16);
  struct Case {
    std::size_t offset;
    int value;
    Lines messages;
  };
  const Case cases[] = {
      {orderOffset, 13,
       {"+++CURVILINEAR ELEMENT POLYNOMIAL DEGREE OF FREEDOM IN RESTART FILE IS    13",
        ", AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (   12); I/O ABORTED+++"}},
      {start, CU_MAXSTRINGS + 1, {"I/O OF CURVILINEAR ELEMENTS IS ABORTED"}},
      // The node count of the string: beyond the slots.
      {start + 4 + 10 * n * 4, CU_MAXNODES + 1,
       {"+++INVALID CURVILINEAR ELEMENT RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
      // The string's layer: not a layer of the model.
      {start + 4 + 10 * n * 4 + 4 * S + 32 * T + 4 * S * 2, 2,
       {"+++INVALID CURVILINEAR ELEMENT RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    patch("good", "bad", c.offset, c.value);
    const Lines out = run({"READ", "S", "bad", "R"});
    for (const std::string& m : c.messages) EXPECT_EQ(count(out, m), 1) << m;
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
    EXPECT_EQ(reachable(), before);
  }
}

// A read that fails after the curvilinear record (here in the geometry
// strings' record that follows it) leaves the strings of the model before
// READ whole: their values in the shell's store come back with the tables.
TEST_F(CurveRecords, AFailedReadLeavesTheStringsBeforeItWhole) {
  run(concat(stringModel(), concat(curvilinearModel(), {"SAVE", "S", "good"})));
  std::size_t curveBytes = 0;
  const std::size_t start = offsetOfRecord(&curveBytes);
  patchStream("good", "bad", start + curveBytes, ST_MAXSTRINGS + 1);
  run(otherModel());
  ASSERT_EQ(CUGETNUMSTR(), 1);
  const std::vector<double> before = reachable();
  const Lines out = run({"READ", "S", "bad", "R"});
  EXPECT_EQ(count(out, "I/O OF STRINGS IS ABORTED"), 1);
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
  EXPECT_EQ(reachable(), before);
}

// Layout strokes: a straight element is a move and a line, a curved one
// 201 points of its arc; only the strings of the active layer.
TEST_F(CurveRecords, LayoutStrokesOfStraightAndCurvedElements) {
  run(concat(stringModel(), concat(curvilinearModel(), {"SAVE", "L", "lay"})));
  const std::vector<unsigned char> b = bytes("lay");
  // Read the strokes of the curvilinear section: every stroke of the file
  // before it is a C8 stroke, and the model has no ponds, wells or other
  // elements, so the file starts with this section.
  std::size_t at = 4;
  auto i4 = [&](std::size_t p) {
    std::int32_t v;
    std::memcpy(&v, &b[p], 4);
    return v;
  };
  auto r8 = [&](std::size_t p) {
    double v;
    std::memcpy(&v, &b[p], 8);
    return v;
  };
  // Strokes of 20 bytes: the river's curved and straight elements, the
  // wall's tip, curved and tip elements, the ring's straight and curved.
  std::vector<int> codes;
  std::vector<cd> points;
  const std::size_t total = 201 + 2 + 2 + 201 + 2 + 2 + 201;
  ASSERT_GE(b.size(), at + 20 * total);
  for (std::size_t k = 0; k < total; ++k, at += 20) {
    codes.push_back(i4(at));
    points.push_back({r8(at + 4), r8(at + 12)});
  }
  // Expected: RIV: curved (201), straight (2); WALL: tip (2, straight),
  // curved (201), tip (2); ring: straight (2), curved (201).
  struct Piece {
    int count;
    cd from, to;
  };
  const Piece pieces[] = {{201, {0, 0}, {10, 0}},   {2, {10, 0}, {20, 0}},     {2, {-50, 20}, {-40, 20}},
                          {201, {-40, 20}, {-20, 20}}, {2, {-20, 20}, {-10, 20}}, {2, {30, -30}, {50, -30}},
                          {201, {50, -30}, {30, -30}}};
  std::size_t k = 0;
  for (const Piece& p : pieces) {
    SCOPED_TRACE(k);
    ASSERT_LE(k + static_cast<std::size_t>(p.count), codes.size());
    EXPECT_EQ(codes[k], RSMOVE);
    EXPECT_NEAR(std::abs(points[k] - p.from), 0.0, 1e-9);
    for (int j = 1; j < p.count; ++j) EXPECT_EQ(codes[k + static_cast<std::size_t>(j)], RSDRAW);
    EXPECT_NEAR(std::abs(points[k + static_cast<std::size_t>(p.count) - 1] - p.to), 0.0, 1e-9);
    k += static_cast<std::size_t>(p.count);
  }
  // The middle of the river's arc: Z + G(Z^2 - 1) = 0 with G = 0.3i gives
  // Z = i/3 on the chord (0,0)-(10,0), the point (5, 5/3).
  EXPECT_NEAR(std::abs(points[100] - cd(5, 5.0 / 3.0)), 0.0, 1e-9);
}

}  // namespace
