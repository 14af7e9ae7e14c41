// Point-in-polygon tests on stored polygons and on explicit vertex lists, and
// the per-polygon point caches of the variable-strength area elements.
//
// The winding tests sum, over the sides, the angle under which each side is
// seen from the point: with Z the point's local coordinate relative to the
// side, arg((Z - 1)/(Z + 1)). The sum is +-2 pi inside and 0 outside.
#include <cmath>
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"

namespace nuvek {

// Decides whether a point lies inside a polygon, by summing viewing angles or by counting ray
// crossings, and remembers per polygon whether a point is at a node or a side. The winding tests
// return early for a point left of every side or at a node, and otherwise compare the angle sum
// with a limit just under 2 pi. The crossing tests share RayTest, which tries another direction
// whenever a ray is ambiguous. BNCACHE exists once per thread, so results stored or marked on one
// thread are not seen on another.
NV_CONSTINIT thread_local PolygonCaches BNCACHE;

namespace {

// 6.2 as a single-precision constant, widened.
constexpr double WINDING_LIMIT = 6.199999809265137;

// Angle under which a side is seen from a point with local coordinate Z.
double sideAngle(const dcomplex& Z) {
  // Positive for a point left of the side, negative on the right: Z = i gives i, an angle of pi/2.
  // At the centre of a counterclockwise square four such angles add up to 2 pi.
  dcomplex lg;
  NMCLOG(lg, (Z - 1.0) / (Z + 1.0));
  return lg.imag();
}

// The loops ask for node ns + 1 as the end of the last side, so BNVERTEX has to lead back to node
// 1 there.
dcomplex vertex(int i, int n) {
  dcomplex z;
  BNVERTEX(z, i, n);
  return z;
}

// Catches only points beyond the lower left or upper right corner in both coordinates. For a box
// from (0,0) to (4,2), (-1,-1) is caught, but (-1,1) goes on to the winding sum.
inline bool inCornerRegion(const dcomplex& z, int n) {
  const double* box = BNSTORE.BOX[n];
  return (z.real() < box[0] && z.imag() < box[1]) || (z.real() > box[2] && z.imag() > box[3]);
}

// The ray test of lfbninside and lfbnbnind, in the precision of T.
template <typename T>
struct RayTest {
  using C = std::complex<T>;
  static T cross(const C& u, const C& v) { return u.real() * v.imag() - u.imag() * v.real(); }

