// Influence functions of the line-sinks: the potential and discharge of one
// line-sink of unit strength, and the sums over the line-sinks of a layer
// (given, solved, and the near list of a superblock slot).
//
// For a line-sink from z1 to z2 of length L and local coordinate
// Z = (2z - z1 - z2)/(z2 - z1):
//   Omega = sigma L/(4 pi) [(Z+1) ln(Z+1) - (Z-1) ln(Z-1) + 2 ln((z2-z1)/2) - 2]
//   W     = sigma L/(2 pi) /(z2 - z1) [ln(Z-1) - ln(Z+1)]
#include <algorithm>
#include <cmath>

#include "engine/command/common.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"

namespace nuvek {

namespace {

using scomplex = std::complex<float>;
using dcomplex = std::complex<double>;

using nv::widen;
using nv::narrow;

// The length as the kernels take it: the modulus in double of the
// single-precision difference.
double lengthOf(const scomplex& z1, const scomplex& z2) { return std::abs(widen(z2 - z1)); }

// The bracket of the potential, single precision; the term that vanishes at
// an end point is dropped there instead of forming 0 ln 0.
scomplex potentialBracket(const scomplex& z, const scomplex& z1, const scomplex& z2) {
  const scomplex d = z2 - z1;
  const dcomplex num = widen(z - z1) + widen(z - z2);
  const scomplex Z = narrow(num / widen(d));
  const scomplex zp = Z + 1.0f;
  const scomplex zm = Z - 1.0f;
  scomplex tp(0.0f, 0.0f), tm(0.0f, 0.0f);
  if (std::abs(widen(zp)) > 1.0e-4) tp = zp * std::log(zp);
  if (std::abs(widen(zm)) > 1.0e-4) tm = zm * std::log(zm);
  return tp - 2.0f + 2.0f * std::log(0.5f * d) - tm;
}

scomplex omegaTerm(const scomplex& z, const scomplex& z1, const scomplex& z2, float sigma) {
  const float factor = static_cast<float>(static_cast<double>(LSTABLE.FACTOR) * 0.5 * lengthOf(z1, z2) * sigma);
  return factor * potentialBracket(z, z1, z2);
}

// Discharge of one line-sink of strength sigma; moves z off z1 first.
scomplex dischTerm(scomplex& z, const scomplex& z1, const scomplex& z2, float sigma) {
  const dcomplex d = widen(z2 - z1);
  const scomplex inv = narrow(std::conj(d) / std::norm(d));
  for (int k = 0; k < 2 && std::abs(z - z1) < 1.0e-5f; ++k) z += scomplex(1.0e-5f, 0.0f);
  const scomplex Z = (2.0f * z - z1 - z2) * inv;
  const float factor = static_cast<float>(static_cast<double>(LSTABLE.FACTOR) * lengthOf(z1, z2));
  return (factor * sigma) * inv * (std::log(Z - 1.0f) - std::log(Z + 1.0f));
}

scomplex omegaList(int layer, int kind, const scomplex& z) {
  scomplex sum(0.0f, 0.0f);
  const int n = ls::count(layer, kind);
  const int* list = LSTABLE.LIST[kind - 1][layer - 1];
  for (int j = 0; j < n; ++j) {
    const int i = list[j] - 1;
    sum += omegaTerm(z, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i]);
  }
  return sum;
}

scomplex dischList(int layer, int kind, scomplex& z) {
  scomplex sum(0.0f, 0.0f);
  const int n = ls::count(layer, kind);
  const int* list = LSTABLE.LIST[kind - 1][layer - 1];
  for (int j = 0; j < n; ++j) {
    const int i = list[j] - 1;
    sum += dischTerm(z, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i]);
  }
  return sum;
}

}  // namespace

// The near entries of a slot for a layer: their count, and list pointing at
// the first of them. Never more than the places the list holds.
int ls::nearList(int box, int layer, const int*& list) {
  list = nullptr;
  if (box < 1 || box > LSMAXBOX || !ls::isLayer(layer)) return 0;
  const int b = box - 1;
  const int m = LSTABLE.NEARCOUNT[b][layer];
  if (m < 1) return 0;
  int k0 = 0;
  for (int l = 1; l < layer; ++l) k0 += LSTABLE.NEARCOUNT[b][l];
  const bool window = box > SBNBOXES();
  const int places = window ? LSMAX : LSBOXNEAR;
  const int last = std::min(k0 + m, places);
  if (k0 >= last) return 0;
  list = (window ? LSTABLE.WINLIST : LSTABLE.NEARLIST[b]) + k0;
  return last - k0;
}

void LSOMEGAUNIT(scomplex& omega, const scomplex& z, const scomplex& z1, const scomplex& z2) {
  omega = omegaTerm(z, z1, z2, 1.0f);
}

void LSDISCHUNIT(scomplex& w, scomplex& z, const scomplex& z1, const scomplex& z2) {
  w = dischTerm(z, z1, z2, 1.0f);
}

void LSOMEGAGIVEN(scomplex& omega, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  if (!ls::isLayer(layer)) return;
  omega = omegaList(layer, LSKGIVEN, z);
}

void LSOMEGASOLVED(scomplex& omega, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  if (!ls::isLayer(layer)) return;
  for (int kind = LSKHEAD; kind <= LSKMRES; ++kind) omega += omegaList(layer, kind, z);
}

void LSDISCHGIVEN(scomplex& w, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  if (!ls::isLayer(layer)) return;
  scomplex p = z;
  w = dischList(layer, LSKGIVEN, p);
}

void LSDISCHSOLVED(scomplex& w, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  if (!ls::isLayer(layer)) return;
  scomplex p = z;
  for (int kind = LSKHEAD; kind <= LSKMRES; ++kind) w += dischList(layer, kind, p);
}

void LSOMEGABOX(scomplex& omega, const int& box, const int& layer, const scomplex& z) {
  omega = {0.0f, 0.0f};
  const int* list;
  const int c = ls::nearList(box, layer, list);
  for (int j = 0; j < c; ++j) {
    const int i = list[j] - 1;
    omega += omegaTerm(z, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i]);
  }
}

void LSDISCHBOX(scomplex& w, const int& box, const int& layer, const scomplex& z) {
  w = {0.0f, 0.0f};
  const int* list;
  const int c = ls::nearList(box, layer, list);
  scomplex p = z;
  for (int j = 0; j < c; ++j) {
    const int i = list[j] - 1;
    w += dischTerm(p, LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i]);
  }
}

}  // namespace nuvek
