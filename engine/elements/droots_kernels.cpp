// The element functions of the double-roots: the map onto the plane outside
// a circle, pole positions, unit terms, the potential and discharge of the
// elements with their coefficients, drawing and label records.
//
// Everything is single precision, but every complex division is carried out
// in double precision and rounded; nothing here writes shared state.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/elements/droots.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

using cf = std::complex<float>;

// Evaluates the flow of straight line elements by mapping the plane around each one onto the
// outside of a circle of radius R, where the field is a series in 1/zeta plus expansions about
// poles. DRELEMENT sums one element from its stored coefficients, and the kind and layer functions
// add up elements through it. DRINFLU gives the terms one at a time for a unit coefficient, using
// dr::unknown to turn an unknown's number into a term, so the two paths must agree in numbering
// and sign. All of them read DRTABLE through T, and the layer sums need the FIRST indices that
// DRSORT sets.
const DrTable& T = DRTABLE;

cf cdiv(const cf& a, const cf& b) { return nv::narrow(nv::widen(a) / nv::widen(b)); }

cf ipow(const cf& x, int n) {
  cf r(1.0f, 0.0f);
  for (int k = 0; k < n; ++k) r *= x;
  return r;
}

[[noreturn]] void fatal(const char* text) {
  char buffer[200];
  // GUFATAL is handed a length instead of a terminated string, so the text is padded with blanks
  // to 200 characters; it must not be longer than that.
  std::memset(buffer, ' ', sizeof buffer);
  std::memcpy(buffer, text, std::strlen(text));
  GUFATAL(buffer, 200);
}

// zeta of the point, or the cache.
cf zetaOf(const cf& z, const cf& z1, const cf& z2, cf& cache, int flag) {
  // Flag 0 computes zeta and leaves it in the cache; any other flag takes the cache as it stands.
  // The first call for a new point or element must therefore pass 0.
  if (flag == 0) DRZETA(cache, z, z1, z2);
  return cache;
}

bool validElement(int e) { return e >= 1 && e <= T.COUNT && e <= DRMAX; }

}  // namespace

void DRZETA(cf& zeta, const cf& z, const cf& z1, const cf& z2) {
  // Z is -1 at z1 and +1 at z2, so the two end points must differ.
  const cf Z = cdiv(2.0f * z - z1 - z2, z2 - z1);
  const cf one(1.0f, 0.0f);
  // The two roots must stay separate: their cuts cancel beyond z1 and leave a cut only along the
  // element. Just above Z = -2 the roots are 1.73i and i, their product is -1.73 and zeta is -3.73
  // R. A single root of Z * Z - 1 would give +1.73 there and put zeta at -0.27 R, inside the
  // circle.
  zeta = T.R * (Z + std::sqrt(Z - one) * std::sqrt(Z + one));
}

void DRDZETA(cf& d, const cf& z, const cf& z1, const cf& z2, cf& cache, const int& flag) {
  const cf zeta = zetaOf(z, z1, z2, cache, flag);
  const float R = T.R;
  // This is the derivative of the map written in zeta alone, so with a filled cache z is not used.
  // The denominator vanishes at zeta = R and -R, the two ends of the element.
  d = cdiv(4.0f * R * zeta * zeta, (z2 - z1) * (zeta * zeta - R * R));
}

// The poles are spread evenly over the upper half circle of radius RHO: with N = 3 they lie at 0,
// 90 and 180 degrees. A single pole would make the step a division by zero, hence the second stop.
void CFDRDL(cf& zetap, const int& e, const int& j) {
  const int N = T.NPOLES[e - 1];
  if (N < j) fatal("ILLEGAL NUMBER OF POLES IN CFDRDL");
  if (N == 1) fatal("ILLEGAL CALL IN CFDRDL");
  const float step = T.PI / static_cast<float>(N - 1);
  const float theta = static_cast<float>(j - 1) * step;
  const float rho = T.RHO[e - 1];
  zetap = cf(rho * std::cos(theta), rho * std::sin(theta));
}

void DRPOLYPOT(cf& result, const int& e, const int& j, const cf& z, const cf& z1, const cf& z2, cf& cache,
               const int& flag) {
  const cf zeta = zetaOf(z, z1, z2, cache, flag);
  // The last polynomial unknown of a canal is the strength of a logarithm, which carries its net
  // discharge; the other terms die out far away.
  if (T.KIND[e - 1] == DRKCANAL && j == T.NPOLY[e - 1]) {
    result = T.TWOPIINV * std::log(zeta);
  } else {
    result = ipow(cdiv(cf(1.0f, 0.0f), zeta), j);
  }
}

