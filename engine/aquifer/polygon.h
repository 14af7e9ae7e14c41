// The polygon store: every closed polygon of the model (aquifer zones,
// aquitards, variable-strength and well-area elements, polygons typed with the
// POLYGON command or handed in by the shell), with the geometry the element
// mathematics reads ready-made, the point-in-polygon tests and their per-polygon
// caches, segment relations and the intersection of two polygons, the side
// store of the well-area elements, and the POLYGON command.
//
// Polygons are numbered 1..BNNPOLY() in order of entry and only ever appended;
// a reset empties the store as a whole. Stored polygons are counter-clockwise:
// a polygon entered clockwise is reordered (its first node stays first).
//
// Side and node indices of the accessors are cyclic: for a polygon of ns sides
// an index i > ns reads as i - ns and an index i <= 0 as i + ns (one wrap,
// valid for -ns < i <= 2ns). Side i runs from node i to node i+1; the last side
// closes back to node 1. Accessors do not check their arguments.
//
// Logical results and arguments are engine logicals (-1 true, 0 false).
#pragma once

#include <array>
#include <string>

#include "engine/command/common.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

// Limits of the store.
constexpr int BN_MAXPOLY = 2500;      // polygons
constexpr int BN_MAXSIDES = 100;      // sides (= nodes) of one polygon
constexpr int BN_MAXNODES = 250000;   // node slots of all polygons
constexpr int BN_KEYLEN = 32;         // characters of a key
constexpr int BN_DICTLEN = 82500;     // characters of the key dictionary
constexpr int BN_LABELLEN = 16;       // characters of a node label
constexpr int BN_SIDELISTS = 6;       // side lists of the side store
constexpr int BN_STORESIDES = 5000;   // sides of all side lists
constexpr int BN_ISECTPOINTS = 100;   // points of one intersection region

// pi as the single-precision constant, widened: the vertex angles use it.
constexpr double BN_PI = 3.1415927410125732;

struct PolygonStore {
  int NPOLY = 0;                                        // number of polygons
  int NTOTAL = 0;                                       // node slots in use
  int NSIDES[BN_MAXPOLY + 1] = {};                      // sides of polygon n (n = 1..2500)
  int NODEINDEX[BN_MAXPOLY + 1][BN_MAXSIDES + 1] = {};  // slot of node i of polygon n
  // Per node slot (1..250000).
  dcomplex NODE[BN_MAXNODES + 1] = {};
  char LABEL[BN_MAXNODES + 1][BN_LABELLEN] = {};  // blanked when the slot is taken
  double SIDELEN[BN_MAXNODES + 1] = {};  // length of the side that begins at the node
  double ANGLE[BN_MAXNODES + 1] = {};    // interior angle at the node, radians
  // Per polygon.
  double PERIMETER[BN_MAXPOLY + 1] = {};
  double AREA[BN_MAXPOLY + 1] = {};     // signed, counter-clockwise positive
  double BOX[BN_MAXPOLY + 1][4] = {};   // xmin, ymin, xmax, ymax
  double NODETOL[BN_MAXPOLY + 1] = {};  // absolute node tolerance
  double SIDETOL[BN_MAXPOLY + 1] = {};  // absolute side tolerance
  // Logical: the polygon was given clockwise, and its nodes 2 to n are kept
  // in the reverse order; the shell takes it back in the order given.
  int GIVENCW[BN_MAXPOLY + 1] = {};
  // Settings.
  double TOL = 1.0e-8;     // general tolerance (1e-8)
  double TNOD = 1.0e-7;    // node tolerance, fraction of the mean side (1e-7)
  double TSID = 0.0;       // side tolerance, fraction of the mean side (0)
  float LISTTOL = 0.001f;  // tolerance of the vertex-list tests (0.001)
  int DRAWON = 0;          // logical: BNDRAWALL draws
  int CURRENT = 0;         // current polygon of the shell (-1 none)
  int CURRENTCOUNT = 0;    // number of polygons when CURRENT was set
  int SELECTED = 0;        // polygon chosen by the last SELE or RETU
  // Key dictionary: the keys in polygon order, each followed by one blank.
  char DICT[BN_DICTLEN] = {};
  int DICTCAP = BN_DICTLEN;
  int DICTUSED = 0;
  int LASTKEYPOS = 0;  // where the last key begins (0-based)
  // Scratch.
  dcomplex TEMP[BN_MAXSIDES + 2] = {};  // temporary node list, positions 1..ns+1
  dcomplex CENTRE = {};                 // mean of the vertices last computed
};

