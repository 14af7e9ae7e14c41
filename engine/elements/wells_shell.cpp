// Services of the well module for the shell (adding wells, reading them back
// by kind, counts and the current well), the drawing of the wells and their
// label records in the grid module's layout file.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/decimals.h"
#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

// The label of 16 character codes, narrowed to their low bytes.
void readLabel(const EInt* codes, char* label) {
  char text[WLLABELLEN];
  for (int k = 0; k < WLLABELLEN; ++k) text[k] = static_cast<char>(codes[k] & 0xFF);
  int found = LFALSE;
  int packed[4];
  PRSTRLABEL(text, found, label, packed);
}

void returnLabel(int slot, EInt* codes, int& length) {
  for (int k = 0; k < WLLABELLEN; ++k) {
    codes[k] = slot >= 1 ? static_cast<unsigned char>(WLTABLE.LABEL[slot - 1][k]) : ' ';
  }
  length = WLLABELLEN;
}

// The layer check of the shell road: the layer it returns is used, and the
// model gains layers down to it.
int checkedLayer(int layer) {
  int n = layer;
  return AQCHKLAYER(n);
}

// Well n of a kind over all layers: its slot, and layer and n within the
// layer; 0 when there is no such well.
int findWell(const int* counts, const int (*lists)[WLMAXSLOTS], int& layer, int& n) {
  int total = 0;
  for (int l = 0; l < WLMAXLAY; ++l) total += counts[l];
  if (n < 1 || n > total) {
    layer = 0;
    return 0;
  }
  int l = 0;
  while (n > counts[l]) {
    n -= counts[l];
    ++l;
  }
  layer = l + 1;
  return lists[l][n - 1];
}

void noWell(dcomplex& position, double& radius, double& value) {
  position = {0.0, 0.0};
  radius = 0.0;
  value = 0.0;
}

void common(int slot, dcomplex& position, double& radius) {
  position = {WLTABLE.Z[slot - 1].real(), WLTABLE.Z[slot - 1].imag()};
  radius = WLTABLE.RADIUS[slot - 1];
}

int sumCounts(const int* counts) {
  int n = 0;
  for (int l = 0; l < WLMAXLAY; ++l) n += counts[l];
  return n;
}

// The lists of a layer in drawing order, with their kind texts.
struct KindList {
  const int* count;
  const int (*list)[WLMAXSLOTS];
  const char* text;
};

const KindList DRAWORDER[4] = {
    {WLTABLE.NGIVEN, WLTABLE.GIVEN, "disch.spec.well"},
    {WLTABLE.NHEADW, WLTABLE.HEADW, "head  spec.well"},
    {WLTABLE.NSECT, WLTABLE.SECT, "multi-aquifer well"},
    {WLTABLE.NTRANS, WLTABLE.TRANSW, "transient well"},
};

}  // namespace

// ---------------------------------------------------------------------------
// Adding wells
// ---------------------------------------------------------------------------

namespace {

// The shell's values of a well, asked before they are kept in single
// precision: false after the refusal.
bool valuesFit(std::initializer_list<std::pair<int, double>> values) {
  for (const auto& [kind, value] : values) {
    if (const char* why = wells::valueRefusal(kind, value)) {
      wells::errorLine(why);
      return false;
    }
  }
  return true;
}

}  // namespace

void WLADDWELL(int& layer, int& layers, int& kind, dcomplex& position, double& radius, double& value,
               const EInt* label) {
  if (!valuesFit({{kind, value}})) return;
  wells::NewWell w;
  readLabel(label, w.label);
  w.layer = checkedLayer(layer);
  w.kind = kind;
  w.layers = kind == WLKMULTI ? layers : 1;
  w.z = {static_cast<float>(position.real()), static_cast<float>(position.imag())};
  w.radius = static_cast<float>(radius);
  switch (kind) {
    case WLKGIVEN: w.q = wells::scaled(value); break;
    case WLKHEAD: w.head = static_cast<float>(value); break;
    case WLKMULTI:
      w.q = wells::scaled(value);
      // The same checks as the WELL command's MULT.
      if (layers < 1) {
        wells::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN WELL+++");
        return;
      }
      if (!wells::deepestLayerOk(w.layer, layers)) return;
      break;
    default:
      wells::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN WELL+++");
      return;
  }
  wells::store(w);
}

void WLADDTWELL(int& layer, dcomplex& position, double& radius, double& q, double& t0, double& s,
                const EInt* label) {
  // The starting time is kept where a head well keeps its head.
  if (!valuesFit({{WLKTRANS, q}, {WLKHEAD, t0}})) return;
  wells::NewWell w;
  readLabel(label, w.label);
  w.layer = checkedLayer(layer);
  w.kind = WLKTRANS;
  w.z = {static_cast<float>(position.real()), static_cast<float>(position.imag())};
  w.radius = static_cast<float>(radius);
  w.q = wells::scaled(q);
  w.head = static_cast<float>(t0);
  w.sy = s;
  wells::store(w);
}

