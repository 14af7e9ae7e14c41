// The area-element table's record of the solution file: the per-layer kind
// lists, the corners and values of every element, the settings, the side
// series and the superblock near lists. Counts and indices are checked before
// they govern an array or index a table, so a damaged file never reaches
// past one. On reading, the geometry is computed again from the corners.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/aquifer/aquifer.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/elements/superblocks.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "AREA-ELEMENT";
constexpr int kLayers = 6;
constexpr int kBounds = 5;

ArTable& T = ARTABLE;
ArBoxes& B = ARBOXES;

// Column `col` of a per-element table with `width` columns, moved as an
// array of n items in element order.
template <class V, std::size_t W>
void column(rs::Io& io, V (*table)[W], std::size_t col, int n) {
  for (int i = 0; i < n && io.ok(); ++i) {
    if constexpr (std::is_same_v<V, float>) io.r4(&table[i][col]);
    else if constexpr (std::is_same_v<V, int>) io.i4(&table[i][col]);
    else io.c8(&table[i][col]);
  }
}

// A list of `count` element numbers that must name elements 1..n.
bool elementList(rs::Io& io, int* list, int count, int n) {
  io.i4(list, count);
  if (!io.ok() || !io.reading()) return io.ok();
  for (int j = 0; j < count; ++j)
    if (!io.within(list[j], 1, n, kRecord)) return false;
  return true;
}

// The kind counts and lists: per layer and side the given, resistance and
// multi-resistance counts, the leaky counts per separating boundary, then
// every list with its count.
bool kindLists(rs::Io& io, int n, int nlayers) {
  const int nbounds = std::min(nlayers - 1, kBounds);
  for (int l = 0; l < nlayers; ++l)
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 3; ++k)
        if (!io.count(T.NAR[k][l][s], n, kRecord)) return false;
  for (int b = 0; b < nbounds; ++b)
    if (!io.count(T.NARL[b], n, kRecord)) return false;
  if (io.reading()) {
    // Layers and boundaries the file's aquifer does not have hold no elements.
    for (int k = 0; k < 3; ++k)
      for (int l = nlayers; l < kLayers; ++l) T.NAR[k][l][0] = T.NAR[k][l][1] = 0;
    for (int b = std::max(nbounds, 0); b < kBounds; ++b) T.NARL[b] = 0;
  }
  for (int k = 0; k < 3; ++k)
    for (int s = 0; s < 2; ++s)
      for (int l = 0; l < nlayers; ++l)
        if (!elementList(io, T.ARPTR[k][l][s], T.NAR[k][l][s], n)) return false;
  for (int b = 0; b < nbounds; ++b)
    if (!elementList(io, T.ARPTRL[b], T.NARL[b], n)) return false;
  return true;
}

// Every element must have a kind, a layer and a boundary the functions can
// follow.
bool elementsValid(rs::Io& io, int n) {
  for (int i = 0; i < n; ++i) {
    if (!io.within(T.ARKIND[i], 1, ARNKIND, kRecord) || !io.within(T.ARLAYER[i], 1, kLayers, kRecord)) return false;
    if (!io.within(T.ARBOUND[i], 1, T.ARKIND[i] == ARNKIND ? kBounds : 2, kRecord)) return false;
  }
  return true;
}

// The near parts of one near-list entry: 0..5 of them, each naming a part
// 1..5.
bool parts(rs::Io& io, int* list, int count) {
  for (int p = 0; p < count && io.ok(); ++p) io.i4(&list[p]);
  if (!io.ok() || !io.reading()) return io.ok();
  for (int p = 0; p < count; ++p)
    if (!io.within(list[p], 1, 5, kRecord)) return false;
  return true;
}

// A signed element number of a near list.
bool nearElement(rs::Io& io, int signedNumber, int n) {
  return !io.reading() || io.within(std::abs(signedNumber), 1, n, kRecord);
}

