// Superblock boxing of the line-sinks: the near lists of every slot and the
// series of the far line-sinks.
//
// A line-sink of unit strength is L/(2 pi) times the mean of ln(z - zeta)
// along its segment. With B = L/(2 pi (z2 - z1)) its derivative is
// B ln((z - z1)/(z - z2)), which gives the Taylor coefficients about a box
// centre C directly; far outside, ln(z - zeta) = ln(z - C) - sum_k
// ((zeta - C)/(z - C))^k / k averaged along the segment gives the Laurent
// coefficients about the window centre.
#include <algorithm>
#include <cmath>

#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"

namespace nuvek {

namespace {

using scomplex = std::complex<float>;
using dcomplex = std::complex<double>;

constexpr double PI = 3.14159265358979323846;

using nv::widen;

}  // namespace

void ls::series(const int& window, const scomplex& z1, const scomplex& z2, const scomplex& zc, const float& R,
              const int& N, dcomplex* work) {
  const int n = std::clamp(N, 0, SBMAXTERMS);
  if (n == 0) return;
  const dcomplex a = widen(z1), b = widen(z2), c = widen(zc);
  const double L = std::abs(widen(z2 - z1));
  const dcomplex B = L / (2.0 * PI * (b - a));
  const double r = R;
  if (!nv::isTrue(window)) {
    scomplex w0;
    LSOMEGAUNIT(w0, zc, z1, z2);
    work[0] = widen(w0);
    if (n == 1) return;
    work[1] = -r * B * std::log((b - c) / (a - c));
    // (z - C)^(1-k) for k = 2.., by repeated multiplication.
    const dcomplex inv1 = 1.0 / (a - c), inv2 = 1.0 / (b - c);
    dcomplex p1 = inv1, p2 = inv2, rk = r * r;
    for (int k = 2; k < n; ++k) {
      const double kk = static_cast<double>(k) * static_cast<double>(k - 1);
      work[k] = rk * B * (p2 - p1) / kk;
      p1 *= inv1;
      p2 *= inv2;
      rk *= r;
    }
    return;
  }
  work[0] = B * (b - a);
  if (n == 1) return;
  work[1] = B * (b - a) - L / (2.0 * PI);
  const dcomplex u1 = (a - c) / r, u2 = (b - c) / r;
  dcomplex p1 = u1 * u1, p2 = u2 * u2;
  for (int k = 1; k + 1 < n; ++k) {
    const double kk = static_cast<double>(k) * static_cast<double>(k + 1);
    work[k + 1] = r * B * (p1 - p2) / kk;
    p1 *= u1;
    p2 *= u2;
  }
}

void LSSBOXES(const int& layer, const int& box, const scomplex& zc, const float& R, const float& Rw, const int& N,
              dcomplex* work, dcomplex* coef, int& error) {
  if (box < 1 || box > LSMAXBOX || !ls::isLayer(layer)) return;
  LsTable& t = LSTABLE;
  const int b = box - 1;
  if (layer == 1) t.NEARCOUNT[b][0] = 0;
  t.NEARCOUNT[b][layer] = 0;
  if (t.COUNT == 0) return;
  const int window = LOGICAL(box > SBNBOXES());
  const int terms = std::clamp(N, 0, SBMAXTERMS);
  for (int n = 1; n <= t.COUNT; ++n) {
    const int i = n - 1;
    if (t.LAYER[i] != layer) continue;
    if (nv::isTrue(SBFARLINE(box, t.Z1[i], t.Z2[i], t.LENGTH[i], t.SBHALF))) {
      ls::series(window, t.Z1[i], t.Z2[i], zc, nv::isTrue(window) ? Rw : R, terms, work);
      const double sigma = t.SIGMA[i];
      for (int k = 0; k < terms; ++k) coef[k] += sigma * work[k];
      continue;
    }
    const int m = t.NEARCOUNT[b][0] + 1;
    if (nv::isTrue(window)) {
      if (m > LSMAX) continue;  // cannot happen: the window list holds every line-sink
      t.WINLIST[m - 1] = n;
    } else {
      // The refused line-sink is not counted, so that the box-mode sums
      // never read past the places of the list.
      if (m > LSBOXNEAR) {
        ls::errorLine("+++THE NUMBER OF LINESINKS IN BOX NR " + fmt::iw(box, 4) + " EXCEEDS THE MAXIMUM" + "OF " +
                      fmt::iw(LSBOXNEAR, 4) + "+++");
        error = LTRUE;
        return;
      }
      t.NEARLIST[b][m - 1] = n;
    }
    t.NEARCOUNT[b][0] = m;
    t.NEARCOUNT[b][layer] += 1;
  }
}

}  // namespace nuvek
