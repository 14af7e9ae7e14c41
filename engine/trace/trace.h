// Pathline tracing: the tracing settings, the TRACE command with its cursor,
// transport and set-factors levels, the velocity of the groundwater at a
// point, the pathline step with its step check and element crossings, the
// trace driver, the tracer's element tables, and the pathline file.
//
// The tracing core works in single precision and keeps its working values
// between calls: one pathline is traced at a time. Arguments are passed by
// reference; logicals are -1 (true) and 0 (false).
//
// Numbering. The element tables are 1-based in their interfaces (record i is
// entry [i - 1]); layers are 1..6 from the top, -b names the separating zone
// between layers b and b + 1, and 0 lies outside the aquifer.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

// ---------------------------------------------------------------------------
// The TRACE command and its gateways
// ---------------------------------------------------------------------------

// The TRACE command loops: the grid as reals with its dimension, the vector
// work array as reals, its second half, and the length in reals.
void TRACE(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTCUR(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTSEC(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

struct TraceSettings {
  float MAXSTEP = 0.0f;             // maximum step length (filled by TRDEFAULTS)
  float MINSTEP = 0.0f;             // minimum step length
  float NEIGHBORHOOD = 0.0f;        // default element half-width
  float MAXSTEPFRAC = 0.008f;       // the three as fractions of the window diagonal
  float MINSTEPFRAC = 0.0015f;
  float NEIGHBORFRAC = 0.005f;
  float INCREASE = 1.2f;            // growth of a clean step
  float DECREASE = 0.8f;            // reduction of a step after a corrector hit
  int FORWARD = LTRUE;              // logical: forward in time
  int MAXSTEPSET = LFALSE;          // logicals: the length was given by the user
  int MINSTEPSET = LFALSE;
  int NEIGHBORSET = LFALSE;
  int STOPVELO = LFALSE;            // logicals: the four stop criteria
  int STOPDIST = LFALSE;
  int STOPTIME = LFALSE;
  int STOPHEAD = LFALSE;
  float MINVELOCITY = 0.0f;
  float MAXDISTANCE = 0.0f;
  float MAXTIME = 0.0f;
  float MINHEAD = 0.0f;
  int LOOPSTEPS = 20;               // steps of the looping test
  float LOOPDIST = 0.0f;            // looping distance
  float LOOPDISTFRAC = 0.0045f;
  int LOOPDISTSET = LFALSE;
  int MARKTIME = LFALSE;            // logicals: markers at time or concentration intervals
  int MARKCONC = LFALSE;
  float MARKINTERVAL = 0.1f;
  float MARKSIZE = 0.03f;           // relative to the window
  int WRITEON = LFALSE;             // logical: list pathline points
  float WRITEINTERVAL = 1.0f;
  int RETARDON = LFALSE;            // logical: a retardation factor is in force
  float RETLAYER[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float RETBOUND[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float INITCONC = 1.0f;            // initial concentration
  int DECAYON = LFALSE;             // logical
  float DECAYCOEF = 0.0f;
  int CURSORON = LTRUE;             // logical: points come from the shell's tool
};
extern TraceSettings TRACESETTINGS;

// The two window slots: A the section window, B the plan window.
struct TrWindowSlots {
  float A[4] = {-200.0f, -200.0f, 200.0f, 200.0f};
  float B[4] = {-200.0f, -200.0f, 200.0f, 200.0f};
};
extern TrWindowSlots TRWINSLOTS;

int TRISFORWARD();
void TRWINSAVEA();
void TRWINRESTA();
void TRWINSAVEB();
void TRWINRESTB();
void TRDEFAULTS();
void TRRESET();
namespace tr {
// Forgets the tracer's copies of the elements and the state of the last
// pathline, which describe a model that a reset of the whole model has
// removed (TRFILL makes the copies again when TRACE starts).
void forgetModel();
}  // namespace tr
int TRCURSORON();
void TRSETFACTORS();
void TRTRANSPORT();
float TRDECAY(const float& c0, const float& t, const float& t0);

// ---------------------------------------------------------------------------
// Element tables
// ---------------------------------------------------------------------------

constexpr int TRMAXPOINTS = 2000;
constexpr int TRMAXLINES = 2000;
constexpr int TRMAXCURVES = 900;

struct TrPointTab {
  int npt = 0;
  float ptx[TRMAXPOINTS] = {}, pty[TRMAXPOINTS] = {};
  float pttop[TRMAXPOINTS] = {};
  int ptkind[TRMAXPOINTS] = {};
  int ptlayer[TRMAXPOINTS] = {};
  float ptradius[TRMAXPOINTS] = {};
};
extern TrPointTab TRPOINTTAB;

struct TrLineTab {
  int nln = 0;
  float lnx1[TRMAXLINES] = {}, lny1[TRMAXLINES] = {};
  float lnx2[TRMAXLINES] = {}, lny2[TRMAXLINES] = {};
  float lntop[TRMAXLINES] = {};
  int lnkind[TRMAXLINES] = {};
  int lnlayer[TRMAXLINES] = {};
  float lnlength[TRMAXLINES] = {};
  float lnangle[TRMAXLINES] = {};
  float lnwidth[TRMAXLINES] = {};
  float lnporosity[TRMAXLINES] = {};
};
extern TrLineTab TRLINETAB;

struct TrCurveTab {
  int ncu = 0;
  float cux1[TRMAXCURVES] = {}, cuy1[TRMAXCURVES] = {};
  float cux2[TRMAXCURVES] = {}, cuy2[TRMAXCURVES] = {};
  int cukind[TRMAXCURVES] = {};
  int culayer[TRMAXCURVES] = {};
  std::complex<float> cubigg[TRMAXCURVES] = {};
  float cudymima[TRMAXCURVES] = {};
  float cutangent[TRMAXCURVES][2] = {};
  int cushape[TRMAXCURVES] = {};  // 1 straight, 2 arc
  float culength[TRMAXCURVES] = {};
  float cuslope[TRMAXCURVES] = {};
  float cuwidth[TRMAXCURVES][3] = {};
  float cuporosity[TRMAXCURVES][3] = {};
};
extern TrCurveTab TRCURVETAB;

void TRFILL(int& status);
void TRFILLWELLS();
void TRFILLZONES();
// The fillers of the double-roots and of the curvilinear elements: line
// records of the double-roots, curvilinear records of the strings.
void TRFILLDROOTS(int& nline, float* x1, float* y1, float* x2, float* y2, float* top, int* kind, int* layer,
                  float* length, float* angle, float* width, float* porosity);
void TRFILLCURVES();
// Numbers of the double-roots, zone sides and curvilinear elements in the
// tracer's element tables.
int TRNDROOTS();
int TRNZONESIDES();
int TRNCUELEM();

int TRNEARWELL(const float& x, const float& y, const float& z, int& index, const float& limit);
float TRLNPOROSITY(const int& record);
float TRCUPOROSITY(const int& record, const float& x, const float& y, const float& z);
float TRCUWIDTH(const int& record, const float& x, const float& y, const float& z);
int TRCUDIST(const int& record, const float& x, const float& y, const float& z, float& d);

// ---------------------------------------------------------------------------
// Velocity, step, step check and crossings
// ---------------------------------------------------------------------------

void TRSPECDISCH(const float& x, const float& y, const float& z, float& qx, float& qy, float& qz);
void TRDISCHTOVEL(const float& x, const float& y, const float& z, const float& qx, const float& qy,
                  const float& qz, float& vx, float& vy, float& vz);
void TRVELOCITY(const float& x, const float& y, const float& z, float& vx, float& vy, float& vz);

int TRSTEP(const int& first, float& x, float& y, float& z, float& sh, float& s3, float& t, float& c, int& stop,
           int& code);

void TRHITTEST(const int& startOnly, const float& x0, const float& y0, const float& z0, float& x1, float& y1,
               float& z1, const float& s1, const float& d1, const float& d0, const float& t1, const float& t0,
               const float& v, int& jump, int& stop, int& code);
int TRPTPROBE(const float& x, const float& y, const float& z, int& iw, int& wstop);

int TRLNPROBE(const int& startFlag, const float& x0, const float& y0, const float& z0, const float& x1,
              const float& y1, const float& z1, int& ie, int& estop);
int TRLNCROSS(const int& ie, const float& x0, const float& y0, const float& z0, const float& x1, const float& y1,
              float& z1);
void TRLINEMOVE(const int& ie, const float& x0, const float& y0, const float& z0, float& x1, float& y1, float& z1);

void TRCULOCAL(std::complex<float>& Z, const int& ic, const std::complex<float>& p);
void TRCUNEAR(const int& ic, std::complex<float>& W, const float& r, std::complex<float>& F, std::complex<float>& E1,
              std::complex<float>& E2);
int TRCUPROBE(const int& startFlag, const float& x0, const float& y0, const float& z0, const float& x1,
              const float& y1, const float& z1, int& ie, int& estop);
int TRCUCROSS(const int& ie, const float& x0, const float& y0, const float& z0, const float& x1, const float& y1,
              float& z1);
void TRCUMOVE(const int& ie, const float& x0, const float& y0, const float& z0, float& x1, float& y1, float& z1);

// ---------------------------------------------------------------------------
// Trace driver, listing and stop messages
// ---------------------------------------------------------------------------

void TRTRACE(float& x, float& y, float& z, float& sh, float& s3, float& t, float& c);
void TRTRACESLOT(const float& xw, const float& yw, const float& z, const float& t0, const float& r, const int& n);
void TRSTOPMSG(const int& code);
void TRLISTPOINT(const int& first, const int& layer, const float& x, const float& y, const float& z, const float& sh,
                 const float& s3, const float& t, const float& c);
int TRBADSTART(const float& x, const float& y, const float& z, const float& sh, const float& s3, const float& t,
               int& code);

// ---------------------------------------------------------------------------
// Pathline store and pathline file
// ---------------------------------------------------------------------------

struct TrRecording {
  int recording = LFALSE;  // logical: a pathline file is open for writing
  int unit = 0;
  int direction = 41;
  int status = 0;
  int recorded = LFALSE;   // logical: a pathline has been recorded (or a file read)
  int SECTLIMITS = LFALSE; // logical: keep section traces inside their layer's stretch
  float SECTLAYERFROM[6] = {};
  float SECTLAYERTO[6] = {};
};
extern TrRecording TRRECORDING;

void TRRECPOINT(const int& code, const std::complex<float>& point, const int& layer, const float& z, const float& s,
                const float& t, const float& c);
void TRRECCODE(const int& code);
void TRDRAWPATHS(float* store, const int& n, int& count, float* planx, float* plany, const int& planCap,
                 const int& unit, const std::complex<float>& pick, const float& tol, int& found);
void TRREADPATHS(float* store, const int& n, int& count, float* planx, float* plany, const int& planCap,
                 const int& unit, const std::complex<float>& pick, const float& tol, int& found);
void TRLAYERRANGE(const float* store, const int& count, int& lowest, int& highest);
float TRSMALLSTEP();
void TRLAYERLINE(const int& layer);

// CHECK TRAC.
void TRCHECK();

}  // namespace nuvek
