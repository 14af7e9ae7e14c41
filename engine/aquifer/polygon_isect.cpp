// Relations between segments and stored polygons, polygon-in-polygon, and the
// regions of the intersection of two stored polygons.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"

namespace nuvek {

NV_CONSTINIT aq::IsectState aq::isect;

namespace {

dcomplex vertex(int i, int n) {
  dcomplex z;
  BNVERTEX(z, i, n);
  return z;
}

dcomplex local(const dcomplex& z, const dcomplex& z1, const dcomplex& z2) {
  dcomplex Z;
  NMZLOCAL(Z, z, z1, z2);
  return Z;
}

dcomplex global(const dcomplex& Z, const dcomplex& z1, const dcomplex& z2) {
  dcomplex z;
  NMZGLOBAL(z, Z, z1, z2);
  return z;
}

double cross(const dcomplex& u, const dcomplex& v) { return u.real() * v.imag() - u.imag() * v.real(); }
double dot(const dcomplex& u, const dcomplex& v) { return u.real() * v.real() + u.imag() * v.imag(); }

// ---------------------------------------------------------------------------
// The intersection walk
//
// The boundary of a region of A n B consists of pieces of A's boundary that
// have B on their inner (left) side and of pieces of B's boundary that have A
// on their left side. Every side of A is cut at the points where B's boundary
// meets it; a piece between two cuts belongs to the intersection when a point
// just left of its middle lies inside B. A boundary that only touches the
// other one leaves the pieces on both sides of the touching point with the
// same verdict, so it never counts as a crossing, and a boundary that passes
// through a node changes the verdict once.
// ---------------------------------------------------------------------------

// Offset of the probe point left of a piece, as a fraction of the side length.
constexpr double PROBE = 1.0e-8;
// Positions along a segment closer than this (as a fraction of it) are one.
constexpr double SAMEPARAM = 1.0e-10;
constexpr int MAXCUTS = 2 * BN_MAXSIDES + 4;
constexpr int MAXPIECES = aq::kIsectPieces;

using aq::IsectState;
using aq::Piece;

// Non-zero winding of polygon Q about p; p is never on the boundary here.
bool strictInside(int Q, const dcomplex& p) {
  const int ns = BNNSIDES(Q);
  int wn = 0;
  for (int i = 1; i <= ns; ++i) {
    const dcomplex a = vertex(i, Q);
    const dcomplex b = vertex(i + 1, Q);
    const double side = cross(b - a, p - a);
    if (a.imag() <= p.imag()) {
      if (b.imag() > p.imag() && side > 0.0) ++wn;
    } else if (b.imag() <= p.imag() && side < 0.0) {
      --wn;
    }
  }
  return wn != 0;
}

// Positions (0..1 along c-e) where the boundary of Q meets the segment,
// with 0 and 1, sorted and merged.
int cutsAlong(const dcomplex& c, const dcomplex& e, int Q, double* t) {
  const dcomplex d = e - c;
  const double dl = std::abs(d);
  int n = 0;
  t[n++] = 0.0;
  t[n++] = 1.0;
  const int ns = BNNSIDES(Q);
  for (int i = 1; i <= ns && n + 2 <= MAXCUTS; ++i) {
    const dcomplex u = vertex(i, Q);
    const dcomplex v = vertex(i + 1, Q);
    const dcomplex f = v - u;
    const dcomplex w = u - c;
    const double fl = std::abs(f);
    const double den = cross(d, f);
    const double eps = 1.0e-12;
    if (std::fabs(den) > eps * dl * fl) {
      const double tt = cross(w, f) / den;
      const double s = cross(w, d) / den;
      if (tt >= -eps && tt <= 1.0 + eps && s >= -eps && s <= 1.0 + eps) t[n++] = std::clamp(tt, 0.0, 1.0);
    } else if (std::fabs(cross(w, d)) <= eps * dl * std::max(dl, fl)) {
      // Collinear: the ends of Q's side that lie on the segment.
      for (const dcomplex& q : {u, v}) {
        const double tq = dot(q - c, d) / (dl * dl);
        if (tq >= -eps && tq <= 1.0 + eps) t[n++] = std::clamp(tq, 0.0, 1.0);
      }
    }
  }
  std::sort(t, t + n);
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (m > 0 && t[i] - t[m - 1] <= SAMEPARAM) {
      if (t[i] == 1.0) t[m - 1] = 1.0;  // keep the exact end
      continue;
    }
    t[m++] = t[i];
  }
  return m;
}

// Whether the stretch (ta, tb) of segment c-e has polygon Q on its left.
bool leftInside(const dcomplex& c, const dcomplex& e, double ta, double tb, double sideLen, int Q) {
  const dcomplex d = e - c;
  const dcomplex mid = c + 0.5 * (ta + tb) * d;
  const dcomplex left = dcomplex(0.0, 1.0) * d / std::abs(d) * (PROBE * sideLen);
  return strictInside(Q, mid + left);
}

// The position along c-e where the segment stops having Q on its left (-1
// when it keeps it to the end).
double exitAlong(const dcomplex& c, const dcomplex& e, double sideLen, int Q) {
  if (std::abs(e - c) <= 0.0) return -1.0;
  double t[MAXCUTS];
  const int n = cutsAlong(c, e, Q, t);
  for (int i = 0; i + 1 < n; ++i) {
    if (!leftInside(c, e, t[i], t[i + 1], sideLen, Q)) return t[i];
  }
  return -1.0;
}

void preparePieces(int A, int B) {
  IsectState& g = aq::isect;
  g.NPIECES = 0;
  const int ns = BNNSIDES(A);
  for (int j = 1; j <= ns; ++j) {
    const dcomplex c = vertex(j, A);
    const dcomplex e = vertex(j + 1, A);
    const double L = std::abs(e - c);
    if (L <= 0.0) continue;
    double t[MAXCUTS];
    const int n = cutsAlong(c, e, B, t);
    for (int i = 0; i + 1 < n; ++i) {
      if (!leftInside(c, e, t[i], t[i + 1], L, B)) continue;
      Piece* last = g.NPIECES > 0 ? &g.PIECES[g.NPIECES - 1] : nullptr;
      if (last != nullptr && last->side == j && last->tb == t[i]) {
        last->tb = t[i + 1];  // touching only: the piece goes on
      } else if (g.NPIECES < MAXPIECES) {
        g.PIECES[g.NPIECES++] = Piece{j, t[i], t[i + 1], false};
      }
    }
  }
  g.prepared = true;
  g.A = A;
  g.B = B;
}

dcomplex pieceStart(const Piece& p, int A) {
  const dcomplex c = vertex(p.side, A);
  return p.ta == 0.0 ? c : c + p.ta * (vertex(p.side + 1, A) - c);
}

dcomplex pieceEnd(const Piece& p, int A) {
  const dcomplex c = vertex(p.side, A);
  const dcomplex e = vertex(p.side + 1, A);
  return p.tb == 1.0 ? e : c + p.tb * (e - c);
}

// The side of Q along which the walk goes on from a point x of Q's boundary:
// the side beginning at x when x is a node, else the side nearest to x.
int sideFrom(int Q, const dcomplex& x, double tol) {
  const int ns = BNNSIDES(Q);
  for (int i = 1; i <= ns; ++i) {
    if (std::abs(vertex(i, Q) - x) <= tol) return i;
  }
  int best = 1;
  double bestDist = -1.0;
  for (int i = 1; i <= ns; ++i) {
    const dcomplex u = vertex(i, Q);
    const dcomplex f = vertex(i + 1, Q) - u;
    const double fl = std::abs(f);
    if (fl <= 0.0) continue;
    const double s = std::clamp(dot(x - u, f) / (fl * fl), 0.0, 1.0);
    const double dist = std::abs(u + s * f - x);
    if (bestDist < 0.0 || dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return best;
}

enum class Step { GOON, CLOSED, GIVEUP };

Step append(const dcomplex& p, const dcomplex& first, double closeTol) {
  IsectState& g = aq::isect;
  if (std::abs(p - first) <= closeTol) return Step::CLOSED;
  if (p == g.POINT[g.COUNT]) return Step::GIVEUP;
  if (g.COUNT == BN_ISECTPOINTS) {
    io::messageSet(1, "+++intersecting polygon could not be determined+++");
    IOLINE(STREAM_ERROR, 1);
    return Step::GIVEUP;
  }
  g.POINT[++g.COUNT] = p;
  return Step::GOON;
}

// Walks one region from piece `start`; true when it closes.
bool walkRegion(int A, int B, int start) {
  IsectState& g = aq::isect;
  const int nsA = BNNSIDES(A);
  const int nsB = BNNSIDES(B);
  const double mean = BNPERIMETER(A) / nsA;
  const double closeTol = std::max(BNSTORE.NODETOL[A], 1.0e-9 * mean);
  Piece* cur = &g.PIECES[start];
  const dcomplex first = pieceStart(*cur, A);
  g.COUNT = 1;
  g.POINT[1] = first;
  for (;;) {
    // Along A to the end of the piece.
    cur->used = true;
    const dcomplex endp = pieceEnd(*cur, A);
    Step s = append(endp, first, cur->tb == 1.0 ? 10.0 * closeTol : closeTol);
    if (s == Step::CLOSED) return true;
    if (s == Step::GIVEUP) return false;
    if (cur->tb == 1.0) {
      Piece* next = nullptr;
      const int side = cur->side == nsA ? 1 : cur->side + 1;
      for (int i = 0; i < g.NPIECES; ++i) {
        if (g.PIECES[i].side == side && g.PIECES[i].ta == 0.0) next = &g.PIECES[i];
      }
      if (next != nullptr && !next->used) {
        cur = next;
        continue;
      }
    }
    // A leaves B here: along B until B leaves A.
    dcomplex bc = endp;
    int m = sideFrom(B, bc, closeTol);
    bool progress = false;
    for (int passes = 0;; ++passes) {
      if (passes > nsB) return false;
      const dcomplex u = vertex(m, B);
      const dcomplex be = vertex(m + 1, B);
      const double t = exitAlong(bc, be, std::abs(be - u), A);
      if (t < 0.0) {
        s = append(be, first, closeTol);
        if (s == Step::CLOSED) return true;
        if (s == Step::GIVEUP) return false;
        bc = be;
        m = m == nsB ? 1 : m + 1;
        progress = true;
        continue;
      }
      if (t == 0.0 && !progress) return false;  // the boundaries only touch here
      const dcomplex y = t == 0.0 ? bc : bc + t * (be - bc);
      if (t > 0.0) {
        s = append(y, first, closeTol);
        if (s == Step::CLOSED) return true;
        if (s == Step::GIVEUP) return false;
      }
      // Back onto A: the unused piece that begins at y.
      Piece* next = nullptr;
      double bestDist = 10.0 * closeTol;
      for (int i = 0; i < g.NPIECES; ++i) {
        if (g.PIECES[i].used) continue;
        const double dist = std::abs(pieceStart(g.PIECES[i], A) - y);
        if (dist <= bestDist) {
          bestDist = dist;
          next = &g.PIECES[i];
        }
      }
      if (next == nullptr) return false;
      cur = next;
      break;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Segment relations
// ---------------------------------------------------------------------------

int BNSEGCROSS(const dcomplex& a, const dcomplex& b, const dcomplex& c, const dcomplex& d, dcomplex& x) {
  const double tol = BNSTORE.TOL;
  x = dcomplex(0.0, 0.0);
  const dcomplex A = local(a, c, d);
  const dcomplex B = local(b, c, d);
  if (std::fabs(A.imag()) < tol && std::fabs(B.imag()) < tol) return LFALSE;
  if ((A.real() < -1.0 && B.real() < -1.0) || (A.real() > 1.0 && B.real() > 1.0)) return LFALSE;
  if ((A.imag() > 0.0 && B.imag() > 0.0) || (A.imag() < 0.0 && B.imag() < 0.0)) return LFALSE;
  if (std::fabs(B.imag() - A.imag()) < 1.0e-50) return LFALSE;
  const double X = A.real() - A.imag() * (B.real() - A.real()) / (B.imag() - A.imag());
  const dcomplex p = global(dcomplex(X, 0.0), c, d);
  if (std::fabs(X + 1.0) <= tol || std::fabs(X - 1.0) <= tol) return LFALSE;
  const dcomplex C = local(p, a, b);
  if (std::fabs(C.imag()) <= tol && (std::fabs(C.real() + 1.0) <= tol || std::fabs(C.real() - 1.0) <= tol)) {
    return LFALSE;
  }
  if (std::fabs(X) > 1.0) return LFALSE;
  x = p;
  return LTRUE;
}

int BNSEGONSIDE(const dcomplex& p, const dcomplex& q, int& r, const int& n, int& same, int& opposite,
                double& overlap, double& area) {
  const double tol = BNSTORE.TOL;
  const int ns = BNNSIDES(n);
  same = opposite = LFALSE;
  for (int i = 1; i <= ns; ++i) {
    const dcomplex v1 = vertex(i, n);
    const dcomplex v2 = vertex(i + 1, n);
    const dcomplex P = local(p, v1, v2);
    const dcomplex Q = local(q, v1, v2);
    const bool sameDir = Q.real() > P.real();
    const bool oppDir = P.real() > Q.real();
    same = LOGICAL(sameDir);
    opposite = LOGICAL(oppDir);
    if (std::fabs(P.imag() - Q.imag()) > tol || std::fabs(P.imag()) > tol || std::fabs(Q.imag()) > tol) continue;
    double l = 0.0;
    if (sameDir) {
      if (P.real() >= 1.0 || (P.real() <= -1.0 && Q.real() <= -1.0)) continue;
      l = std::min(1.0, Q.real()) - std::max(-1.0, P.real());
    } else if (oppDir) {
      if (P.real() <= -1.0 || (P.real() >= 1.0 && Q.real() >= 1.0)) continue;
      l = std::min(1.0, P.real()) - std::max(-1.0, Q.real());
    }
    if (l > tol) {
      r = i;
      overlap = l * BNSIDELEN(i, n) / 2.0;
      area = BNPOLYAREA(n);
      return LTRUE;
    }
  }
  r = ns + 1;
  return LFALSE;
}

int BNSIDECROSS(const dcomplex& a, const dcomplex& b, const dcomplex& a0, const dcomplex& b1, const int& c,
                const int& Q, dcomplex& x) {
  const double tol = BNSTORE.TOL;
  x = dcomplex(0.0, 0.0);
  const dcomplex u = vertex(c, Q);
  const dcomplex v = vertex(c + 1, Q);
  if (a == u && b == v) return LFALSE;
  const dcomplex L = local(a, u, v);
  const dcomplex M = local(b, u, v);
  // Both ends on the line of side c.
  if (std::fabs(L.imag()) < tol && std::fabs(M.imag()) < tol) {
    if ((L.real() > 1.0 && M.real() > 1.0) || (L.real() < -1.0 && M.real() < -1.0)) return LFALSE;
    if (M.real() > 1.0) {
      if (local(vertex(c + 2, Q), u, v).imag() <= 0.0) return LFALSE;
    } else if (local(b1, a, b).imag() > 0.0) {
      return LFALSE;
    }
    x = L.real() >= -1.0 ? 0.5 * (v + a) : u;
    return LTRUE;
  }
  // b on side c, a off its line.
  if (std::fabs(M.imag()) < tol && std::fabs(M.real()) < 1.0) {
    if (L.imag() * local(b1, u, v).imag() < 0.0) {
      x = b;
      return LTRUE;
    }
    return LFALSE;
  }
  if ((L.real() < -1.0 && M.real() < -1.0) || (L.real() > 1.0 && M.real() > 1.0)) return LFALSE;
  if (std::fabs(M.imag() - L.imag()) < tol) return LFALSE;
  if ((L.imag() > 0.0 && M.imag() > 0.0) || (L.imag() < 0.0 && M.imag() < 0.0)) return LFALSE;
  const double X = L.real() - L.imag() * (M.real() - L.real()) / (M.imag() - L.imag());
  const dcomplex p = global(dcomplex(X, 0.0), u, v);
  const dcomplex W = local(p, a, b);
  bool result;
  if (std::fabs(X + 1.0) <= tol) {
    // Through node u of Q: counted only where Q's boundary passes a-b.
    const double fi = local(vertex(c - 1, Q), a, b).imag();
    const double vi = local(v, a, b).imag();
    if (fi * vi > 0.0) return LFALSE;
    result = vi >= 0.0;
  } else if (std::fabs(X - 1.0) <= tol) {
    return LFALSE;  // node v belongs to the side that begins there
  } else {
    result = std::fabs(X) <= 1.0;
  }
  // At an end of a-b the boundary passes through side c only when the sides
  // before and after that end lie strictly on opposite sides of it; when the
  // neighbour lies on the line, the boundary arrives along side c, and the
  // collinear side has been judged by the rule for sides on the line above.
  if (result && std::fabs(W.imag()) <= tol) {
    if (std::fabs(W.real() + 1.0) <= tol && !(local(a0, u, v).imag() * M.imag() < 0.0)) return LFALSE;
    if (std::fabs(W.real() - 1.0) <= tol && !(L.imag() * local(b1, u, v).imag() < 0.0)) return LFALSE;
  }
  if (result) x = p;
  return LOGICAL(result);
}

int BNPOLYINPOLY(const int& a, const int& b, int& crossing) {
  crossing = LFALSE;
  if (a == b) return LFALSE;
  const int nsa = BNNSIDES(a);
  const int nsb = BNNSIDES(b);
  const double tnod = BNSTORE.TNOD;
  const dcomplex z1 = vertex(1, a);
  if (!nv::isTrue(LFBNPTINPOLY(z1, b, tnod))) {
    dcomplex x;
    for (int i = 1; i <= nsa; ++i) {
      for (int j = 1; j <= nsb; ++j) {
        if (nv::isTrue(BNSEGCROSS(vertex(i, a), vertex(i + 1, a), vertex(j, b), vertex(j + 1, b), x))) {
          crossing = LTRUE;
          return LFALSE;
        }
      }
    }
    return LFALSE;
  }
  const double* box = BNSTORE.BOX[b];
  for (int t = 1; t <= nsa; ++t) {
    const dcomplex z = vertex(t, a);
    if ((z.real() < box[0] && z.imag() < box[1]) || (z.real() > box[2] && z.imag() > box[3])) return LFALSE;
    // Winding with the point moved a little to the left of every side, so
    // that a node on b's boundary counts as inside.
    double sum = 0.0;
    for (int i = 1; i <= nsb; ++i) {
      const dcomplex Z = local(z, vertex(i, b), vertex(i + 1, b)) + dcomplex(0.0, 10.0 * tnod);
      dcomplex lg;
      NMCLOG(lg, (Z - 1.0) / (Z + 1.0));
      sum += lg.imag();
    }
    if (std::fabs(sum) < 0.1) return LFALSE;
    const dcomplex zb = vertex(t + 1, a);
    const dcomplex z0 = vertex(t - 1, a);
    const dcomplex z2 = vertex(t + 2, a);
    dcomplex x;
    for (int c = 1; c <= nsb; ++c) {
      if (nv::isTrue(BNSIDECROSS(z, zb, z0, z2, c, b, x))) {
        crossing = LTRUE;
        return LFALSE;
      }
    }
  }
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Intersection regions
// ---------------------------------------------------------------------------

void BNISECTRESET() {
  aq::isect.COUNT = 0;
  aq::isect.prepared = false;
  aq::isect.NPIECES = 0;
}

void BNINTERSECT(int& k, const int& A, const int& B, int& found, int& done) {
  IsectState& g = aq::isect;
  found = LFALSE;
  done = LTRUE;
  g.COUNT = 0;
  const int nsA = BNNSIDES(A);
  if (A == B) {
    for (int i = 1; i <= nsA; ++i) g.POINT[i] = vertex(i, A);
    g.COUNT = nsA;
    found = LTRUE;
    return;
  }
  const int nsB = BNNSIDES(B);
  if (nsA < 1 || nsB < 1) return;
  if (!g.prepared || g.A != A || g.B != B) preparePieces(A, B);
  if (g.NPIECES == 0) {
    // No part of A's boundary lies in B: B inside A, or no overlap.
    if (k == 1) {
      const dcomplex p = global(dcomplex(0.0, BNSTORE.TOL), vertex(1, B), vertex(2, B));
      if (nv::isTrue(LFBNPTINPOLY(p, A, BNSTORE.TNOD))) {
        for (int i = 1; i <= nsB; ++i) g.POINT[i] = vertex(i, B);
        g.COUNT = nsB;
        found = LTRUE;
      }
    }
    k = 1;
    return;
  }
  int start = -1;
  for (int i = 0; i < g.NPIECES && start < 0; ++i) {
    if (!g.PIECES[i].used) start = i;
  }
  if (start < 0) return;
  if (!walkRegion(A, B, start)) {
    g.COUNT = 0;
    return;
  }
  found = LTRUE;
  for (int i = 0; i < g.NPIECES; ++i) {
    if (!g.PIECES[i].used) done = LFALSE;
  }
}

int BNISECTCOUNT() { return aq::isect.COUNT; }

void BNISECTPOINT(dcomplex& z, const int& i) {
  const int n = aq::isect.COUNT;
  int k = i;
  if (k > n) k -= n;
  if (k <= 0) k += n;
  z = aq::isect.POINT[k];
}

void BNDRAWISECT() {
  const int n = aq::isect.COUNT;
  if (n < 1) return;
  for (int i = 1; i <= n + 1; ++i) {
    const dcomplex& z = aq::isect.POINT[i > n ? 1 : i];
    const float x = static_cast<float>(z.real());
    const float y = static_cast<float>(z.imag());
    PLDRAW(x, y, i == 1 ? 0 : 1);
  }
}

}  // namespace nuvek