  // Returns 1 inside, 0 outside, -1 when no direction decides.
  template <typename Side>
  static int run(const C& p, int count, Side side, T tol, int boundary) {
    // Nine directions in one quadrant, from (0.9, 0.1) to (0.1, 0.9), are followed by their
    // opposites.
    for (int k = 0; k < 18; ++k) {
      const int m = 9 - k % 9;                       // 9, 8, ..., 1
      const T sign = k < 9 ? T(1) : T(-1);
      const C d(sign * T(m) / T(10), sign * T(10 - m) / T(10));
      int crossings = 0;
      bool abandoned = false;
      for (int i = 1; i <= count && !abandoned; ++i) {
        C a, b;
        side(i, a, b);
        const C e = b - a;
        // The point on the side itself.
        if (e != C(T(0), T(0))) {
          // Z is -1 at a and +1 at b, so a point on the side has Im Z near 0 and Re Z within
          // -1..1. A true boundary flag makes such points count as outside.
          const C Z = (T(2) * p - a - b) / e;
          if (std::fabs(Z.imag()) <= tol && std::fabs(Z.real()) <= T(1)) return nv::isTrue(boundary) ? 0 : 1;
        } else if (p == a) {
          return nv::isTrue(boundary) ? 0 : 1;
        }
        const T det = cross(d, e);
        // Scaling by both lengths makes tol a bound on the sine of the angle between ray and side.
        if (std::fabs(det) <= tol * std::abs(d) * std::abs(e)) {
          abandoned = true;  // parallel to the side
          break;
        }
        const C w = a - p;
        // Solves p + t d = a + s e. From (0,0) along (0.9, 0.1), the side (1,-1) to (1,1) gives
        // det = 1.8, t = 1.11 and s = 0.56: one crossing.
        const T t = cross(w, e) / det;
        const T s = cross(w, d) / det;
        // Sides behind the point are dropped before the end test, so a node behind it does not
        // spoil the direction.
        if (t <= T(0)) continue;
        // A ray through a node could be counted for both adjoining sides or for neither, so
        // another direction is tried.
        if (std::fabs(s) <= tol || std::fabs(s - T(1)) <= tol) {
          abandoned = true;  // through an end of the side
          break;
        }
        if (s > T(0) && s < T(1)) ++crossings;
      }
      // An odd number of crossings means inside.
      if (!abandoned) return crossings % 2 == 1 ? 1 : 0;
    }
    return -1;
  }
};

// Reports that every direction was abandoned; both callers then answer outside.
void undecided(const char* routine) {
  io::messageSet(1, std::string("+++routine ") + routine + " could not decide within" + fmt::iw(19, 4) + " tries ");
  io::messageSet(2, "whether point is inside boundary. process aborted; errors may result+++");
  IOLINE(STREAM_ERROR, 2);
}

bool anyProtected(const int* flags) {
  for (int n = 1; n <= BNSTORE.NPOLY; ++n) {
    if (nv::isTrue(flags[n])) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Winding tests
// ---------------------------------------------------------------------------

int LFBNPTINPOLY(const dcomplex& z, const int& n, const double& tol) {
  if (inCornerRegion(z, n)) return LFALSE;
  const int ns = BNSTORE.NSIDES[n];
  if (ns < 1) return LTRUE;
  // Scratch space that each call overwrites; the second loop reuses the coordinates found in the
  // first.
  dcomplex* Z = BNCACHE.ZLOCAL;
  bool allLeft = true;
  for (int i = 1; i <= ns; ++i) {
    NMZLOCAL(Z[i], z, vertex(i, n), vertex(i + 1, n));
    if (Z[i].imag() < 0.0) allLeft = false;
  }
  // Left of every side no angle is negative, so nothing can cancel and the logarithms are saved.
  if (allLeft) return LTRUE;
  double sum = 0.0;
  for (int i = 1; i <= ns; ++i) {
    // Must come before the angle, which is undefined at the ends Z = 1 and Z = -1. The tolerance
    // is in local units, that is, half side lengths.
    if (NMCABS(Z[i] - 1.0) <= tol || NMCABS(Z[i] + 1.0) <= tol) return LTRUE;
    sum += sideAngle(Z[i]);
  }
  // The full turn is about 6.283, so 6.2 leaves room for rounding. The absolute value admits
  // clockwise polygons, whose sum is negative.
  return LOGICAL(std::fabs(sum) > WINDING_LIMIT);
}

int LFBNPTINLIST(const scomplex& z, const int& count, const scomplex* w, const int& /*spare*/) {
  if (count < 1) return LFALSE;
  const float tol = BNSTORE.LISTTOL;
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) {
    scomplex Z;
    NMZLOCALS(Z, z, w[i], w[(i + 1) % count]);
    if (std::abs(Z - 1.0f) < tol || std::abs(Z + 1.0f) < tol) return LTRUE;
    const dcomplex Zd(Z.real(), Z.imag());
    const dcomplex qd = (Zd - 1.0) / (Zd + 1.0);
    const float qr = static_cast<float>(qd.real());
    const float qi = static_cast<float>(qd.imag());
    // Turns a negative zero into a positive one, so that atan2 gives +pi and not -pi for a
    // negative real quotient.
    sum += std::atan2(qi == 0.0f ? 0.0f : qi, qr);
  }
  return LOGICAL(std::fabs(sum) > 6.2f);
}

int BNPTINLISTD(const dcomplex& z, const int& count, const dcomplex* w) {
  // Local coordinate of the point for side i; a side of zero length gives the
  // real distance to its node.
  auto local = [&](int i) {
    const dcomplex& a = w[i];
    const dcomplex& b = w[(i + 1) % count];
    if (a == b) return dcomplex(std::abs(z - a), 0.0);
    dcomplex Z;
    NMZLOCAL(Z, z, a, b);
    return Z;
  };
  bool allLeft = true;
  for (int i = 0; i < count && allLeft; ++i) {
    if (local(i).imag() < 0.0) allLeft = false;
  }
  if (allLeft) return LTRUE;
  const double tol = BNSTORE.TOL;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const dcomplex Z = local(i);
    if (NMCABS(Z - 1.0) < tol || NMCABS(Z + 1.0) < tol) return LTRUE;
    sum += sideAngle(Z);
  }
  return LOGICAL(std::fabs(sum) > 6.2);
}

// ---------------------------------------------------------------------------
// Crossing-count tests
// ---------------------------------------------------------------------------

int lfbninside(const scomplex& z, const int& count, const scomplex* w, const int& boundary) {
  if (count < 1) return LFALSE;
  // RayTest counts sides from 1, the list from 0: with four nodes, side 4 runs from w[3] to w[0].
  auto side = [&](int i, scomplex& a, scomplex& b) {
    a = w[i - 1];
    b = w[i % count];
  };
  const int r = RayTest<float>::run(z, count, side, BNSTORE.LISTTOL, boundary);
  if (r < 0) {
    undecided("lfbninside");
    return LFALSE;
  }
  return LOGICAL(r == 1);
}

int lfbnbnind(const dcomplex& z, const int& n, const int& boundary) {
  const int ns = BNSTORE.NSIDES[n];
  if (ns < 1) return LFALSE;
  auto side = [&](int i, dcomplex& a, dcomplex& b) {
    a = vertex(i, n);
    b = vertex(i + 1, n);
  };
  const int r = RayTest<double>::run(z, ns, side, BNSTORE.TOL, boundary);
  if (r < 0) {
    undecided("lfbnbnind");
    return LFALSE;
  }
  return LOGICAL(r == 1);
}

// ---------------------------------------------------------------------------
// Point caches
// ---------------------------------------------------------------------------

int BNINCACHEGET(const dcomplex& z, const int& n) {
  // LFALSE can mean a stored negative result or a different point; the caller cannot tell which.
  return BNCACHE.POINT1[n] == z ? BNCACHE.RESULT1[n] : LFALSE;
}

int BNINCACHEGETS(const dcomplex& z, const int& i, const int& n) {
  const int side = i == BNSTORE.NSIDES[n] + 1 ? 1 : i;
  return (BNCACHE.POINT1[n] == z && BNCACHE.SIDE1[n] == side) ? BNCACHE.RESULT1[n] : LFALSE;
}

void BNINCACHEPUT(const dcomplex& z, const int& result, const int& i, const int& n) {
  BNCACHE.POINT1[n] = z;
  BNCACHE.RESULT1[n] = result;
  // Side ns + 1 is side 1 again; BNINCACHEGETS maps it the same way, so both must change together.
  BNCACHE.SIDE1[n] = i == BNSTORE.NSIDES[n] + 1 ? 1 : i;
}

void BNINCACHECLR() {
  // One protected polygon keeps the results of all of them. Otherwise clearing the results is
  // enough, since a matching point then still yields LFALSE.
  if (anyProtected(BNCACHE.PROTECT1)) return;
  for (int n = 1; n <= BNSTORE.NPOLY; ++n) BNCACHE.RESULT1[n] = LFALSE;
}

int BNINCACHE2GET(const dcomplex& z, const int& n) {
  return BNCACHE.POINT2[n] == z ? BNCACHE.RESULT2[n] : LFALSE;
}

int BNINCACHE2GETS(const dcomplex& z, const int& i, const int& n) {
  return (BNCACHE.POINT2[n] == z && BNCACHE.SIDE2[n] == i) ? BNCACHE.RESULT2[n] : LFALSE;
}

void BNINCACHE2PUT(const dcomplex& z, const int& i, const int& n) {
  BNCACHE.POINT2[n] = z;
  BNCACHE.RESULT2[n] = LTRUE;
  BNCACHE.SIDE2[n] = i;
}

void BNINCACHE2CLR() {
  if (anyProtected(BNCACHE.PROTECT2)) return;
  for (int n = 1; n <= BNSTORE.NPOLY; ++n) BNCACHE.RESULT2[n] = LFALSE;
}

// Fills the first cache with nodes near z and the second with sides near z, and protects the hits
// from the clear routines. When several nodes or sides of a polygon qualify, the last one stays.
void BNMARKPOINT(const dcomplex& z) {
  for (int j = 1; j <= BNSTORE.NPOLY; ++j) {
    BNCACHE.RESULT1[j] = BNCACHE.RESULT2[j] = LFALSE;
    BNCACHE.PROTECT1[j] = BNCACHE.PROTECT2[j] = LFALSE;
    const int ns = BNSTORE.NSIDES[j];
    for (int l = 1; l <= ns; ++l) {
      const dcomplex a = vertex(l, j);
      if (std::abs(z - a) < BNSTORE.NODETOL[j]) {
        BNCACHE.RESULT1[j] = LTRUE;
        BNCACHE.POINT1[j] = z;
        BNCACHE.SIDE1[j] = l;
        BNCACHE.PROTECT1[j] = LTRUE;
      }
      dcomplex Z;
      NMZLOCAL(Z, z, a, vertex(l + 1, j));
      // The side tolerance is a length: Im Z * L/2 is the distance from the side.
      const double distance = std::fabs(Z.imag()) * BNSTORE.SIDELEN[BNSTORE.NODEINDEX[j][l]] / 2.0;
      // The bound on Re Z leaves out points beyond the ends. With a side of length 4, Im Z = 0.1
      // is a distance of 0.2.
      if (std::fabs(Z.real()) < 1.0 && distance < BNSTORE.SIDETOL[j]) {
        BNCACHE.RESULT2[j] = LTRUE;
        BNCACHE.POINT2[j] = z;
        BNCACHE.SIDE2[j] = l;
        BNCACHE.PROTECT2[j] = LTRUE;
      }
    }
  }
}

void BNMARKCLEAR() {
  // Runs over the full table and not just NPOLY, so marks of polygons no longer counted go too.
  for (int j = 1; j <= BN_MAXPOLY; ++j) {
    BNCACHE.RESULT1[j] = BNCACHE.RESULT2[j] = LFALSE;
    BNCACHE.PROTECT1[j] = BNCACHE.PROTECT2[j] = LFALSE;
  }
}

}  // namespace nuvek
