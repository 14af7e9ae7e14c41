// The field of curvilinear strings: every discharge function is minus the
// derivative of its potential (near and far, on straight, curved and tip
// elements), the jump across an element is the strength the equation rows
// use, the element totals give the sum of every unknown's function times
// its strength, and a given line-sink string matches its closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "engine/curvilinear/curve_field.h"
#include "engine/elements/superblocks.h"
#include "engine/numeric/numeric.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::curvedTo;
using cu_test::geometry;
using cu_test::headAt;
using cu_test::straightTo;
using cu_test::tipTo;

using nuvek_test::kPi;


cu_test::Data leakyAt(cd z) { return {z, {5, 0, 1, 0.3, 0, 0, 0, 0}}; }

// tip (-2,0)-(0,0), straight (0,0)-(2,0), curved (2,0)-(4,0) with
// G = 0.1 - 0.2i (anchor at Z = -2 conj G), tip (4,0)-(6,0): a head string
// (sink part) and a leaky string (doublet part) on it, DOF 2.
class CuField : public CuTest {
 protected:
  void buildMixedStrings();
};

void CuField::buildMixedStrings() {
  const cd anchor = 3.0 + cd(-0.2, -0.4);
  const int g = geometry("MIX", {-2, 0}, {tipTo({0, 0}), straightTo({2, 0}), curvedTo({4, 0}, anchor), tipTo({6, 0})});
  ASSERT_TRUE(shellRoad(g, 6, 2, 2.0, {headAt({1, 0}, 10)}));
  ASSERT_TRUE(shellRoad(g, 1, 2, 2.0, {leakyAt({1, 0})}));
  ASSERT_NEAR(std::abs(CUGETELBIGG(CUGETSTRFIRSTEL(1) + 2) - cd(0.1, -0.2)), 0.0, 1e-12);
}

// -d omega/dz by central differences along x.
cd minusDerivative(const std::function<cd(cd)>& omega, cd z, double h) {
  return -(omega(z + h) - omega(z - h)) / (2.0 * h);
}

// Points around element n: on |Z| = r (ordinary) or 2|chi - 1/2| = r (tip).
std::vector<cd> pointsAround(int n, double r) {
  std::vector<cd> pts;
  for (double angle : {0.3, 1.4, 2.5, 3.9, 5.1}) {
    const cd u = std::polar(r, angle);
    cd z;
    if (nv::isTrue(CUGETELTIP(n))) {
      cd tip, inner;
      cu::tipNodes(n, tip, inner);
      z = tip + (0.5 + 0.5 * u) * (inner - tip);
    } else {
      NMZGLOBAL(z, u, CUGETNODE(n), CUGETNODE(n + 1));
    }
    pts.push_back(z);
  }
  return pts;
}

struct Pair {
  std::string name;
  std::function<cd(cd)> omega;
  std::function<cd(cd)> w;
};

// Every potential/discharge pair of element n.
std::vector<Pair> pairsOf(int n) {
  std::vector<Pair> pairs;
  const bool tip = nv::isTrue(CUGETELTIP(n));
  for (int imu = 1; imu <= 2; ++imu) {
    const std::string m = std::to_string(imu);
    if (tip) {
      if (imu == 2)
        pairs.push_back({"TPBF2", [=](cd z) { return PFTPBF(z, n, imu); }, [=](cd z) {
                           cd w;
                           PWTPBF(w, z, n, imu);
                           return w;
                         }});
      pairs.push_back({"TPBG" + m, [=](cd z) { return PFTPBG(z, n, imu); }, [=](cd z) {
                         cd w;
                         PWTPBG(w, z, n, imu);
                         return w;
                       }});
    } else {
      pairs.push_back({"CUBF" + m, [=](cd z) { return PFCUBF(z, n, imu); }, [=](cd z) {
                         cd w;
                         PWCUBF(w, z, n, imu);
                         return w;
                       }});
      pairs.push_back({"CUBG" + m, [=](cd z) { return PFCUBG(z, n, imu); }, [=](cd z) {
                         cd w;
                         PWCUBG(w, z, n, imu);
                         return w;
                       }});
    }
  }
  for (int k = 1; k <= CUGETELORDER(n); ++k) {
    pairs.push_back({"EXP" + std::to_string(k), [=](cd z) { return CUCOEFPOTEXP(z, n, k); }, [=](cd z) {
                       cd w;
                       CUCOEFDISEXP(w, z, n, k);
                       return w;
                     }});
  }
  return pairs;
}

