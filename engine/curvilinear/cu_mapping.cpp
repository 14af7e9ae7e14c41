// Element geometry of curvilinear strings: the mapping of an element onto
// the reference element with its nodal basis tables, the Chebyshev degrees
// of freedom, the arc geometry the shell asks for, and the local quantities
// (tangent, reference coordinate, tip variable, logarithm derivatives).
//
// Chord coordinate Z = (2z - z1 - z2)/(z2 - z1); reference coordinate
// zeta = Z + G (Z^2 - 1) with the element's complex BIG G (0 when straight);
// the element is the curve on which zeta is real, -1 <= zeta <= 1.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace cu {

constexpr double kPi = 3.14159265358979323846;

// Strength polynomials of the nodal functions, a(1..4) in powers of zeta:
// [IMU - 1][0 = F (start node), 1 = G (end node)]. The IMU 2 rows are
// multiplied by the arc length per unit zeta at the node.
constexpr double kStrength[2][2][4] = {
    {{0.5, -0.75, 0.0, 0.25}, {0.5, 0.75, 0.0, -0.25}},
    {{0.25, -0.25, -0.25, 0.25}, {-0.25, -0.25, 0.25, 0.25}},
};

// The chord coordinate of z on the element n.
dcomplex chordCoordinate(const dcomplex& z, int n) {
  dcomplex Z;
  NMZLOCAL(Z, z, CUGETNODE(n), CUGETNODE(n + 1));
  return Z;
}

// The root Z of Z + G (Z^2 - 1) = zeta that lies on the element: the + root
// unless it lies beyond the bulge. A straight element maps zeta to itself.
dcomplex rootOnElement(const dcomplex& zeta, const dcomplex& g, double dymima) {
  if (g == dcomplex(0.0, 0.0)) return zeta;
  const dcomplex o = 1.0 / g;
  const dcomplex t = -0.5 * o;
  const dcomplex u = 0.5 * std::sqrt(o * (4.0 * zeta + o) + 4.0);
  const dcomplex v = t + u;
  if ((dymima > 0.0 && v.imag() > dymima + CU_TOL) || (dymima < 0.0 && v.imag() < dymima - CU_TOL)) return t - u;
  return v;
}

// The tip node and the inner node of tip element n: the first element of an
// open string has its tip at its start node.
void tipNodes(int n, dcomplex& tip, dcomplex& inner) {
  if (CUGETELPREV(n) == 0) {
    tip = CUGETNODE(n);
    inner = CUGETNODE(n + 1);
  } else {
    tip = CUGETNODE(n + 1);
    inner = CUGETNODE(n);
  }
}

}  // namespace cu

// ---------------------------------------------------------------------------
// Element mapping
// ---------------------------------------------------------------------------

void CUBIGG(dcomplex& g, const double& alpha, const double& beta) {
  if (alpha == 0.0 && beta == 0.0) {
    g = {0.0, 0.0};
    return;
  }
  const double t1 = std::tan(alpha), t2 = std::tan(beta);
  g = {0.5 * (t1 - t2) / (t1 + t2), t1 * t2 / (t1 + t2)};
}

void CUHERMITEZ(const double* c, dcomplex* q, const dcomplex& g) {
  const dcomplex g2 = g * g, g3 = g2 * g;
  q[0] = c[0] - c[1] * g + c[2] * g2 - c[3] * g3;
  q[1] = c[1] - 2.0 * c[2] * g + 3.0 * c[3] * g2;
  q[2] = c[2] + (c[1] - 3.0 * c[3]) * g - 2.0 * c[2] * g2 + 3.0 * c[3] * g3;
  q[3] = c[3] + 2.0 * c[2] * g - 6.0 * c[3] * g2;
  q[4] = 3.0 * c[3] * g + c[2] * g2 - 3.0 * c[3] * g3;
  q[5] = 3.0 * c[3] * g2;
  q[6] = c[3] * g3;
}

