// The engine entry and its work arrays.
#include <cstdint>

#include "engine/command/entry.h"
#include "engine/command/modelstate.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

TEST(Entry, MaximumSquareMatrixIsTheGridDimension) { EXPECT_EQ(MNMAXEQ(), 1251); }

TEST(Entry, TheGridWorkArrayHoldsBothViewsAndTheDenseSolverStore) {
  // The solver's store at 2500 equations needs n*n/4 + n + 3 doubles, two
  // more than 1251 x 1251; the last of them must be inside the array.
  const long store = 2500L * 2500 / 4 + 2500 + 3;
  EXPECT_EQ(store, 1565003);
  double* g = nv::workGridD();
  g[store - 1] = 1.0;
  g[0] = 2.0;
  float* r = nv::workGridR();
  EXPECT_EQ(static_cast<void*>(r), static_cast<void*>(g));
  r[1769L * 1769 - 1] = 3.0f;  // the last real of the 1769 x 1769 view
  EXPECT_LE(1769L * 1769 * sizeof(float), store * sizeof(double));
}

TEST(Entry, TheSecondHalfOfTheVectorStartsAtReal17504) {
  const auto* base = reinterpret_cast<const unsigned char*>(nv::workVecD());
  const auto* half = reinterpret_cast<const unsigned char*>(nv::workVecR() + WKVEC_LEN);
  EXPECT_EQ(half - base, 70012);
  nv::workVecR()[2 * WKVEC_LEN - 1] = 1.0f;  // the last real is inside the array
  nv::workBig()[2501L * 5000 - 1] = 1.0;
}

class EntryTest : public MenuTest {};

TEST_F(EntryTest, SetUpWritesTheLimitsAndReadsNoLine) {
  MODELSTATE.LAYER = 3;
  type({"TIME 9"});
  int mode = 1;
  GUENTRY(mode);
  EXPECT_EQ(output(), (Lines{SETUP}));
  EXPECT_EQ(MAINSTATE.NGRID, 1769);
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(console_shell::state().input.size(), 1u);  // nothing read
}

TEST_F(EntryTest, InitialiseWithoutAStartUpFileReadsTheConsole) {
  int mode = 2;
  type({"TIME 9"});
  GUENTRY(mode);
  EXPECT_EQ(MODELSTATE.TIME, 9.0);
  EXPECT_EQ(std::string(MAINSTATE.STARTUP, 11), "Initaem.dat");
}

}  // namespace
