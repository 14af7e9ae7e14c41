// Curvilinear strings: the tables and the data interface.
//
// A curvilinear string lies on a geometry string (strings.h) and carries one
// boundary-condition type in one layer. Its elements and nodes, data points,
// control points and coefficient-pool entries are consecutive blocks that
// follow the blocks of the string before it. Element n runs from node n to
// node n + 1; a string of m elements uses m + 1 node numbers.
//
// Integer tables (and the order, factor and arc length of an element) live
// here; every other real and complex value lives in the shell's curvilinear
// store (gui/store/cu_access.h), reached only through the getters and
// setters below. All indices are 1-based. Setters store and answer LTRUE; a
// setter that cannot store (an index past a table's bound, a store that
// cannot grow, a count past its limit) ends the program with the
// allocation message. Input routines check their counts first, so these
// stops are a backstop only.
//
// IMU names a node's two unknowns: 1 the strength at the node, 2 the slope
// of the strength along the string per unit arc length. The kind of a
// string is a separate pair: kind 1 its doublet part, kind 2 its sink part.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

// Limits.
constexpr int CU_MAXSTRINGS = 250;
constexpr int CU_MAXNODES = 2500;
constexpr int CU_MAXBC = 5000;
constexpr int CU_MAXCP = 110000;
constexpr int CU_MAXLAYERS = 6;
constexpr int CU_NTYPES = 10;
constexpr int CU_MAXORDER = 12;
constexpr int CU_MAXREAL = 500000;
constexpr int CU_MAXCMPLX = 1000000;
constexpr int CU_MAXCPEL = 100;     // control points of one element
constexpr int CU_SBMAX = 32767;     // largest value of a superblock table
constexpr int CU_SBBOXES = 101;
constexpr int CU_SBTERMS = 10;
constexpr int CU_BUFFER = 100;      // work buffers of the fill routines

// Tolerance of node, chord and clamping tests.
constexpr double CU_TOL = 0.0001;

// Boundary-condition types.
enum CuType {
  CU_LEAKY = 1,
  CU_IMPERMEABLE = 2,
  CU_CRACK = 3,
  CU_DRAIN = 4,
  CU_QDRAIN = 5,
  CU_HEAD = 6,
  CU_GIVEN = 7,
  CU_LDISCHARGE = 8,
  CU_RESISTANCE = 9,
  CU_MRESISTANCE = 10,
};

struct CuTables {
  int NUMSTR = 0;
  int NUMSTRTYPE[CU_MAXLAYERS + 1][CU_NTYPES + 1] = {};
  int STRINDEX[CU_MAXSTRINGS + 1][CU_MAXLAYERS + 1][CU_NTYPES + 1] = {};
  int NUMREAL = 0;
  int NUMCMPLX = 0;

  // Per string.
  int GEOM[CU_MAXSTRINGS + 1] = {};
  int NUMNODE[CU_MAXSTRINGS + 1] = {};
  int NUMEL[CU_MAXSTRINGS + 1] = {};
  int LAYER[CU_MAXSTRINGS + 1] = {};
  int TYPE[CU_MAXSTRINGS + 1] = {};
  int OPEN[CU_MAXSTRINGS + 1] = {};
  int KIND[CU_MAXSTRINGS + 1][3] = {};
  int FIRSTEL[CU_MAXSTRINGS + 1] = {};
  int REALPTR[CU_MAXSTRINGS + 1] = {};
  int CMPXPTR[CU_MAXSTRINGS + 1] = {};
  int UNKFLAG[CU_MAXSTRINGS + 1] = {};
  int IQELT[CU_MAXSTRINGS + 1] = {};
  int FIRSTBC[CU_MAXSTRINGS + 1] = {};
  int NUMBC[CU_MAXSTRINGS + 1] = {};
  int FIRSTCP[CU_MAXSTRINGS + 1] = {};
  int NUMCP[CU_MAXSTRINGS + 1] = {};
  char KEY[CU_MAXSTRINGS + 1][32] = {};

