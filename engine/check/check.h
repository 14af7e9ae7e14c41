// Model checking: the CHECK command with its point queries (potential, head,
// discharge with a numerical-derivative test, flow across a line, leakage,
// aquifer and aquitard properties, density, time), its summaries of every
// element family and its control-point listings; and the level-2 check
// loops that open from it: the well check, the reference check and the
// given-flow check.
//
// Every listing goes to the OUTPUT stream, banners to MESSAGES and refusals
// to ERROR. A check reads the model; the only writes are the well check's
// LAYE, which makes its layer the model's active layer (asking before a new
// layer is added), and WLMOVE, which moves and changes wells.
//
// State that lives for the whole run (face, DELTA, the derivative switch,
// the well check's range) sits in CKSTATE; the layers of the loops are set
// anew at each entry.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

namespace nuvek {

using scomplex = std::complex<float>;

// Kinds of the well check's ranges, and the selectors of WLCNTRL.
constexpr int CKWLGIVE = 1;  // given discharge
constexpr int CKWLHEAD = 2;  // head specified
constexpr int CKWLTIME = 3;  // time dependent (transient)
constexpr int CKWLMULT = 4;  // multi-aquifer

struct CkState {
  // CHECK
  int LAYER = 1;                       // layer of every query; the active layer at entry, changed by LAYE
  int FACE = 1;                        // 1 top, 2 bottom face of the layer (kept)
  char FACETEXT[3] = {'T', 'o', 'p'};  // "Top" or "Bot" (kept)
  int BOUNDARY = 1;                    // LAYER + FACE - 1: the boundary of LEAK, RRES, LRES and MRES
  scomplex POINT = {};                 // point of OMEG, DISC, HEAD, LEAK, LOWE, PERM, BASE, THIC, RRES, LRES
  double XYZ[3] = {};                  // point of DENS and SDIS
  double FWXY[2] = {};                 // point of FWHE
  double FWZ = 0.0;                    // elevation of FWHE
  double MRXY[2] = {};                 // point of MRES
  float MEAS = 0.0f;                   // measured head, leakage or resistivity of the last query
  float DELTA = 0.0f;                  // step of the numerical derivative (kept)
  int DERIV = 0;                       // logical: the numerical derivative is printed (kept; never switched off)
  float LINE1[2] = {};                 // start of the NDIS line
  float LINE2[2] = {};                 // end of the NDIS line
  float EPS = 0.01f;                   // accuracy of NDIS
  int NMAX = 4;                        // largest number of refinements of NDIS
  int PREVKEY = 0;                     // keyword of the line before; 0 at entry and after a refused line

  // Well check
  int WLLAYER = 1;        // loop layer: the active layer at each entry
  int WLKIND = CKWLGIVE;  // CKWL... (kept)
  int WLSTART = 1;        // first list position of the range (kept)
  int WLEND = 0;          // last list position of the range (kept)
  int WLRANGESET = 0;     // logical: RANG was accepted (kept)
  int WLNEEDRANGE = 0;    // logical: the last command needed a range that was not set
  // Range block of the well check's CONT, read by WLCNTRL with selector 2 or 4.
  int WLBLAYER = 1, WLBKIND = CKWLHEAD, WLBSTART = 1, WLBEND = 0;

  // Given check
  int GVLAYER = 1;  // loop layer shown in the banner: the active layer at entry

  // Aquifer, polygon and superblock checks: the loop layers, set at each
  // entry, and the menu level the polygon check's banner shows.
  int AQLAYER = 1;
  int BNLAYER = 1;
  int BNLEVEL = 2;
  int SBLAYER = 1;

  // Line-sink check
  int LSLAYER = 1;      // loop layer: the active layer at each entry
  int LSKIND = 1;       // kind of the range, 1..4 (kept)
  int LSSTART = 1;      // first list position of the range (kept)
  int LSEND = 1;        // last list position of the range (kept)
  int LSRANGESET = 0;   // logical: RANG was accepted (kept)
  int LSNEEDRANGE = 0;  // logical: the last command needed a range that was not set
  // Restriction record of the control listing (selector 2).
  int LSBFLAG = 0, LSBLAYER = 1, LSBKIND = 2, LSBSTART = 1, LSBEND = 1;
};

extern CkState CKSTATE;

// ---------------------------------------------------------------------------
// CHECK
// ---------------------------------------------------------------------------

// The CHECK command loop; returns on RETU.
void CHECK();
// The discharge at the point and, when on is true, its central-difference
// approximation with step delta.
void CKNUMDERIV(int& layer, scomplex& point, float& delta, int& on);
// Every family's control-point listing, in the order of CONT.
void CKCONTROLALL();

// ---------------------------------------------------------------------------
// Well check
// ---------------------------------------------------------------------------

void WLCHECK();
// Control-point listing: selector 0 every layer and well; 2 the head wells
// and 4 the multi-aquifer wells of the range block.
void WLCNTRL(int& selector);
void WLSUMM();
// Moves and changes the given and head wells of the active layer that lie
// within tol of `from`: to `to` when that lies at least tol away, and to
// value when valueGiven is true. noneFound comes back true when no well was
// taken; valueGiven is false on return.
void WLMOVE(scomplex& from, scomplex& to, float& tol, int& noneFound, int& valueGiven, float& value);

// ---------------------------------------------------------------------------
// Reference and given-flow checks
// ---------------------------------------------------------------------------

void RFCHECK();
void RFCNTRL();
void GVCHECK();
void GVSUMM();

// ---------------------------------------------------------------------------
// Aquifer and polygon checks
// ---------------------------------------------------------------------------

// CHECK AQUI: the layered aquifer's listing, and its summary.
void AQCHECK();
void AQSUMM();
// CHECK POLY: the polygon check; level is the menu level shown in the banner.
void BNCHECK(int& level);
// The polygon check's summary.
namespace ck {
void polygonSummary();
}  // namespace ck

}  // namespace nuvek
