// Vertical sections: the SECTION command, the section view and section
// points it shares with the TRACE section, the section trace of TRACE and
// the section record of the section file.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

using SectionValue = float (*)(int& layer, std::complex<float>& z);
using SectionOmega = std::complex<float> (*)(int& layer, std::complex<float>& z);

// The SECTION command loop with its six section callbacks.
void SECTION(SectionValue head, SectionOmega omega, SectionValue psi, SectionValue headTop, SectionValue base,
             SectionValue baseTwin);

constexpr int SCMAXPOINTS = 5000;  // points of a section
constexpr int SCMAXLAY = 6;        // layers of the per-layer tables

// The section view and the section points. The first eleven fields are the
// section view in the order of the section record.
struct ScSettings {
  float VFAC = 1.0f;        // vertical factor: every ordinate is drawn as value x VFAC
  float RX1S = -1.0f;       // first end of the section line
  float RY1S = 0.0f;
  float RX2S = 1.0f;        // second end
  float RY2S = 0.0f;
  float SECTLENGTH = 2.0f;  // length of the section line
  float SECTDIRX = 1.0f;    // unit direction from the first end to the second
  float SECTDIRY = 0.0f;
  int TRSECTVIEW = LFALSE;  // logical: TRACE shows a section
  int NSECT1 = 20;          // number of points along the section
  int NSECT2 = 20;
  int NSECT3 = 20;
  float SECTX[SCMAXPOINTS] = {};  // distance of point j from the first end (or along the pathline)
  float SECTY[SCMAXPOINTS] = {};
  float SECTS[SCMAXPOINTS] = {};
  // Point j of layer k is [k - 1][j - 1]; every layer holds as many points
  // as a section has.
  float SECTVALUES[SCMAXLAY][SCMAXPOINTS] = {};
  float SECTBASES[SCMAXLAY][SCMAXPOINTS] = {};
};
extern ScSettings SCSETTINGS;

// The state of the SECTION command, kept between its calls.
struct ScCommand {
  int k1 = 1, k2 = 1;         // layers shown
  int base = LTRUE;           // logicals: the drawing flags BASE, TOP, SURF, LOWB and the leakage side
  int top = LTRUE;
  int surf = LFALSE;
  int lowb = LFALSE;
  int lkup = LFALSE;
  int computed = LFALSE;      // logical: the section has been computed since the last RETU
  float maximum = 0.0f, minimum = 0.0f;
  int firstEntry = LTRUE;     // logical
  float planWindow[4] = {-200.0f, -200.0f, 200.0f, 200.0f};  // the plan window kept at the first entry
  int planNx = 20;
  // The section window as last set, its ordinates divided by the vertical
  // factor then in force: the base of a rescale by VFAC ... W.
  float keptX1 = 0.0f, keptX2 = 0.0f, keptY1 = 0.0f, keptY2 = 0.0f;
};
extern ScCommand SCCOMMAND;

// The state of the section loop of TRACE.
struct TrSectionState {
  int k1 = 1, k2 = 1;      // layer range last handed in
  int backward = LFALSE;   // logical
  int rebuild = LTRUE;     // logical: the next call builds the section
  int lowb = LTRUE;        // logical: draw the layer bases
};
extern TrSectionState TRSECTSTATE;

namespace sc {
// A layer number clamped to the layers in use.
int clampLayer(int n);
// Keeps the section window as the base of later rescales.
void keepWindow();
// The kept window with its ordinates times the current vertical factor.
void rescale();
// VFAC of a section loop: shows the factor, or sets it (0 refused) and
// rescales the window when word 3 begins with W (or, when rescaleWithoutW,
// when there is no word 3).
void vfac(bool rescaleWithoutW);
}  // namespace sc

// The section record of the section file, in the open stream on the unit.
void RSSECTIONIO(int& direction, int& unit, int& status);

// The section trace of TRACE.
void TRSECTINPUT(int& k1, int& k2, const int& backward, int& plotRequested, int& left);
void TRSECTDRAW(const int& k1, const int& k2, const int& backward, const int& drawBases, const int& drawHeads);
void TRSECTDRAWSTORE(const float* store, const int& count, const int& backward);
void TRSECTPOINTAT(std::complex<float>& point, const float* planx, const float* plany, const int& planCap,
                   const float& distance, float& used, int& status);
void TRSECTSAVE(const float* store, const int& count, int& unit, int& direction, int& status);
void TRSECTREAD(float* work, const int& n, int& unit, int& status, const float& vfac);

}  // namespace nuvek