extern PolygonStore BNSTORE;

// Point caches of the inside test, one pair per polygon.
struct PolygonCaches {
  int RESULT1[BN_MAXPOLY + 1] = {};
  dcomplex POINT1[BN_MAXPOLY + 1] = {};
  int SIDE1[BN_MAXPOLY + 1] = {};
  int PROTECT1[BN_MAXPOLY + 1] = {};
  int RESULT2[BN_MAXPOLY + 1] = {};
  dcomplex POINT2[BN_MAXPOLY + 1] = {};
  int SIDE2[BN_MAXPOLY + 1] = {};
  int PROTECT2[BN_MAXPOLY + 1] = {};
  dcomplex ZLOCAL[BN_MAXSIDES + 1] = {};  // local coordinates of the point tested last
};

// Per thread, as the other one-entry caches of field evaluation.
extern thread_local PolygonCaches BNCACHE;

// Side store of the well-area elements: per separating boundary a list of
// distinct sides, numbered globally.
struct SideStore {
  int NLISTS = 0;
  int COUNT[BN_SIDELISTS + 1] = {};
  int TOTAL = 0;
  dcomplex START[BN_STORESIDES + 1] = {};
  dcomplex END[BN_STORESIDES + 1] = {};
  int INDEX[BN_SIDELISTS + 1][BN_STORESIDES + 1] = {};
};

extern SideStore BNSIDES;

// ---------------------------------------------------------------------------
// Store: counts, accessors, keys, records, drawing, shell exchange
// ---------------------------------------------------------------------------

int BNNSIDES(const int& n);
int BNNPOLY();
int BNMAXPOLY();
int BNMAXSIDES();
void BNVERTEX(dcomplex& z, const int& i, const int& n);
// Node i rounded to single precision; i beyond the last node gives node 1.
void BNVERTEXS(scomplex& z, const int& i, const int& n);
// Label (16 characters, no terminator) of node i, i in 1..ns.
void BNVERTLABEL(char* label, const int& i, const int& n);
double BNSIDELEN(const int& i, const int& n);
double BNVERTANGLE(const int& i, const int& n);
double BNPERIMETER(const int& n);
double BNAREA(const int& n);
double BNPOLYAREA(const int& n);
void BNCENTROID(dcomplex& z, const int& n);
// The key of polygon n into key (blank-filled over min(length, 32)).
void BNGETKEY(const int& length, int& outlen, char* key, const int& n);
// Polygon named by word p of the command line: its number; 0 for a word
// whose characters 2 to 4 are "inf"; -1 otherwise (the illegal flag stays raised).
void BNREADPOLY(const int& p, int& n);
void BNWRITEPOLY(const int& n, const int& unit);
void BNDRAWPOLY(const int& n);
void BNDRAWALL();
void BNDOUBLETS(const int& n, const int& layer, const int& order, const int& factor);
void BNLISTRADII(scomplex& centre, float& rin, float& rout, const int& count, const scomplex* w);
void BNGEOMETRY(const int& n);
void BNFINISH();
void BNRESET();
void BNCLEAR();
// The shell appends a polygon: nodes[0..count-1], key as character codes.
void BNPUTPOLY(const dcomplex* nodes, const int& count, const EInt* key, const int& keylen);
// Polygon n for the shell: nodes[0..count-1] and its key (up to 32 codes).
void BNGETPOLY(dcomplex* nodes, int& count, EInt* key, int& keylen, const int& n);
void BNSETCURRENT(const int& n);
int BNGETCURRENT();