void CUPOLYPART(dcomplex* c, const dcomplex* q) {
  c[0] = 2.0 * (q[1] + q[3] / 3.0 + q[5] / 5.0);
  c[1] = 2.0 * (q[2] + q[4] / 3.0 + q[6] / 5.0);
  c[2] = 2.0 * (q[3] + q[5] / 3.0);
  c[3] = 2.0 * (q[4] + q[6] / 3.0);
  c[4] = 2.0 * q[5];
  c[5] = 2.0 * q[6];
}

void CUFARSERIES(dcomplex* out, const dcomplex* q, const int& n1, const int& n2) {
  for (int N = n1; N <= n2; ++N) {
    const double d = N;
    dcomplex v;
    if (N % 2 != 0) {
      v = -2.0 * (q[6] / d + q[4] / (d - 2.0) + q[2] / (d - 4.0) + q[0] / (d - 6.0));
    } else {
      v = -2.0 * (q[5] / (d - 1.0) + q[3] / (d - 3.0) + q[1] / (d - 5.0));
    }
    out[N - n1] = v;
  }
}

namespace cu {

dcomplex curveG(const dcomplex& Za, double& alpha, double& beta) {
  const double X = Za.real(), Y = Za.imag();
  alpha = std::atan(Y / (1.0 + X));
  beta = std::atan(-Y / (X - 1.0));
  dcomplex g;
  CUBIGG(g, alpha, beta);
  return g;
}

bool bulgeFits(const dcomplex& g) {
  // An anchor on the circle gives |G| = 1/2 up to the rounding of the angles.
  return std::abs(g) <= 0.5 * (1.0 + 1.0e-9);
}

double chordLength(const dcomplex& z1, const dcomplex& z2) {
  const dcomplex d = z2 - z1;
  return static_cast<double>(std::sqrt(static_cast<long double>(d.real()) * d.real() + static_cast<long double>(d.imag()) * d.imag()));
}

double bulgeBound(const dcomplex& g) {
  const long double r = std::abs(g);
  // Building a string refuses anchors outside the circle on the chord
  // (LFCUSETSTR); one on it may come out a rounding beyond.
  const long double m = std::max(1.0L / (2.0L * r), 1.0L);
  return static_cast<double>((g.imag() / r) * (m - std::sqrt(m * m - 1.0L)));
}

void chordAndSlope(int n, double& L) {
  const dcomplex d = CUGETNODE(n + 1) - CUGETNODE(n);
  L = chordLength(CUGETNODE(n), CUGETNODE(n + 1));
  LFCUSETELSTRLEN(n, L);
  LFCUSETELSLOPE(n, std::atan2(d.imag(), d.real()));
}

}  // namespace cu

void CUELMAPPING(const int& n) {
  LFCUSETELTIP(n, LFALSE);
  double L = 0.0;
  cu::chordAndSlope(n, L);
  double s[2] = {0.5 * L, 0.5 * L};
  dcomplex g(0.0, 0.0);
  double dymima = 0.0;
  if (!nv::isTrue(CUGETELSTRAIGHT(n))) {
    double alpha = 0.0, beta = 0.0;
    g = cu::curveG(cu::chordCoordinate(CUGETELANCHOR(n), n), alpha, beta);
    if (g == dcomplex(0.0, 0.0)) {
      // An anchor on the chord: the element is its chord.
      LFCUSETELSTRAIGHT(n, LTRUE);
    } else {
      const double f0 = 0.25 * L * std::sin(alpha + beta);
      s[0] = f0 / std::sin(beta);
      s[1] = f0 / std::sin(alpha);
      const long double r = std::abs(g);
      if (1.0L > 1.0L / (2.0L * r) && !cu::bulgeFits(g)) GUFATAL("MODULUS OF GAMMA TO LARGE");
      dymima = cu::bulgeBound(g);
    }
  }
  LFCUSETELBIGG(n, g);
  LFCUSETELDYMIMA(n, dymima);

  for (int imu = 1; imu <= 2; ++imu) {
    for (int fg = 0; fg < 2; ++fg) {
      double a[4];
      for (int k = 0; k < 4; ++k) a[k] = cu::kStrength[imu - 1][fg][k] * (imu == 2 ? s[fg] : 1.0);
      dcomplex q[7], c[6], d[30];
      CUHERMITEZ(a, q, g);
      CUPOLYPART(c, q);
      int n1 = 7, n2 = 36;
      CUFARSERIES(d, q, n1, n2);
      if (fg == 0) {
        LFCUSTOREFCOEFA(4, imu, n, a);
        LFCUSTOREFCOEFC(6, imu, n, c);
        LFCUSTOREFCOEFD(30, imu, n, d);
      } else {
        LFCUSTOREGCOEFA(4, imu, n, a);
        LFCUSTOREGCOEFC(6, imu, n, c);
        LFCUSTOREGCOEFD(30, imu, n, d);
      }
    }
  }
}