void expectIdentity(const Pair& p, cd z, double h) {
  const cd w = p.w(z);
  const cd d = minusDerivative(p.omega, z, h);
  EXPECT_NEAR(std::abs(w - d), 0.0, 1e-6 * (std::abs(w) + 1e-3)) << p.name << " at " << z;
}

TEST_F(CuField, EveryDischargeFunctionIsMinusTheDerivativeOfItsPotential) {
  buildMixedStrings();
  for (int s = 1; s <= 2; ++s) {
    const int f = CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + CUGETSTRNUMEL(s); ++n) {
      SCOPED_TRACE("string " + std::to_string(s) + " element " + std::to_string(n));
      const bool tip = nv::isTrue(CUGETELTIP(n));
      // Near and far field: |Z| = 1.2, 1.4; 2|chi - 1/2| = 1.5, 3.4, 3.6.
      const std::vector<double> radii = tip ? std::vector<double>{1.5, 3.4, 3.6} : std::vector<double>{1.2, 1.4};
      for (double r : radii)
        for (cd z : pointsAround(n, r))
          for (const Pair& p : pairsOf(n)) expectIdentity(p, z, 1e-5);
    }
  }
}

// A point on the element at fraction t of its parameter, and its tangent.
void pointOnElement(int n, double t, cd& z, cd& tangent) {
  if (nv::isTrue(CUGETELTIP(n))) {
    z = CUGETNODE(n) + t * (CUGETNODE(n + 1) - CUGETNODE(n));
  } else {
    cd p(2.0 * t - 1.0, 0.0);
    CUELPOINT(z, p, n);
  }
  CUELTANGENT(tangent, z, n);
}

TEST_F(CuField, TheJumpAcrossAnElementIsItsStrength) {
  buildMixedStrings();
  // The jump by Richardson's rule from offsets d and 2d, beyond the band
  // in which a point counts as on the element.
  const double d = 5e-4;
  for (int s = 1; s <= 2; ++s) {
    const bool doublet = nv::isTrue(CUGETSTRKIND(s, 1));
    const int f = CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + CUGETSTRNUMEL(s); ++n) {
      for (double t : {0.2, 0.55, 0.9}) {
        cd z, tangent;
        pointOnElement(n, t, z, tangent);
        auto jump = [&](const std::function<cd(cd)>& omega) {
          auto across = [&](double h) { return omega(z + cd(0, h) * tangent) - omega(z - cd(0, h) * tangent); };
          const cd j = 2.0 * across(d) - across(2 * d);
          return doublet ? j.real() : j.imag();
        };
        for (int node : {n, n + 1})
          for (int imu = 1; imu <= 2; ++imu) {
            if (!nv::isTrue(CUGETSTRGFLAG(imu, node))) continue;
            const double expected = CUCOEFAUX1(z, n, node, imu).real();
            EXPECT_NEAR(jump([&](cd p) { return CUCOEFPOT(p, node, imu, LFALSE); }), expected, 1e-5)
                << "string " << s << " element " << n << " node " << node << " imu " << imu << " t " << t;
          }
        for (int k = 1; k <= CUGETELORDER(n); ++k) {
          const double expected = CUCOEFAUX2(z, n, n, k).real();
          EXPECT_NEAR(jump([&](cd p) { return CUCOEFPOTEXP(p, n, k); }), expected, 1e-5)
              << "string " << s << " element " << n << " degree " << k << " t " << t;
          // The derivative of the strength along the element, per unit chord.
          if (!nv::isTrue(CUGETELTIP(n)) && nv::isTrue(CUGETELSTRAIGHT(n))) {
            const double h = 1e-6;
            cd za, zb, ta;
            pointOnElement(n, t - h, za, ta);
            pointOnElement(n, t + h, zb, ta);
            const double slope =
                (CUCOEFAUX2(zb, n, n, k).real() - CUCOEFAUX2(za, n, n, k).real()) / (2 * h * CUGETELSTRLEN(n));
            EXPECT_NEAR(CUCOEFAUX3(z, n, n, k).real(), slope, 1e-6);
          }
        }
      }
    }
  }
  // Unknowns of other elements have no strength here.
  EXPECT_EQ(CUCOEFAUX1({1, 0}, 2, 4, 1), cd(0, 0));
  EXPECT_EQ(CUCOEFAUX2({1, 0}, 2, 3, 1), cd(0, 0));
  EXPECT_EQ(CUCOEFAUX3({1, 0}, 2, 3, 1), cd(0, 0));
  // At the tip the strength's derivative stays finite.
  EXPECT_TRUE(std::isfinite(CUCOEFAUX3({-2, 0}, 1, 1, 1).real()));
  cd w;
  CUCOEFDISEXP(w, {-2, 0}, 1, 1);
  EXPECT_TRUE(std::isfinite(w.real()) && std::isfinite(w.imag()));
}

