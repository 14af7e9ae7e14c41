// Conversions between head and discharge potential, transmissivity, and the
// saturated thickness of a layer at a point.
//
// A layer is confined where the head lies above its top and unconfined where
// it lies between base and top; the two forms of the potential join
// continuously at the top, where Phi = k H^2 / 2.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/density/density.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

using nv::isLayer;

using nv::widen;

// The last answers of AQSATTHICK and AQSATTOP.
using aq::SatCache;

bool hit(const SatCache& c, int layer, const scomplex& z) {
  return c.layer != 0 && c.layer == layer && c.z.real() == z.real() && c.z.imag() == z.imag() &&
         c.time == MODELSTATE.TIME;
}

// Saturated thickness in single precision from the potential at the point;
// the base is returned too. A dry layer gets 0.01.
SatCache saturated(int layer, const scomplex& z) {
  float b, k, H, n;
  AQPROPSS(layer, z, b, k, H, n);
  const float phi = fe::phi(layer, z);
  float h;
  if (phi <= 0.0f) {
    h = b;
  } else {
    const float phic = 0.5f * k * H * H;
    h = phi <= phic ? std::sqrt(2.0f * phi / k) + b : (phi + phic) / (k * H) + b;
  }
  float t = std::min(h - b, H);
  if (t < 1.0e15f * NMTINYR()) t = 0.01f;
  return {layer, z, MODELSTATE.TIME, b, t};
}

}  // namespace

// ---------------------------------------------------------------------------
// The formulas
// ---------------------------------------------------------------------------

double AQPOTFORMULA(const double& h, const double& k, const double& H, const double& b) {
  const double d = h - b;
  if (d <= 0.0) return 0.0;
  if (d <= H) return 0.5 * k * d * d;
  return k * H * (d - 0.5 * H);
}

float AQPOTFORMULAS(const float& h, const float& k, const float& b, const float& H) {
  const float d = h - b;
  if (d <= 0.0f) return 0.0f;
  if (d <= H) return 0.5f * k * d * d;
  return k * H * (d - 0.5f * H);
}

double AQHEADFORMULA(const double& phi, const double& k, const double& H, const double& b) {
  if (phi <= 0.0) return b;
  const double phic = 0.5 * k * H * H;
  if (phic == 0.0) {
    // Input is checked where it is entered, so this is a broken model.
    char text[200];
    std::memset(text, ' ', sizeof text);
    const char* what = k != 0.0 ? "thickness is zero" : "hydraulic conductivity is zero";
    std::memcpy(text, what, std::strlen(what));
    GUFATAL(text, 200);
  }
  if (phi <= phic) return std::sqrt(2.0 * phi / k) + b;
  return (phi + phic) / (k * H) + b;
}

float AQHEADFORMULAS(const float& phi, const float& k, const float& b, const float& H) {
  if (phi <= 0.0f) return b;
  const float phic = 0.5f * k * H * H;
  if (phi <= phic) return std::sqrt(2.0f * phi / k) + b;
  return (phi + phic) / (k * H) + b;
}

double AQTRANSFORM(const double& h, const double& k, const double& H, const double& b) {
  const double d = h - b;
  if (d > H) return k * H;
  if (d >= 0.0) return k * d;
  return 0.0;
}

float AQTRANSFORMS(const float& h, const float& k, const float& b, const float& H) {
  const float d = h - b;
  if (d > H) return k * H;
  if (d >= 0.0f) return k * d;
  return 0.0f;
}

// ---------------------------------------------------------------------------
// The conversions of a layer at a point (zone rule; variable density where the
// layer has density data)
// ---------------------------------------------------------------------------

double AQPOTFROMHEADD(const int& layer, const double& h, const dcomplex& z) {
  if (!isLayer(layer)) return 0.0;
  double k, H, b, n;
  AQPROPS(layer, z, k, H, b, n);
  int l = layer;
  if (nv::isTrue(VDLAYERON(l))) {
    double x = z.real(), y = z.imag(), top = b + H, head = h;
    return VDHEADTOPOT(l, x, y, top, head, k, H, b);
  }
  return AQPOTFORMULA(h, k, H, b);
}

float AQPOTFROMHEAD(const int& layer, const float& h, const scomplex& z) {
  return static_cast<float>(AQPOTFROMHEADD(layer, h, widen(z)));
}

double AQHEADFROMPOTD(const int& layer, const double& phi, const dcomplex& z) {
  if (!isLayer(layer)) return 0.0;
  double k, H, b, n;
  AQPROPS(layer, z, k, H, b, n);
  int l = layer;
  if (nv::isTrue(VDLAYERON(l))) {
    double x = z.real(), y = z.imag(), top = b + H, p = phi;
    return VDPOTTOHEAD(l, x, y, top, p, k, H, b);
  }
  return AQHEADFORMULA(phi, k, H, b);
}

float AQHEADFROMPOT(const int& layer, const float& phi, const scomplex& z) {
  return static_cast<float>(AQHEADFROMPOTD(layer, phi, widen(z)));
}

double AQTRANSMISD(const int& layer, const double& h, const dcomplex& z) {
  double k, H, b, n;
  AQPROPS(layer, z, k, H, b, n);
  return AQTRANSFORM(h, k, H, b);
}

float AQTRANSMIS(const int& layer, const float& h, const scomplex& z) {
  return static_cast<float>(AQTRANSMISD(layer, h, widen(z)));
}

// ---------------------------------------------------------------------------
// Saturated thickness and the top of the saturated zone
// ---------------------------------------------------------------------------

float AQSATTHICK(const int& layer, const scomplex& z) {
  if (!hit(aq::caches.thick, layer, z)) aq::caches.thick = saturated(layer, z);
  return aq::caches.thick.thick;
}

float AQSATTOP(const int& layer, const scomplex& z) {
  if (!hit(aq::caches.top, layer, z)) aq::caches.top = saturated(layer, z);
  return aq::caches.top.base + aq::caches.top.thick;
}

}  // namespace nuvek
