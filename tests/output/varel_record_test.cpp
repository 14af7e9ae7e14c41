// The variable-strength area elements in the solution file: a solved model
// of given, resistance, leaky and constant-strength elements saved, reset
// and read back gives every value of the module and the heads again, in
// both modes; approximate mode leaves the set-up pending for the next
// solve; damaged counts are refused with their messages and the model
// before READ stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/command/units.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "engine/warel/besselwells.h"
#include "tests/output/solution_fixture.h"
#include "tests/support/polygons.h"

using namespace nuvek;

namespace varel_record_test {

using solution_test::count;
using solution_test::concat;
using solution_test::Lines;
using cd = std::complex<double>;

constexpr int kUnit = 79;

void putSquare(const std::string& key, double x1, double y1, double x2, double y2) {
  nuvek_test::putRectangle(x1, y1, x2, y2, key);
}

// Two layers, a reference point and a well in the lower layer.
Lines aquifer() {
  return {"AQUI", "PERM 10", "THIC 10", "BASE 10", "LAYE 2", "PERM 5", "THIC 10", "BASE 0", "LAYE 1", "RETU",
          "REFE", "0 1000 25", "0 1000 25", "RETU",
          "WELL", "LAYE 2", "GIVE", "30 20 50 0.2", "LAYE 1", "RETU"};
}

// Varels of four kinds and a constant-strength element, with labels, on four
// polygons, and a fifth polygon without elements; solved.
Lines varels(const char* mode) {
  return {"VARE", mode, "POLY GA", "GIVE", "-340 -30 0.001 [given]", "-260 40 0.002", "POLY RB", "RESI",
          "210 -30 200 24 [resist]", "250 40 100 26", "290 -20 300 23", "POLY LK", "LEAK", "-40 -30 500 0.2",
          "50 -60 500 0.2", "60 55 400 0.2 [leaky]", "POLY CC", "GIVE CONS", "0 300 0.0005 [const]", "POLY EM", "RETU", "SOLV"};
}

void polygons() {
  putSquare("GA", -400, -100, -200, 100);
  putSquare("RB", 200, -100, 300, 100);
  putSquare("LK", -100, -100, 100, 100);
  putSquare("CC", -50, 250, 50, 350);
  putSquare("EM", 500, 500, 600, 600);  // a polygon that holds no element
}

// Every value of the module that its counts reach, in one list.
std::vector<double> reachable() {
  const VaTable& T = VATABLE;
  const VaSettings& S = VARELSET;
  std::vector<double> v;
  auto add = [&v](double x) { v.push_back(x); };
  auto addZ = [&v](cd z) {
    v.push_back(z.real());
    v.push_back(z.imag());
  };
  const int V = T.nvarel, E = T.nconst, C = T.ncont;
  for (int x : {V, E, C, T.ngiven, T.nunkn, T.npa, T.nstor}) add(x);
  for (int L = 0; L < 2; ++L)
    for (int b = 0; b < 2; ++b) {
      for (int x : {T.nptrs[L][b], T.nptrr[L][b], T.nptrmr[L][b], T.nptrsc[L][b]}) add(x);
      for (int i = 0; i < T.nptrs[L][b]; ++i) add(T.jzyptrs[L][b][i]);
      for (int i = 0; i < T.nptrr[L][b]; ++i) add(T.jzyptrr[L][b][i]);
      for (int i = 0; i < T.nptrsc[L][b]; ++i) add(T.jzyptrsc[L][b][i]);
    }
  add(T.nptrl[0]);
  for (int i = 0; i < T.nptrl[0]; ++i) add(T.jzyptrl[0][i]);
  for (double x : {S.RZYT, S.FAR, S.CFAR, S.ZMFA, S.ROOT1, S.ROOT2, S.NODE, S.NODERATIO}) add(x);
  for (int x : {S.FTER, S.FZMT, S.FCTE, S.TERM, S.APTE, S.APPR, S.TOP, S.LKUP}) add(x);
  for (int v1 = 1; v1 <= V; ++v1) {
    for (double x : {VAGETGSTR(v1), VAGETSTR(v1), VAGETRES(v1, 1), VAGETRES(v1, 2), VAGETSEPHEAD(v1),
                     VAGETHEAD(v1, 1), VAGETHEAD(v1, 2), VAGETBVAL(v1, 1), VAGETBVAL(v1, 2), VAGETTHICK(v1),
                     VAGETPORO(v1)})
      add(x);
    cd z;
    VAGETXY(z, v1);
    addZ(z);
    for (int x : {T.jzycont[v1 - 1], T.jzytype[v1 - 1], T.extra[v1 - 1], T.useat[v1 - 1], T.jzycontrow[v1 - 1],
                  T.single[v1 - 1], T.jzyzmptrptr[v1 - 1]})
      add(x);
    for (int w : T.label[v1 - 1]) add(w);
  }
  for (int e = 1; e <= E; ++e) {
    add(VAGETCSTR(e));
    cd z;
    VAGETCXY(z, e);
    addZ(z);
    add(T.jzycontc[e - 1]);
    for (int w : T.clabel[e - 1]) add(w);
  }
  for (int c = 1; c <= C; ++c) {
    add(VAGETCONTSTR(c));
    add(VAGETCONTQ(c));
    cd z;
    VAGETCONTCEN(z, c);
    addZ(z);
    for (int x : {T.jzybnptrcont[c - 1], T.jzycontlay[c - 1], T.contKind[c - 1], T.contBound[c - 1],
                  T.jzyadconstcont[c - 1], T.npts[c - 1], T.nsides[c - 1], T.nextra[c - 1], T.sumofps[c - 1],
                  T.jzysumofsides[c - 1], T.jzysumofpoints[c - 1], T.paflag[c - 1]})
      add(x);
  }
  return v;
}

// Heads in both layers at points inside, beside and away from the polygons.
std::vector<double> heads() {
  std::vector<double> v;
  for (int L = 1; L <= 2; ++L)
    for (cd z : {cd(0, 0), cd(-300, 0), cd(250, 0), cd(0, 300), cd(500, -400), cd(45, -20)}) v.push_back(FEHEADD(L, z));
  return v;
}

class VarelRecord : public solution_test::SolutionTest {
 protected:
  // The stream offset of the VAREL record for the model in memory, after
  // the 32 bytes of the time header; the stream may fill several blocks.
  std::size_t recordOffset() const {
    EXPECT_EQ(lu::openUnit(kUnit, std::string("measure.tmp"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = kUnit, status = 0;
    RSBUFBEGIN(dir, unit, status);
    for (auto r : {RSAQUIFERIO, RSAQUITARDIO, RSPOLYGONIO, RSSUPERBLOCKIO, RSREFERENCEIO, RSGIVENIO, RSWELLIO,
                   RSLINESINKIO, RSAREAIO, RSBESSELIO, RSDROOTIO, RSDOUBLETIO, RSCURVEIO, RSSTRINGIO})
      r(dir, unit, status);
    const std::size_t last = 2 * static_cast<std::size_t>(BUFFERBLOCK.position);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(kUnit, false);
    EXPECT_EQ(status, 0);
    const std::size_t blocks = bytes("measure.tmp").size() / (RSBLOCKBYTES + 8);
    std::remove(path("measure.tmp").c_str());
    return 32 + (last > 0 ? (blocks - 1) * RSBLOCKBYTES + last : blocks * RSBLOCKBYTES);
  }
  // Puts a 32-bit integer at a stream offset of a file of any number of
  // blocks (each framed by its 4-byte length before and after).
  void patchStream(const std::string& from, const std::string& to, std::size_t offset, std::int32_t value) const {
    std::vector<unsigned char> b = bytes(from);
    const std::size_t at = offset / RSBLOCKBYTES * (RSBLOCKBYTES + 8) + 4 + offset % RSBLOCKBYTES;
    ASSERT_GE(b.size(), at + 4);
    std::memcpy(&b[at], &value, 4);
    writeBytes(to, b);
  }
  // The stream offset of the only place where the bytes stand in a file's
  // stream (its blocks without their frames).
  std::size_t findInStream(const std::string& name, const std::vector<unsigned char>& pattern) const {
    const std::vector<unsigned char> b = bytes(name);
    std::vector<unsigned char> stream;
    for (std::size_t at = 0; at + RSBLOCKBYTES + 8 <= b.size(); at += RSBLOCKBYTES + 8)
      stream.insert(stream.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    b.begin() + static_cast<std::ptrdiff_t>(at + 4 + RSBLOCKBYTES));
    const auto first = std::search(stream.begin(), stream.end(), pattern.begin(), pattern.end());
    EXPECT_NE(first, stream.end());
    EXPECT_EQ(std::search(first + 1, stream.end(), pattern.begin(), pattern.end()), stream.end());
    return static_cast<std::size_t>(first - stream.begin());
  }
};

// The approximate mode's side sums and net strengths, and the pair store's
// lengths and arrays, as bytes.
struct ApproximateState {
  std::vector<unsigned char> sums, lengths, pairs;
  static ApproximateState now() {
    const VaCoef& K = VARELCOEF;
    const VaPairCoef& P = VARELPAIRCOEF;
    ApproximateState a;
    const auto add = [](std::vector<unsigned char>& to, const void* p, std::size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      to.insert(to.end(), b, b + n);
    };
    add(a.sums, K.AN, sizeof(dcomplex) * static_cast<std::size_t>(K.ANLEN));
    add(a.sums, K.BN, sizeof(dcomplex) * static_cast<std::size_t>(K.BNLEN));
    add(a.sums, K.FF, sizeof(dcomplex) * static_cast<std::size_t>(K.FFLEN));
    add(a.sums, K.QNET, sizeof K.QNET);
    for (int n : {K.ANLEN, K.BNLEN, K.FFLEN, P.PANLEN, P.PBNLEN, P.PFFLEN}) add(a.lengths, &n, 4);
    if (nv::isTrue(P.allocated)) {
      add(a.pairs, P.PAN, sizeof(dcomplex) * static_cast<std::size_t>(P.PANLEN));
      add(a.pairs, P.PBN, sizeof(dcomplex) * static_cast<std::size_t>(P.PBNLEN));
      add(a.pairs, P.PFF, sizeof(dcomplex) * static_cast<std::size_t>(P.PFFLEN));
    }
    return a;
  }
};

// The store's three lengths as the bytes the file holds them in.
std::vector<unsigned char> storeLengths() {
  const VaPairCoef& P = VARELPAIRCOEF;
  const std::int32_t n[3] = {P.PANLEN, P.PBNLEN, P.PFFLEN};
  const auto* b = reinterpret_cast<const unsigned char*>(n);
  return std::vector<unsigned char>(b, b + sizeof n);
}

bool allZero(const std::vector<unsigned char>& b) {
  return std::all_of(b.begin(), b.end(), [](unsigned char c) { return c == 0; });
}

void* noMemory(std::size_t, std::size_t) { return nullptr; }

// A solved model saved, reset and read back: every value of the module, the
// heads and, in exact mode, the saved bytes are the same again; the conditions
// still hold at the control points. Approximate mode leaves the set-up
// pending, and the next solve runs it and meets the conditions again.
TEST_F(VarelRecord, ModelReadsBackInBothModes) {
  for (const char* mode : {"EXAC", "APPR"}) {
    SCOPED_TRACE(mode);
    const bool appr = std::string(mode) == "APPR";
    run({"RESE", "YES"});
    polygons();
    const std::string first = std::string(mode) + "1", second = std::string(mode) + "2";
    const Lines built = run(concat(aquifer(), concat(varels(mode), {"SAVE", "S", first})));
    ASSERT_EQ(VATABLE.nvarel, 8) << testing::PrintToString(built);
    ASSERT_EQ(VATABLE.nconst, 1);
    for (const std::string& l : built)
      if (l.find("+++") != std::string::npos) ADD_FAILURE() << l;
    ASSERT_EQ(VATABLE.nptrl[0], 3);
    ASSERT_EQ(VATABLE.ncont, 5);
    const std::vector<double> before = reachable();
    const std::vector<double> h = heads();
    run({"RESE", "YES"});
    ASSERT_EQ(VATABLE.nvarel, 0);
    const Lines out = run({"READ", "S", first, "SAVE", "S", second});
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(out);
    EXPECT_EQ(VARELSET.APPR, appr ? LTRUE : LFALSE);
    EXPECT_EQ(VARELSET.TOP, LTRUE);
    const std::vector<double> after = reachable();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i << " " << before[i] << " " << after[i];
    const std::vector<double> hAfter = heads();
    for (std::size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(hAfter[i], h[i], 1e-9 * std::fabs(h[i])) << i;
    if (!appr) {
      EXPECT_EQ(bytes(first), bytes(second));
    }
    // The resistance points still meet c q = h - H at their control points.
    for (int v = 3; v <= 5; ++v) {
      cd z;
      VAGETXY(z, v);
      EXPECT_NEAR(VAGETRES(v, 1) * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - VAGETHEAD(v, 1), 2e-5) << v;
    }
    EXPECT_EQ(VAMODULE.coefStale, appr ? LTRUE : LFALSE);
    if (appr) {
      // The pair coefficients are not on the file: the solve fits them again.
      run({"SOLV"});
      EXPECT_EQ(VAMODULE.coefStale, LFALSE);
      EXPECT_TRUE(nv::isTrue(VARELPAIRCOEF.allocated));
      const std::vector<double> hSolved = heads();
      for (std::size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(hSolved[i], h[i], 1e-6) << i;
    }
  }
}

// Storage varels and parameter-estimation points: their histories of every
// time step from 0, and the points with their heads and polygons, come back.
TEST_F(VarelRecord, StorageHistoriesAndEstimationPointsReadBack) {
  polygons();
  const Lines built = run(concat(aquifer(), {"NSTE 2", "VARE", "POLY GA", "STOR", "-300 0 [stor]", "0.1 5",
                                             "0.2 6", "0.3 7", "PARE ON", "POLY RB", "RESI", "250 -40 24",
                                             "EXTR", "260 10 21.5", "270 -60 22", "PARE OFF", "RETU",
                                             "SAVE", "S", "stor"}));
  for (const std::string& l : built)
    if (l.find("+++") != std::string::npos) ADD_FAILURE() << l;
  const VaTable& T = VATABLE;
  ASSERT_EQ(T.nstor, 1);
  ASSERT_EQ(T.npa, 2);
  const auto values = [&T] {
    std::vector<double> v = reachable();
    v.push_back(T.nstorl[0]);
    v.push_back(T.storVarel[0][0]);
    v.push_back(T.storElem[0][0]);
    v.push_back(T.scoef[0]);
    for (int t = 0; t <= 2; ++t)
      for (double x : {T.syield[0][t], T.srate[0][t], T.sstr[0][t], T.shead[0][t]}) v.push_back(x);
    for (int p = 0; p < T.npa; ++p) {
      for (double x : {T.paXY[p].real(), T.paXY[p].imag(), T.paHead[p]}) v.push_back(x);
      v.push_back(T.paLayer[p]);
      v.push_back(T.jzypacont[p]);
    }
    for (int c = 0; c < T.ncont; ++c) {
      v.push_back(T.npacont[c]);
      for (int i = 0; i < T.npacont[c]; ++i) v.push_back(T.jzypaptr[c][i]);
    }
    return v;
  };
  const std::vector<double> before = values();
  EXPECT_EQ(T.syield[0][2], 0.3);
  EXPECT_EQ(T.srate[0][0], 5.0);
  run({"RESE", "YES", "NSTE 2"});
  ASSERT_EQ(T.nstor, 0);
  const Lines out = run({"READ", "S", "stor"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(out);
  EXPECT_EQ(values(), before);
  // The histories hold steps 0 to 75: with more steps the record is refused,
  // never read or written past them.
  const Lines more = run({"NSTE 80", "SAVE", "S", "more"});
  EXPECT_EQ(count(more, "+++INVALID VAREL RECORD IN SOLUTION FILE; I/O ABORTED+++"), 1) << testing::PrintToString(more);
  EXPECT_EQ(values(), before);
}

// More polygons than varels: the block of polygon layers holds one entry per
// varel, and the layers of the polygons past it come from their elements'
// lists (here a resistance point in layer 2 on the second polygon).
TEST_F(VarelRecord, LayersOfPolygonsPastTheVarelCountComeBack) {
  for (const char* mode : {"EXAC", "APPR"}) {
    SCOPED_TRACE(mode);
    run({"RESE", "YES"});
    polygons();
    const std::string name = std::string("layers") + mode;
    const Lines built = run(concat(aquifer(), {"VARE", mode, "LAYE 2", "POLY CC", "GIVE CONS", "0 300 0.0005",
                                               "POLY RB", "RESI", "250 0 150 22", "RETU", "SAVE", "S", name}));
    for (const std::string& l : built)
      if (l.find("+++") != std::string::npos) ADD_FAILURE() << l;
    ASSERT_EQ(VATABLE.nvarel, 1);
    ASSERT_EQ(VATABLE.ncont, 2);
    ASSERT_EQ(VATABLE.jzycontlay[1], 2);
    const std::vector<double> before = reachable();
    // Another model puts its second polygon in layer 1.
    run({"RESE", "YES"});
    polygons();
    run(concat(aquifer(), {"VARE", "POLY GA", "POLY LK", "RETU"}));
    ASSERT_EQ(VATABLE.jzycontlay[1], 1);
    const Lines out = run({"READ", "S", name});
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(out);
    EXPECT_EQ(VATABLE.jzycontlay[1], 2);
    EXPECT_EQ(reachable(), before);
  }
}

// More varels than polygons: the entries of the block of polygon layers past
// the polygons are written as 0, whatever an earlier model left in the
// table there (here its second polygon, in layer 2, before the shell
// cleared the varels and sent one polygon of three varels): the model saves
// the bytes it saves where nothing came before it.
class VarelRecordFresh : public VarelRecord {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    VarelRecord::SetUp();
  }
};

TEST_F(VarelRecordFresh, EntriesPastThePolygonsAreWrittenAsZero) {
  const Lines onePolygon = {"VARE", "POLY GA", "RESI", "-340 -30 200 24", "-260 40 100 26", "-300 0 300 23",
                             "RETU"};
  polygons();
  run(concat(aquifer(), {"VARE", "POLY GA", "RESI", "-340 -30 200 24", "LAYE 2", "POLY RB", "RESI",
                         "250 0 150 22", "LAYE 1", "RETU"}));
  ASSERT_EQ(VATABLE.ncont, 2);
  ASSERT_EQ(VATABLE.jzycontlay[1], 2);
  VACLEAR();
  const Lines after = run(concat(onePolygon, {"SAVE", "S", "after"}));
  ASSERT_EQ(VATABLE.ncont, 1);
  ASSERT_EQ(VATABLE.nvarel, 3);
  freshEngine();
  polygons();
  const Lines fresh = run(concat(aquifer(), concat(onePolygon, {"SAVE", "S", "fresh"})));
  for (const Lines* out : {&after, &fresh})
    for (const std::string& l : *out)
      if (l.find("+++") != std::string::npos) ADD_FAILURE() << l;
  EXPECT_EQ(bytes("after"), bytes("fresh"));
}

// The layout of the record's head and the refusals: counts beyond their
// tables with their two-line messages, a damaged index with the record's
// line; the model before READ stays, values in the store with it.
TEST_F(VarelRecord, DamagedCountsAreRefusedAndTheModelStays) {
  polygons();
  run(concat(aquifer(), concat(varels("EXAC"), {"SAVE", "S", "good"})));
  ASSERT_EQ(VATABLE.nvarel, 8);
  const VaTable& T = VATABLE;
  const std::size_t start = recordOffset();
  const std::size_t V = 8, E = 1, C = 5, NL = 2, NB = 1;
  std::size_t lists = 0;
  for (int L = 0; L < 2; ++L)
    for (int b = 0; b < 2; ++b) lists += static_cast<std::size_t>(T.nptrs[L][b] + T.nptrr[L][b] + T.nptrmr[L][b] + T.nptrsc[L][b]);
  lists += static_cast<std::size_t>(T.nptrl[0]);
  // Steps 1 to 38, then NODE.
  const std::size_t fter = start + 12 + 4 * C + 12 + NL * 2 * 16 + 4 * NB + 4 * lists + 48 + 16 * V + 4 * C + 8 * E +
                           8 * C + 16 * V + 16 * E + 16 * C + 16 * V + 4 * V + 8 * V + 16 * V + 16 * V + 8 * V + 8 * V +
                           4 + 16 * V + 16 * E + 4 * V + 4 * V + 4 * C + 16 + 4 * V + 4 * E + 4 * C + 8;
  // The varels' own polygon numbers (step 32).
  const std::size_t jzycont = fter - 8 - (4 * C + 16 + 4 * V + 4 * E + 4 * C) - 4 * V - 4 * V;
  struct Case {
    const char* name;
    std::size_t at;
    int value;
    Lines message;
  };
  const Case cases[] = {
      {"varels", start, 2001,
       {"+++NUMBER OF ZYAREA-ELEMENTS READ FROM RESTART FILE IS  2001",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER ( 2000); I/O ABORTED+++"}},
      {"polygons", start + 8, 301,
       {"+++NUMBER OF ZYAREA-POLYGONS READ FROM RESTART FILE IS   301",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (  300); I/O ABORTED+++"}},
      {"constant elements", start + 4, 301,
       {"+++NUMBER OF CONSTANT ZYAREA-ELEMENTS READ FROM RESTART FILE IS   301",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (  300); I/O ABORTED+++"}},
      {"sides", start + 12 + 4, 101,
       {"+++THE NUMBER OF SIDES READ FROM THE RESTART FILE FOR POLYGON NR      2",
        "IS LARGER THAN THE MAXIMUM OF    100 IN ZYAREA; I/O ABORTED+++"}},
      {"far-field terms", fter, 51,
       {"+++THE NUMBER OF FAR-FIELD TERMS READ IS LARGER THAN THE    MAXIMUM OF", "       50 IO ABORTED+++"}},
      {"constant far-field terms", fter + 8, 51,
       {"+++THE NUMBER OF FAR-FIELD TERMS FOR THE CONSTANT COMPONENT READ IS",
        "   LARGER THAN THE MAXIMUM OF     50 IO ABORTED+++"}},
      {"a list count", start + 12 + 4 * C + 12, 2001,
       {"+++INVALID VAREL RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
      {"a varel's polygon", jzycont, 99, {"+++INVALID VAREL RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
  };
  // A model of its own in memory: the failed reads must leave it whole.
  run({"RESE", "YES"});
  polygons();
  run(concat(aquifer(), {"VARE", "POLY RB", "RESI", "250 0 150 22 [other]", "RETU", "SOLV"}));
  ASSERT_EQ(VATABLE.nvarel, 1);
  const std::vector<double> before = reachable();
  const std::vector<double> h = heads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    patchStream("good", "bad", c.at, c.value);
    const Lines out = run({"READ", "S", "bad", "R"});
    EXPECT_TRUE(std::search(out.begin(), out.end(), c.message.begin(), c.message.end()) != out.end())
        << testing::PrintToString(out);
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
    EXPECT_EQ(reachable(), before);
    EXPECT_EQ(heads(), h);
  }
  // The unpatched file reads.
  const Lines out = run({"READ", "S", "good"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0);
  EXPECT_EQ(VATABLE.nvarel, 8);
}

// An approximate-mode file carries the side sums, the net strengths and the
// pair store's lengths: read back they are the same bytes, the heads are the
// same before any set-up runs, and the store has zeroed arrays of the lengths
// read. The next solve fits the pairs again, to the same coefficients.
TEST_F(VarelRecord, ApproximateFilesCarryTheSideSumsAndTheStoreLengths) {
  polygons();
  run(concat(aquifer(), concat(varels("APPR"), {"SAVE", "S", "appr"})));
  ASSERT_EQ(VATABLE.nvarel, 8);
  const ApproximateState before = ApproximateState::now();
  ASSERT_GT(VARELPAIRCOEF.PANLEN, 0);
  ASSERT_FALSE(allZero(before.pairs));
  const std::vector<double> h = heads();
  run({"RESE", "YES"});
  const Lines out = run({"READ", "S", "appr"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(out);
  const ApproximateState read = ApproximateState::now();
  EXPECT_TRUE(read.sums == before.sums);
  EXPECT_TRUE(read.lengths == before.lengths);
  ASSERT_TRUE(nv::isTrue(VARELPAIRCOEF.allocated));
  ASSERT_EQ(read.pairs.size(), before.pairs.size());
  EXPECT_TRUE(allZero(read.pairs));
  EXPECT_EQ(VAMODULE.coefStale, LTRUE);
  EXPECT_EQ(heads(), h);
  run({"SOLV"});
  EXPECT_EQ(VAMODULE.coefStale, LFALSE);
  EXPECT_TRUE(ApproximateState::now().pairs == before.pairs);
}

// Damage at the pair store's lengths, and after them, in an approximate-mode
// file: the read is refused, and the model before it stays with its own
// coefficient arrays, which the next solve still reads.
TEST_F(VarelRecord, DamagedStoreLengthsAreRefusedAndTheArraysStay) {
  polygons();
  run(concat(aquifer(), concat(varels("APPR"), {"SAVE", "S", "good"})));
  const std::size_t lengths = findInStream("good", storeLengths());
  // Another approximate model in memory, solved.
  run({"RESE", "YES"});
  polygons();
  run(concat(aquifer(), {"VARE", "POLY RB", "RESI", "250 0 150 22 [other]", "240 50 150 23", "RETU", "SOLV"}));
  ASSERT_EQ(VATABLE.nvarel, 2);
  const std::vector<double> values = reachable();
  const ApproximateState state = ApproximateState::now();
  ASSERT_FALSE(allZero(state.pairs));
  const dcomplex* arrays = VARELPAIRCOEF.PAN;
  const std::vector<double> h = heads();
  struct Case {
    const char* name;
    std::size_t at;
    int value;
  };
  const Case cases[] = {
      {"a negative length", lengths, -1},
      {"a length past the most pairs", lengths + 8, VAMAXPS * VAMAXFTER + 1},
      {"the storage count after them", lengths + 12, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    patchStream("good", "bad", c.at, c.value);
    const Lines out = run({"READ", "S", "bad", "R"});
    EXPECT_EQ(count(out, "+++INVALID VAREL RECORD IN SOLUTION FILE; I/O ABORTED+++"), 1)
        << testing::PrintToString(out);
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
    EXPECT_EQ(reachable(), values);
    EXPECT_EQ(VARELPAIRCOEF.PAN, arrays);
    EXPECT_TRUE(ApproximateState::now().pairs == state.pairs);
    EXPECT_EQ(heads(), h);
  }
  // The arrays kept serve the next solve: its conditions hold again.
  run({"SOLV"});
  for (int v = 1; v <= 2; ++v) {
    cd z;
    VAGETXY(z, v);
    EXPECT_NEAR(VAGETRES(v, 1) * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - VAGETHEAD(v, 1), 2e-5) << v;
  }
  EXPECT_TRUE(ApproximateState::now().pairs == state.pairs);
}

// Without memory for the arrays of the lengths read, the read is refused
// with the store's two lines and the model before it stays.
TEST_F(VarelRecord, NoMemoryForTheStoreRefusesTheRead) {
  polygons();
  run(concat(aquifer(), concat(varels("APPR"), {"SAVE", "S", "appr"})));
  const std::vector<double> values = reachable();
  const ApproximateState state = ApproximateState::now();
  const std::vector<double> h = heads();
  struct Allocator {
    Allocator() { VACOEFHEAP.allocate = noMemory; }
    ~Allocator() { VACOEFHEAP.allocate = nullptr; }
  };
  Lines out;
  {
    Allocator failing;
    out = run({"READ", "S", "appr", "R"});
  }
  const Lines message = {"+++error: required storage could not be allocated", "insufficient memory+++"};
  EXPECT_TRUE(std::search(out.begin(), out.end(), message.begin(), message.end()) != out.end())
      << testing::PrintToString(out);
  EXPECT_EQ(count(out, message[0]), 1);
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
  EXPECT_EQ(reachable(), values);
  EXPECT_TRUE(ApproximateState::now().pairs == state.pairs);
  EXPECT_TRUE(ApproximateState::now().sums == state.sums);
  EXPECT_EQ(heads(), h);
  // With memory the same file reads.
  out = run({"READ", "S", "appr"});
  EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(out);
  EXPECT_EQ(heads(), h);
}

// After a read of a file with the model (SOLUTION or BOTH), the polygons of
// the varels are back, but none is the polygon of the last POLY. A kind
// keyword without a key is refused aloud, for given strength too (not with
// the given-strength message), and the point typed after it is no varel.
// After POLY the point is taken.
TEST_F(VarelRecord, PointsTypedAfterAReadNeedAPolygonFirst) {
  const std::string noPolygon = "+++A POLYGON MUST BE ENTERED PRIOR TO THIS COMMAND+++";
  polygons();
  run(concat(aquifer(), {"VARE", "POLY RB", "RESI", "210 -30 200 24", "250 40 100 26", "RETU", "SOLV",
                         "SAVE", "S", "sol", "SAVE", "B", "both"}));
  ASSERT_EQ(VATABLE.nvarel, 2);
  const struct {
    const char* answer;
    const char* file;
    const char* kind;
    const char* point;
  } cases[] = {{"S", "sol", "RESI", "250 -60 200 24"}, {"B", "both", "RESI", "250 -60 200 24"},
               {"S", "sol", "GIVE", "250 -60 0.001"}, {"B", "both", "GIVE", "250 -60 0.001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " " + c.kind);
    const Lines read = run({"READ", c.answer, c.file});
    ASSERT_EQ(count(read, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0) << testing::PrintToString(read);
    ASSERT_EQ(VATABLE.ncont, 1);
    const Lines out = run({"VARE", c.kind, c.point, "RETU"});
    EXPECT_EQ(count(out, noPolygon), 1) << testing::PrintToString(out);
    EXPECT_EQ(count(out, "+++ILLEGAL COMMAND IN VAREL+++"), 1);
    EXPECT_EQ(count(out, "THIS ENTRY HAS BEEN IGNORED+++"), 0);
    EXPECT_EQ(VATABLE.nvarel, 2);
    run({"VARE", "POLY RB", c.kind, c.point, "290 60 " + std::string(c.point).substr(8), "RETU"});
    EXPECT_EQ(VATABLE.nvarel, 4);
  }
}

// Three layers; on one polygon a constant-strength element, a given-strength
// entry of one point (ignored), then in layer 2 a given-strength entry of two
// points. The ignored entry changes no head in any layer, and the model
// saved and read back gives the same heads again.
TEST_F(VarelRecord, AnIgnoredGivenEntryChangesNoHeadBeforeOrAfterTheRead) {
  const Lines start = {"AQUI", "LAYE 2", "LAYE 3", "RETU", "REFE", "LAYE 1", "3000 0 30", "3000 0 30", "3000 0 30",
                       "RETU", "VARE", "POLY GA", "GIVE CONS POLY", "GA -300 0 1e-5"};
  const Lines ignored = {"GIVE", "-320 40 0.002"};
  const Lines rest = {"LAYE 2", "GIVE", "-340 -30 0.002", "-260 40 -0.001", "RETU", "SOLV"};
  const auto threeLayers = [] {
    std::vector<double> v;
    for (int L = 1; L <= 3; ++L)
      for (cd z : {cd(-300, 10), cd(-150, 40), cd(0, 0), cd(500, 300)}) v.push_back(FEHEADD(L, z));
    return v;
  };
  polygons();
  run(concat(start, rest));
  const std::vector<double> without = threeLayers();
  run({"RESE", "YES"});
  polygons();
  const Lines typed = run(concat(start, ignored, rest));
  EXPECT_EQ(count(typed, "THIS ENTRY HAS BEEN IGNORED+++"), 1) << testing::PrintToString(typed);
  EXPECT_EQ(threeLayers(), without);
  run({"SAVE", "S", "ignored", "RESE", "YES", "READ", "S", "ignored"});
  const std::vector<double> read = threeLayers();
  ASSERT_EQ(read.size(), without.size());
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], without[i], 1e-9 * std::fabs(without[i])) << i;
}

}  // namespace varel_record_test