void DRPOLYDIS(cf& result, const int& e, const int& j, const cf& z, const cf& z1, const cf& z2, cf& cache,
               const int& flag) {
  const cf zeta = zetaOf(z, z1, z2, cache, flag);
  cf d;
  // zetaOf has filled the cache by now, so flag 1 is right even when the caller passed 0.
  DRDZETA(d, z, z1, z2, cache, 1);
  if (T.KIND[e - 1] == DRKCANAL && j == T.NPOLY[e - 1]) {
    result = -T.TWOPIINV * cdiv(d, zeta);
  } else {
    const cf w = cdiv(cf(1.0f, 0.0f), zeta);
    // Minus the derivative of zeta to the power -j, by the chain rule with d = d(zeta)/dz.
    result = static_cast<float>(j) * ipow(w, j + 1) * d;
  }
}

void DRPOLEPOT(cf& result, const int& part, const int& j, const cf& z, const cf& z1, const cf& z2, const cf& zetap,
               cf& cache, const int& flag) {
  const cf zeta = zetaOf(z, z1, z2, cache, flag);
  const cf one(1.0f, 0.0f);
  const cf A = cdiv(one, zeta - zetap), B = cdiv(one, zeta - std::conj(zetap));
  // A coefficient c at the pole comes with its conjugate at the image pole. Split into real and
  // imaginary parts, that pair gives a + b for the real part (part 1) and i (a - b) for the
  // imaginary part (part 2).
  const cf a = zetap * ipow(A, j), b = std::conj(zetap) * ipow(B, j);
  result = part == 1 ? a + b : cf(0.0f, 1.0f) * (a - b);
}

void DRPOLEDIS(cf& result, const int& part, const int& j, const cf& z, const cf& z1, const cf& z2, const cf& zetap,
               cf& cache, const int& flag) {
  const cf zeta = zetaOf(z, z1, z2, cache, flag);
  cf d;
  DRDZETA(d, z, z1, z2, cache, 1);
  const cf one(1.0f, 0.0f);
  const cf A = cdiv(one, zeta - zetap), B = cdiv(one, zeta - std::conj(zetap));
  const cf a = zetap * ipow(A, j + 1), b = std::conj(zetap) * ipow(B, j + 1);
  const float fj = static_cast<float>(j);
  // The factor j and the power j + 1 come from differentiating A and B; the minus sign of the
  // discharge cancels the one from the negative power.
  result = part == 1 ? fj * (a + b) * d : cf(0.0f, 1.0f) * fj * (a - b) * d;
}