// Sets every unknown of string s to a value of its own and rebuilds the
// totals; the sum of each unknown's function times its value.
struct Unknowns {
  std::function<cd(cd)> omega;
  std::function<cd(cd)> w;
};
Unknowns setStrengths(int s) {
  double v = 0.37;
  auto next = [&v] { return v = std::fmod(v * 7.3 + 0.11, 2.0) - 0.6; };
  std::vector<std::pair<int, int>> nodes;
  const int f = CUGETSTRFIRSTEL(s);
  for (int j = f; j < f + CUGETSTRNUMNODE(s); ++j)
    for (int imu = 1; imu <= 2; ++imu) {
      const double x = nv::isTrue(CUGETSTRGFLAG(imu, j)) ? next() : 0.0;
      LFCUSETNODESTRG(imu, j, x);
      if (x != 0.0) nodes.emplace_back(j, imu);
    }
  const double Q = nv::isTrue(CUGETSTRUNKFLAG(s)) ? next() : 0.0;
  LFCUSETSTRQTOT(s, Q);
  std::vector<std::pair<int, int>> degrees;
  for (int n = f; n < f + CUGETSTRNUMEL(s); ++n)
    for (int k = 1; k <= CUGETELORDER(n); ++k) {
      LFCUSETELCOEF(k, n, next());
      degrees.emplace_back(n, k);
    }
  CUELTOTALS(s);
  const int q = CUGETIQELT(s);
  Unknowns u;
  u.omega = [=](cd z) {
    cd sum = Q * CUCOEFPOT(z, q, 1, LTRUE);
    for (auto [j, imu] : nodes) sum += CUGETNODESTRG(imu, j) * CUCOEFPOT(z, j, imu, LFALSE);
    for (auto [n, k] : degrees) sum += CUGETELCOEF(k, n) * CUCOEFPOTEXP(z, n, k);
    return sum;
  };
  u.w = [=](cd z) {
    cd w, sum;
    CUCOEFDIS(w, z, q, 1, LTRUE);
    sum = Q * w;
    for (auto [j, imu] : nodes) {
      CUCOEFDIS(w, z, j, imu, LFALSE);
      sum += CUGETNODESTRG(imu, j) * w;
    }
    for (auto [n, k] : degrees) {
      CUCOEFDISEXP(w, z, n, k);
      sum += CUGETELCOEF(k, n) * w;
    }
    return sum;
  };
  return u;
}

TEST_F(CuField, TotalsSumEveryUnknownTimesItsFunctionAndTheLayerSumsAgree) {
  buildMixedStrings();
  const Unknowns head = setStrengths(1), leaky = setStrengths(2);
  const std::vector<cd> pts = {{-1, 0.7}, {1, -0.3}, {3, 0.1}, {3.1, -0.35}, {5, 0.4}, {-3, -2}, {2, 5}, {20, 1}};
  for (cd z : pts) {
    SCOPED_TRACE(::testing::Message() << "z = " << z);
    cd given, strings, ends, wg, ws, we;
    CUPOTGIVEN(given, 1, z);
    CUPOTSTRINGS(strings, 1, z);
    CUPOTENDS(ends, 0, 1, z);
    CUDISGIVEN(wg, 1, z);
    CUDISSTRINGS(ws, 1, z);
    CUDISENDS(we, 0, 1, z);
    const cd omega = head.omega(z) + leaky.omega(z), w = head.w(z) + leaky.w(z);
    EXPECT_EQ(given, cd(0, 0));
    EXPECT_EQ(wg, cd(0, 0));
    EXPECT_NEAR(std::abs(strings - omega), 0.0, 1e-10 * (1 + std::abs(omega)));
    EXPECT_NEAR(std::abs(ws - w), 0.0, 1e-10 * (1 + std::abs(w)));
    EXPECT_NEAR(std::abs(ends - given - strings), 0.0, 1e-12 * (1 + std::abs(omega)));
    EXPECT_NEAR(std::abs(we - wg - ws), 0.0, 1e-12 * (1 + std::abs(w)));
    const cd d = minusDerivative([](cd p) {
      cd o;
      CUPOTSTRINGS(o, 1, p);
      return o;
    }, z, 1e-5);
    EXPECT_NEAR(std::abs(ws - d), 0.0, 1e-6 * (1 + std::abs(ws)));
    // Another layer sees nothing.
    CUPOTSTRINGS(strings, 2, z);
    CUDISENDS(we, 0, 2, z);
    EXPECT_EQ(strings, cd(0, 0));
    EXPECT_EQ(we, cd(0, 0));
  }
}