// ---------------------------------------------------------------------------
// Point-in-polygon tests and point caches
// ---------------------------------------------------------------------------

int LFBNPTINPOLY(const dcomplex& z, const int& n, const double& tol);
// Vertex lists are w[0..count-1]; the fourth argument is not read.
int LFBNPTINLIST(const scomplex& z, const int& count, const scomplex* w, const int& spare);
int BNPTINLISTD(const dcomplex& z, const int& count, const dcomplex* w);
// Crossing-count tests; a point on the boundary is inside unless boundary is true.
int lfbninside(const scomplex& z, const int& count, const scomplex* w, const int& boundary);
int lfbnbnind(const dcomplex& z, const int& n, const int& boundary);
int BNINCACHEGET(const dcomplex& z, const int& n);
int BNINCACHEGETS(const dcomplex& z, const int& i, const int& n);
void BNINCACHEPUT(const dcomplex& z, const int& result, const int& i, const int& n);
void BNINCACHECLR();
int BNINCACHE2GET(const dcomplex& z, const int& n);
int BNINCACHE2GETS(const dcomplex& z, const int& i, const int& n);
void BNINCACHE2PUT(const dcomplex& z, const int& i, const int& n);
void BNINCACHE2CLR();
void BNMARKPOINT(const dcomplex& z);
void BNMARKCLEAR();

// ---------------------------------------------------------------------------
// Segment relations and the intersection of two polygons
// ---------------------------------------------------------------------------

int BNSEGCROSS(const dcomplex& a, const dcomplex& b, const dcomplex& c, const dcomplex& d, dcomplex& x);
int BNSEGONSIDE(const dcomplex& p, const dcomplex& q, int& r, const int& n, int& same, int& opposite,
                double& overlap, double& area);
int BNPOLYINPOLY(const int& a, const int& b, int& crossing);
// Whether side a-b of one polygon (a0 before a, b1 after b) crosses side c of
// polygon Q; x receives the crossing point.
int BNSIDECROSS(const dcomplex& a, const dcomplex& b, const dcomplex& a0, const dcomplex& b1, const int& c,
                const int& Q, dcomplex& x);
void BNISECTRESET();
void BNINTERSECT(int& k, const int& A, const int& B, int& found, int& done);
int BNISECTCOUNT();
void BNISECTPOINT(dcomplex& z, const int& i);
void BNDRAWISECT();

// ---------------------------------------------------------------------------
// Side store of the well-area elements
// ---------------------------------------------------------------------------

void BNSIDERESET(const int& n);
void BNADDSIDE(const dcomplex& a, const dcomplex& b, int& isnew, int& position, const int& n);
void BNSIDESTART(dcomplex& z, const int& i, const int& n);
void BNSIDEEND(dcomplex& z, const int& i, const int& n);
int BNSIDEINDEX(const int& i, const int& n);
int BNSIDETOTAL();
void BNDRAWSIDE(const int& i, const int& n);
void BNWRITESIDE(const int& i, const int& n, const int& unit);

// ---------------------------------------------------------------------------
// POLYGON command
// ---------------------------------------------------------------------------

// Runs the POLYGON menu until RETU and returns the selected polygon. limit > 0
// caps the nodes of a polygon entered here; spare is not read.
int POLYGON(const int& level, const int& spare, int& nothingChosen, int& selected, const int& limit);

// The rule of a polygon's nodes that the POLYGON command's input and the
// shell's polygons share. A node at the place of the node entered before
// it, of the one before that, or of the first node would make a side of
// zero length or a spike, and the input refuses it: coincidingNode answers
// the number (from 1) of the node it coincides with among the `count`
// nodes entered before it (entered[0] the first), 0 when it takes it;
// coincidingNodeLines the refusal's two lines.
namespace bn {
int coincidingNode(const dcomplex* entered, int count, const dcomplex& z);
std::array<std::string, 2> coincidingNodeLines(const dcomplex& z, int node);
}  // namespace bn

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSPOLYGONIO(int& direction, int& unit, int& status);

}  // namespace nuvek