  // Per node or element slot.
  int TIP[CU_MAXNODES + 1] = {};
  int STRAIGHT[CU_MAXNODES + 1] = {};
  int PREV[CU_MAXNODES + 1] = {};
  int NEXT[CU_MAXNODES + 1] = {};
  int STRING[CU_MAXNODES + 1] = {};
  int ORDER[CU_MAXNODES + 1] = {};
  double OVERSPEC[CU_MAXNODES + 1] = {};
  double ARCLEN[CU_MAXNODES + 1] = {};
  int STRGFLAG[CU_MAXNODES + 1][3] = {};  // [node][IMU]

  // Coefficient arrays per (order, element) and the element totals.
  int NFPTR[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int NFCOUNT[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int FCPTR[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int FCCOUNT[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int FEPTR[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int FECOUNT[CU_MAXORDER + 1][CU_MAXNODES + 1] = {};
  int NFTOTPTR[CU_MAXNODES + 1] = {};
  int NFTOTCNT[CU_MAXNODES + 1] = {};
  int FCTOTPTR[CU_MAXNODES + 1] = {};
  int FCTOTCNT[CU_MAXNODES + 1] = {};
  int FETOTPTR[CU_MAXNODES + 1] = {};
  int FETOTCNT[CU_MAXNODES + 1] = {};

  // The element of each data point and control point.
  int BCELEMENT[CU_MAXBC + 1] = {};
  int CPELEMENT[CU_MAXCP + 1] = {};

  // Superblock tables, kept for the solution file.
  int JCUSBPTR[CU_SBTERMS + 1][CU_SBBOXES + 1] = {};
  int MCUSBTOT[CU_SBBOXES + 1] = {};
  int MCUSB[CU_SBBOXES + 1][CU_MAXLAYERS + 1] = {};
  int JCUSBPTRFAR[CU_SBTERMS + 1] = {};
};
extern CuTables CUTABLES;

// Settings of the SD/CUREL menu; they outlive a visit and a reset of the
// module.
struct CuSettings {
  int DOF = 2;              // default degrees of freedom of new elements
  double OVERSPEC = 2.0;    // default overspecification factor (at least 1)
  int DRAWNODES = LFALSE;   // control points drawn in layouts
  float SBFAR = 0.65f;      // superblock far-field factor (half the radius given)
  float SBTR = 15.0f;       // superblock SBTR value
};
extern CuSettings CUSETTINGS;

// The module's words of state: the two change markers of the shell and
// the flag that makes the resistance conditions read heads from the
// current solution.
struct CuState {
  int LAYER = 0;      // current-layer word; -1 after a reset and before each new string
  int STRLINK = 0;    // string-link word
  int CURSOL = LFALSE;
};
extern CuState CUSTATE;

// ---------------------------------------------------------------------------
// Counts
// ---------------------------------------------------------------------------

int CUGETNUMSTR();
int LFCUSETNUMSTR(const int& n);
int CUGETNUMSTRTYPE(const int& layer, const int& type);
int LFCUSETNUMSTRTYPE(const int& layer, const int& type, const int& n);
int CUGETSTRINDEX(const int& k, const int& layer, const int& type);
int LFCUSETSTRINDEX(const int& k, const int& layer, const int& type, const int& s);
int CUGETNUMREAL();
int LFCUSETNUMREAL(const int& n);
int CUGETNUMCMPLX();
int LFCUSETNUMCMPLX(const int& n);

// ---------------------------------------------------------------------------
// Per string
// ---------------------------------------------------------------------------

int CUGETSTRGEOM(const int& s);
int LFCUSETSTRGEOM(const int& s, const int& v);
int CUGETSTRNUMNODE(const int& s);
int LFCUSETSTRNUMNODE(const int& s, const int& v);
int CUGETSTRNUMEL(const int& s);
int LFCUSETSTRNUMEL(const int& s, const int& v);
int CUGETSTRLAYER(const int& s);
int LFCUSETSTRLAYER(const int& s, const int& v);
int CUGETSTRTYPE(const int& s);
int LFCUSETSTRTYPE(const int& s, const int& v);
int CUGETSTROPEN(const int& s);
int LFCUSETSTROPEN(const int& s, const int& v);
int CUGETSTRKIND(const int& s, const int& kind);
int LFCUSETSTRKIND(const int& s, const int& kind, const int& v);
int CUGETSTRFIRSTEL(const int& s);
int LFCUSETSTRFIRSTEL(const int& s, const int& v);
int CUGETSTRREALPTR(const int& s);
int LFCUSETSTRREALPTR(const int& s, const int& v);
int CUGETSTRCMPXPTR(const int& s);
int LFCUSETSTRCMPXPTR(const int& s, const int& v);
double CUGETSTRQTOT(const int& s);
int LFCUSETSTRQTOT(const int& s, const double& v);
int CUGETSTRUNKFLAG(const int& s);
int LFCUSETSTRUNKFLAG(const int& s, const int& v);
int CUGETIQELT(const int& s);
int LFCUSETIQELT(const int& s, const int& v);
int CUGETSTRFIRSTBC(const int& s);
int LFCUSETSTRFIRSTBC(const int& s, const int& v);
int CUGETSTRNUMBC(const int& s);
int LFCUSETSTRNUMBC(const int& s, const int& v);
int CUGETSTRFIRSTCP(const int& s);
int LFCUSETSTRFIRSTCP(const int& s, const int& v);
int CUGETSTRNUMCP(const int& s);
int LFCUSETSTRNUMCP(const int& s, const int& v);
void CUGETSTRKEY(char* key, const int& s);  // 32 characters
int LFCUSETSTRKEY(const int& s, const char* key);

// ---------------------------------------------------------------------------
// Per node or element
// ---------------------------------------------------------------------------

int CUGETELTIP(const int& n);
int LFCUSETELTIP(const int& n, const int& v);
int CUGETELSTRAIGHT(const int& n);
int LFCUSETELSTRAIGHT(const int& n, const int& v);
int CUGETELPREV(const int& n);
int LFCUSETELPREV(const int& n, const int& v);
int CUGETELNEXT(const int& n);
int LFCUSETELNEXT(const int& n, const int& v);
int CUGETELSTRING(const int& n);
int LFCUSETELSTRING(const int& n, const int& v);
int CUGETELORDER(const int& n);
int LFCUSETELORDER(const int& n, const int& v);
double CUGETELOVERSPEC(const int& n);
int LFCUSETELOVERSPEC(const int& n, const double& v);
double CUGETELARCLEN(const int& n);
int LFCUSETELARCLEN(const int& n, const double& v);
double CUGETELSTRLEN(const int& n);
int LFCUSETELSTRLEN(const int& n, const double& v);
double CUGETELSLOPE(const int& n);
int LFCUSETELSLOPE(const int& n, const double& v);
double CUGETELDYMIMA(const int& n);
int LFCUSETELDYMIMA(const int& n, const double& v);
dcomplex CUGETELBIGG(const int& n);
int LFCUSETELBIGG(const int& n, const dcomplex& v);
dcomplex CUGETNODE(const int& n);
int LFCUSETNODE(const int& n, const dcomplex& v);
dcomplex CUGETELANCHOR(const int& n);
int LFCUSETELANCHOR(const int& n, const dcomplex& v);
double CUGETNODESTRG(const int& imu, const int& n);
int LFCUSETNODESTRG(const int& imu, const int& n, const double& v);
int CUGETSTRGFLAG(const int& imu, const int& n);
int LFCUSETSTRGFLAG(const int& imu, const int& n, const int& v);
double CUGETELCOEF(const int& k, const int& n);
int LFCUSETELCOEF(const int& k, const int& n, const double& v);

// Pointer and count tables per (order k, element n) and per element.
int CUGETNFPTR(const int& k, const int& n);
int LFCUSETNFPTR(const int& k, const int& n, const int& v);
int CUGETNFCOUNT(const int& k, const int& n);
int LFCUSETNFCOUNT(const int& k, const int& n, const int& v);
int CUGETFCPTR(const int& k, const int& n);
int LFCUSETFCPTR(const int& k, const int& n, const int& v);
int CUGETFCCOUNT(const int& k, const int& n);
int LFCUSETFCCOUNT(const int& k, const int& n, const int& v);
int CUGETFEPTR(const int& k, const int& n);
int LFCUSETFEPTR(const int& k, const int& n, const int& v);
int CUGETFECOUNT(const int& k, const int& n);
int LFCUSETFECOUNT(const int& k, const int& n, const int& v);
int CUGETNFTOTPTR(const int& n);
int LFCUSETNFTOTPTR(const int& n, const int& v);
int CUGETNFTOTCNT(const int& n);
int LFCUSETNFTOTCNT(const int& n, const int& v);
int CUGETFCTOTPTR(const int& n);
int LFCUSETFCTOTPTR(const int& n, const int& v);
int CUGETFCTOTCNT(const int& n);
int LFCUSETFCTOTCNT(const int& n, const int& v);
int CUGETFETOTPTR(const int& n);
int LFCUSETFETOTPTR(const int& n, const int& v);
int CUGETFETOTCNT(const int& n);
int LFCUSETFETOTCNT(const int& n, const int& v);

// The pools.
double CUGETREAL(const int& j);
int LFCUSETREAL(const int& j, const double& v);
dcomplex CUGETCMPLX(const int& j);
int LFCUSETCMPLX(const int& j, const dcomplex& v);

// Nodal basis tables of an ordinary element, entry (i, IMU, n): a(1..4)
// real, c(1..6) and d(1..30) complex, of the start-node function F and the
// end-node function G.
double CUGETFCOEFA(const int& i, const int& imu, const int& n);
int LFCUSETFCOEFA(const int& i, const int& imu, const int& n, const double& v);
dcomplex CUGETFCOEFC(const int& i, const int& imu, const int& n);
int LFCUSETFCOEFC(const int& i, const int& imu, const int& n, const dcomplex& v);
dcomplex CUGETFCOEFD(const int& i, const int& imu, const int& n);
int LFCUSETFCOEFD(const int& i, const int& imu, const int& n, const dcomplex& v);
double CUGETGCOEFA(const int& i, const int& imu, const int& n);
int LFCUSETGCOEFA(const int& i, const int& imu, const int& n, const double& v);
dcomplex CUGETGCOEFC(const int& i, const int& imu, const int& n);
int LFCUSETGCOEFC(const int& i, const int& imu, const int& n, const dcomplex& v);
dcomplex CUGETGCOEFD(const int& i, const int& imu, const int& n);
int LFCUSETGCOEFD(const int& i, const int& imu, const int& n, const dcomplex& v);

// Copy routines: buffer(i) := entry i of the table for i = 1..count (the
// buffer is 0-based). A count above the capacity ends the program.
void CUFILLFCOEFA(const int& count, const int& imu, const int& n, double* buffer, const int& capacity);
void CUFILLFCOEFC(const int& count, const int& imu, const int& n, dcomplex* buffer, const int& capacity);
void CUFILLFCOEFD(const int& count, const int& imu, const int& n, dcomplex* buffer, const int& capacity);
void CUFILLGCOEFA(const int& count, const int& imu, const int& n, double* buffer, const int& capacity);
void CUFILLGCOEFC(const int& count, const int& imu, const int& n, dcomplex* buffer, const int& capacity);
void CUFILLGCOEFD(const int& count, const int& imu, const int& n, dcomplex* buffer, const int& capacity);
void CUFILLREAL(const int& count, const int& pointer, double* buffer, const int& capacity);
void CUFILLCMPLX(const int& count, const int& pointer, dcomplex* buffer, const int& capacity);
// Store routines, the reverse.
int LFCUSTOREFCOEFA(const int& count, const int& imu, const int& n, const double* values);
int LFCUSTOREFCOEFC(const int& count, const int& imu, const int& n, const dcomplex* values);
int LFCUSTOREFCOEFD(const int& count, const int& imu, const int& n, const dcomplex* values);
int LFCUSTOREGCOEFA(const int& count, const int& imu, const int& n, const double* values);
int LFCUSTOREGCOEFC(const int& count, const int& imu, const int& n, const dcomplex* values);
int LFCUSTOREGCOEFD(const int& count, const int& imu, const int& n, const dcomplex* values);
int LFCUSTOREREAL(const int& count, const int& pointer, const double* values);
int LFCUSTORECMPLX(const int& count, const int& pointer, const dcomplex* values);

// ---------------------------------------------------------------------------
// Data points (b 1..5000) and control points (c 1..110000)
// ---------------------------------------------------------------------------

dcomplex CUGETBCPOINT(const int& b);
int LFCUSETBCPOINT(const int& b, const dcomplex& v);
int CUGETBCELEMENT(const int& b);
int LFCUSETBCELEMENT(const int& b, const int& v);
double CUGETBCARCLEN(const int& b);
int LFCUSETBCARCLEN(const int& b, const double& v);
double CUGETBCRESIST(const int& b, const int& i);
int LFCUSETBCRESIST(const int& b, const int& i, const double& v);
double CUGETBCTHICK(const int& b);
int LFCUSETBCTHICK(const int& b, const double& v);
double CUGETBCPOROS(const int& b);
int LFCUSETBCPOROS(const int& b, const double& v);
double CUGETBCTRANSM(const int& b);
int LFCUSETBCTRANSM(const int& b, const double& v);
double CUGETBCDISCH(const int& b);
int LFCUSETBCDISCH(const int& b, const double& v);
double CUGETBCHEAD(const int& b);
int LFCUSETBCHEAD(const int& b, const double& v);
double CUGETBCAUX(const int& b);
int LFCUSETBCAUX(const int& b, const double& v);
double CUGETBCSEPHEAD(const int& b);
int LFCUSETBCSEPHEAD(const int& b, const double& v);

dcomplex CUGETCPPOINT(const int& c);
int LFCUSETCPPOINT(const int& c, const dcomplex& v);
int CUGETCPELEMENT(const int& c);
int LFCUSETCPELEMENT(const int& c, const int& v);
double CUGETCPARCLEN(const int& c);
int LFCUSETCPARCLEN(const int& c, const double& v);
double CUGETCPRESIST(const int& c, const int& i);
int LFCUSETCPRESIST(const int& c, const int& i, const double& v);
double CUGETCPTHICK(const int& c);
int LFCUSETCPTHICK(const int& c, const double& v);
double CUGETCPPOROS(const int& c);
int LFCUSETCPPOROS(const int& c, const double& v);
double CUGETCPTRANSM(const int& c);
int LFCUSETCPTRANSM(const int& c, const double& v);
double CUGETCPDISCH(const int& c);
int LFCUSETCPDISCH(const int& c, const double& v);
double CUGETCPHEAD(const int& c);
int LFCUSETCPHEAD(const int& c, const double& v);
double CUGETCPAUX(const int& c);
int LFCUSETCPAUX(const int& c, const double& v);
double CUGETCPSEPHEAD(const int& c);
int LFCUSETCPSEPHEAD(const int& c, const double& v);

// Superblock tables.
int CUGETJCUSBPTR(const int& i, const int& box);
int LFCUSETJCUSBPTR(const int& i, const int& box, const int& v);
int CUGETMCUSBTOT(const int& box);
int LFCUSETMCUSBTOT(const int& box, const int& v);
int CUGETMCUSB(const int& box, const int& j);
int LFCUSETMCUSB(const int& box, const int& j, const int& v);
int CUGETJCUSBPTRFAR(const int& i);
int LFCUSETJCUSBPTRFAR(const int& i, const int& v);

// Limits the shell asks for.
int CUMAXDATAPOINTS();
int CUMAXSTRINGS();
int CUMAXNODES();
int CUMAXSTR();
int CUMAXEL();

// ---------------------------------------------------------------------------
// Element mapping, degrees of freedom and arc geometry
// ---------------------------------------------------------------------------

void CUELMAPPING(const int& n);
void CUTIPMAPPING(const int& n);
void CUBIGG(dcomplex& g, const double& alpha, const double& beta);
void CUHERMITEZ(const double* c, dcomplex* q, const dcomplex& g);
void CUPOLYPART(dcomplex* c, const dcomplex* q);
void CUFARSERIES(dcomplex* out, const dcomplex* q, const int& n1, const int& n2);

int CUSETDOF(const int& n, int& order);
int CUSETTIPDOF(const int& n, int& order);
void CUDOFNEAR(const int& k, const int& pointer);
void CUTIPDOFNEAR(const int& k, const int& pointer);
void CUDOFFAR(const int& nfPtr, const int& fcPtr, const int& fePtr, const int& m, const int& feCount, const int& n);
void CUTIPDOFFAR(const int& nfPtr, const int& fcPtr, const int& fePtr, const int& m, const int& feCount);

int CUBEYONDEND(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, dcomplex& q);
int CUBELOWHEIGHT(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const double& h);
void CUARCFROMANCHOR(const dcomplex& z1, const dcomplex& a, const dcomplex& z2, dcomplex& g, double& dymima,
                     double& alpha, double& beta);
double CUDYMIMA(const dcomplex& g);
int CUENDANGLETEST(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const double& s);
int CUDIRSECTOR(const dcomplex& z1, const dcomplex& z2, const dcomplex& u, const dcomplex& v);
int CUNEARARC(const dcomplex& p, const dcomplex& z1, const dcomplex& z2, const dcomplex& g, const double& dymima,
              dcomplex& q, double& dist, const double& t);

// Local quantities of an element: tangent, reference coordinate, the tip
// variable with its root, logarithm and derivative, and the derivative of
// the element logarithm.
void CUELTANGENT(dcomplex& t, const dcomplex& z, const int& n);
void CUELLAMBDA(dcomplex& zeta, const dcomplex& Z, const int& n);
void CUCHI(dcomplex& chi, const dcomplex& z, const int& n);
void CUCHISQRT(dcomplex& root, const dcomplex& chi, const int& n);
void CUCHILOG(dcomplex& value, const dcomplex& chi, const int& n, int& a, int& b);
void CUCHILOGDER(dcomplex& value, const dcomplex& chi, const int& n, int& a, int& b);
void CULOGDER(dcomplex& value, const int& n, const dcomplex& Z, int& a, int& b);

// Fixed tables of tip elements: the multipliers R of the logarithm of the
// tip-node function F (IMU 2) and of the inner-node function G (IMU 1, 2).
constexpr double CU_TIPR_F[4] = {1.0, -3.0, 3.0, -1.0};
constexpr double CU_TIPR_G[2][4] = {{0.0, 4.375, -5.25, 1.875}, {0.0, -2.5, 4.0, -1.5}};

// ---------------------------------------------------------------------------
// Strings: building, input, counts and conditions
// ---------------------------------------------------------------------------

int LFCUSETSTR(const int& g, const int& type, const int& layer, const double& q);
int LFCUBUILDELEMENTS(const int& order, const double& factor);
int LFCUSETELEMENT(const int& k, const int& order, const double& factor);
int LFCUSETSTRENGTHFLAGS();
int LFCUADDBC(dcomplex& z, const double& r1, const double& r2, const double& thick, const double& poros,
              const double& transm, const double& disch, const double& head, const double& sephead);
int LFCUGENERATECON();
void CUGIVENSTRENGTHS();
int LFCUADDCP(const dcomplex& p, const int& e);
void CUSPACEPOINTS(const int& k, const int& n, dcomplex* points, double* arcs);
void CUCPINTERP(const int& s, const int& c);
void CULOCATEPOINT(const int& s, dcomplex& z, int& element, double& arc);
void CUDROPLASTSTR();
void CUREADSTRING(const int& g, const int& type, const int& layer, const double& q, const int& order,
                  const double& factor);

void CUSENDNUMSTR(int& count);
void CUSENDSTR(const int& s, int& g, int& type, int& layer, double& q, int& nbc, int& ncp);
void CUSENDELEMENT(const int& s, const int& k, int& order, double& factor);
void CUSENDBC(const int& s, const int& k, dcomplex& z, double& r1, double& r2, double& thick, double& poros,
              double& transm, double& disch, double& head, double& sephead);

// Old names that only report their replacement.
int LFCUSETSTRING();
void CUSENDNUMSTRING();
void CUSENDSTRING();
int LFCUSETGEOM();
void CUSENDGEOM();
void CUSETSTRENGTHFLAGS();
int LFCUSETCON();

double CUCPRESVALUE(const dcomplex& z, const int& layer, const int& type, const int& c, const int& mode);
int CUSTRNUMUNKNOWN(const int& s);
int CUSTRNUMUNKNOWNDR(const int& s);
int CUELNUMUNKNOWN(const int& s, const int& k);
void CUELPOINT(dcomplex& out, dcomplex& p, const int& n);

double CUSTRGDERIV(const dcomplex& z, const int& e, const int& r, const int& imu);
double CURESCOEF1(const dcomplex& z, const int& e, const int& r, const int& imu, const int& c);
double CURESCOEF2(const dcomplex& z, const int& e, const int& r, const int& imu, const int& c);
double CURESCOEF3(const dcomplex& z, const int& e, const int& m, const int& k, const int& c);
double CURESKNOWN(const dcomplex& z, const int& e, const int& layer, const int& c);

void CUCLEARTOTALS(const int& s);
void CURESET2();
namespace cu {
void nothing();
}  // namespace cu

}  // namespace nuvek
