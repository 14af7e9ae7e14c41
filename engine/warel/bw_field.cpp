// Potential, discharge and leakage of the Bessel-well elements: the side
// portions (a Cauchy integral of the side function with its far-field series
// and its expansions about the ends), the well's truncated modified Bessel
// function inside the boundary and its logarithm, each element scaled by its
// strength factor; and the single terms the check listings evaluate.
#include <cmath>

#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/warel/besselwells.h"

namespace nuvek {

namespace {

// Evaluates the elements at a point by superposition: BWPOT, BWDIS and BWLEAK loop over the
// elements acting in a layer and weight each contribution by B.s. For the first two a contribution
// is the sum of the enabled sides (BWSIDEPOT or BWSIDEDERIV), a logarithm and a Bessel term. The
// coefficients in BWTAB are only read here, but two pieces of shared state are written: the inside
// cache, which BWPOT primes, the side integrals update and inside() consults, and the end flags in
// bwScratch, which steer BWLOGINT. Element, side and layer arguments count from 1, while table
// indices count from 0.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
const dcomplex kCfac(0.0, -1.0 / kTwoPi);  // 1/(2 pi i)

const BwTable& B = BWTAB;

dcomplex lg(const dcomplex& z) {
  dcomplex r;
  NMCLOG(r, z);
  return r;
}

// The range test comes first, so that layer 0 or 7 yields false instead of indexing outside the
// six columns of B.lon. Here e counts from 0.
bool acts(int e, int layer) { return layer >= 1 && layer <= 6 && nv::isTrue(B.lon[e][layer - 1]); }

// Only a true cache entry settles the question; otherwise the geometric test runs. Here n counts
// from 1.
bool inside(const dcomplex& z, int n) { return nv::isTrue(BWINCACHEGET(n)) || nv::isTrue(BWINSIDETEST(z, n)); }

// The 2 pi i that makes BWSE + log(Z -/+ 1) + s the principal log(z - za/b).
dcomplex branchShift(const dcomplex& se, const dcomplex& l) {
  // One turn brings the summed imaginary part into (-pi, pi]. For example, 3 + 1 = 4 exceeds pi
  // and becomes about -2.283, while exactly -pi becomes +pi.
  const double t = se.imag() + l.imag();
  if (t > kPi) return dcomplex(0.0, -kTwoPi);
  if (t <= -kPi) return dcomplex(0.0, kTwoPi);
  return 0.0;
}

// The Laplacian term of the truncated K0 at x, times omega^2, in the form
// the truncation is fitted to.
double leakTerm(double x, double om) {
  // With t = x^2/4 the radial Laplacian of t^m is m^2 t^(m-1); for m = 2, x^4/16 gives x^2 = 4t.
  // The factor om^2 comes from x = om * r.
  const double t = 0.25 * x * x;
  const double m = B.powM, n = B.powN;
  return om * om *
         (bw::k0Form(x) + m * m * B.truncD * NMIPOW(t, B.powM - 1) + n * n * B.truncA * NMIPOW(t, B.powN - 1));
}

struct Well {
  dcomplex d;
  double r, R, om, x;
};

// Takes e counted from 0. x uses the true distance even within R, so callers that need the value
// at R clamp it themselves.
Well well(const dcomplex& z, int e) {
  Well w;
  w.d = z - B.zw[e];
  w.r = std::abs(w.d);
  w.R = static_cast<double>(B.rw[e]);
  w.om = B.om[e];
  w.x = w.om * w.r;
  return w;
}

}  // namespace

double BWSIDETOL() { return static_cast<double>(PLDIAGFRAC(1.0e-5f)); }

void BWSIDEPOT(dcomplex& omega, const dcomplex& z, const int& j, const int& i) {
  const int e = i - 1, s = j - 1;
  // This test precedes the division by slen, so a disabled side contributes zero without its
  // geometry being used.
  if (!nv::isTrue(B.sideOn[e][s])) {
    omega = 0.0;
    return;
  }
  const dcomplex za = B.za[e][s], zb = B.zb[e][s];
  const double tol = BWSIDETOL() / B.slen[e][s];
  dcomplex Z;
  NMZLOCAL(Z, z, za, zb);
  const dcomplex aa = B.ca[e][s][0], ab = B.cb[e][s][0];
  // Far from the side a series in 1/Z replaces the polynomial form, whose large terms would nearly
  // cancel. Both forms subtract the same end logarithms, so they represent one function.
  if (std::abs(Z) > B.far) {
    dcomplex S;
    const dcomplex iz = 1.0 / Z;
    NMHORNERZ(S, B.nfar, B.fc[e][s], iz);
    omega = iz * S - kCfac * (aa * lg(z - za) + ab * lg(z - zb));
    return;
  }
  const double rA = std::abs(Z + 1.0), rB = std::abs(Z - 1.0);
  const double tiny = static_cast<double>(NMTINYR());
  const dcomplex se = B.se[e][s];
  dcomplex G, H1, H2;
  NMHORNERZ(G, BWNSER - 1, B.pn13[e][s], Z);
  NMHORNERZ(H1, BWNSER, B.pn14a[e][s], Z);
  NMHORNERZ(H2, BWNSER, B.pn14b[e][s], Z);
  const double d = B.sq[e][s];
  dcomplex T;
  if (rA < B.sing || rB < B.sing) {
    const bool start = rA < B.sing;
    // The flag makes BWLOGINT leave out the logarithm that is singular at this end, because E
    // already carries it. It must be set before the two calls below.
    bwScratch.singA = LOGICAL(start);
    bwScratch.singB = LOGICAL(!start);
    const dcomplex alpha = start ? aa : ab;
    const dcomplex off = start ? Z + 1.0 : Z - 1.0;
    // This is the limit at the end itself: off * log(off) tends to zero there, so log(0) is never
    // formed.
    dcomplex E = -se * alpha;
    if ((start ? rA : rB) > tiny) {
      const dcomplex l = lg(off);
      dcomplex Q;
      NMHORNERZ(Q, BWNSER - 1, start ? B.ca[e][s] + 1 : B.cb[e][s] + 1, off);
      // The expansion about the end is alpha + off * Q. Its alpha * l part combines with -alpha *
      // log(z - end) to leave only the constant se plus the branch shift, so the singular
      // logarithms cancel analytically.
      E = l * off * Q - (se + branchShift(se, l)) * alpha;
    }
    dcomplex U1, U2;
    BWLOGINT(U1, 1, Z, j, i);
    BWLOGINT(U2, 2, Z, j, i);
    const dcomplex kernels = (H1 - d) * U1 + (H1 + d) * U2;
    if (start)
      T = E + H2 * lg(Z - 1.0) - ab * lg(z - zb) - kernels;
    else
      T = E - H2 * lg(Z + 1.0) - aa * lg(z - za) - kernels;
  } else {
    // Entries 0 to 3 belong to the image point P and 4 to 7 to its conjugate, the same split
    // BWLOGINT uses for kinds 1 and 2.
    const dcomplex* p = B.sipar[e][s];
    const dcomplex P = B.szw[e][s];
    int onLine = LFALSE;
    dcomplex S1, S2;
    NMSIDEINT1(S1, Z, P, -1.0, 1.0, p[0], p[1], p[2], p[3], B.sing, B.terms, onLine, tol);
    BWINCACHESET(onLine, i);
    NMSIDEINT1(S2, Z, std::conj(P), -1.0, 1.0, p[4], p[5], p[6], p[7], B.sing, B.terms, onLine, tol);
    BWINCACHESET(onLine, i);
    T = H2 * (lg(Z - 1.0) - lg(Z + 1.0)) - aa * lg(z - za) - ab * lg(z - zb) + (H1 - d) * S1 + (H1 + d) * S2;
  }
  omega = G + kCfac * T;
  // BWSIDEDERIV calls BWLOGINT with the same flags and needs both end logarithms, so a flag left
  // set would corrupt later derivatives.
  bwScratch.singA = LFALSE;
  bwScratch.singB = LFALSE;
}

void BWSIDEDERIV(dcomplex& domega, const dcomplex& z, const int& j, const int& i) {
  const int e = i - 1, s = j - 1;
  if (!nv::isTrue(B.sideOn[e][s])) {
    domega = 0.0;
    return;
  }
  const dcomplex za = B.za[e][s], zb = B.zb[e][s];
  dcomplex Z;
  NMZLOCAL(Z, z, za, zb);
  // dZ/dz for the map taking za to -1 and zb to +1; a side from 0 to 4 gives 0.5. It multiplies
  // the terms differentiated in Z, but not aa / DA and ab / DB, which are already in z.
  const dcomplex F = 2.0 / (zb - za);
  dcomplex DA = z - za, DB = z - zb;
  const dcomplex aa = B.ca[e][s][0], ab = B.cb[e][s][0];
  if (std::abs(Z) > B.far) {
    dcomplex S;
    NMINVSERZD(S, B.nfar, B.fc[e][s], Z);
    domega = F * S - kCfac * (aa / DA + ab / DB);
    return;
  }
  // A point at an end moves beyond it along the side's line.
  constexpr double kStep = 2.0 * 0.0001;
  dcomplex ZP = Z + 1.0, ZM = Z - 1.0;
  if (std::abs(Z + 1.0) < 0.0001) {
    // Z becomes -1.0002, and ZP and DA are replaced to match, which keeps the logarithm and both
    // quotients finite. ZM and DB keep the original point's values; ZM is off by less than 0.0003
    // in about 2.
    Z = dcomplex(-1.0 - kStep, 0.0);
    ZP = -kStep;
    dcomplex zg;
    NMZGLOBAL(zg, Z, za, zb);
    DA = zg - za;
  } else if (std::abs(Z - 1.0) < 0.0001) {
    Z = dcomplex(1.0 + kStep, 0.0);
    ZM = kStep;
    dcomplex zg;
    NMZGLOBAL(zg, Z, za, zb);
    DB = zg - zb;
  }
  const dcomplex LP = lg(ZP), LM = lg(ZM);
  dcomplex H1, H2, G1, H11, H21;
  NMHORNERZ(H1, BWNSER, B.pn14a[e][s], Z);
  NMHORNERZ(H2, BWNSER, B.pn14b[e][s], Z);
  NMHORNERZD(G1, BWNSER - 1, B.pn13[e][s], Z);
  NMHORNERZD(H11, BWNSER, B.pn14a[e][s], Z);
  NMHORNERZD(H21, BWNSER, B.pn14b[e][s], Z);
  dcomplex U1, U2;
  BWLOGINT(U1, 1, Z, j, i);
  BWLOGINT(U2, 2, Z, j, i);
  const dcomplex* p = B.sipar[e][s];
  const dcomplex P = B.szw[e][s];
  const dcomplex K1 = BWKERNELDERIV(Z, P, p[0], p[1]);
  const dcomplex K2 = BWKERNELDERIV(Z, std::conj(P), p[4], p[5]);
  const double d = B.sq[e][s];
  // Product rule on the near form of BWSIDEPOT without its end logarithms. d is constant, so it
  // drops out of the H11 term and remains only as a weight on K1 and K2.
  const dcomplex T1 = H21 * (LM - LP) + H2 * (1.0 / ZM - 1.0 / ZP) - H11 * (U1 + U2) - (H1 - d) * K1 - (H1 + d) * K2;
  domega = F * (G1 + kCfac * T1) - kCfac * (aa / DA + ab / DB);
}

void BWPOT(dcomplex& result, const int& layer, const dcomplex& z) {
  result = 0.0;
  for (int n = 1; n <= B.n; ++n) {
    const int e = n - 1;
    // Must precede the sides, since BWSIDEPOT may store an on-line result that inside() reads for
    // the Bessel term below.
    BWINCACHEPUT(n);
    if (!acts(e, layer)) continue;
    dcomplex sum = 0.0;
    for (int j = 1; j <= B.nc[e]; ++j) {
      if (!nv::isTrue(B.sideOn[e][j - 1])) continue;
      dcomplex v;
      BWSIDEPOT(v, z, j, n);
      sum += v;
    }
    const Well w = well(z, e);
    // Within R the logarithm is held at its real value on the circle, so the real part is
    // continuous at r = R. With om = 0.5 and R = 2 it is 0 there.
    if (nv::isTrue(B.wellIn[e])) sum += w.r >= w.R ? lg(w.om * w.d) : dcomplex(std::log(w.om * w.R), 0.0);
    if (!nv::isTrue(B.jump)) {
      // Within R the Bessel term is constant and needs no inside test; beyond R it also ends at x
      // = r0 and at the element's boundary.
      if (w.r >= w.R) {
        if (w.x < B.r0 && inside(z, n)) sum += BWK0W(w.x);
      } else {
        sum += BWK0W(w.om * w.R);
      }
    }
    result += B.s[e] * sum;
  }
}

void BWPOTSGL(std::complex<float>& result, const int& layer, const std::complex<float>& z) {
  dcomplex r;
  BWPOT(r, layer, nv::widen(z));
  result = nv::narrow(r);
}

void BWDIS(dcomplex& result, const int& layer, const dcomplex& z) {
  dcomplex total = 0.0;
  for (int n = 1; n <= B.n; ++n) {
    const int e = n - 1;
    if (!acts(e, layer)) continue;
    dcomplex sum = 0.0;
    for (int j = 1; j <= B.nc[e]; ++j) {
      if (!nv::isTrue(B.sideOn[e][j - 1])) continue;
      dcomplex v;
      BWSIDEDERIV(v, z, j, n);
      sum += v;
    }
    const Well w = well(z, e);
    // The factor om of the logarithm's argument cancels on differentiation. Within R the potential
    // is constant, hence no term.
    if (nv::isTrue(B.wellIn[e]) && w.r >= w.R) sum += 1.0 / w.d;
    // Chain rule with K0' = -K1; conj(d)/r turns the radial slope into a complex derivative, e.g.
    // 0.6 - 0.8i for d = 3 + 4i. The test r > 0 guards the division when R is zero.
    if (w.r >= w.R && w.r > 0.0 && w.x <= B.r0 && inside(z, n))
      sum += -w.om * BWK1W(w.x) * std::conj(w.d) / w.r;
    total += B.s[e] * sum;
  }
  result = -total;
}

void BWDISSGL(std::complex<float>& result, const int& layer, const std::complex<float>& z) {
  dcomplex r;
  BWDIS(r, layer, nv::widen(z));
  result = nv::narrow(r);
}

double BWLEAK(const int& layer, const int& boundary, const dcomplex& z, const double&) {
  double sum = 0.0;
  for (int n = 1; n <= B.n; ++n) {
    const int e = n - 1;
    // An element counts only at the boundary its slot names: in layer 2, slot 1 is boundary 2 and
    // slot 2 is boundary 3.
    if (!acts(e, layer) || B.lpos[e][layer - 1] != boundary - layer + 1) continue;
    const Well w = well(z, e);
    // Clamping at R makes the leakage within the well equal to that on its circle.
    const double x = w.om * std::max(w.r, w.R);
    const double value = x > B.r0 || !inside(z, n) ? 0.0 : leakTerm(x, w.om);
    // Slot 1 adds the leakage and any other slot subtracts it.
    sum += B.lpos[e][layer - 1] == 1 ? B.s[e] * value : -B.s[e] * value;
  }
  return sum;
}

double BWLEAKSGL(const int& layer, const int& boundary, const std::complex<float>& z, const double& elevation) {
  return BWLEAK(layer, boundary, nv::widen(z), elevation);
}

// ---------------------------------------------------------------------------
// Single terms for the check listings
// ---------------------------------------------------------------------------

int BWINSIDEPT(const dcomplex& z, const int& e) { return LOGICAL(inside(z, e)); }

// The Bessel term of BWPOT for one element, without the strength factor B.s.
dcomplex BWWELLPOT(const dcomplex& z, const int& e) {
  if (nv::isTrue(B.jump)) return 0.0;
  const Well w = well(z, e - 1);
  if (w.r < w.R) return BWK0W(w.om * w.R);
  return w.x < B.r0 && inside(z, e) ? BWK0W(w.x) : 0.0;
}

// The radial slope alone; BWWELLDIS multiplies it by the direction conj(d)/r.
double BWWELLDER(const dcomplex& z, const int& e) {
  const Well w = well(z, e - 1);
  if (w.r >= w.R && w.x <= B.r0 && inside(z, e)) return -w.om * BWK1W(w.x);
  return 0.0;
}

dcomplex BWWELLDIS(const dcomplex& z, const int& e) {
  const Well w = well(z, e - 1);
  if (w.r >= w.R && w.r > 0.0 && w.x <= B.r0 && inside(z, e)) return -w.om * BWK1W(w.x) * std::conj(w.d) / w.r;
  return 0.0;
}

// As in BWLEAK, but with neither the strength factor nor the slot's sign.
double BWWELLLEAK(const dcomplex& z, const int& e) {
  const Well w = well(z, e - 1);
  const double x = w.om * std::max(w.r, w.R);
  return x <= B.r0 && inside(z, e) ? leakTerm(x, w.om) : 0.0;
}

dcomplex BWSIDEFUN(const dcomplex& z, const int& j, const int& e) {
  if (!nv::isTrue(B.sideOn[e - 1][j - 1])) return 0.0;
  dcomplex Z;
  NMZLOCAL(Z, z, B.za[e - 1][j - 1], B.zb[e - 1][j - 1]);
  return BWSIDEFUNVALUE(Z, j, e);
}

void BWDRAW(int& layer) {
  for (int e = 0; e < B.n; ++e) {
    if (!acts(e, layer)) continue;
    const scomplex c0 = nv::narrow(B.corner[e][0]);
    PLDRAW(c0.real(), c0.imag(), 0);
    // The bound is inclusive because an element with nc sides holds nc + 1 corners.
    for (int k = 0; k <= B.nc[e]; ++k) {
      const scomplex c = nv::narrow(B.corner[e][k]);
      PLDRAW(c.real(), c.imag(), 1);
    }
    // x = om * r reaches r0 at r = r0 / om, so the circle marks where the Bessel term is cut off.
    if (nv::isTrue(B.circle)) PLCIRCLE(nv::narrow(B.zw[e]), static_cast<float>(B.r0 / B.om[e]));
  }
}

}  // namespace nuvek
