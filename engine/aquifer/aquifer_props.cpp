// The aquifer tables, the rules that find a property at a point, the layer
// and boundary checks, the layer at an elevation, the resets and the shell's
// accessors.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/areas/areas.h"
#include "engine/command/start.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/varel/varel.h"
#include "engine/warel/besselwells.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// Every data point starts in zone 1 with a blank label, as after a reset.
constexpr void pointSlotsAtStart(AqPoints& p) {
  nv::fillAll(p.ZONE, 1);
  nv::blankFill(p.LABEL);
}

}  // namespace

NV_CONSTINIT AqLayers AQLAYERS;
NV_CONSTINIT AqZones AQZONES;
NV_CONSTINIT AqPoints AQPOINTS = nv::startValues<AqPoints>(pointSlotsAtStart);
NV_CONSTINIT thread_local aq::Caches aq::caches;

namespace {

using aq::kDefaultH;
using aq::kDefaultK;
using aq::kDefaultN;
using aq::kDefaultS;


void defaultLayerValues() {
  for (int i = 0; i < AQMAXLAY; ++i) {
    AQLAYERS.K[i] = kDefaultK;
    AQLAYERS.H[i] = kDefaultH;
    AQLAYERS.N[i] = kDefaultN;
  }
  for (double& s : AQLAYERS.S) s = kDefaultS;
}

// Steps 2 to 4 of the resets: no zones, no data points, blank labels.
void clearZonesAndPoints() {
  AQZONES.NZONES = 0;
  AQPOINTS.NPOINTS = 0;
  for (int& n : AQPOINTS.NKIND) n = 0;
  for (int& zone : AQPOINTS.ZONE) zone = 1;
  std::memset(AQPOINTS.LABEL, ' ', sizeof AQPOINTS.LABEL);
  std::memset(AQPOINTS.NLIST, 0, sizeof AQPOINTS.NLIST);
}

using nv::isLayer;

using nv::errorLine;

// The layer's own value of a kind.
double layerValue(int layer, int kind) {
  switch (kind) {
    case AQKPERM: return AQLAYERS.K[layer - 1];
    case AQKTHICK: return AQLAYERS.H[layer - 1];
    case AQKBASE: return AQLAYERS.B[layer - 1];
    default: return AQLAYERS.N[layer - 1];
  }
}

// The zone rule: the zone of the layer that contains the point and has the
// smallest polygon area (the lowest number of equal ones); 0 when none.
int innermostZone(int layer, const dcomplex& z) {
  int best = 0;
  double bestArea = 0.0;
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
    if (AQZONES.LAYER[zone - 1] != layer) continue;
    if (!nv::isTrue(AQINZONE(z, zone))) continue;
    const int poly = AQZONES.POLY[zone - 1];
    const double area = BNAREA(poly);
    if (best == 0 || area < bestArea) {
      best = zone;
      bestArea = area;
    }
  }
  return best;
}

void zoneRule(int layer, const dcomplex& z, double& k, double& H, double& b, double& n) {
  const int zone = innermostZone(layer, z);
  if (zone > 0) {
    k = AQZONES.K[zone - 1];
    H = AQZONES.H[zone - 1];
    b = AQZONES.B[zone - 1];
    n = AQZONES.N[zone - 1];
  } else {
    k = AQLAYERS.K[layer - 1];
    H = AQLAYERS.H[layer - 1];
    b = AQLAYERS.B[layer - 1];
    n = AQLAYERS.N[layer - 1];
  }
}

// The data-point rule: of the layer's points of the kind whose zone contains
// the point, the one with the smallest zone area (the first entered of equal
// ones) gives the value; else the layer's own value.
// Of the zones holding z, the smallest gives the value (of equal areas the
// lowest zone number); within that zone the point entered last, as in the
// zone's own values: a value entered again for a zone replaces the earlier.
double pointRule(int layer, int kind, const dcomplex& z) {
  const int count = AQPOINTS.NLIST[layer - 1][kind - 1];
  const int* list = AQPOINTS.LIST[layer - 1][kind - 1];
  int best = 0;
  double bestArea = 0.0;
  for (int i = 0; i < count; ++i) {
    const int point = list[i];
    const int zone = AQPOINTS.ZONE[point - 1];
    if (!nv::isTrue(AQINZONE(z, zone))) continue;
    const int poly = AQZONES.POLY[zone - 1];
    const double area = BNAREA(poly);
    if (best == 0 || area < bestArea || zone == AQPOINTS.ZONE[best - 1]) {
      best = point;
      bestArea = area;
    }
  }
  return best > 0 ? AQPOINTS.VALUE[best - 1] : layerValue(layer, kind);
}

