// The given flow: a uniform flow in each layer, rain whose potential has
// elliptic contours, and circular ponds; their potential, discharge and
// leakage, and the GIVEN command that enters them.
//
// Rain and ponds act in layer 1 only. All values are single precision.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"

namespace nuvek {

NV_CONSTINIT GvData GVDATA;

namespace {

using nv::isLayer;

using nv::errorLine;

// Distance from a pond's centre: differences in single precision, the root
// in double precision.
double pondDistance(const scomplex& d) {
  const double dx = d.real();
  const double dy = d.imag();
  return std::sqrt(dx * dx + dy * dy);
}

// Potential of pond i (0-based) for its rate: inside the circle a paraboloid,
// outside the potential of a well of discharge pi R^2 n; both 0 on the circle.
scomplex pondOmega(int i, const scomplex& z, float rate) {
  const scomplex d = z - GVDATA.PONDC[i];
  const float r = static_cast<float>(pondDistance(d));
  const float R = GVDATA.PONDR[i];
  if (r < R) return {-(R * R - r * r) * rate / 4.0f, 0.0f};
  return (R * R / 2.0f) * rate * std::log(d / R);
}

scomplex pondDischarge(int i, const scomplex& z, float rate) {
  const scomplex d = z - GVDATA.PONDC[i];
  const float R = GVDATA.PONDR[i];
  if (pondDistance(d) >= R) return -rate * R * R / (2.0f * d);
  return -rate * std::conj(d) / 2.0f;
}

// Rain coordinates: along (u) and across (v) the direction of the A axis.
void rainAxes(const scomplex& z, float& u, float& v) {
  const scomplex d = z - GVDATA.RAINC;
  const float c = std::cos(GVDATA.RAINDIR);
  const float s = std::sin(GVDATA.RAINDIR);
  u = d.real() * c + d.imag() * s;
  v = d.imag() * c - d.real() * s;
}

// The rain's potential, real: paraboloid with elliptic contours.
float rainPhi(const scomplex& z) {
  float u, v;
  rainAxes(z, u, v);
  const float a2 = GVDATA.RAINA2;
  const float b2 = GVDATA.RAINB2;
  return -(GVDATA.RAINN / 2.0f) * (b2 * u * u + a2 * v * v) / (a2 + b2);
}

void banner(int layer) {
  io::messageSet(
      1, "\\\\\\  Module=GIVEN; Layer=" + fmt::iw(layer, 4) + "   Level=1    Routine=INPUT" + "             ///");
  io::messageSet(2, std::string("<LAYER><UNIFLOW>(Q0)[ANG]<RAIN>(N,XC,YC,A,B)[ANG]<HELP>") + "<POND><RESET>");
  io::messageSet(3, "<RETURN>");
  IOLINE(STREAM_MESSAGES, 3);
}

void pondBanner() {
  io::messageSet(1, std::string("\\\\\\  Module=GIVEN               Level=1    Routine=GIVEN POND ") + "       ///");
  io::messageSet(2, "(XC,YC,RAD,EXTRACTION RATE)");
  IOLINE(STREAM_MESSAGES, 2);
}

using nv::flagged;

// UNIF Q0 [ANG] for the command's layer.
void uniformFlow(int& layer) {
  const float q0 = PRGETREAL(2);
  const float angle = pr::wordExists(3) ? PRGETREAL(3) : 0.0f;
  if (flagged()) return;
  // The active layer can name a separating boundary; the flow needs a layer.
  if (!isLayer(layer)) AQCLAMPLAYER(layer);
  const int i = layer - 1;
  GVDATA.UNIFQ0[i] = q0;
  GVDATA.UNIFDIR[i] = angle;
  const float alpha = angle * GVDEGRAD;
  GVDATA.UNIFQU[i] = {std::cos(alpha), -std::sin(alpha)};
  aq::resetCaches();
}

// RAIN N XC YC A B [ANG].
void rain() {
  const float n = PRGETREAL(2);
  scomplex centre;
  PRGETXYR(centre, 3);
  const float a = PRGETREAL(5);
  const float b = PRGETREAL(6);
  const float angle = pr::wordExists(7) ? PRGETREAL(7) : 0.0f;
  if (flagged()) return;
  // The potential divides by A^2 + B^2: it must be a positive number.
  const float a2 = a * a;
  const float b2 = b * b;
  const float sum = a2 + b2;
  if (!(sum > 0.0f)) {
    errorLine("+++RAIN AXES A AND B MUST NOT BOTH BE ZERO; RAIN NOT CHANGED+++");
    return;
  }
  if (!std::isfinite(sum)) {
    errorLine("+++RAIN AXES A AND B TOO LARGE; RAIN NOT CHANGED+++");
    return;
  }
  GVDATA.RAINN = n;
  GVDATA.RAINC = centre;
  GVDATA.RAINA2 = a2;
  GVDATA.RAINB2 = b2;
  GVDATA.RAINDIR = angle * GVDEGRAD;
  aq::resetCaches();
}

}  // namespace

// ---------------------------------------------------------------------------
// Field contributions
// ---------------------------------------------------------------------------

void GVPONDOMEGA(scomplex& omega, const scomplex& z, const int& pond) {
  omega = pond >= 1 && pond <= GVDATA.NPONDS ? pondOmega(pond - 1, z, 1.0f) : scomplex(0.0f, 0.0f);
}

void GVPONDDISCH(scomplex& w, const scomplex& z, const int& pond) {
  w = pond >= 1 && pond <= GVDATA.NPONDS ? pondDischarge(pond - 1, z, 1.0f) : scomplex(0.0f, 0.0f);
}

void GVPONDSOMEGA(scomplex& omega, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  if (layer != 1) return;
  for (int i = 0; i < GVDATA.NPONDS; ++i) omega += pondOmega(i, z, GVDATA.PONDN[i]);
}

void GVPONDSDISCH(scomplex& w, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  if (layer != 1) return;
  for (int i = 0; i < GVDATA.NPONDS; ++i) w += pondDischarge(i, z, GVDATA.PONDN[i]);
}

void GVOMEGA(scomplex& omega, const int& layer, const scomplex& z) {
  GVPONDSOMEGA(omega, layer, z);
  if (isLayer(layer)) omega += -GVDATA.UNIFQ0[layer - 1] * GVDATA.UNIFQU[layer - 1] * z;
  if (GVDATA.RAINN != 0.0f && layer == 1) omega += rainPhi(z);
}

float aq::givenFlowPhi(const int& layer, const scomplex& z) {
  float phi = 0.0f;
  if (layer == 1) {
    for (int i = 0; i < GVDATA.NPONDS; ++i) phi += pondOmega(i, z, GVDATA.PONDN[i]).real();
  }
  if (isLayer(layer)) {
    // The real part of the complex product c z.
    const scomplex c = -GVDATA.UNIFQ0[layer - 1] * GVDATA.UNIFQU[layer - 1];
    phi += c.real() * z.real() - c.imag() * z.imag();
  }
  if (GVDATA.RAINN != 0.0f && layer == 1) phi += rainPhi(z);
  return phi;
}

void GVDISCH(scomplex& w, const int& layer, const scomplex& z) {
  GVPONDSDISCH(w, layer, z);
  if (isLayer(layer)) w += GVDATA.UNIFQ0[layer - 1] * GVDATA.UNIFQU[layer - 1];
  if (GVDATA.RAINN != 0.0f && layer == 1) {
    float u, v;
    rainAxes(z, u, v);
    const float a2 = GVDATA.RAINA2;
    const float b2 = GVDATA.RAINB2;
    const float c = std::cos(GVDATA.RAINDIR);
    const float s = std::sin(GVDATA.RAINDIR);
    const float f = GVDATA.RAINN / (a2 + b2);
    w += f * scomplex(b2 * u * c - a2 * v * s, -(b2 * u * s + a2 * v * c));
  }
}

float GVLEAK(const int& layer, const int& boundary, const scomplex& z, const float&) {
  if (layer != 1 || boundary != 1) return 0.0f;
  float leak = -GVDATA.RAINN;
  for (int i = 0; i < GVDATA.NPONDS; ++i) {
    // Strictly inside: a point on the circle is outside.
    if (pondDistance(z - GVDATA.PONDC[i]) < GVDATA.PONDR[i]) leak += GVDATA.PONDN[i];
  }
  return leak;
}

void GVDRAWPONDS(const int& layer) {
  if (layer > 1) return;
  for (int i = 0; i < GVDATA.NPONDS; ++i) PLCIRCLE(GVDATA.PONDC[i], GVDATA.PONDR[i]);
}

// ---------------------------------------------------------------------------
// Reset and accessors
// ---------------------------------------------------------------------------

void GVRESET() {
  nv::restart(GVDATA);
  aq::resetCaches();
}

int GVNPONDS() { return GVDATA.NPONDS; }

void GVGETPOND(const int& pond, double* centre, double& radius, double& rate) {
  if (pond < 1 || pond > GVDATA.NPONDS) {
    centre[0] = centre[1] = radius = rate = 0.0;
    return;
  }
  const int i = pond - 1;
  centre[0] = GVDATA.PONDC[i].real();
  centre[1] = GVDATA.PONDC[i].imag();
  radius = GVDATA.PONDR[i];
  rate = GVDATA.PONDN[i];
}

void GVGETUNIF(const int& layer, double& q0, double& direction) {
  q0 = isLayer(layer) ? GVDATA.UNIFQ0[layer - 1] : 0.0f;
  direction = isLayer(layer) ? GVDATA.UNIFDIR[layer - 1] : 0.0f;
}

void GVGETRAIN(double& n, double* centre, double& a, double& b, double& direction) {
  n = GVDATA.RAINN;
  centre[0] = GVDATA.RAINC.real();
  centre[1] = GVDATA.RAINC.imag();
  a = std::sqrt(GVDATA.RAINA2);
  b = std::sqrt(GVDATA.RAINB2);
  direction = GVDATA.RAINDIR / GVDEGRAD;
}

// ---------------------------------------------------------------------------
// The GIVEN command
// ---------------------------------------------------------------------------

void GVADDPOND() {
  scomplex centre;
  PRGETXYR(centre, 1);
  const float radius = PRGETREAL(3);
  const float rate = PRGETREAL(4);
  if (flagged()) {
    errorLine("+++ILLEGAL OR MISSING PARAMETERS IN POND+++");
    return;
  }
  if (GVDATA.NPONDS >= GVMAXPOND) {
    errorLine("+++MAX. NUMBER OF PONDS, " + fmt::iw(GVMAXPOND, 4) + " EXCEEDED+++");
    return;
  }
  // The potential divides by the radius and uses its square.
  if (!(radius > 0.0f)) {
    errorLine("+++POND RADIUS MUST BE GREATER THAN 0; POND NOT ADDED+++");
    return;
  }
  if (!std::isfinite(radius * radius)) {
    errorLine("+++POND RADIUS TOO LARGE; POND NOT ADDED+++");
    return;
  }
  const int i = GVDATA.NPONDS++;
  GVDATA.PONDC[i] = centre;
  GVDATA.PONDR[i] = radius;
  GVDATA.PONDN[i] = rate;
  aq::resetCaches();
}

void GIVEN() {
  int layer = MNACTLAYER();
  pr::clearFlags();
  enum Key { POND = 1, UNIF, RAIN, HELP, LAYE, RETU, RESE };
  static constexpr char KEYWORDS[] = "POND UNIF RAIN HELP LAYE RETU RESE $";
  static_assert(menu::ends(KEYWORDS, RESE, "RESE"));
  const menu::Frame frame = {"given#", "+++ILLEGAL COMMAND IN GIVEN+++", "+++ILLEGAL OR MISSING PARAMETERS IN GIVEN+++"};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { banner(layer); });
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;
    switch (key) {
      case POND:  // pond lines until a line starts with a letter, which is matched as a command
        for (;;) {
          pondBanner();
          menu::readLine();
          char first = ' ';
          PRGETCHAR(first, 1);
          if (nv::isTrue(PARSESTATE.ILLEGAL)) break;
          if (nv::isTrue(PRISLETTER(first))) {
            loop.keep();
            break;
          }
          GVADDPOND();
          if (nv::isTrue(PARSESTATE.ILLEGAL)) break;
        }
        break;
      case UNIF: uniformFlow(layer); break;
      case RAIN: rain(); break;
      case HELP: nv::showHelp("ZyGvIn.hlp"); break;
      case LAYE: aq::menuLayer(layer); break;
      case RETU: return;
      case RESE:
        if (nv::isTrue(PRYESNO())) GVRESET();
        break;
      default: break;
    }
  }
}

}  // namespace nuvek