// ---------------------------------------------------------------------------
// Reading wells back
// ---------------------------------------------------------------------------

float wells::unscaledBy(float held, float factor) {
  const float quotient = held / factor;
  if (!std::isfinite(quotient)) return quotient;
  // The floats that F takes to `held` lie within a step or two of the
  // quotient: nearest first.
  const float up = std::nextafter(quotient, INFINITY), down = std::nextafter(quotient, -INFINITY);
  const float candidates[] = {quotient, up, down, std::nextafter(up, INFINITY), std::nextafter(down, -INFINITY)};
  float nearest = quotient;
  bool found = false;
  for (float c : candidates) {
    if (scaledBy(c, factor) != held) continue;
    double decimal = 0.0;
    if (cmd::givenDecimal(c, decimal)) return c;
    if (!found) nearest = c;
    found = true;
  }
  return nearest;
}

void WLGETGIVEN(int& layer, int& n, dcomplex& position, double& radius, double& q, EInt* label, int& length) {
  const int s = findWell(WLTABLE.NGIVEN, WLTABLE.GIVEN, layer, n);
  returnLabel(s, label, length);
  if (s == 0) return noWell(position, radius, q);
  common(s, position, radius);
  q = wells::unscaled(WLTABLE.Q[s - 1]);
}

void WLGETHEAD(int& layer, int& n, dcomplex& position, double& radius, double& head, EInt* label, int& length) {
  const int s = findWell(WLTABLE.NHEADW, WLTABLE.HEADW, layer, n);
  returnLabel(s, label, length);
  if (s == 0) return noWell(position, radius, head);
  common(s, position, radius);
  head = WLTABLE.HEAD[s - 1];
}

void WLGETTRANS(int& layer, int& n, dcomplex& position, double& radius, double& q, double& t0, double& s,
                EInt* label, int& length) {
  const int slot = findWell(WLTABLE.NTRANS, WLTABLE.TRANSW, layer, n);
  returnLabel(slot, label, length);
  if (slot == 0) {
    noWell(position, radius, q);
    t0 = s = 0.0;
    return;
  }
  common(slot, position, radius);
  q = wells::unscaled(WLTABLE.Q[slot - 1]);
  t0 = WLTABLE.HEAD[slot - 1];
  s = WLTABLE.SYIELD[slot - 1];
}

void WLGETMULTI(int& layer, int& layers, int& n, dcomplex& position, double& radius, double& q, EInt* label,
                int& length) {
  const int s = findWell(WLTABLE.NMULTI, WLTABLE.MULTI, layer, n);
  returnLabel(s, label, length);
  if (s == 0) {
    layers = 0;
    return noWell(position, radius, q);
  }
  common(s, position, radius);
  layers = WLTABLE.NLAY[s - 1];
  q = wells::unscaled(WLTABLE.QTOT[s - 1]);
}

// ---------------------------------------------------------------------------
// Counts and the current well
// ---------------------------------------------------------------------------

int WLNGIVEN() { return sumCounts(WLTABLE.NGIVEN); }
int WLNHEAD() { return sumCounts(WLTABLE.NHEADW); }
int WLNTRANS() { return sumCounts(WLTABLE.NTRANS); }
int WLNMULTI() { return sumCounts(WLTABLE.NMULTI); }

int WLGETCUR() { return WLTABLE.CURRENT; }
void WLSETCUR(int& value) { WLTABLE.CURRENT = value; }

// ---------------------------------------------------------------------------
// Drawing and labels
// ---------------------------------------------------------------------------

void WLDRAW(int& layer) {
  if (!nv::isTrue(WLTABLE.DRAW) || !wells::isLayer(layer)) return;
  const int l = layer - 1;
  const int marker = -1;
  for (const KindList& k : DRAWORDER) {
    for (int j = 0; j < k.count[l]; ++j) {
      const scomplex& z = WLTABLE.Z[k.list[l][j] - 1];
      PLDRAW(z.real(), z.imag(), marker);
    }
  }
}

void WLLABELS(int& layer, int& unit) {
  if (!nv::isTrue(WLTABLE.DRAW) || !wells::isLayer(layer)) return;
  const int l = layer - 1;
  for (const KindList& k : DRAWORDER) {
    const std::string kind = std::string("\"") + k.text + "\" \"\" 1";
    for (int j = 0; j < k.count[l]; ++j) {
      const scomplex& z = WLTABLE.Z[k.list[l][j] - 1];
      const std::string where = fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5);
      lu::writeRecord(unit, kind.data(), static_cast<int>(kind.size()));
      lu::writeRecord(unit, where.data(), static_cast<int>(where.size()));
    }
  }
}

}  // namespace nuvek