// (q/2 pi) times the integral of ln|z - t| over t in [0, L] on the x axis,
// by 20-point Gauss-Legendre on 50 panels.
double lineSinkPhi(cd z, double q, double L) {
  static const double x[10] = {0.0765265211334973, 0.2277858511416451, 0.3737060887154195, 0.5108670019508271,
                               0.6360536807265150, 0.7463319064601508, 0.8391169718222188, 0.9122344282513259,
                               0.9639719272779138, 0.9931285991850949};
  static const double w[10] = {0.1527533871307258, 0.1491729864726037, 0.1420961093183820, 0.1316886384491766,
                               0.1181945319615184, 0.1019301198172404, 0.0832767415767048, 0.0626720483341091,
                               0.0406014298003869, 0.0176140071391521};
  double sum = 0.0;
  const int panels = 50;
  const double h = L / panels;
  for (int p = 0; p < panels; ++p) {
    const double c = (p + 0.5) * h;
    for (int i = 0; i < 10; ++i)
      for (double sgn : {-1.0, 1.0}) sum += w[i] * 0.5 * h * std::log(std::abs(z - (c + sgn * 0.5 * h * x[i])));
  }
  return q / (2 * kPi) * sum;
}

TEST_F(CuField, GivenStringIsAUniformLineSink) {
  const int g = geometry("Q", {0, 0}, {straightTo({5, 0}), straightTo({10, 0})});
  ASSERT_TRUE(shellRoad(g, 7, 0, 1.0, {{{3, 0}, {0, 0, 1, 0, 0, 2.0, 0, 0}}}));
  EXPECT_NEAR(CUGETSTRQTOT(1), 20.0, 1e-9);
  const double q = 2.0;
  cd w, ws;
  CUDISGIVEN(w, 1, {5, 3});
  CUDISSTRINGS(ws, 1, {5, 3});
  EXPECT_EQ(ws, cd(0, 0));
  EXPECT_NEAR(w.real(), 0.0, 5e-6);
  EXPECT_NEAR(-w.imag(), -0.65596, 5e-6);
  // The potential up to its constant, which the point sink of the total
  // discharge sets (its logarithm is taken relative to a small radius).
  cd omega0;
  const cd z0(3, -7);
  CUPOTGIVEN(omega0, 1, z0);
  const double phi0 = lineSinkPhi(z0, q, 10.0);
  // The far series of an element is truncated after 30 terms: 2e-6 at
  // |Z| = 1.56 for (5,3).
  for (cd z : {cd(5, 3), cd(-2, 1), cd(12, -4), cd(7, 0.5), cd(2.5, -0.2), cd(40, 30)}) {
    CUDISGIVEN(w, 1, z);
    const cd exact = -(q / (2 * kPi)) * std::log(z / (z - 10.0));
    EXPECT_NEAR(std::abs(w - exact), 0.0, 5e-6) << z;
    cd omega;
    CUPOTGIVEN(omega, 1, z);
    EXPECT_NEAR(omega.real() - omega0.real(), lineSinkPhi(z, q, 10.0) - phi0, 1e-6) << z;
  }
}

