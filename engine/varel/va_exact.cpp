// The exact mode's side kernels of a varel basis term near the side, in
// closed form.
//
// The side function of a point-side pair is F(t) = i b + m G(t), with
// G(t) = S (s^2 + Y^2 + 1.5 i Y s) + 1.5 i Y^3 ln(s + S), s = t - X and
// S = sqrt(s^2 + Y^2), (X, Y) the varel point in the side's local
// coordinate. The side's share of the potential is K times the Cauchy
// integral of F over the side, K = -i/(2 pi). The substitution
// u = s + S (s = (u^2 - Y^2)/(2u), S = (u^2 + Y^2)/(2u)) makes the
// integrand rational in u apart from ln u: with D = Z - X, the root
// R = sqrt(D^2 + Y^2) and the two poles W = D + R and V = D - R = -Y^2/W,
//   ds/(s - D) = [1/(u - W) + 1/(u - V) - 1/u] du,
// so that the integral is a cubic in D (the pair's end values made by the
// set-up), the residues R (D^2 + 1.5 i Y D + Y^2) times logarithms at W and
// V, and 1.5 i Y^3 times the integrals of ln u/(u - W) and ln u/(u - V),
// which are dilogarithms.
//
// Where s + S loses its digits (s < 0 and |Y| small or large against the
// side) the pair takes the other root, u = s - S < 0, on which
// ln(s + S) = ln(Y^2) - i pi - ln(u - i0): the dilogarithm parts change sign
// and a multiple of the Cauchy logarithm is added. A pair whose end values
// have opposite signs is integrated in two stretches, from the start to the
// foot point t = X (u from e1 to -|Y|) and from there to the end (u from |Y|
// to e2).
#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/aquifer/polygon.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "gui/store/zy_access.h"