using nv::widen;

double topOf(int layer, const dcomplex& z) {
  double k, H, b, n;
  zoneRule(layer, z, k, H, b, n);
  return b + H;
}

// Raises the number of layers to n (1..6).
void raiseLayers(int n) {
  if (n > AQLAYERS.NLAYERS) {
    AQLAYERS.NLAYERS = n;
    aq::resetCaches();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Counts and the layers' own values
// ---------------------------------------------------------------------------

int AQNLAYERS() { return AQLAYERS.NLAYERS; }
int AQNBOUNDS() { return AQLAYERS.NLAYERS - 1; }
int AQMAXLAYERS() { return AQMAXLAY; }

float AQLAYPERM(const int& layer) { return isLayer(layer) ? static_cast<float>(AQLAYERS.K[layer - 1]) : 0.0f; }
float AQLAYTHICK(const int& layer) { return isLayer(layer) ? static_cast<float>(AQLAYERS.H[layer - 1]) : 0.0f; }
float AQLAYBASE(const int& layer) { return isLayer(layer) ? static_cast<float>(AQLAYERS.B[layer - 1]) : 0.0f; }
float AQLAYPORO(const int& layer) { return isLayer(layer) ? static_cast<float>(AQLAYERS.N[layer - 1]) : 0.0f; }

// ---------------------------------------------------------------------------
// Lookups. A number that names no layer gets zeros: no table is read with it.
// ---------------------------------------------------------------------------

void AQPROPS(const int& layer, const dcomplex& z, double& k, double& H, double& b, double& n) {
  if (!isLayer(layer)) {
    k = H = b = n = 0.0;
    return;
  }
  zoneRule(layer, z, k, H, b, n);
}

void AQPROPSS(const int& layer, const scomplex& z, float& b, float& k, float& H, float& n) {
  double kd, Hd, bd, nd;
  AQPROPS(layer, widen(z), kd, Hd, bd, nd);
  b = static_cast<float>(bd);
  k = static_cast<float>(kd);
  H = static_cast<float>(Hd);
  n = static_cast<float>(nd);
}

double AQPERMD(const int& layer, const dcomplex& z) { return isLayer(layer) ? pointRule(layer, AQKPERM, z) : 0.0; }
float AQPERM(const int& layer, const scomplex& z) { return static_cast<float>(AQPERMD(layer, widen(z))); }

double AQBASED(const int& layer, const dcomplex& z) { return isLayer(layer) ? pointRule(layer, AQKBASE, z) : 0.0; }
float AQBASE(int& layer, scomplex& z) { return static_cast<float>(AQBASED(layer, widen(z))); }
float AQBASECB(int& layer, scomplex& z) { return AQBASE(layer, z); }

double AQTHICKD(const int& m, const dcomplex& z) {
  if (m > 0) return isLayer(m) ? pointRule(m, AQKTHICK, z) : 0.0;
  if (m == -1) return 1.0;
  const int a = -m;  // the boundary between layers a - 1 and a
  if (a < 2 || a > AQMAXLAY) return 0.0;
  return pointRule(a - 1, AQKBASE, z) - topOf(a, z);
}

float AQTHICK(const int& m, const scomplex& z) { return static_cast<float>(AQTHICKD(m, widen(z))); }

double AQLAYTHICKD(const int& layer, const dcomplex& z) {
  return isLayer(layer) ? pointRule(layer, AQKTHICK, z) : 0.0;
}

float AQPOROSITY(const int& m, const scomplex& z) {
  if (m > 0) return isLayer(m) ? static_cast<float>(pointRule(m, AQKPORO, widen(z))) : 0.0f;
  // A separating boundary: the leaky area element, the variable-strength
  // area elements, the Bessel wells, in this order; else the default.
  int boundary = m;
  scomplex point = z;
  float n = ARPOROSAT(boundary, point);
  if (n == 0.0f) n = VAPOROSAT(boundary, point);
  if (n == 0.0f) n = BWPOROSITY(boundary, point);
  if (n == 0.0f) n = AQBOUNDPORO;
  return n;
}

double AQPOROSITYD(const int& layer, const dcomplex& z) {
  return isLayer(layer) ? pointRule(layer, AQKPORO, z) : 0.0;
}

double AQTOPD(const int& layer, const dcomplex& z) { return isLayer(layer) ? topOf(layer, z) : 0.0; }
float AQTOP(const int& layer, const scomplex& z) { return static_cast<float>(AQTOPD(layer, widen(z))); }

int AQNOVALUE() { return 0; }
int AQNOVALUE2() { return 0; }

int AQINZONE(const dcomplex& z, const int& zone) {
  aq::ZoneCache& cache = aq::caches.zone;
  if (z.real() == cache.z.real() && z.imag() == cache.z.imag() && zone == cache.zone) return cache.result;
  const int poly = AQZONES.POLY[zone - 1];
  const double tol = AQZONES.TOL;
  // A zone whose polygon has left the store (the polygon store was emptied
  // on its own) holds no point: an empty polygon would otherwise answer
  // "inside" everywhere and its zone would cover the whole plane.
  const bool stored = poly >= 1 && poly <= BNNPOLY() && BNNSIDES(poly) >= 1;
  cache = {z, zone, stored ? LFBNPTINPOLY(z, poly, tol) : LFALSE};
  return cache.result;
}

int AQZONEOFPOLY(const int& poly) {
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone)
    if (AQZONES.POLY[zone - 1] == poly) return zone;
  return 0;
}

// The count of choices starts afresh at every rebuild of the zones; the
// question is whether any polygon was chosen during the run.
int AQNOPOLY() { return LOGICAL(AQZONES.NPOLYCHOSEN == 0 && !nv::isTrue(AQZONES.POLYEVER)); }

int AQLAYERINIT(const int& layer) { return isLayer(layer) ? AQLAYERS.INIT[layer - 1] : LFALSE; }

// ---------------------------------------------------------------------------
// Layer and boundary checks
// ---------------------------------------------------------------------------

int AQCHKLAYER(int& n) {
  if (n < 1) {
    errorLine("+++LAYER NUMBER MUST BE GREATER THAN 1; IT IS SET TO 1 NOW+++");
    n = 1;
  } else if (n > AQMAXLAY) {
    io::messageSet(1, "+++LAYER NUMBER MUST BE LESS THAN " + fmt::iw(AQMAXLAY + 1, 2));
    io::messageSet(2, ": IT IS SET TO " + fmt::iw(AQMAXLAY, 2) + " NOW+++");
    IOLINE(STREAM_ERROR, 2);
    n = AQMAXLAY;
  }
  raiseLayers(n);
  return n;
}

void aq::addLayerBelow(int layer) {
  if (layer < 1 || layer >= AQMAXLAY || AQLAYERS.NLAYERS >= layer + 1) return;
  int below = layer + 1;
  AQCHKLAYER(below);
  // The new layer keeps its stored values when its top lies below the base
  // of the layer above with a bed between them. Otherwise (the layer above
  // was moved down) its base goes down so that the two layers are parted by
  // the bed the leaky elements need: the boundary's last known thickness,
  // or that of a new model when it had none.
  const int i = below - 1;
  const double bed = AQLAYERS.S[i - 1] > 0.0 ? AQLAYERS.S[i - 1] : kDefaultS;
  if (AQLAYERS.B[i - 1] - AQLAYERS.B[i] - AQLAYERS.H[i] <= 0.0) AQLAYERS.B[i] = AQLAYERS.B[i - 1] - bed - AQLAYERS.H[i];
  aq::resetCaches();
  const double sep = AQLAYERS.B[i - 1] - AQLAYERS.B[i] - AQLAYERS.H[i];
  io::messageSet(1, "LAYER " + fmt::iw(below, 2) + " ADDED BELOW LAYER " + fmt::iw(layer, 2) + " WITH BASE AT " +
                        fmt::pew(AQLAYERS.B[i], 13, 5) + ",");
  io::messageSet(2, "THICKNESS " + fmt::pew(AQLAYERS.H[i], 13, 5) + ", PERMEABILITY " + fmt::pew(AQLAYERS.K[i], 13, 5) +
                        " AND A");
  io::messageSet(3, "SEPARATING BOUNDARY OF " + fmt::pew(sep, 13, 5) + "; CHANGE THEM IN THE AQUIFER MODULE");
  IOLINE(STREAM_MESSAGES, 3);
}

int AQCHKBOUND(int& n) {
  if (n < 1) {
    errorLine("+++seperating boundary number must be greater than 1; it is set to 1 now+++");
    n = 1;
  } else if (n > AQMAXBND) {
    errorLine("+++seperating boundary number must be less than " + fmt::iw(AQMAXBND + 1, 3) + "  ;it is set to " +
              fmt::iw(AQMAXBND, 3) + " now+++");
    n = AQMAXBND;
  } else {
    raiseLayers(n + 1);
  }
  return n;
}

int AQCLAMPLAYER(int& n) {
  if (n < 1) {
    errorLine("+++layer number must be greater than 1; it is set to 1now+++");
    n = 1;
  } else if (n > AQMAXLAY) {
    errorLine("+++layer number must be less than " + fmt::iw(AQMAXLAY + 1, 3) + "; it is set to " +
              fmt::iw(AQMAXLAY, 3) + " now+++");
    n = AQMAXLAY;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Layer at an elevation
// ---------------------------------------------------------------------------

int AQFINDLAYER(const float& x, const float& y, const float& z) {
  if (x == aq::caches.find.x && y == aq::caches.find.y && z == aq::caches.find.z) return aq::caches.find.result;
  const dcomplex p(x, y);
  int result = 0;
  const int nlayers = AQLAYERS.NLAYERS;
  if (nlayers >= 1) {
    double k, H, b, n;
    zoneRule(1, p, k, H, b, n);
    const float base1 = static_cast<float>(b);
    const float top1 = static_cast<float>(b + H);
    if (z >= base1) {
      result = z <= top1 ? 1 : 0;
    } else {
      for (int i = 2; i <= nlayers; ++i) {
        zoneRule(i, p, k, H, b, n);
        const float base = static_cast<float>(b);
        const float top = static_cast<float>(b + H);
        if (z < base) continue;
        result = z <= top ? i : -(i - 1);
        break;
      }
    }
  }
  aq::caches.find = {x, y, z, result};
  return result;
}

// ---------------------------------------------------------------------------
// Resets and caches
// ---------------------------------------------------------------------------

void aq::resetCaches() {
  nv::restart(aq::caches);
  ls::clearPhiCache();
  wells::clearPhiCache();
}

void aq::elementChanged() {
  nv::restart(aq::caches);
  ls::forgetMidpoints();
}

void AQRESET() {
  nv::restart(AQLAYERS);
  // The count of polygons chosen since the last rebuild, whether one ever
  // was, and the switch of the zone constants outlive a reset.
  nv::restartKeeping(AQZONES, &AqZones::NPOLYCHOSEN, &AqZones::POLYEVER, &AqZones::CONSTON);
  nv::restart(AQPOINTS, pointSlotsAtStart);
  // The measured heads are bound to polygons, which the full reset of the
  // model empties as well: they go with the rest of the aquifer.
  aq::resetMultiHead();
  aq::resetCaches();
  SVRESET();
}

void AQRESETTABLES() {
  clearZonesAndPoints();
  defaultLayerValues();
  AQPOINTS.CURITEM = -1;
  aq::resetCaches();
  SVRESET();
}

namespace {

// A normal positive number of single precision: the formulas work in both
// precisions, and a subnormal (or a value beyond the single range) turns
// into 0 or infinity in them.
bool normalSingle(double v) { return v >= static_cast<double>(FLT_MIN) && v <= static_cast<double>(FLT_MAX); }

}  // namespace

std::string aq::valueRefusal(int kind, double value) {
  if (kind == AQKBASE) {
    // An elevation is a vertical coordinate: held to the range of the point
    // readers' coordinates, so that heads and potentials formed from it stay
    // finite in single precision ("not within" also refuses a value that is
    // not a number).
    if (std::fabs(value) <= pr::MAXCOORD) return "";
    return "+++BASE OUT OF RANGE; VALUE IGNORED+++";
  }
  const char* name = nullptr;
  switch (kind) {
    case AQKPERM: name = "HYDRAULIC CONDUCTIVITY"; break;
    case AQKTHICK: name = "THICKNESS"; break;
    case AQKPORO: name = "POROSITY"; break;
    default: return "";
  }
  // "Not greater than 0" also refuses a value that is not a number.
  if (!(value > 0.0)) return std::string("+++") + name + " MUST BE GREATER THAN 0; VALUE IGNORED+++";
  if (!normalSingle(value)) return std::string("+++") + name + " OUT OF RANGE; VALUE IGNORED+++";
  return "";
}

int aq::valueOk(const int& kind, const double& value) {
  // A porosity passes here: the shell's road stores it as it is.
  if (kind == AQKPORO) return LTRUE;
  const std::string why = aq::valueRefusal(kind, value);
  if (why.empty()) return LTRUE;
  errorLine(why);
  return LFALSE;
}

int aq::elevationOk(const double& value, const char* name) {
  if (std::fabs(value) <= pr::MAXCOORD) return LTRUE;
  errorLine(std::string("+++") + name + " OUT OF RANGE; VALUE IGNORED+++");
  return LFALSE;
}

std::string aq::productRefusal(double k, double H) {
  // The potential at the top of the layer, k H^2 / 2, and the transmissivity
  // k H, in single precision.
  if (normalSingle(0.5 * k * H * H) && normalSingle(k * H)) return "";
  return "+++CONDUCTIVITY TIMES THICKNESS OUT OF RANGE; VALUE IGNORED+++";
}

int aq::productOk(const double& k, const double& H) {
  const std::string why = aq::productRefusal(k, H);
  if (why.empty()) return LTRUE;
  errorLine(why);
  return LFALSE;
}

// ---------------------------------------------------------------------------
// Accessors for the shell
// ---------------------------------------------------------------------------

void AQPUTLAYER(const int& layer, const double& b, const double& k, const double& H, const double& n,
                const int& init) {
  if (!nv::isTrue(aq::valueOk(AQKPERM, k)) || !nv::isTrue(aq::valueOk(AQKTHICK, H)) || !nv::isTrue(aq::productOk(k, H)) ||
      !nv::isTrue(aq::valueOk(AQKBASE, b)))
    return;
  int l = layer;
  AQCHKLAYER(l);
  AQLAYERS.B[l - 1] = b;
  AQLAYERS.K[l - 1] = k;
  AQLAYERS.H[l - 1] = H;
  AQLAYERS.N[l - 1] = n;
  AQLAYERS.INIT[l - 1] = init;
  aq::resetCaches();
}

void AQGETLAYER(const int& layer, double& b, double& k, double& H, double& n, int& init) {
  if (!isLayer(layer)) {
    b = k = H = n = 0.0;
    init = LFALSE;
    return;
  }
  b = AQLAYERS.B[layer - 1];
  k = AQLAYERS.K[layer - 1];
  H = AQLAYERS.H[layer - 1];
  n = AQLAYERS.N[layer - 1];
  init = AQLAYERS.INIT[layer - 1];
}

int AQGETCURRENT() { return AQPOINTS.CURITEM; }

void AQSETCURRENT(const int& item) {
  AQPOINTS.CURITEM = item;
  AQPOINTS.CURNPTS = AQPOINTS.NPOINTS;
}

int AQNPOINTS() { return AQPOINTS.NPOINTS; }

namespace {
bool isPoint(int point) { return point >= 1 && point <= AQPOINTS.NPOINTS; }
}  // namespace

void AQPOINTXY(dcomplex& z, const int& point) {
  z = isPoint(point) ? dcomplex(AQPOINTS.X[point - 1], AQPOINTS.Y[point - 1]) : dcomplex(0.0, 0.0);
}

int AQPOINTLAYER(const int& point) { return isPoint(point) ? AQPOINTS.LAYER[point - 1] : 0; }

int AQPOINTPOLY(const int& point) {
  return isPoint(point) ? AQZONES.POLY[AQPOINTS.ZONE[point - 1] - 1] : 0;
}

void AQGETPOINT(int& kind, int& layer, int& poly, const int& point, double& value, dcomplex& z) {
  if (!isPoint(point)) {
    kind = layer = poly = 0;
    value = 0.0;
    z = {0.0, 0.0};
    return;
  }
  const int i = point - 1;
  kind = AQPOINTS.KIND[i];
  layer = AQPOINTS.LAYER[i];
  poly = AQZONES.POLY[AQPOINTS.ZONE[i] - 1];
  value = AQPOINTS.VALUE[i];
  z = {AQPOINTS.X[i], AQPOINTS.Y[i]};
}

int AQADDZONE(const int& layer, const int& poly) {
  if (AQZONES.NZONES >= AQMAXZONE) {
    errorLine("+++MAXIMUM NUMBER OF ZONES, " + fmt::iw(AQMAXZONE, 4) + " EXCEEDED+++");
    return 0;
  }
  if (!isLayer(layer) || poly < 1 || poly > BNNPOLY()) {
    errorLine("+++ILLEGAL LAYER OR POLYGON FOR AN AQUIFER ZONE; ZONE IGNORED+++");
    return 0;
  }
  const int i = AQZONES.NZONES++;
  AQZONES.LAYER[i] = layer;
  AQZONES.POLY[i] = poly;
  AQZONES.PARENT[i] = 0;
  AQZONES.LEVEL[i] = 1;
  // Until the zones are rebuilt the zone carries its layer's values.
  AQZONES.K[i] = AQLAYERS.K[layer - 1];
  AQZONES.H[i] = AQLAYERS.H[layer - 1];
  AQZONES.B[i] = AQLAYERS.B[layer - 1];
  AQZONES.N[i] = AQLAYERS.N[layer - 1];
  AQZONES.XREP[i] = AQZONES.YREP[i] = 0.0;
  AQZONES.CONST[i] = 0.0;
  AQZONES.NPTS[i] = 0;
  AQZONES.PTFIRST[i] = 0;
  aq::resetCaches();
  return i + 1;
}

void AQADDPOINT(const int& kind, const int& layer, const int& zone, const double& value, const dcomplex& z) {
  if (AQPOINTS.NPOINTS >= AQMAXPT) {
    errorLine("+++MAXIMUM NUMBER OF AQUIFER DATA POINTS, " + fmt::iw(AQMAXPT, 5) + " EXCEEDED+++");
    return;
  }
  if (kind < 1 || kind > AQNKIND || !isLayer(layer) || zone < 1 || zone > AQZONES.NZONES) {
    errorLine("+++ILLEGAL KIND, LAYER OR ZONE OF AN AQUIFER DATA POINT; POINT IGNORED+++");
    return;
  }
  if (!nv::isTrue(aq::valueOk(kind, value))) return;
  const int i = AQPOINTS.NPOINTS++;
  AQPOINTS.KIND[i] = kind;
  AQPOINTS.LAYER[i] = layer;
  AQPOINTS.ZONE[i] = zone;
  AQPOINTS.VALUE[i] = value;
  AQPOINTS.X[i] = z.real();
  AQPOINTS.Y[i] = z.imag();
  std::memset(AQPOINTS.LABEL[i], ' ', sizeof AQPOINTS.LABEL[i]);
  AQPOINTS.NKIND[kind - 1] += 1;
  int& count = AQPOINTS.NLIST[layer - 1][kind - 1];
  AQPOINTS.LIST[layer - 1][kind - 1][count++] = i + 1;
  aq::resetCaches();
}

int AQMAXPOINTS() { return AQMAXPT; }
int AQMAXZONES() { return AQMAXZONE; }
int AQMAXSIDES() { return AQMAXSIDE; }

}  // namespace nuvek