void CUTIPMAPPING(const int& n) {
  LFCUSETELTIP(n, LTRUE);
  double L = 0.0;
  cu::chordAndSlope(n, L);
}

// ---------------------------------------------------------------------------
// Degrees of freedom
// ---------------------------------------------------------------------------

namespace cu {

// Clamps the order to 0..12 (with a message above 12) and stores it.
void storeOrder(int n, int& order) {
  if (order < 0) order = 0;
  if (order > CU_MAXORDER) {
    order = CU_MAXORDER;
    io::message(STREAM_ERROR, "DEGREE OF FREEDOM FOR THIS ELEMENT IS SET TO THE MAXIMUM," + fmt::iw(CU_MAXORDER, 4));
  }
  LFCUSETELORDER(n, order);
}

// Reserves count entries of the real (or complex) pool; the first entry.
int reserveReal(int count) {
  const int p = CUGETNUMREAL() + 1;
  LFCUSETNUMREAL(CUGETNUMREAL() + count);
  return p;
}
int reserveCmplx(int count) {
  const int p = CUGETNUMCMPLX() + 1;
  LFCUSETNUMCMPLX(CUGETNUMCMPLX() + count);
  return p;
}

// The k + 4 power coefficients of (1 - x^2)^2 T_(k-1)(x) (ordinary) or of
// x^2 (1 - x)^2 T_(k-1)(2x - 1) (tip). A tip's variable runs over [0, 1]:
// the Chebyshev term takes it over [-1, 1], where the terms stay apart.
// In x itself they grow alike, and from order 8 on the normal equations of
// a tip's block lose their last pivots below the solver's tolerance.
std::vector<double> nearPolynomial(int k, bool tip) {
  std::vector<double> c(static_cast<size_t>(k)), d(static_cast<size_t>(k + 4), 0.0);
  tpolycoef(c.data(), k);
  if (tip) {
    // T(2x - 1) in powers of x, by Horner's rule on the polynomial 2x - 1.
    std::vector<double> t(static_cast<size_t>(k), 0.0);
    for (int i = k - 1; i >= 0; --i) {
      for (int j = k - 1; j >= 1; --j) t[static_cast<size_t>(j)] = 2.0 * t[static_cast<size_t>(j - 1)] - t[static_cast<size_t>(j)];
      t[0] = -t[0] + c[static_cast<size_t>(i)];
    }
    c.swap(t);
  }
  for (int i = 0; i < k; ++i) {
    const double ci = c[static_cast<size_t>(i)];
    if (tip) {
      d[static_cast<size_t>(i + 2)] += ci;
      d[static_cast<size_t>(i + 3)] -= 2.0 * ci;
    } else {
      d[static_cast<size_t>(i)] += ci;
      d[static_cast<size_t>(i + 2)] -= 2.0 * ci;
    }
    d[static_cast<size_t>(i + 4)] += ci;
  }
  return d;
}

}  // namespace cu