namespace nuvek {

namespace {

VaSettings& S = VARELSET;

constexpr double kPi = 3.141592653589793;
// pi in single precision, as the end forms of the side kernels take it.
constexpr double kPiF = 3.1415927410125732;
const dcomplex kI(0.0, 1.0);
const dcomplex kK(0.0, -1.0 / (2.0 * kPi));
// The centre of the logarithm ln(u - c0): just above the real axis, so that
// a negative u takes the argument -pi.
const dcomplex kC0(0.0, 1e-8);
// The step above the side at which a point on it is evaluated.
constexpr double kLift = 1e-10;

// The values of one point-side pair that the kernels read.
struct Pair {
  double X = 0.0, Y = 0.0;
  double e1 = 0.0, e2 = 0.0, ln1 = 0.0, ln2 = 0.0, lnY = 0.0;
  int split = 0, rootplus = 0;
  dcomplex c[4];
  double branch = 0.0;
  double m = 0.0;  // the side's particular-solution factor
};

Pair pairOf(int p, int j, int c) {
  Pair q;
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  q.X = Zp.real();
  q.Y = Zp.imag();
  q.e1 = VAGETPSEND1(p);
  q.e2 = VAGETPSEND2(p);
  q.ln1 = VAGETPSLOG1(p);
  q.ln2 = VAGETPSLOG2(p);
  q.lnY = VAGETPSLOGY(p);
  q.split = VATABLE.jzysplit[p - 1];
  q.rootplus = VATABLE.jzyrootplus[p - 1];
  q.c[0] = zyGetPairConstA(p);
  q.c[1] = zyGetPairConstB(p);
  q.c[2] = zyGetPairConstC(p);
  q.c[3] = zyGetPairConstD(p);
  q.branch = VAGETPSBRANCH(p);
  q.m = VAGETSDPART(VASIDEINDEX(j, c));
  return q;
}

// The pair's root of D^2 + Y^2: the principal one, or the product form
// i sqrt(-iD - Y) sqrt(-iD + Y), which behaves like D far away and has its
// cut between -iY and iY.
dcomplex pairRoot(const Pair& q, const dcomplex& D) {
  if (q.rootplus == 1) return std::sqrt(D * D + q.Y * q.Y);
  return kI * std::sqrt(-kI * D - q.Y) * std::sqrt(-kI * D + q.Y);
}

// ln(e - c0) and ln(c0 - e) of an end value e from its stored ln|e|.
dcomplex lowerLog(double e, double ln) { return {ln, e > 0.0 ? 0.0 : -kPi}; }
dcomplex upperLog(double e, double ln) { return {ln, e > 0.0 ? kPi : 0.0}; }

dcomplex clog(const dcomplex& z) { return std::log(z); }

// Li2(w) for |w| <= 1 to rounding: the series in u = -ln(1 - w) with the
// Bernoulli numbers, Li2(w) = sum B_n u^(n+1)/(n+1)!, which converges for
// |u| < 2 pi, and for Re w > 1/2 the reflection
// Li2(w) = pi^2/6 - ln(w) ln(1 - w) - Li2(1 - w).
dcomplex bernoulliSeries(const dcomplex& u) {
  // B_2k/(2k + 1)!, k = 1..20.
  static const double c[20] = {
      0.027777777777777776,    -0.00027777777777777778,  4.7241118669690098e-06,  -9.1857730746619641e-08,
      1.8978869988971001e-09,  -4.0647616451442256e-11,  8.9216910204564523e-13,  -1.9939295860721074e-14,
      4.5189800296199183e-16,  -1.0356517612181247e-17,  2.395218621026187e-19,   -5.581785874325009e-21,
      1.3091507554183213e-22,  -3.0874198024267403e-24,  7.3159756527022029e-26,  -1.7408456572340009e-27,
      4.1576356446138999e-29,  -9.9621484882846217e-31,  2.3940344248961652e-32,  -5.7683473553673897e-34};
  const dcomplex u2 = u * u;
  dcomplex s(0.0, 0.0);
  for (int k = 19; k >= 0; --k) s = s * u2 + c[k];
  return u - 0.25 * u2 + s * u2 * u;
}

dcomplex dilogInside(const dcomplex& w) {
  if (w == dcomplex(0.0, 0.0)) return w;
  if (w.real() <= 0.5) return bernoulliSeries(-std::log(1.0 - w));
  return kPi * kPi / 6.0 - std::log(w) * std::log(1.0 - w) - bernoulliSeries(-std::log(w));
}

// The library's side kernels sum the dilogarithm of (w - c)/(x - c) (or of
// its inverse) as a truncated series of a length that grows with the given
// term count; the kernels here ask for the shortest series (ten terms inside
// the unit circle) and add what it lacks of the full sum for both ends.
constexpr int kSeriesTerms = 0;
dcomplex dilogTail(const dcomplex& w, double x, const dcomplex& c) {
  const dcomplex zeta = (w - c) / (x - c);
  if (std::abs(1.0 - zeta) < 1e-20) return {0.0, 0.0};
  dcomplex series;
  if (std::abs(zeta) <= 1.0) {
    NMDILOGSER(series, zeta, kSeriesTerms);
    return dilogInside(zeta) - series;
  }
  const dcomplex inverse = 1.0 / zeta;
  NMDILOGSER(series, inverse, kSeriesTerms);
  return series - dilogInside(inverse);
}

dcomplex tails(const dcomplex& w, double a, double b) { return dilogTail(w, a, kC0) - dilogTail(w, b, kC0); }

// int_{a}^{b} ln(u - c0)/(u - w) du.
dcomplex sideInt(const dcomplex& w, double a, double b, const dcomplex& La, const dcomplex& Lb, const dcomplex& Lap,
                 const dcomplex& Lbp, int& flag) {
  dcomplex r;
  NMSIDEINT1(r, w, kC0, a, b, La, Lb, Lap, Lbp, 0.0, kSeriesTerms, flag, S.NODE);
  return r + tails(w, a, b);
}

// The same with w at a (start) or at b (end): ln(w - a) or ln(w - b) is
// ln(scale) + i angle/2 or ln(scale) + i (pi - angle/2).
dcomplex sideIntStart(const dcomplex& w, double a, double b, const dcomplex& La, const dcomplex& Lb,
                      const dcomplex& Lap, const dcomplex& Lbp, double scale, double angle, int& flag) {
  dcomplex r;
  NMSIDEINT2(r, w, kC0, a, b, La, Lb, Lap, Lbp, kSeriesTerms, flag, S.NODE, scale, angle);
  return r + tails(w, a, b);
}

dcomplex sideIntEnd(const dcomplex& w, double a, double b, const dcomplex& La, const dcomplex& Lb,
                    const dcomplex& Lap, const dcomplex& Lbp, double scale, double angle, int& flag) {
  dcomplex r;
  NMSIDEINT3(r, w, kC0, a, b, La, Lb, Lap, Lbp, kSeriesTerms, flag, S.NODE, scale, angle);
  return r + tails(w, a, b);
}

// d/dw of int_{a}^{b} ln(u)/(u - w) du, the logarithms of the limits given.
dcomplex sideIntD(const dcomplex& w, double a, double b, const dcomplex& La, const dcomplex& Lb) {
  dcomplex r;
  const dcomplex zero(0.0, 0.0);
  NMSIDEINT4(r, w, zero, a, b, La, Lb);
  return r;
}

}  // namespace

namespace va {

// The side's share of the basis term near the side, |Zp| < ZMFA: Z is the
// point in the side's local coordinate after the decisions of the uniform
// term (on the side Im Z = 0; at a vertex Z = -1 or +1 with vertex -1 or +1),
// L the side logarithm with the vertex forms.
namespace {

// The pair's share without the factor K and without its branch term i b L:
// the integral of m G(t)/(t - Z) over the side.
dcomplex pairPart(const Pair& q, const dcomplex& Z, int vertex, const dcomplex& L, int j, int c) {
  const int poly = VATABLE.jzybnptrcont[c - 1];
  const double length = BNSIDELEN(j, poly);
  const int next = j + 1;
  const double a1 = BNVERTANGLE(j, poly), a2 = BNVERTANGLE(next, poly);
  const dcomplex D = Z - q.X;
  const double Y = q.Y, y = std::fabs(Y), F = -q.m;
  const bool neg = q.e1 < 0.0;
  const dcomplex R = pairRoot(q, D);
  const dcomplex W = D + R, V = -Y * Y / W;
  const dcomplex Q = ((q.c[0] * D + q.c[1]) * D + q.c[2]) * D + q.c[3];
  const dcomplex L1 = lowerLog(q.e1, q.ln1), L1p = upperLog(q.e1, q.ln1);
  const dcomplex L2 = lowerLog(q.e2, q.ln2), L2p = upperLog(q.e2, q.ln2);
  const dcomplex LY(q.lnY, 0.0), LYp(q.lnY, kPi), Lm(q.lnY, -kPi), Lmp(q.lnY, 0.0);
  // |W - a| = |dW/dZ| |Z - t_a| next to the point where W = a; the finite
  // vertex forms drop the logarithm of the distance to the vertex measured in
  // the polygon's mean side length. The two sides that meet at a vertex drop
  // it with opposite signs, so the common unit cancels from their sum.
  const double perSide = BNPERIMETER(poly) / BNNSIDES(poly);
  const auto scale = [&](double a) { return 2.0 * std::fabs(2.0 * a * a / (a * a + Y * Y)) * perSide / length; };
  int flag = LFALSE;
  dcomplex T, U, G;
  if (q.split == 0) {
    dcomplex KW;
    if (vertex == -1) KW = sideIntStart(W, q.e1, q.e2, L1, L2, L1p, L2p, scale(q.e1), a1, flag);
    else if (vertex == 1) KW = sideIntEnd(W, q.e1, q.e2, L1, L2, L1p, L2p, scale(q.e2), a2, flag);
    else KW = sideInt(W, q.e1, q.e2, L1, L2, L1p, L2p, flag);
    T = -KW;
    U = -sideInt(V, q.e1, q.e2, L1, L2, L1p, L2p, flag);
    const dcomplex logV = clog((V - q.e2) / (V - q.e1));
    if (vertex == -1)
      G = std::log(std::abs(W - q.e2)) - std::log(scale(q.e1)) + kI * (kPiF - a1 / 2.0) - logV;
    else if (vertex == 1)
      G = std::log(scale(q.e2)) + kI * (kPiF - a2 / 2.0) - std::log(std::abs(W - q.e1)) - logV;
    else
      G = clog((W - q.e2) / (W - q.e1)) - logV;
    if (neg) {
      T = -T;
      U = -U;
      G = -G;
    }
  } else {
    // The two stretches meet at the foot point t = X, where W and V reach
    // -|Y| and |Y|; the point is never there (see the lift above).
    dcomplex T1, T2;
    if (vertex == -1) T1 = sideIntStart(W, q.e1, -y, L1, Lm, L1p, Lmp, scale(q.e1), a1, flag);
    else T1 = sideInt(W, q.e1, -y, L1, Lm, L1p, Lmp, flag);
    if (vertex == 1) T2 = sideIntEnd(W, y, q.e2, LY, L2, LYp, L2p, scale(q.e2), a2, flag);
    else T2 = sideInt(W, y, q.e2, LY, L2, LYp, L2p, flag);
    T = T1 - T2;
    U = sideInt(V, q.e1, -y, L1, Lm, L1p, Lmp, flag) - sideInt(V, y, q.e2, LY, L2, LYp, L2p, flag);
    const dcomplex logV = clog((V + y) / (V - q.e1)) - clog((V - q.e2) / (V - y));
    if (vertex == -1)
      G = clog((W - q.e2) / (W - y)) + logV + std::log(scale(q.e1)) + kI * a1 / 2.0 - std::log(std::abs(W + y)) -
          kI * kPiF;
    else if (vertex == 1)
      G = -clog((W + y) / (W - q.e1)) - std::log(std::abs(W - y)) + logV + std::log(scale(q.e2)) +
          kI * (kPiF - a2 / 2.0);
    else
      G = clog((W - q.e2) / (W - y)) - clog((W + y) / (W - q.e1)) + logV;
  }
  dcomplex H(0.0, 0.0);
  const double Y3 = Y * Y * Y;
  if (neg) {
    const dcomplex M = -F * (1.5 * kI * Y3) * (std::log(Y * Y) - kI * kPi);
    dcomplex X;
    if (q.split == 0) X = L;
    else if (vertex == -1) X = std::log(std::abs(Z - q.X)) + std::log(length / 2.0) + kI * (kPiF - a1 / 2.0);
    else X = clog((Z - q.X) / (Z + 1.0));
    H = M * X;
  }
  const dcomplex K2 = D * D + 1.5 * kI * Y * D + Y * Y;
  return F * (Q + 1.5 * kI * Y3 * (T + U) - R * K2 * G) + H;
}

// The value at Z of a function f that is analytic along the side near Z,
// from its values at Z +- d and Z +- 2d (error of order d^4): the split
// pairs' closed forms are sums of terms singular at the foot point t = X,
// whose singularities cancel only analytically.
template <class Fn>
dcomplex acrossFoot(const Fn& f, const dcomplex& Z, double d) {
  return (4.0 * (f(Z + d) + f(Z - d)) - (f(Z + 2.0 * d) + f(Z - 2.0 * d))) / 6.0;
}

// The radius about the foot point within which acrossFoot takes over.
constexpr double kFoot = 1e-4;

}  // namespace

dcomplex exactSidePot(const dcomplex& Zin, int vertex, const dcomplex& L, int p, int j, int c) {
  const Pair q = pairOf(p, j, c);
  // A point on the side takes the limit from inside the polygon (Im Z > 0):
  // the logarithms and dilogarithms are taken a rounding-level step above
  // the side, where they have no cuts.
  dcomplex Z = Zin;
  if (vertex == 0 && Z.imag() == 0.0 && std::fabs(Z.real()) < 1.0) Z.imag(kLift);
  const dcomplex branch = kI * q.branch * L;
  if (q.split == 1 && vertex == 0 && std::abs(Z - q.X) < kFoot)
    return kK * (acrossFoot([&](const dcomplex& z) { return pairPart(q, z, 0, L, j, c); }, Z, 2.0 * kFoot) + branch);
  return kK * (pairPart(q, Z, vertex, L, j, c) + branch);
}

namespace {

// d/dZ of pairPart.
dcomplex pairPartD(const Pair& q, const dcomplex& Z) {
  const dcomplex D = Z - q.X;
  const double Y = q.Y, y = std::fabs(Y), F = -q.m;
  const bool neg = q.e1 < 0.0;
  const dcomplex R = pairRoot(q, D);
  const dcomplex W = D + R, V = -Y * Y / W;
  const dcomplex dQ = (3.0 * q.c[0] * D + 2.0 * q.c[1]) * D + q.c[2];
  const dcomplex K2 = D * D + 1.5 * kI * Y * D + Y * Y;
  const dcomplex J = ((D + kI * Y) * D + Y * Y) * D + 0.5 * kI * Y * Y * Y;
  const dcomplex L1 = lowerLog(q.e1, q.ln1), L2 = lowerLog(q.e2, q.ln2);
  const dcomplex Lp(q.lnY, 0.0), Lm(q.lnY, -kPi);
  dcomplex G, gW, gV, dT, dU;
  if (q.split == 1) {
    G = clog((W - q.e2) / (W - y)) - clog((W + y) / (W - q.e1)) + clog((V + y) / (V - q.e1)) -
        clog((V - q.e2) / (V - y));
    const auto poles = [&](const dcomplex& w) {
      return 1.0 / (w - q.e1) - 1.0 / (w + y) + 1.0 / (w - q.e2) - 1.0 / (w - y);
    };
    gW = poles(W);
    gV = poles(V);
    dT = sideIntD(W, q.e1, -y, L1, Lm) - sideIntD(W, y, q.e2, Lp, L2);
    dU = sideIntD(V, q.e1, -y, L1, Lm) - sideIntD(V, y, q.e2, Lp, L2);
  } else {
    G = clog((W - q.e2) / (W - q.e1)) - clog((V - q.e2) / (V - q.e1));
    gW = 1.0 / (W - q.e2) - 1.0 / (W - q.e1);
    gV = 1.0 / (V - q.e2) - 1.0 / (V - q.e1);
    dT = -sideIntD(W, q.e1, q.e2, L1, L2);
    dU = -sideIntD(V, q.e1, q.e2, L1, L2);
    if (neg) {
      G = -G;
      gW = -gW;
      gV = -gV;
      dT = -dT;
      dU = -dU;
    }
  }
  const double Y3 = Y * Y * Y;
  const dcomplex A = -(W * gW + V * gV) * K2;
  const dcomplex H = 1.5 * kI * Y3 * (dT * W - dU * V) / R;
  dcomplex B(0.0, 0.0);
  if (neg) {
    const dcomplex M = F * 1.5 * kI * Y3 * (kI * kPi - std::log(Y * Y));
    const dcomplex X = q.split == 0 ? 1.0 / (Z - 1.0) - 1.0 / (Z + 1.0) : 1.0 / (Z - q.X) - 1.0 / (Z + 1.0);
    B = M * X;
  }
  return F * (dQ - 3.0 * G * J / R + A + H) + B;
}

}  // namespace

// d/dZ of the side's share near the side (without the factors K and
// 2/(z2 - z1)). Next to the foot point of a split pair its terms are taken
// along the side as in the potential.
dcomplex exactSideDis(const dcomplex& Z, int p, int j, int c) {
  const Pair q = pairOf(p, j, c);
  const dcomplex branch = kI * q.branch * (1.0 / (Z - 1.0) - 1.0 / (Z + 1.0));
  if (q.split == 1 && std::abs(Z - q.X) < kFoot)
    return acrossFoot([&](const dcomplex& z) { return pairPartD(q, z); }, Z, 2.0 * kFoot) + branch;
  return pairPartD(q, Z) + branch;
}

}  // namespace va

void VAPSENDAT(dcomplex& u, const dcomplex& Z, const int& p, dcomplex& R) {
  Pair q;
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  q.X = Zp.real();
  q.Y = Zp.imag();
  q.rootplus = VATABLE.jzyrootplus[p - 1];
  const dcomplex D = Z - q.X;
  R = pairRoot(q, D);
  u = D + R;
}

// ---------------------------------------------------------------------------
// Moments of the side function by quadrature
// ---------------------------------------------------------------------------

namespace {

// The positive nodes of the 20-point Gauss-Legendre rule on [-1, 1] and
// their weights (the rule is symmetric).
constexpr int kGaussHalf = 10;
constexpr double kGaussX[kGaussHalf] = {0.99312859918509488, 0.96397192727791381, 0.91223442825132595,
                                        0.83911697182221878, 0.7463319064601508,  0.63605368072651502,
                                        0.51086700195082713, 0.37370608871541955, 0.22778585114164507,
                                        0.076526521133497338};
constexpr double kGaussW[kGaussHalf] = {0.017614007139152118, 0.040601429800386939, 0.062672048334109068,
                                        0.083276741576704755, 0.10193011981724044,  0.11819453196151841,
                                        0.13168863844917664,  0.14209610931838204,  0.14917298647260374,
                                        0.15275338713072584};

// G(t) on the side, with s + S taken as Y^2/(S - s) where s < 0.
dcomplex sideG(double t, double X, double Y) {
  const double s = t - X, r = std::hypot(s, Y);
  dcomplex g = r * dcomplex(s * s + Y * Y, 1.5 * Y * s);
  if (Y != 0.0) g += kI * (1.5 * Y * Y * Y * std::log(s >= 0.0 ? s + r : Y * Y / (r - s)));
  return g;
}

// Adds w t^(k-1) G(t) over the rule's nodes on [lo, hi] to out[0..count-1].
void addPanel(double lo, double hi, double X, double Y, int count, dcomplex* out) {
  const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
  for (int i = 0; i < 2 * kGaussHalf; ++i) {
    const int n = i < kGaussHalf ? i : i - kGaussHalf;
    const double t = c + (i < kGaussHalf ? -h : h) * kGaussX[n];
    const dcomplex g = h * kGaussW[n] * sideG(t, X, Y);
    double power = 1.0;
    for (int k = 0; k < count; ++k) {
      out[k] += g * power;
      power *= t;
    }
  }
}

}  // namespace

namespace va {

// int_{-1}^{1} t^(k-1) G(t) dt, k = 1..count, for a point (X, Y) of the
// side's local plane: panels graded geometrically towards the point of the
// side nearest to it, where G is least smooth.
void sideMoments(const dcomplex& Zp, int count, dcomplex* out) {
  const double X = Zp.real(), Y = Zp.imag();
  for (int k = 0; k < count; ++k) out[k] = {0.0, 0.0};
  const double x0 = std::clamp(X, -1.0, 1.0);
  const double near = std::max(std::abs(Zp - x0), 1e-12);
  for (const double end : {-1.0, 1.0}) {
    const double length = std::fabs(end - x0);
    if (length == 0.0) continue;
    const double dir = end > x0 ? 1.0 : -1.0;
    int levels = 0;
    while (levels < 50 && length * std::ldexp(1.0, -levels) > near) ++levels;
    double inner = 0.0;
    for (int m = levels; m >= 0; --m) {
      const double outer = length * std::ldexp(1.0, -m);
      // Panels of at most an eighth, on which the powers up to the 50th are
      // resolved by the rule as well as G.
      const int pieces = static_cast<int>(std::ceil((outer - inner) / 0.125));
      for (int q = 0; q < pieces; ++q) {
        const double a = x0 + dir * (inner + (outer - inner) * q / pieces);
        const double b = x0 + dir * (inner + (outer - inner) * (q + 1) / pieces);
        addPanel(std::min(a, b), std::max(a, b), X, Y, count, out);
      }
      inner = outer;
    }
  }
}

}  // namespace va

}  // namespace nuvek
