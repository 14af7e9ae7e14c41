// The aquitard record of the solution file: every point, table and fitted
// value read back exactly, and the limits of its counts refused.
#include <algorithm>
#include <cstring>

#include "engine/areas/aquitards.h"
#include "engine/command/fmt.h"
#include "tests/output/solution_fixture.h"

using namespace nuvek;

namespace solution_test {

namespace {

Lines square(const std::string& key, int a, int b) {
  const std::string lo = std::to_string(a), hi = std::to_string(b);
  // The corners run counterclockwise from the lower left: 60 and 90 give (60, 60), (90, 60), (90,
  // 90) and (60, 90).
  return {"POLY", "INPU " + key, lo + " " + lo, hi + " " + lo, hi + " " + hi, lo + " " + hi, "RETU"};
}

using nuvek_test::operator+;

// Points of every kind in two nested polygons, fitted on leaving.
Lines aquitardModel() {
  // The entries add up to ten points: three RRES, two FHEA, one MRES, one MFHE and one LRES in the
  // big square, then two RRES in the small one. MRES and MFHE each carry a table of two rows. The
  // round-trip test relies on these counts and on this order.
  return Lines{"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 0 20", "RETU", "ATAR"} +
         square("big", 0, 100) +
         Lines{"DELT 2.5", "RRES", "10 10 1 [r1]", "20 17 3", "35 60 2", "FHEA", "30 30 12", "40 45 14", "BOTT",
               "MRES", "50 50", "1 10", "3 20", "RETU", "MFHE", "55 20", "8 5", "9 30", "RETU", "TOP", "LRES",
               "12 80 40"} +
         square("small", 60, 90) + Lines{"RRES", "70 70 5", "75 80 6 [r6]", "RETU"};
}

// The values of every list at points inside, between and outside the
// polygons.
std::vector<double> aquitardValues() {
  std::vector<double> v;
  const double none = 0.0;
  // The steps give 16 by 13 points from -5 to just over 104, so the samples fall on both sides of
  // each polygon's edges. With five lists that makes 1040 values.
  for (double x = -5; x <= 105; x += 7.3) {
    for (double y = -5; y <= 105; y += 9.1) {
      const dcomplex z(x, y);
      v.push_back(ATRRESATD(1, 1, z, none));
      v.push_back(ATFHEAATD(1, 1, z, none));
      v.push_back(ATMRESAT(1, 2, z, none));
      v.push_back(ATMFHEAT(1, 2, z, none));
      v.push_back(ATLRESATD(1, 2, z, none));
    }
  }
  return v;
}

TEST_F(SolutionTest, AquitardDataReadBackExactly) {
  run(aquitardModel() + Lines{"SAVE", "S", "first"});
  ASSERT_EQ(ATDATA.NATPT, 10);
  ASSERT_EQ(ATDATA.NATPOLY, 2);
  // A full copy is needed because the reset below clears the global tables.
  const AtData saved = ATDATA;
  const std::vector<double> before = aquitardValues();
  // If every sample were zero, a read that restored nothing would still pass the comparison, so at
  // least one must differ from zero.
  ASSERT_NE(std::count(before.begin(), before.end(), 0.0), static_cast<long>(before.size()));
  run({"RESE", "YES"});
  ASSERT_EQ(ATDATA.NATPT, 0);
  const Lines out = run({"READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 1);
  // Saving the model that was just read must reproduce the file byte for byte, which also covers
  // stored fields not compared one by one below.
  EXPECT_EQ(bytes("first"), bytes("second"));
  const std::vector<double> after = aquitardValues();
  ASSERT_EQ(after.size(), before.size());
  // Comparing the eight bytes is stricter than ==, which would accept -0.0 for 0.0.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(std::memcmp(&after[i], &before[i], 8), 0) << i;
  const AtData& t = ATDATA;
  const int D = saved.NATPT;
  EXPECT_EQ(t.NATRR, saved.NATRR);
  EXPECT_EQ(t.NATLR, saved.NATLR);
  EXPECT_EQ(t.NATMR, saved.NATMR);
  EXPECT_EQ(t.NATMH, saved.NATMH);
  EXPECT_EQ(t.NATFH, saved.NATFH);
  EXPECT_EQ(0, std::memcmp(t.NLISTRR, saved.NLISTRR, sizeof t.NLISTRR));
  EXPECT_EQ(0, std::memcmp(t.ATLISTRR, saved.ATLISTRR, sizeof t.ATLISTRR));
  EXPECT_EQ(0, std::memcmp(t.ATLISTMH, saved.ATLISTMH, sizeof t.ATLISTMH));
  EXPECT_EQ(0, std::memcmp(t.ATLISTLR, saved.ATLISTLR, sizeof t.ATLISTLR));
  // The tables by point are compared over the ten used entries only.
  EXPECT_EQ(0, std::memcmp(t.ATCOEF, saved.ATCOEF, sizeof(double) * D));
  EXPECT_EQ(0, std::memcmp(t.ATSPARE, saved.ATSPARE, sizeof(double) * D));
  EXPECT_EQ(0, std::memcmp(t.ATDELTA, saved.ATDELTA, sizeof(double) * D));
  EXPECT_EQ(0, std::memcmp(t.ATLABEL, saved.ATLABEL, 16 * D));
  EXPECT_EQ(0, std::memcmp(t.ATPOLYLAY, saved.ATPOLYLAY, sizeof(int) * 2));
  EXPECT_EQ(t.NATMRROW, 2);
  EXPECT_EQ(t.NATMHROW, 2);
  EXPECT_EQ(0, std::memcmp(t.ATMHVAL, saved.ATMHVAL, sizeof(double) * 2));
  EXPECT_EQ(0, std::memcmp(t.ATMHSEP, saved.ATMHSEP, sizeof(double) * 2));
  // The MRES point is the sixth one entered, after three RRES and two FHEA, hence index 5.
  EXPECT_EQ(t.ATMRNROW[5], 2);
}

TEST_F(SolutionTest, AquitardCountsBeyondTheirTablesAreRefused) {
  run(aquitardModel() + Lines{"SAVE", "S", "good"});
  const std::size_t offset = bytesBefore(RSAQUITARDIO);
  const struct {
    const char* name;
    // The byte offset within the record: the number of points comes first, the number of polygons
    // at 4 and a count of one kind at 8. The first two are set one above their maximum; the kind
    // count of 11 is within the table but more than the ten points of the model.
    std::size_t at;
    int beyond;
    Lines message;
  } cases[] = {
      {"points", 0, 1001,
       {"+++NUMBER OF AQUITARD DATA POINTS READ FROM RESTART FILE IS  1001",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER ( 1000); I/O ABORTED+++"}},
      {"polygons", 4, 301,
       {"+++NUMBER OF AQUITARD-POLYGONS READ FROM RESTART FILE IS   301",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (  300); I/O ABORTED+++"}},
      {"a kind count", 8, 11, {"+++INVALID AQUITARD RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    patch("good", "bad", offset + c.at, c.beyond);
    // The reset empties the tables first, so anything left by the refused read would show in the
    // counts below.
    run({"RESE", "YES"});
    const Lines out = run({"READ", "S", "bad", "R"});
    // The search wants the message lines next to each other and in order, not merely present
    // somewhere in the output.
    EXPECT_NE(std::search(out.begin(), out.end(), c.message.begin(), c.message.end()), out.end());
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 1);
    // The model is as it was before the read, never half read.
    EXPECT_EQ(ATDATA.NATPT, 0);
    EXPECT_EQ(ATDATA.NATPOLY, 0);
  }
}

}  // namespace

}  // namespace solution_test