// The superblock expansion of each element of a sink string and of a
// doublet string (tips, straight, curved) against the element's potential
// summed directly: the local series about a far point, and the far series
// about a point beside the strings seen from afar. The box count (none here)
// against the limit chooses the form.
TEST_F(CuField, SuperblockExpansionOfEachElementIsItsPotential) {
  buildMixedStrings();
  setStrengths(1);
  setStrengths(2);
  constexpr int N = 30;
  const std::complex<float> local(30.0f, 12.0f), far(2.0f, 1.0f);
  const float r = 5.0f, s = 4.0f;
  const cd zl(local.real(), local.imag()), zf(far.real(), far.imag());
  ASSERT_EQ(SBNBOXES(), 0);
  for (int str = 1; str <= 2; ++str) {
    const int first = CUGETSTRFIRSTEL(str);
    for (int n = first; n < first + CUGETSTRNUMEL(str); ++n) {
      SCOPED_TRACE(::testing::Message() << "string " << str << " element " << n);
      const int doublet = CUGETSTRKIND(str, 1);
      std::vector<cd> A(N), B(N);
      CUSBEXPAND(n, 0, local, r, s, A.data(), N, doublet);  // boxes not below 0: local
      CUSBEXPAND(n, 1, far, r, s, B.data(), N, doublet);    // boxes below 1: far
      EXPECT_EQ(B[0], cd(0, 0));
      EXPECT_EQ(B[1], cd(0, 0));
      for (double angle : {0.4, 2.2, 4.4}) {
        const cd z = zl + std::polar(0.5 * r, angle);
        cd series;
        for (int j = 0; j < N; ++j)
          series += A[static_cast<size_t>(j)] * std::pow((z - zl) / static_cast<double>(r), j);
        const cd direct = cu::elementPotential(z, n);
        ASSERT_GT(std::abs(direct), 1e-6);
        EXPECT_NEAR(std::abs(series - direct), 0.0, 1e-11 * std::abs(direct)) << z;
      }
      for (double angle : {0.1, 1.7, 3.3, 5.6}) {
        const cd z = zf + std::polar(60.0, angle);
        cd series;
        for (int k = 1; k + 2 <= N; ++k)
          series += B[static_cast<size_t>(k + 1)] * std::pow(static_cast<double>(s) / (z - zf), k);
        const cd direct = cu::elementPotential(z, n);
        ASSERT_GT(std::abs(direct), 1e-9);
        EXPECT_NEAR(std::abs(series - direct), 0.0, 1e-10 * std::abs(direct)) << z;
      }
    }
  }
}

// The superblock translations against direct summation of the series.
TEST(CuSeries, LocalAndShiftedSeriesMatchTheFarSeries) {
  const cd z1(0, 0), z2(4, 2), zc = 0.5 * (z1 + z2), h = 0.5 * (z2 - z1);
  const double R = 3.0;
  const cd o(0, -1);
  const int n = 12;
  std::vector<cd> a;
  for (int k = 1; k <= n; ++k) a.emplace_back(std::cos(1.7 * k), 0.3 * std::sin(0.9 * k));
  auto far = [&](cd z, cd scale) {
    cd v;
    for (int k = 1; k <= n; ++k) v += a[static_cast<size_t>(k - 1)] * std::pow(scale / (z - zc), k);
    return o * v;
  };
  const cd z0(20, 5);
  std::vector<cd> A(static_cast<size_t>(n + 1));
  std::vector<cd> AZ(static_cast<size_t>(16));
  CUSBLOCALR(n, a.data(), o, z0, z1, z2, A.data(), R);
  CUSBLOCALZ(15, n, a.data(), o, z0, z1, z2, AZ.data(), R);
  for (double angle : {0.2, 1.9, 4.0}) {
    const cd z = z0 + std::polar(0.3 * R, angle);
    cd local, localZ;
    for (int j = 0; j <= n; ++j) local += A[static_cast<size_t>(j)] * std::pow((z - z0) / R, j);
    for (int j = 0; j <= 15; ++j) localZ += AZ[static_cast<size_t>(j)] * std::pow((z - z0) / R, j);
    EXPECT_NEAR(std::abs(local - far(z, R)), 0.0, 1e-12 * std::abs(far(z, R))) << z;
    EXPECT_NEAR(std::abs(localZ - far(z, h)), 0.0, 1e-12 * std::abs(far(z, h))) << z;
  }
  // The far series about a centre near the midpoint.
  const cd w0 = zc + cd(0.5, 0.3);
  std::vector<cd> B(static_cast<size_t>(n));
  CUSBSHIFT(n, a.data(), o, w0, z1, z2, B.data(), R);
  EXPECT_EQ(B[0], cd(0, 0));
  EXPECT_EQ(B[1], cd(0, 0));
  EXPECT_NEAR(std::abs(B[2] - o * a[0]), 0.0, 1e-15);
  for (double angle : {0.5, 2.5, 5.0}) {
    const cd z = w0 + std::polar(40.0, angle);
    cd shifted;
    for (int k = 1; k + 2 <= n; ++k) shifted += B[static_cast<size_t>(k + 1)] * std::pow(R / (z - w0), k);
    EXPECT_NEAR(std::abs(shifted - far(z, R)), 0.0, 1e-10 * std::abs(far(z, R))) << z;
  }
}

}  // namespace
