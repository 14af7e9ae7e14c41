// The area elements in superblock mode: the per-element set-up, the series
// of each part against the part itself, the near-list evaluation against
// the direct kernels, and whole models evaluated with boxes against direct
// summation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/areas/areas.h"
#include "engine/elements/superblocks.h"
#include "tests/areas/area_fixture.h"

using namespace nuvek;

namespace {

using ar_test::ArTest;
using ar_test::dcomplex;
using ar_test::Lines;
using ar_test::PI;
using ar_test::kRect;
using ar_test::scomplex;

class ArBoxTest : public ArTest {
 protected:
  void SetUp() override {
    ArTest::SetUp();
  }
  // Runs the SUPERBLOCK command on the lines (RETU added).
  Lines sb(const Lines& lines) { return solver_test::withoutProgress(nuvek_test::runCommand(SUPERBLOCK, lines)); }
  // Puts element n with all five parts on the near list of slot `box` in
  // layer 1 (with the given sign and inside flags).
  static void listAll(int box, int n, int sign, bool loc, bool loc2) {
    ArBoxes& B = ARBOXES;
    const int b = box - 1;
    B.NEARALL[b] = 1;
    B.NEARCNT[b][0] = 1;
    B.NEAR[b][0] = sign * n;
    B.NPARTS[b][0] = 5;
    for (int p = 0; p < 5; ++p) B.PARTS[b][0][p] = p + 1;
    B.LOC[b][0] = LOGICAL(loc);
    B.LOC2[b][0] = LOGICAL(loc2);
  }
};

TEST_F(ArBoxTest, SideCoefficientsAndSeriesOfTheRectangle) {
  ASSERT_EQ(add(1, 1, kRect, "1"), 1);
  ARSBFAR();
  const scomplex expected[4][3] = {{{0, 0}, {0, 0}, {-0.5f, 0}},
                                   {{-0.5f, -0.5f}, {0, -0.5f}, {0, 0}},
                                   {{0, -1}, {0, 0}, {-0.5f, 0}},
                                   {{-0.5f, -1.5f}, {0, -0.5f}, {0, 0}}};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(std::abs(ARBOXES.COEF[0][k][j] - expected[k][j]), 0.0, 1e-6) << k << j;
  const scomplex side1[6] = {{0, 0}, {1.0f / 3, 0}, {0, 0}, {0.2f, 0}, {0, 0}, {1.0f / 7, 0}};
  for (int m = 0; m < 6; ++m) EXPECT_NEAR(std::abs(ARBOXES.SER[0][0][m] - side1[m]), 0.0, 1e-6) << m;
  const scomplex side2[4] = {{0, 0}, {1, 1}, {0, 1.0f / 3}, {1.0f / 3, 1.0f / 3}};
  for (int m = 0; m < 4; ++m) EXPECT_NEAR(std::abs(ARBOXES.SER[0][1][m] - side2[m]), 0.0, 1e-6) << m;
  // With 9 terms slots 1 to 8 are filled, the rest stay 0.
  for (int m = 9; m < ARSERSLOTS; ++m) EXPECT_EQ(ARBOXES.SER[0][2][m], scomplex(0, 0));
  EXPECT_NE(ARBOXES.SER[0][2][7], scomplex(0, 0));
  EXPECT_FLOAT_EQ(ARBOXES.DMIN[0], 0.5f);
  EXPECT_NEAR(ARBOXES.RMAX[0], std::sqrt(1.25), 1e-6);
}

// With all five parts near, every side exact and the inside flag right, the
// near list gives the direct kernels; a negative entry gives their negative.
TEST_F(ArBoxTest, NearListWithAllPartsGivesTheDirectKernels) {
  ASSERT_EQ(add(1, 1, kRect, "1"), 1);
  ARTABLE.ARSBHALF = 100.0f;
  ARSBFAR();
  // No boxes laid out: slot 1 is the window slot, slot 2 an ordinary one.
  ASSERT_EQ(SBWINSLOT(), 1);
  listAll(2, 1, 1, true, false);
  scomplex centre;
  AROMEGABOX(centre, 2, 1, scomplex(1.0f, 0.5f));
  EXPECT_NEAR(centre.real(), -0.4268983, 2e-6);
  EXPECT_NEAR(centre.imag(), -0.5, 2e-6);
  const scomplex points[] = {{1.0f, 0.5f}, {0.3f, 0.8f}, {1.0f, 0.0f}, {3.0f, -0.5f}, {-1.0f, -1.0f},
                             {2.0f, 0.5f}, {0.5f, 1.7f}, {20.0f, 3.0f}, {0.0f, 0.0f}, {2.0f, 1.0f}};
  for (const scomplex z : points) {
    SCOPED_TRACE(z);
    scomplex direct, box;
    AROMEGAUNIT(direct, z, 1);
    AROMEGABOX(box, 2, 1, z);
    EXPECT_NEAR(box.real(), direct.real(), 3e-6 * (1 + std::fabs(direct.real())));
    const scomplex wd = ARDISCHUNIT(z, 1);
    scomplex wb;
    ARDISCHBOX(wb, 2, 1, z);
    if (std::abs(z - scomplex(0, 0)) > 0.01f && std::abs(z - scomplex(2, 1)) > 0.01f) {
      EXPECT_NEAR(std::abs(wb - wd), 0.0, 2e-5 * (1 + std::abs(wd)));
    }
  }
  // The sign of the entry.
  listAll(2, 1, -1, true, false);
  scomplex negative;
  AROMEGABOX(negative, 2, 1, scomplex(0.3f, 0.8f));
  scomplex positive;
  AROMEGAUNIT(positive, scomplex(0.3f, 0.8f), 1);
  EXPECT_NEAR(negative.real(), -positive.real(), 3e-6);
  // Without inside flags the inside term is missing: exactly -x^2/2 short.
  listAll(2, 1, 1, false, false);
  scomplex bare;
  AROMEGABOX(bare, 2, 1, scomplex(0.3f, 0.8f));
  const float x = 0.3f - 1.0f;
  EXPECT_NEAR(bare.real(), positive.real() - x * x / 2, 3e-6);
  // An empty slot contributes nothing.
  scomplex none;
  AROMEGABOX(none, 3, 1, scomplex(0.3f, 0.8f));
  EXPECT_EQ(none, scomplex(0, 0));
}

// The series of each part about a box centre and about the window centre
// against the part itself.
TEST_F(ArBoxTest, PartSeriesReproduceTheParts) {
  ASSERT_EQ(add(1, 1, {{0, 0}, {3, 0.5}, {2.5, 2}, {0.2, 1.5}}, "1"), 1);
  ARSBFAR();
  const scomplex* c = ARTABLE.ARZCORNER[0];
  auto part = [&](int p, dcomplex z) -> dcomplex {
    if (p == 5) {
      const double b = ARTABLE.ARSCALE[0] * (ARTABLE.ARA2[0] + ARTABLE.ARA3[0]);
      return b * std::log((z - nv::widen(c[0])) / nv::widen(c[1] - c[0]));
    }
    const dcomplex a = nv::widen(c[p - 1]), e = nv::widen(c[p % 4]);
    const dcomplex Z = (2.0 * z - a - e) / (e - a);
    const dcomplex c0 = ARBOXES.COEF[0][p - 1][0], c1 = ARBOXES.COEF[0][p - 1][1], c2 = ARBOXES.COEF[0][p - 1][2];
    const dcomplex G = (c0 + c1 * Z + c2 * Z * Z) * std::log((Z - 1.0) / (Z + 1.0)) + 2.0 * c2 * Z + 2.0 * c1;
    return dcomplex(0, -1.0 / (2 * PI)) * G;
  };
  const int terms = 20;
  dcomplex out[SBMAXTERMS + 1];
  // A box of radius 5 centred 30 away; slots 1 to 5 are boxes, 6 the
  // window slot.
  SBTABLE.NBOXES = 5;
  const scomplex centre(30.0f, 10.0f);
  const float R = 5.0f;
  for (int p = 1; p <= 5; ++p) {
    ARSBPART(1, p, 2, centre, R, 100.0f, out, terms);
    for (const dcomplex z : {dcomplex(31, 12), dcomplex(27, 7), dcomplex(33.5, 10)}) {
      dcomplex s = 0.0;
      for (int j = terms - 1; j >= 0; --j) s = s * ((z - nv::widen(centre)) / static_cast<double>(R)) + out[j];
      EXPECT_NEAR(s.real(), part(p, z).real(), 1e-7) << p;
    }
  }
  // The window slot: an outer series about zw.
  const scomplex zw(1.0f, 1.0f);
  const float Rw = 4.0f;
  for (int p = 1; p <= 5; ++p) {
    ARSBPART(1, p, 6, zw, R, Rw, out, terms);
    for (const dcomplex z : {dcomplex(20, 3), dcomplex(-9, -12), dcomplex(1, 25)}) {
      const dcomplex d = z - nv::widen(zw);
      dcomplex s = 0.0;
      for (int j = terms; j >= 2; --j) s = s * (static_cast<double>(Rw) / d) + out[j];
      s = s * (static_cast<double>(Rw) / d) + out[1] + out[0] * std::log(d);
      EXPECT_NEAR(s.real(), part(p, z).real(), 1e-7) << p;
    }
  }
}

// The point-sink series: Q log(z - z0) + A0 about zc, locally and outside.
TEST_F(ArBoxTest, PointSinkSeries) {
  const dcomplex q(0.7, 0.0), a0(0.3, -0.2), zc(5, 5), z0(12, -3);
  const int n = 25;
  dcomplex c[SBMAXTERMS + 1] = {};
  const double R = 3.0;
  SBPTLOCAL(n, q, a0, zc, z0, c, R);
  for (const dcomplex z : {dcomplex(6, 6), dcomplex(3, 4)}) {
    dcomplex s = 0.0;
    for (int j = n - 1; j >= 0; --j) s = s * ((z - zc) / R) + c[j];
    EXPECT_NEAR(std::abs(s - a0 - q * std::log(z - z0)), 0.0, 1e-9);
  }
  SBPTLOCAL(1, q, a0, zc, z0, c, R);
  EXPECT_NEAR(std::abs(c[0] - (a0 + q * std::log(zc - z0))), 0.0, 1e-12);
  const double Rw = 20.0;
  SBPTOUTER(n, q, a0, zc, z0, c, Rw);
  for (const dcomplex z : {dcomplex(80, 0), dcomplex(-30, 60)}) {
    const dcomplex d = z - zc;
    dcomplex s = 0.0;
    for (int j = n; j >= 2; --j) s = s * (Rw / d) + c[j];
    s = s * (Rw / d) + c[1] + c[0] * std::log(d);
    EXPECT_NEAR((s - a0 - q * std::log(z - z0)).real(), 0.0, 1e-9);
  }
}

// A model of given and solved area elements: heads with boxes equal the
// direct sums; an element whose inside holds a whole box keeps its inside
// term there.
TEST_F(ArBoxTest, BoxModeEqualsDirectMode) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const double x = 10.0 * i, y = 12.0 * j;
      ASSERT_GT(add(1, 1, {{x, y}, {x + 6, y + 1}, {x + 5, y + 7}, {x + 1, y + 6}}, "0.001"), 0)
          << testing::PrintToString(console_shell::takeLines());
    }
  // A large element around the whole window.
  ASSERT_GT(add(1, 1, {{-500, -400}, {600, -400}, {600, 500}, {-500, 500}}, "0.0002", 2), 0);
  ASSERT_GT(add(2, 1, {{50, 0}, {60, 0}, {60, 10}, {50, 10}}, "50 18"), 0);
  run({"SOLV"});
  std::vector<dcomplex> points;
  for (double x = -20; x <= 70; x += 7.3)
    for (double y = -15; y <= 45; y += 6.1) points.emplace_back(x, y);
  points.emplace_back(3.0, 3.5);  // inside an element
  points.emplace_back(200.0, 200.0);  // in no box, inside the large element
  points.emplace_back(900.0, 50.0);   // outside everything
  std::vector<double> direct;
  for (const dcomplex& z : points) direct.push_back(FEHEADD(1, z));
  const Lines out = sb({"BWIN -10 -10 70 40", "XBOX 8", "SOLV"});
  ASSERT_TRUE(nv::isTrue(SBISON())) << testing::PrintToString(out);
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(points[k]);
    EXPECT_NEAR(FEHEADD(1, points[k]), direct[k], 1e-5 * std::fabs(direct[k]));
  }
  // Discharge too, at a few points.
  SBOFF();
  dcomplex wd, wb;
  FEDISCHD(wd, 1, {31.3, 17.2});
  SBON();
  FEDISCHD(wb, 1, {31.3, 17.2});
  EXPECT_NEAR(std::abs(wb - wd), 0.0, 1e-4 * std::abs(wd) + 1e-9);
}