void CUDOFNEAR(const int& k, const int& pointer) {
  const std::vector<double> d = cu::nearPolynomial(k, false);
  LFCUSTOREREAL(k + 4, pointer, d.data());
}

void CUTIPDOFNEAR(const int& k, const int& pointer) {
  const std::vector<double> d = cu::nearPolynomial(k, true);
  LFCUSTOREREAL(k + 4, pointer, d.data());
}

void CUDOFFAR(const int& nfPtr, const int& fcPtr, const int& fePtr, const int& m, const int& feCount, const int& n) {
  std::vector<double> e(static_cast<size_t>(m));
  CUFILLREAL(m, nfPtr, e.data(), m);
  // E[t-1]: the coefficient of Z^(t-1) in D(zeta(Z)), t = 1..2m-1.
  const int nE = 2 * m - 1;
  std::vector<dcomplex> E(static_cast<size_t>(nE), dcomplex(0.0, 0.0));
  const dcomplex g = nv::isTrue(CUGETELSTRAIGHT(n)) ? dcomplex(0.0, 0.0) : CUGETELBIGG(n);
  if (g == dcomplex(0.0, 0.0)) {
    for (int t = 0; t < m; ++t) E[static_cast<size_t>(t)] = e[static_cast<size_t>(t)];
  } else {
    // Powers of zeta = -G + Z + G Z^2 in Z, one degree of zeta at a time.
    std::vector<dcomplex> power(static_cast<size_t>(nE), dcomplex(0.0, 0.0));
    power[0] = 1.0;
    int degree = 0;  // of the polynomial in Z held by power
    for (int i = 0; i < m; ++i) {
      for (int t = 0; t <= degree; ++t) E[static_cast<size_t>(t)] += e[static_cast<size_t>(i)] * power[static_cast<size_t>(t)];
      if (i + 1 == m) break;
      std::vector<dcomplex> next(static_cast<size_t>(nE), dcomplex(0.0, 0.0));
      for (int t = 0; t <= degree; ++t) {
        const dcomplex p = power[static_cast<size_t>(t)];
        next[static_cast<size_t>(t)] -= g * p;
        next[static_cast<size_t>(t + 1)] += p;
        next[static_cast<size_t>(t + 2)] += g * p;
      }
      power.swap(next);
      degree += 2;
    }
  }
  std::vector<dcomplex> fc(static_cast<size_t>(2 * m - 2), dcomplex(0.0, 0.0));
  std::vector<dcomplex> fe(static_cast<size_t>(feCount), dcomplex(0.0, 0.0));
  for (int t = 1; t <= nE; ++t) {
    for (int r = 1; t - 2 * r >= -feCount; ++r) {
      const int I = t - 2 * r;
      const dcomplex w = (2.0 / (2 * r - 1)) * E[static_cast<size_t>(t - 1)];
      if (I >= 0) {
        fc[static_cast<size_t>(I)] += w;
      } else {
        fe[static_cast<size_t>(-I - 1)] -= w;
      }
    }
  }
  LFCUSTORECMPLX(2 * m - 2, fcPtr, fc.data());
  LFCUSTORECMPLX(feCount, fePtr, fe.data());
}

void CUTIPDOFFAR(const int& nfPtr, const int& fcPtr, const int& fePtr, const int& m, const int& feCount) {
  std::vector<double> e(static_cast<size_t>(m));
  CUFILLREAL(m, nfPtr, e.data(), m);
  std::vector<double> fc(static_cast<size_t>(m), 0.0), fe(static_cast<size_t>(feCount), 0.0);
  for (int j = 1; j <= m; ++j) {
    for (int r = 1; r <= j + feCount; ++r) {
      const int I = j - r;
      const double w = (2.0 / (2 * r - 1)) * e[static_cast<size_t>(j - 1)];
      if (I >= 0) {
        fc[static_cast<size_t>(I)] += w;
      } else {
        fe[static_cast<size_t>(-I - 1)] -= w;
      }
    }
  }
  LFCUSTOREREAL(m, fcPtr, fc.data());
  LFCUSTOREREAL(feCount, fePtr, fe.data());
}