void DRELEMENT(cf& result, const int& mode, const int& e, const cf& z) {
  result = cf(0.0f, 0.0f);
  if (!validElement(e)) return;
  const int i = e - 1;
  const cf z1 = T.Z1[i], z2 = T.Z2[i];
  cf zeta;
  DRZETA(zeta, z, z1, z2);
  const cf one(1.0f, 0.0f);
  const cf w = cdiv(one, zeta);
  const bool discharge = mode == 1;
  const int np = T.NPOLY[i];
  const int ps = T.POLYSTART[i];
  // A coefficient range outside the table gives a zero result instead of a read past the array.
  if (np < 1 || ps < 1 || ps + np - 1 > DRMAXSLOT) return;
  const float* a = &T.POLY[ps - 1];
  int nseries = np;
  cf sum(0.0f, 0.0f);
  // The canal's last coefficient belongs to the logarithm and must be kept out of the series. With
  // np = 1 no series is left. In discharge mode sum gathers the derivative with respect to zeta.
  if (T.KIND[i] == DRKCANAL) {
    const float an = a[np - 1];
    sum = discharge ? T.TWOPIINV * an * w : T.TWOPIINV * an * std::log(zeta);
    nseries = np - 1;
  }
  if (nseries > 0) {
    cf s;
    if (discharge) {
      NMHORNERRZDS(s, nseries, a, w);
      sum += s;
    } else {
      NMHORNERRZS(s, nseries, a, w);
      sum += w * s;
    }
  }
  const int N = T.NPOLES[i], m = T.ORDER[i];
  if (N >= 1 && m >= 1) {
    const int qs = T.POLESTART[i];
    if (qs < 1 || qs + N * m - 1 > DRMAXSLOT) return;
    cf conjc[DRMAXSLOT];
    for (int p = 1; p <= N; ++p) {
      cf zp;
      CFDRDL(zp, e, p);
      const cf* c = &T.POLE[qs - 1 + (p - 1) * m];
      // The image pole takes the conjugate coefficients, matching the pairs in DRPOLEPOT. The slot
      // check above also keeps m within the size of conjc.
      for (int j = 0; j < m; ++j) conjc[j] = std::conj(c[j]);
      const cf A = cdiv(one, zeta - zp), B = cdiv(one, zeta - std::conj(zp));
      cf sa, sb;
      if (discharge) {
        NMHORNERZDS(sa, m, c, A);
        NMHORNERZDS(sb, m, conjc, B);
        sum += zp * sa + std::conj(zp) * sb;
      } else {
        NMHORNERZS(sa, m, c, A);
        NMHORNERZS(sb, m, conjc, B);
        sum += zp * A * sa + std::conj(zp) * B * sb;
      }
    }
  }
  // Opposite sides of the element have conjugate zeta, so before this turn the real part of the
  // sum is continuous across it and the imaginary part jumps. Multiplying by -i exchanges the two,
  // as a wall needs a jump in potential. DRINFLU returns its terms without this factor.
  if (T.KIND[i] == DRKLEAKY || T.KIND[i] == DRKIMPERM) sum *= cf(0.0f, -1.0f);
  if (discharge) {
    // At an end of the element d(zeta)/dz is infinite: an element without
    // strength there (a wall along the flow) adds nothing, not 0 times
    // infinity.
    if (sum == cf(0.0f, 0.0f)) return;
    cf d, cache = zeta;
    DRDZETA(d, z, z1, z2, cache, 1);
    // The discharge is minus the derivative of the potential, here completed by the chain rule.
    result = -sum * d;
  } else {
    result = sum;
  }
}

namespace {

void kindSum(cf& result, int mode, int kind, int layer, const cf& z) {
  result = cf(0.0f, 0.0f);
  if (!nv::isLayer(layer) || kind < 1 || kind > DRNKIND) return;
  // The elements of a kind in a layer must be contiguous, which holds once DRSORT has ordered the
  // table.
  const int first = T.FIRST[layer - 1][kind - 1];
  const int n = T.KINDCOUNT[layer - 1][kind - 1];
  for (int e = first; e < first + n; ++e) {
    if (!validElement(e)) continue;
    cf v;
    DRELEMENT(v, mode, e, z);
    result += v;
  }
}

}  // namespace

void DROMEGAKIND(cf& result, const int& kind, const int& layer, const cf& z) { kindSum(result, 0, kind, layer, z); }

void DRDISCHKIND(cf& result, const int& kind, const int& layer, const cf& z) { kindSum(result, 1, kind, layer, z); }

void DROMEGA(cf& omega, const int& layer, const cf& z) {
  omega = cf(0.0f, 0.0f);
  if (T.COUNT == 0) return;
  for (int kind = 1; kind <= DRNKIND; ++kind) {
    cf v;
    DROMEGAKIND(v, kind, layer, z);
    omega += v;
  }
}

void DRDISCH(cf& w, const int& layer, const cf& z) {
  w = cf(0.0f, 0.0f);
  if (T.COUNT == 0) return;
  for (int kind = 1; kind <= DRNKIND; ++kind) {
    cf v;
    DRDISCHKIND(v, kind, layer, z);
    w += v;
  }
}

// Unknowns 1 to np are the series terms and the rest belong to the poles. The e and k given here
// are not checked.
void DRINFLU(cf& result, const int& mode, const int& e, const int& k, const cf& z, const cf& z1, const cf& z2,
             cf& cache, const int& flag) {
  const int i = e - 1;
  const int np = T.NPOLY[i];
  if (k <= np) {
    if (mode == 1) DRPOLYDIS(result, e, k, z, z1, z2, cache, flag);
    else DRPOLYPOT(result, e, k, z, z1, z2, cache, flag);
    return;
  }
  int pole, j, part;
  dr::unknown(e, k, pole, j, part);
  cf zp;
  CFDRDL(zp, e, pole);
  if (mode == 1) DRPOLEDIS(result, part, j, z, z1, z2, zp, cache, flag);
  else DRPOLEPOT(result, part, j, z, z1, z2, zp, cache, flag);
}

