// The tracing module's own state and helpers, shared by its files.
#pragma once

#include <complex>
#include <initializer_list>
#include <string>

#include "engine/command/common.h"
#include "engine/trace/trace.h"

namespace nuvek {

// The state of the TRACE command; it survives every return to the shell.
struct TrCommand {
  int active = LFALSE;        // logical: a TRACE session is in progress (start-up done, not left)
  float startTime = 0.0f;     // start time of all pathlines
  int layer = 1;              // active layer, refreshed at every pass
  float tolerance = 0.0f;     // pick tolerance in model units
  float TOLFRAC = 0.002f;     // the tolerance as a fraction of ten window widths
  float curx = 0.0f;          // current point
  float cury = 0.0f;
  int readFlag = LFALSE;      // logical: a pathline file is open for reading
  int readUnit = 0;
  int defaultFile = LTRUE;    // logical: the next start creates "ZYDFLT.PTH"
  int ssav = LFALSE;          // logical: a section file is open for writing
  int srea = LFALSE;          // logical: a section file is open for reading
  int sectUnit = 0;
  float vfacArg = -1.0f;      // vertical factor given with SREA
  int sectCursor = LFALSE;    // logical: the cursor level has just come from the section loop
  int showBanner = LTRUE;     // logical: the cursor level writes its banner
  int paramWord = 2;          // first parameter word of TRAC and WGEN
  int inCursor = LFALSE;      // logical: the user is at the cursor level
  int elevGiven = LFALSE;     // logical: TRAC or WGEN received an elevation
  float startElev = 0.0f;     // elevation of the last TRAC or WGEN start
  int nLines = 0;             // the last WGEN line count
  int markersOn = LFALSE;     // logical
  float markx = 0.0f, marky = 0.0f;
  int markAttr = 2;
  int ndisOpen = LFALSE;      // logical: a discharge line is open
  float p1x = 0.0f, p1y = 0.0f, p2x = 0.0f, p2y = 0.0f;
  float cumulative = 0.0f;
  float ndisAcc = 0.01f;      // accuracy and points of the discharge computation
  int ndisPoints = 40;
  int storeCount = 0;         // points in the pathline store
  int sectK1 = 1, sectK2 = 1; // layer range of the section trace
  int sectBackward = LFALSE;  // logical
};
extern TrCommand TRCOMMAND;

// The TRANSPORT loop's selections.
struct TrTransportState {
  int layer = 1;
  int boundary = 0;
  int layerMode = LTRUE;  // logical: RETA sets the selected layer's factor
  float lastConc = 0.0f;
  float lastCoef = 0.0f;
};
extern TrTransportState TRTRANSPORTSTATE;

// The step's, the driver's and the listing's state between the steps of
// one pathline; the probes' one-entry memories.
struct TrCore {
  // step
  float startLen = 0.0f, startTime = 0.0f, initConc = 0.0f;
  int prevHit = LFALSE;
  float stepLen = 0.0f;
  // driver: direction of the last marker tick
  float tickx = 0.0f, ticky = 1.0f;
  // listing
  float nextMark = 0.0f;
  // well probe
  float ptKey[3] = {1.0e25f, 1.0e25f, 1.0e25f};
  int ptCount = -1, ptFound = 0, ptIndex = 0, ptStop = 0;
  // line probe
  float lnKey[6] = {1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f};
  int lnCount = -1, lnFlag = 0, lnFound = 0, lnIndex = 0, lnStop = 0;
  // curvilinear probe
  float cuKey[6] = {1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f, 1.0e25f};
  int cuCount = -1, cuFlag = 0, cuFound = 0, cuIndex = 0, cuStop = 0;
  // local coordinate of a curvilinear record
  float loKey[2] = {1.0e25f, 1.0e25f};
  int loRecord = 0;
  std::complex<float> loZ = {};
  // logical: a crossing move could not place the step; the step check ends
  // the pathline
  int moveFailed = LFALSE;
  // the drawn abscissae of a section's points
  float abscissa[5000] = {};
};
extern TrCore TRCORE;

// The point of CHECK TRAC, kept between its commands.
struct TrCheckPoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
extern TrCheckPoint TRCHECKPOINT;

// The reading state of one pass over a pathline file.
struct TrReading {
  float lastx = 0.0f, lasty = 0.0f;  // last point drawn
  float prev[5] = {};                // previous point read: x, y, s, z, layer
  int havePrev = LFALSE;
};
extern TrReading TRREADING;

// Bins over the boxes of the point and line records, for the probes of
// large tables: built when a probe finds the table changed.
constexpr int TRBINSIDE = 64;          // bins along each side at most
constexpr int TRBINITEMS = 16384;      // bin entries of all records
constexpr int TRBINSPERRECORD = 256;   // bins of one record at most
constexpr int TRBINRECORDS = TRMAXPOINTS > TRMAXLINES ? TRMAXPOINTS : TRMAXLINES;
struct TrBinIndex {
  int built = LFALSE;       // logical
  int generation = 0;       // the fill it was built from
  int count = 0;            // records
  float neighborhood = 0.0f;
  float ends[4] = {};       // the first and last records' first points
  float lox = 0.0f, loy = 0.0f, hix = 0.0f, hiy = 0.0f;  // extent of the records' boxes
  float cell = 1.0f;
  int nx = 0, ny = 0;
  int start[TRBINSIDE * TRBINSIDE + 1] = {};  // per bin its first entry of items
  int next[TRBINSIDE * TRBINSIDE] = {};       // per bin its next entry while it is built
  int items[TRBINITEMS] = {};
  int always[TRBINRECORDS] = {};  // records that are candidates of every probe
  int nalways = 0;
  int wide[TRBINRECORDS] = {};    // logical: the record is in always
  int stamp[TRBINRECORDS] = {};   // the last query that took the record
  int query = 0;
  int cand[TRBINRECORDS] = {};    // the candidates of the last query
};
struct TrBins {
  int generation = 0;    // advanced by every fill of the tables
  int minRecords = 64;   // smaller tables are scanned
  TrBinIndex points, lines;
};
extern TrBins TRBINS;

namespace tr {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kBig = 1.0e25f;

// Several lines to one stream.
void lines(int stream, std::initializer_list<std::string> text);
void line(int stream, const std::string& text);
// Forgets the probes' memories (the tables changed).
void forgetProbes();
// The tables were filled anew: the probes' bins are built again.
void tablesChanged();
// The box of a line record widened by its half-width and a little more:
// no point outside it is near the record, no step outside it crosses it.
void lineBounds(int e, float& lox, float& loy, float& hix, float& hiy);
// The records (0-based, in order) whose boxes may hold the point, or meet
// the box of a step; false when the table is small enough to be scanned.
// The count is -1 when the table is small enough to be scanned.
int pointCandidates(float x, float y, const int*& out);
int lineCandidates(float lox, float loy, float hix, float hiy, const int*& out);
// Tables of at least this many records are probed through their bins (64
// unless changed); returns the former count.
int binsFrom(int records);
// The pick tolerance of the shell when it gives one, else the command's.
float pickTolerance(float own);
// The half-width of a line record.
float lineHalfWidth(int record);
// The plan distance of a point from a line record's segment and its local
// coordinate.
float lineDistance(int record, float x, float y, std::complex<float>& Z);
// Normal discharge through a line of the given direction at a point of a
// layer (only its sign and ratios matter).
float normalDischarge(int layer, float x, float y, float angle);
// The continuation elevation G across an element at P1 for a step from P0
// (layers of P0 and P1); false when the flow does not pass through it.
bool continuation(int layer0, int layer1, float x0, float y0, float z0, float x1, float y1, float angle, float& G);
// The elevation on the far side of an element of the kind (1 to 5) that a
// step crosses (near: close to the element); false when the step is no
// jump across it.
int farSide(int kind, bool near, int Ls, int Le, float x0, float y0, float z0, float x1, float y1, float& z1,
            float angle);
// Whether an element of kind 1 crossed by a step captures the pathline.
bool captured(int L, float x0, float y0, float z0, float x1, float y1, float z1, float angle);
// Vertical flow through the top (L, L) or the base (L, L + 1) of a layer.
float leak(int layer, int boundary, float x, float y, float z);
// Draws one pathline point by its code (0 move, 1 draw, 3 tick, others move).
void drawPoint(int code, float x, float y);
// Remembers the last point drawn for a tick's direction.
void setLastDrawn(float x, float y);
// The section abscissa of a distance along the pathline.
float sectionAbscissa(float s, bool backward);

}  // namespace tr

}  // namespace nuvek