namespace cu {

// Reserves the pool room of an element of order K: per order the near
// field, the far-field correction and the far-field expansion, then the
// three totals. A tip element takes all of it from the real pool.
void reserveOrders(int n, int K, bool tip) {
  auto reserve = [tip](bool complexPool, int count) {
    return complexPool && !tip ? reserveCmplx(count) : reserveReal(count);
  };
  for (int k = 1; k <= K; ++k) {
    const int fc = tip ? k + 4 : 2 * k + 6;
    LFCUSETNFPTR(k, n, reserve(false, k + 4));
    LFCUSETNFCOUNT(k, n, k + 4);
    LFCUSETFCPTR(k, n, reserve(true, fc));
    LFCUSETFCCOUNT(k, n, fc);
    LFCUSETFEPTR(k, n, reserve(true, 30));
    LFCUSETFECOUNT(k, n, 30);
  }
  const int fcTotal = tip ? K + 4 : 2 * K + 6;
  const int feTotal = tip && K == 0 ? 12 : 30;
  LFCUSETNFTOTPTR(n, reserve(false, K + 4));
  LFCUSETNFTOTCNT(n, K + 4);
  LFCUSETFCTOTPTR(n, reserve(true, fcTotal));
  LFCUSETFCTOTCNT(n, fcTotal);
  LFCUSETFETOTPTR(n, reserve(true, feTotal));
  LFCUSETFETOTCNT(n, feTotal);
}

}  // namespace cu

int CUSETDOF(const int& n, int& order) {
  cu::storeOrder(n, order);
  cu::reserveOrders(n, order, false);
  for (int k = 1; k <= order; ++k) {
    CUDOFNEAR(k, CUGETNFPTR(k, n));
    CUDOFFAR(CUGETNFPTR(k, n), CUGETFCPTR(k, n), CUGETFEPTR(k, n), CUGETNFCOUNT(k, n), CUGETFECOUNT(k, n), n);
  }
  return LTRUE;
}