// The first and last poles lie on the real axis, where the imaginary part of a coefficient has no
// effect, so each has m unknowns while every pole between has 2m. With np = 2, m = 2, N = 3 and C
// = 10, unknowns 3 and 4 belong to pole 1, 5 to 8 to pole 2, and 9 and 10 to pole 3.
void dr::unknown(int e, int k, int& pole, int& j, int& part) {
  const int i = e - 1;
  const int np = T.NPOLY[i], m = T.ORDER[i], N = T.NPOLES[i], C = T.NCTRL[i];
  part = 1;
  if (k <= np) {
    pole = 0;
    j = k;
  } else if (k <= np + m) {
    pole = 1;
    j = k - np;
  } else if (k > C - m) {
    pole = N;
    j = k - (C - m);
  } else {
    // Within the middle poles real and imaginary parts alternate for each order. In the example
    // above k = 8 gives t = 4, pole 2, r = 4, j = 2 and part 2.
    const int t = k - np - m;
    pole = 2 + (t - 1) / (2 * m);
    const int r = t - 2 * m * (pole - 2);
    j = (r + 1) / 2;
    part = r % 2 == 1 ? 1 : 2;
  }
}

void DRTOGLOBAL(cf& z, const int& n, const cf& zeta) {
  const float R = T.R;
  // The inverse of DRZETA, which also accepts points inside the circle: zeta and R * R / zeta give
  // the same z. With R = 1 a pole at 0.5 gives Z = 1.25, an eighth of the element's length beyond
  // z2. zeta must not be zero.
  const cf Z = 0.5f * (cdiv(zeta, cf(R, 0.0f)) + cdiv(cf(R, 0.0f), zeta));
  const cf z1 = T.Z1[n - 1], z2 = T.Z2[n - 1];
  z = 0.5f * ((z1 + z2) + Z * (z2 - z1));
}

// ---------------------------------------------------------------------------
// Drawing and labels
// ---------------------------------------------------------------------------

namespace {

// Calls f(zg) for each pole of element e and its image, in the aquifer.
template <class F>
void forPoles(int e, F&& f) {
  const int N = T.NPOLES[e - 1];
  // Fewer than two poles must not reach CFDRDL, which stops the program on them.
  if (N < 2 || !nv::isTrue(T.POLEDRAW)) return;
  for (int p = 1; p <= N; ++p) {
    cf zp, a, b;
    CFDRDL(zp, e, p);
    DRTOGLOBAL(a, e, zp);
    DRTOGLOBAL(b, e, std::conj(zp));
    f(a, b);
  }
}

std::string e135(float v) { return fmt::pew(v, 13, 5); }

void record(int unit, const std::string& text) { lu::writeRecord(unit, text.data(), static_cast<int>(text.size())); }

}  // namespace

void DRDRAW(int& layer) {
  for (int e = 1; e <= T.COUNT && e <= DRMAX; ++e) {
    const int i = e - 1;
    if (T.LAYER[i] != layer) continue;
    PLDRAW(T.Z1[i].real(), T.Z1[i].imag(), 0);
    PLDRAW(T.Z2[i].real(), T.Z2[i].imag(), 1);
    forPoles(e, [](const cf& a, const cf& b) {
      PLDRAW(a.real(), a.imag(), -1);
      PLDRAW(b.real(), b.imag(), -1);
    });
  }
}

void DRLABELS(int& layer, int& unit) {
  for (int e = 1; e <= T.COUNT && e <= DRMAX; ++e) {
    const int i = e - 1;
    if (T.LAYER[i] != layer) continue;
    record(unit, "\"double-root element\" \"\" -2");
    record(unit, e135(T.Z1[i].real()) + e135(T.Z1[i].imag()));
    record(unit, e135(T.Z2[i].real()) + e135(T.Z2[i].imag()));
    forPoles(e, [unit](const cf& a, const cf& b) {
      record(unit, "\"double-root pole\" \"\" 1");
      record(unit, e135(a.real()) + e135(a.imag()));
      record(unit, "\"double-root image pole\" \"\" 1");
      record(unit, e135(b.real()) + e135(b.imag()));
    });
  }
}

}  // namespace nuvek