// Superblock near lists: every slot's count, the boxes' four lists, the
// window slot's inside flags, the boxes' near parts and every layer's share
// of each slot; then the window slot's elements and parts.
bool nearLists(rs::Io& io, int n, int nlayers) {
  const int slots = SBWINSLOT();
  if (slots < 1 || slots > ARBOXSLOTS) {
    io.invalid(kRecord);
    return false;
  }
  const int w = slots - 1;
  for (int b = 0; b < slots; ++b)
    if (!io.count(B.NEARALL[b], b < w ? ARBOXNEAR : ARMAXEL, kRecord)) return false;
  for (int b = 0; b < w && io.ok(); ++b) {
    const int c = B.NEARALL[b];
    io.i4(B.NEAR[b], c);
    io.i4(B.NPARTS[b], c);
    io.l4(B.LOC[b], c);
    io.l4(B.LOC2[b], c);
    if (!io.ok() || !io.reading()) continue;
    for (int k = 0; k < c; ++k)
      if (!nearElement(io, B.NEAR[b][k], n) || !io.within(B.NPARTS[b][k], 0, 5, kRecord)) return false;
  }
  io.l4(B.LOCW, B.NEARALL[w]);
  for (int b = 0; b < w && io.ok(); ++b)
    for (int k = 0; k < B.NEARALL[b]; ++k)
      if (!parts(io, B.PARTS[b][k], B.NPARTS[b][k])) return false;
  for (int l = 0; l < nlayers; ++l)
    for (int b = 0; b < slots; ++b)
      if (!io.count(B.NEARCNT[b][l], B.NEARALL[b], kRecord)) return false;
  if (!io.ok()) return false;
  if (io.reading()) {
    // The layers' shares of a slot follow each other in its lists.
    for (int b = 0; b < slots; ++b) {
      int sum = 0;
      for (int l = 0; l < nlayers; ++l) sum += B.NEARCNT[b][l];
      if (!io.within(sum, 0, B.NEARALL[b], kRecord)) return false;
      for (int l = nlayers; l < kLayers; ++l) B.NEARCNT[b][l] = 0;
    }
  }
  // The window slot.
  const int c = B.NEARALL[w];
  io.i4(B.NEARW, c);
  column(io, B.PARTSW, 0, c);
  if (!io.ok()) return false;
  if (io.reading())
    for (int k = 0; k < c; ++k)
      if (!nearElement(io, B.NEARW[k], n) || !io.within(B.PARTSW[k][0], 0, 5, kRecord)) return false;
  for (int k = 0; k < c; ++k)
    if (!parts(io, &B.PARTSW[k][1], B.PARTSW[k][0])) return false;
  return true;
}

}  // namespace

void RSAREAIO(int& direction, int& unit, int& status) {
  if (status != 0) return;
  rs::Io io(direction, unit, status);
  const bool countOk = io.count(T.NAREL, ARMAXEL, kRecord, [](int v) {
    rs::refuse({"+++NUMBER OF AREA-ELEMENTS READ FROM RESTART FILE IS " + fmt::iw(v, 4),
                "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(ARMAXEL, 4) + "); I/O ABORTED+++"});
  });
  if (!countOk) return;
  const int n = T.NAREL;
  const int nlayers = std::clamp(AQNLAYERS(), 1, kLayers);
  if (!kindLists(io, n, nlayers)) return;
  for (int k = 0; k < 4; ++k) column(io, T.ARZCORNER, static_cast<std::size_t>(k), n);
  // The tolerances, then the per-element values: strengths, resistances,
  // the four heads, separating heads, thicknesses and porosities.
  io.r4(&T.RARTOL);
  io.r4(&T.RARFAR);
  io.r4(&T.RARFAR);
  io.r4(&T.ARSIGMA[0]);
  io.r4(T.ARSIGMA, n);
  io.r4(T.ARRES1, n);
  io.r4(T.ARRES2, n);
  for (std::size_t h = 0; h < 4; ++h) column(io, T.ARHEAD, h, n);
  io.r4(T.ARSEPHEAD, n);
  io.r4(T.ARTHICK, n);
  io.r4(T.ARPORO, n);
  // Flags, labels and the drawing switches.
  io.l4(&T.ARITERFLAG);
  for (int i = 0; i < n && io.ok(); ++i) io.i4(T.ARLABEL[i], 4);
  io.l4(&T.ARLKUP);
  io.l4(&T.ARTOP);
  io.l4(T.ARDRAWSW, 8);
  // The side series: the number of terms (used within 2..12, the slots a
  // side has), then per element and side its polynomial, series and length.
  io.i4(&T.ARSBTERMS);
  const int m = std::clamp(T.ARSBTERMS, 2, ARSERSLOTS);
  for (int i = 0; i < n && io.ok(); ++i) {
    for (int k = 0; k < 4; ++k) {
      io.c8(B.COEF[i][k], 5);
      io.c8(B.SER[i][k], m);
      io.r4(&T.ARSIDE[i][k]);
    }
  }
  io.i4(T.ARKIND, n);
  io.r4(&T.ARSBHALF);
  io.l4(T.ARCONVEXF, n);
  if (!io.ok()) return;
  if (!nearLists(io, n, nlayers)) return;
  io.i4(T.ARLAYER, n);
  io.i4(T.ARBOUND, n);
  io.i4(B.SIGN, n);
  io.r4(B.DMIN, n);
  io.r4(B.RMAX, n);
  if (!io.ok() || !io.reading()) return;
  if (!elementsValid(io, n)) return;
  if (n > 0) ARGEOM(1);
  aq::resetCaches();
}

}  // namespace nuvek