int CUSETTIPDOF(const int& n, int& order) {
  cu::storeOrder(n, order);
  cu::reserveOrders(n, order, true);
  for (int k = 1; k <= order; ++k) {
    CUTIPDOFNEAR(k, CUGETNFPTR(k, n));
    CUTIPDOFFAR(CUGETNFPTR(k, n), CUGETFCPTR(k, n), CUGETFEPTR(k, n), CUGETNFCOUNT(k, n), CUGETFECOUNT(k, n));
  }
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Arc geometry for the shell
// ---------------------------------------------------------------------------

int CUBEYONDEND(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, dcomplex& q) {
  dcomplex Z;
  NMZLOCAL(Z, p, z1, z2);
  const double X = Z.real();
  // Beyond the end by more than a hair: the bound is just short of 1.0001.
  if (X <= 1.0000999999974738) return LFALSE;
  NMZGLOBAL(q, dcomplex(X, 0.0), z1, z2);
  return LTRUE;
}

int CUBELOWHEIGHT(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const double& h) {
  dcomplex Z;
  NMZLOCAL(Z, p, z1, z2);
  return LOGICAL(h >= Z.imag());
}

double CUDYMIMA(const dcomplex& g) {
  const double r = std::abs(g);
  const double m = 1.0 / (2.0 * r);
  if (m >= 1.0) return (g.imag() / r) * (m - std::sqrt(m * m - 1.0));
  return 1.0;
}

void CUARCFROMANCHOR(const dcomplex& z1, const dcomplex& a, const dcomplex& z2, dcomplex& g, double& dymima,
                     double& alpha, double& beta) {
  dcomplex Za;
  NMZLOCAL(Za, a, z1, z2);
  long double X = Za.real(), Y = Za.imag();
  // An anchor straight above a node, or on the chord, is moved a little so
  // that both angles exist; the anchor stays on its own side of each node.
  if (std::fabs(X) == 1.0L) X = X > 0 ? 1.00001L : -1.00001L;
  if (Y == 0.0L) Y = 0.00001L;
  alpha = static_cast<double>(std::atan(Y / (1.0L + X)));
  beta = static_cast<double>(std::atan(Y / (1.0L - X)));
  CUBIGG(g, alpha, beta);
  dymima = CUDYMIMA(g);
}

void CUARCPOINT(dcomplex& point, const dcomplex& zeta, const dcomplex& bigG, const double& dymima, const dcomplex& z1,
                const dcomplex& z2) {
  NMZGLOBAL(point, cu::rootOnElement(zeta, bigG, dymima), z1, z2);
}

int CUENDANGLETEST(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const double& s) {
  dcomplex Z;
  NMZLOCAL(Z, p, z1, z2);
  const double w = std::arg(Z - 1.0);
  return LOGICAL(cu::kPi - std::fabs(w) >= s);
}

int CUDIRSECTOR(const dcomplex& z1, const dcomplex& z2, const dcomplex& u, const dcomplex& v) {
  dcomplex Zu, Zv;
  NMZLOCAL(Zu, u, z1, z2);
  NMZLOCAL(Zv, v, z1, z2);
  const dcomplex d = Zv - Zu;
  if (std::abs(d) == 0.0) return 1;
  const double phi = std::arg(d);
  const double half = 0.5 * cu::kPi;
  if (phi >= 0.0) {
    if (phi < 0.8) return 5;
    if (phi < half) return 4;
    if (phi < 2.4) return 3;
    return 2;  // up to and including pi: against the chord
  }
  if (phi >= -0.8) return 6;
  if (phi >= -half) return 7;
  if (phi >= -2.4) return 8;
  return 1;
}

int CUNEARARC(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const dcomplex& g, const double& dymima,
              dcomplex& q, double& dist, const double& t) {
  dcomplex Z;
  NMZLOCAL(Z, p, z1, z2);
  const double c = (Z + g * (Z * Z - 1.0)).real();
  if (c <= -1.0) {
    q = z1;
  } else if (c >= 1.0) {
    q = z2;
  } else {
    CUARCPOINT(q, dcomplex(c, 0.0), g, dymima, z1, z2);
  }
  const long double dx = p.real() - q.real(), dy = p.imag() - q.imag();
  dist = static_cast<double>(std::sqrt(dx * dx + dy * dy));
  return LOGICAL(t > dist);
}

// ---------------------------------------------------------------------------
// Local quantities of elements
// ---------------------------------------------------------------------------

void CUELTANGENT(dcomplex& t, const dcomplex& z, const int& n) {
  double a = CUGETELSLOPE(n);
  if (!nv::isTrue(CUGETELSTRAIGHT(n))) {
    dcomplex Z = cu::chordCoordinate(z, n);
    if (std::abs(Z) - CU_TOL > 1.0) Z = dcomplex(std::fmin(1.0, std::fmax(-1.0, Z.real())), 0.0);
    const dcomplex g = 1.0 + 2.0 * CUGETELBIGG(n) * Z;
    a += std::atan2(-g.imag(), g.real());
  }
  t = {std::cos(a), std::sin(a)};
}

void CUELLAMBDA(dcomplex& zeta, const dcomplex& Z, const int& n) { zeta = Z + CUGETELBIGG(n) * (Z * Z - 1.0); }

void CUCHI(dcomplex& chi, const dcomplex& z, const int& n) {
  dcomplex tip, inner;
  cu::tipNodes(n, tip, inner);
  chi = (z - tip) / (inner - tip);
}

// Off the element's line the root lies in the upper half plane. On the
// line the root is the limit from the left of the string: positive on a
// first element, where chi runs along the string, negative on a last one,
// where it runs against it (an ordinary element's logarithm also takes
// the value from the left).
void CUCHISQRT(dcomplex& root, const dcomplex& chi, const int& n) {
  root = std::sqrt(chi);
  if (std::fabs(chi.imag()) <= CU_TOL && chi.real() > -CU_TOL) {
    const double r = std::fabs(root.real());
    root = dcomplex(CUGETELPREV(n) == 0 ? r : -r, 0.0);
    return;
  }
  if (root.imag() <= 0.0) root = -root;
}

// These routines keep no memory of earlier calls: every call computes its
// value afresh, so that nothing outlives a change of geometry and the
// evaluation of points may run on several threads.
void CUCHILOG(dcomplex& value, const dcomplex& chi, const int& n, int& a, int& b) {
  a = LFALSE;
  if (std::abs(chi - 1.0) <= CU_TOL) {
    b = LTRUE;
    value = -0.5 * dcomplex(std::log(4.0 * CUGETELSTRLEN(n)), CUGETELSLOPE(n));
    return;
  }
  b = LFALSE;
  dcomplex u;
  CUCHISQRT(u, chi, n);
  value = std::log((u - 1.0) / (u + 1.0));
}

void CUCHILOGDER(dcomplex& value, const dcomplex& chi, const int& n, int& a, int& b) {
  a = LFALSE;
  b = LFALSE;
  if (std::abs(chi - 1.0) <= CU_TOL) {
    value = -0.25;
    b = LTRUE;
    return;
  }
  if (std::abs(chi) <= CU_TOL) {
    const double u = std::sqrt(CU_TOL);
    value = -1.0 / (u * (CU_TOL - 1.0));
    return;
  }
  dcomplex u;
  CUCHISQRT(u, chi, n);
  value = 1.0 / (u * (u * u - 1.0));
}

void CULOGDER(dcomplex& value, const int& n, const dcomplex& Z, int& a, int& b) {
  if (std::abs(Z + 1.0) <= CU_TOL) {
    a = LTRUE;
    b = LFALSE;
    value = -0.5;
    const int p = CUGETELPREV(n);
    if (p != 0 && nv::isTrue(CUGETELTIP(p))) value = -0.5 - 0.25 / CUGETELSTRLEN(p);
    return;
  }
  if (std::abs(Z - 1.0) <= CU_TOL) {
    a = LFALSE;
    b = LTRUE;
    value = -0.5;
    const int m = CUGETELNEXT(n + 1);
    if (m != 0 && nv::isTrue(CUGETELTIP(m))) value = -0.5 - 0.25 / CUGETELSTRLEN(n + 1);
    return;
  }
  a = LFALSE;
  b = LFALSE;
  value = 2.0 / (Z * Z - 1.0);
}

namespace cu {

dcomplex elementPoint(dcomplex& p, bool straight, const dcomplex& bigG, double dymima, const dcomplex& z1,
                      const dcomplex& z2) {
  if (std::fabs(p.real()) > 1.0 + CU_TOL || std::fabs(p.imag()) > CU_TOL)
    p = dcomplex(std::fmin(1.0, std::fmax(-1.0, p.real())), 0.0);
  const dcomplex Z = straight ? p : rootOnElement(p, bigG, dymima);
  dcomplex out;
  NMZGLOBAL(out, Z, z1, z2);
  return out;
}

}  // namespace cu

void CUELPOINT(dcomplex& out, dcomplex& p, const int& n) {
  // A straight element's mapping is not read.
  if (nv::isTrue(CUGETELSTRAIGHT(n))) {
    out = cu::elementPoint(p, true, dcomplex(0.0, 0.0), 0.0, CUGETNODE(n), CUGETNODE(n + 1));
    return;
  }
  out = cu::elementPoint(p, false, CUGETELBIGG(n), CUGETELDYMIMA(n), CUGETNODE(n), CUGETNODE(n + 1));
}

}  // namespace nuvek