// More than ten near elements in one box stop the set-up with the message.
TEST_F(ArBoxTest, OverflowingNearListStopsTheSetUp) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  for (int i = 0; i < 11; ++i) {
    const double x = 0.5 * i;
    ASSERT_GT(add(1, 1, {{x, 0}, {x + 0.4, 0}, {x + 0.4, 0.4}, {x, 0.4}}, "0.001"), 0);
  }
  const Lines out = sb({"BWIN 0 0 10 10", "XBOX 1", "SOLV"});
  EXPECT_TRUE(ar_test::contains(out, "+++THE NR. OF AREA-SINKS IN BOX NR    1,EXCEEDS THE MAXIMUMOF   10+++"))
      << testing::PrintToString(out);
  EXPECT_FALSE(nv::isTrue(SBISON()));
}

}  // namespace

namespace {

// A box deep inside a large element, whose five parts are all far from it:
// the element's inside term still reaches the box's points.
TEST_F(ArBoxTest, BoxInsideAnElementWithAllPartsFar) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_GT(add(1, 1, {{-500, -400}, {600, -400}, {600, 500}, {-500, 500}}, "0.0002"), 0);
  ARTABLE.ARSBHALF = 0.05f;
  const std::vector<dcomplex> points = {{3, 4}, {-7, 9}, {12, -6}};
  std::vector<double> direct;
  for (const dcomplex& z : points) direct.push_back(FEHEADD(1, z));
  const Lines out = sb({"BWIN -10 -10 20 20", "XBOX 3", "SOLV"});
  ASSERT_TRUE(nv::isTrue(SBISON())) << testing::PrintToString(out);
  const int box = SBFINDBOX(scomplex(3, 4));
  ASSERT_LE(box, SBNBOXES());
  // The element is listed without near parts, for its inside term alone.
  ASSERT_EQ(ARBOXES.NEARCNT[box - 1][0], 1);
  EXPECT_EQ(ARBOXES.NPARTS[box - 1][0], 0);
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(points[k]);
    EXPECT_NEAR(FEHEADD(1, points[k]), direct[k], 1e-5 * std::fabs(direct[k]));
  }
}

}  // namespace
