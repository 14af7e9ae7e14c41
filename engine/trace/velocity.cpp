// The seepage velocity of the groundwater at a point in three dimensions:
// the specific discharge from the layer's discharge vector and the leakage
// through its top and base, divided by the effective porosity and the
// retardation factor.
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

namespace tr {

float leak(int layer, int boundary, float x, float y, float z) {
  const scomplex p(x, y);
  return FELEAK(layer, boundary, p, z);
}

}  // namespace tr

void TRSPECDISCH(const float& x, const float& y, const float& z, float& qx, float& qy, float& qz) {
  int L = AQFINDLAYER(x, y, z);
  qx = qy = qz = 0.0f;
  scomplex p(x, y);
  if (L < 0) {
    const int n = -L;
    qz = 0.5f * (tr::leak(n, n + 1, x, y, z) + tr::leak(n + 1, n + 1, x, y, z));
    return;
  }
  if (L == 0) return;
  if (nv::isTrue(VDLAYERON(L))) {
    double dx = 0.0, dy = 0.0, dz = 0.0;
    VDQXYZ(L, x, y, z, dx, dy, dz);
    qx = static_cast<float>(dx);
    qy = static_cast<float>(dy);
    qz = static_cast<float>(dz);
    return;
  }
  const float h = FEHEAD(L, p);
  scomplex w;
  FEDISCH(w, L, p);
  const float Qx = w.real(), Qy = -w.imag();
  const float m = AQSATTHICK(L, p);
  const float b = AQBASE(L, p);
  const float k = AQPERM(L, p);
  const float Nt = -tr::leak(L, L, x, y, z);
  const float Nb = L == AQMAXLAYERS() ? 0.0f : -tr::leak(L, L + 1, x, y, z);
  if (m < 1.0e-10f) {
    qx = Qx / 1.0e-10f;
    qy = Qy / 1.0e-10f;
    qz = -Nb;
    return;
  }
  qx = Qx / m;
  qy = Qy / m;
  if (h > AQTOP(L, p)) qz = -((z - b) / m) * (Nt - Nb) - Nb;
  else qz = -((z - b) / m) * ((Qx * Qx + Qy * Qy) / (k * m * m) + Nt - Nb) - Nb;
}

void TRDISCHTOVEL(const float& x, const float& y, const float& z, const float& qx, const float& qy,
                  const float& qz, float& vx, float& vy, float& vz) {
  vx = vy = vz = 0.0f;
  const int L = AQFINDLAYER(x, y, z);
  if (L == 0) return;
  float n = 0.0f;
  int ie = 0, estop = 0;
  const float zero = 0.0f;
  if (nv::isTrue(TRLNPROBE(LTRUE, x, y, z, zero, zero, zero, ie, estop))) n = TRLNPOROSITY(ie);
  if (nv::isTrue(TRCUPROBE(LTRUE, x, y, z, zero, zero, zero, ie, estop))) n = TRCUPOROSITY(ie, x, y, z);
  if (n <= 1.0e-25f) n = AQPOROSITY(L, scomplex(x, y));
  // An aquifer without porosity carries no particle: the velocity is zero,
  // which stops the pathline as too slow.
  if (!(n > 0.0f)) return;
  vx = qx / n;
  vy = qy / n;
  vz = qz / n;
  const TraceSettings& s = TRACESETTINGS;
  if (nv::isTrue(s.RETARDON)) {
    const float r = L > 0 ? s.RETLAYER[L - 1] : s.RETBOUND[-L - 1];
    if (r > 0.0f) {
      vx /= r;
      vy /= r;
      vz /= r;
    }
  }
}

void TRVELOCITY(const float& x, const float& y, const float& z, float& vx, float& vy, float& vz) {
  float qx = 0.0f, qy = 0.0f, qz = 0.0f;
  TRSPECDISCH(x, y, z, qx, qy, qz);
  TRDISCHTOVEL(x, y, z, qx, qy, qz, vx, vy, vz);
}

}  // namespace nuvek
