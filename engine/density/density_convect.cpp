// The density points carried along their pathlines (convection), and the
// streamline that passes the vertical boundary between two zones of a layer
// (the streamline jump of the density check).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"
#include "engine/numeric/numeric.h"
#include "engine/trace/trace.h"

namespace nuvek {

NV_CONSTINIT vd::JumpState vd::jump;

// ---------------------------------------------------------------------------
// Convection
// ---------------------------------------------------------------------------

namespace {

// Where one pathline ends: kept (with its position) or switched off.
struct Outcome {
  bool off = false;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

bool captured(int code) { return code == 1 || (code >= 101 && code <= 104); }

// One point traced from t0 until the time stop, a capture or a standstill.
Outcome carry(double x0, double y0, double z0, float t0) {
  Outcome o;
  float x = static_cast<float>(x0), y = static_cast<float>(y0), z = static_cast<float>(z0);
  float sh = 0.0f, s3 = 0.0f, t = t0, c = 1.0f;
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;
  TRVELOCITY(x, y, z, vx, vy, vz);
  const float v = std::sqrt(vx * vx + vy * vy + vz * vz);
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  int jump = LFALSE, stop = LFALSE, code = 0;
  TRHITTEST(LTRUE, x, y, z, px, py, pz, sh, s3, s3, t, t, v, jump, stop, code);
  o.x = x, o.y = y, o.z = z;
  if (nv::isTrue(stop) && (captured(code) || code == 201)) {
    o.off = captured(code);
    return o;
  }
  // Every stop ends the stepping: a capture switches the point off, any
  // other stop (the time reached, a standstill, the edge of the window)
  // keeps the position reached. The bound on the steps only guards against
  // a pathline that never stops.
  constexpr int kMaxSteps = 1000000;
  for (int i = 0; i < kMaxSteps; ++i) {
    stop = LFALSE;
    code = 0;
    TRSTEP(LOGICAL(i == 0), x, y, z, sh, s3, t, c, stop, code);
    if (nv::isTrue(stop)) break;
  }
  o.off = nv::isTrue(stop) && captured(code);
  o.x = x, o.y = y, o.z = z;
  return o;
}

void listLine(int unit, const std::string& text) { lu::writeRecord(unit, text.data(), static_cast<int>(text.size())); }

}  // namespace

void VDCONVECT(const int& layer, const double& t0, const double& t1, const int& unit) {
  if (!nv::isLayer(layer)) return;
  VdData& T = VDDATA;
  TraceSettings& s = TRACESETTINGS;
  const TraceSettings saved = s;
  s.STOPTIME = LTRUE;
  s.MAXTIME = static_cast<float>(t1) - static_cast<float>(t0);
  s.STOPVELO = s.STOPDIST = s.STOPHEAD = LFALSE;
  TRDEFAULTS();
  int status = 0;
  TRFILL(status);
  const float start = static_cast<float>(t0);
  const int L = layer - 1;
  static_assert(sizeof(Outcome) * VDMAXPTS < 64 * 1024, "the outcomes fit on the stack");
  Outcome kept[VDMAXPTS];
  for (int j = 0; j < T.NLIST[L]; ++j) {
    const int p = T.LIST[L][j] - 1;
    if (nv::isTrue(T.OFF[p])) continue;
    float time = start;
    MNSWAPTIMES(time);
    kept[j] = carry(T.X[p], T.Y[p], T.Z[p], start);
  }
  // The table changes only once every point has been traced.
  for (int j = 0; j < T.NLIST[L]; ++j) {
    const int p = T.LIST[L][j] - 1;
    if (nv::isTrue(T.OFF[p])) continue;
    if (kept[j].off) {
      T.OFF[p] = LTRUE;
      continue;
    }
    T.X[p] = kept[j].x;
    T.Y[p] = kept[j].y;
    T.Z[p] = kept[j].z;
  }
  if (unit != -1) {
    listLine(unit, "      TIME          X            Y            Z           DENS");
    const float te = static_cast<float>(t1);
    for (int j = 0; j < T.NLIST[L]; ++j) {
      const int p = T.LIST[L][j] - 1;
      if (nv::isTrue(T.OFF[p])) continue;
      listLine(unit, fmt::pew(te, 13, 5) + fmt::pew(static_cast<float>(T.X[p]), 13, 5) +
                         fmt::pew(static_cast<float>(T.Y[p]), 13, 5) + fmt::pew(static_cast<float>(T.Z[p]), 13, 5) +
                         fmt::pew(static_cast<float>(T.RHO[p]), 13, 5));
    }
    listLine(unit, " ");
  }
  s.STOPVELO = saved.STOPVELO, s.MINVELOCITY = saved.MINVELOCITY;
  s.STOPDIST = saved.STOPDIST, s.MAXDISTANCE = saved.MAXDISTANCE;
  s.STOPTIME = saved.STOPTIME, s.MAXTIME = saved.MAXTIME;
  s.STOPHEAD = saved.STOPHEAD, s.MINHEAD = saved.MINHEAD;
  float end = static_cast<float>(t1);
  MNSWAPTIMES(end);
  T.REFIT[L] = LTRUE;
}

// ---------------------------------------------------------------------------
// Streamline jump
// ---------------------------------------------------------------------------

namespace {

vd::JumpState& J = vd::jump;

// The normal component of the density part of the horizontal specific
// discharge of side s at z, and of its integral from the side's base to z
// (without the side's conductivity).
void densityTerms(int s, double z, double& q, double& psi) {
  q = psi = 0.0;
  if (!nv::isTrue(VDLAYERON(J.layer))) return;
  const double x = s == 0 ? J.x : J.x2, y = s == 0 ? J.y : J.y2;
  const double b = J.b[s], T = J.T[s], H = T - b;
  double gz[4], gb[4], gt[4];
  vd::gradients(J.layer, x, y, z, gz);
  vd::gradients(J.layer, x, y, b, gb);
  vd::gradients(J.layer, x, y, T, gt);
  const double n[2] = {J.nx, J.ny};
  for (int i = 0; i < 2; ++i) {
    const double mean = (gt[2 + i] - gb[2 + i]) / H;
    q += n[i] * (gz[i] - mean);
    psi += n[i] * ((gz[2 + i] - gb[2 + i]) - (z - b) * mean);
  }
}

// Normal specific discharge of side s at z.
double qSide(int s, double z) {
  double q = 0.0, psi = 0.0;
  densityTerms(s, z, q, psi);
  return J.Qn[s] / (J.T[s] - J.b[s]) + J.k[s] * q;
}

// Discharge below the streamline on side s at z.
double psiSide(int s, double z) {
  const double zeta = (z - J.b[s]) / (J.T[s] - J.b[s]);
  if (zeta <= 0.0) return 0.0;
  double q = 0.0, psi = 0.0;
  densityTerms(s, z, q, psi);
  return zeta * J.Qn[s] + J.k[s] * psi;
}

double qIn(const double& z) { return qSide(0, z); }
double qOut(const double& z) { return qSide(1, z); }
double mismatchOut(const double& z) { return J.target - psiSide(1, z); }
double mismatchIn(const double& z) { return J.target - psiSide(0, z); }

double normalDischarge(double x, double y) {
  dcomplex Q;
  FEDISCHD(Q, J.layer, dcomplex(x, y));
  return Q.real() * J.nx - Q.imag() * J.ny;
}

}  // namespace

void VDJUMP(const int& layer, const double& x, const double& y, const double& zin, const double& x2, const double& y2,
            double& zout, double& nx, double& ny, const double& kin, const double& kout, const double& bin,
            const double& Tin, const double& bout, const double& Tout, int& turns, int& noRoot) {
  const VdData& D = VDDATA;
  J = vd::JumpState{};
  J.layer = layer, J.x = x, J.y = y, J.x2 = x2, J.y2 = y2, J.nx = nx, J.ny = ny;
  J.k[0] = kin, J.k[1] = kout, J.b[0] = bin, J.b[1] = bout, J.T[0] = Tin, J.T[1] = Tout;
  turns = noRoot = LFALSE;
  if (!nv::isLayer(layer) || !(Tin > bin) || !(Tout > bout)) {
    noRoot = LTRUE;
    return;
  }
  J.Qn[0] = normalDischarge(x, y);
  J.Qn[1] = normalDischarge(x2, y2);
  // The normal points along the flow at entry.
  if (qIn(zin) < 0.0) {
    nx = -nx, ny = -ny;
    J.nx = nx, J.ny = ny;
    J.Qn[0] = -J.Qn[0], J.Qn[1] = -J.Qn[1];
  }
  const double acc = D.ACCU;
  const int maxit = D.MAXIT;
  J.target = psiSide(0, zin);
  double w = J.target - psiSide(1, zin);
  if (w == 0.0) {
    double z = zin;
    if (std::fabs(zin - Tin) <= acc) z = zin - acc;
    else if (std::fabs(zin - bin) <= acc) z = zin + acc;
    if (z != zin) w = psiSide(0, z) - psiSide(1, z);
  }
  double lo = 0.0, hi = 0.0, start = 0.0;
  if (w >= 0.0) {
    lo = std::max(zin, bout), hi = Tout, start = lo + acc;
    if (!(start < Tout)) {
      if (w >= 1.0e-4 * J.Qn[0]) {
        noRoot = LTRUE;
        return;
      }
      if (qOut(Tout) > 0.0) {
        zout = Tout;
        return;
      }
    }
  } else {
    lo = bout, hi = std::min(zin, Tout), start = hi - acc;
    if (start < bout && qOut(bout) > 0.0) {
      zout = bout;
      return;
    }
  }
  int ierr = 0;
  if (psiSide(1, start) < 0.0 || (zin >= bout && qOut(zin) < 0.0)) {
    const double S = NMNEWTON(qOut, bout, Tout, acc, 0.5 * (bout + Tout), 0, maxit, ierr);
    if (ierr == 0) start = w >= 0.0 ? std::max(start, S + 10.0 * acc) : std::min(start, S - 10.0 * acc);
  }
  double z = NMNEWTON(mismatchOut, lo, hi, acc, start, 0, maxit, ierr);
  zout = z;
  if (ierr == 0 && qOut(z) > 0.0) return;
  // The streamline may turn back into the inflow side where its flow
  // changes direction.
  const double a = w >= 0.0 ? zin : bin, b = w >= 0.0 ? Tin : zin;
  const double S = NMNEWTON(qIn, a, b, acc, 0.5 * (a + b), 0, maxit, ierr);
  if (ierr == 0) {
    const double a2 = w >= 0.0 ? S : bin, b2 = w >= 0.0 ? Tin : S;
    z = NMNEWTON(mismatchIn, a2, b2, acc, 2.0 * S - zin, 0, maxit, ierr);
    zout = z;
    if (ierr == 0) {
      turns = LTRUE;
      return;
    }
  }
  noRoot = LTRUE;
}

float VDCHKWRAP(const int& layer, const float& x, const float& y, const float& zin, const float& x2, const float& y2,
                float& zout, float& nx, float& ny, const float& bin, const float& bout, const float& Hin,
                const float& Hout, const float& kin, const float& kout, int& turns, int& noRoot) {
  double zo = zout, dnx = nx, dny = ny;
  const double b1 = bin, b2 = bout;
  VDJUMP(layer, x, y, zin, x2, y2, zo, dnx, dny, kin, kout, b1, b1 + Hin, b2, b2 + static_cast<double>(Hout), turns,
         noRoot);
  zout = static_cast<float>(zo);
  nx = static_cast<float>(dnx);
  ny = static_cast<float>(dny);
  return zout;
}

}  // namespace nuvek
