// The registry of the engine's tables; see registry.h.
#include "engine/command/registry.h"

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/check/check.h"
#include "engine/check/check_varel.h"
#include "engine/check/check_warel.h"
#include "engine/command/cmdfile.h"
#include "engine/command/command_internal.h"
#include "engine/command/decimals.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/mainmenu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/results.h"
#include "engine/command/workers.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/cutables.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"
#include "engine/curvilinear/strings.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/map.h"
#include "engine/output/records.h"
#include "engine/areas/areas.h"
#include "engine/areas/aquitards.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"
#include "engine/solver/solver.h"
#include "engine/solver/solver_internal.h"
#include "engine/warel/besselwells.h"
#include "engine/varel/va_internal.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace nv {

// Describes the engine's static tables by name, address, byte size and kind in one constant array,
// and the per-thread ones in a second. Code that saves or restores state walks an array up to its
// count and copies size bytes at each address, choosing by kind. The sizes come from the objects'
// types, so a table that gains a member needs no change here, while a new table needs its own
// line. An entry without a kind is STATE. Arrays are taken whole: CMDLINE is entered with 80
// bytes, not the size of a pointer.
constexpr TableEntry kTables[] = {
    // command
    table("LUTABLE", LUTABLE, TableKind::MACHINERY),
    table("SWITCHSET", SWITCHSET, TableKind::MACHINERY),
    table("SWITCHSTATE", SWITCHSTATE, TableKind::MACHINERY),
    table("PARSESTATE", PARSESTATE, TableKind::MACHINERY),
    table("CMDLINE", CMDLINE, TableKind::MACHINERY),
    table("STRBUF", STRBUF, TableKind::MACHINERY),
    table("MSGBUF", MSGBUF, TableKind::MACHINERY),
    table("ERRBOXBUF", ERRBOXBUF, TableKind::MACHINERY),
    table("MODELSTATE", MODELSTATE),
    table("RESULTSSTATE", RESULTSSTATE),
    table("MAINSTATE", MAINSTATE, TableKind::MACHINERY),
    table("cmd::progress", cmd::progress, TableKind::MACHINERY),
    table("nv::WORKERS", WORKERS),
    table("cmd::queries", cmd::queries, TableKind::MACHINERY),
    table("cmd::bridgeCodes", cmd::bridgeCodes, TableKind::SCRATCH),
    table("cmd::givenDecimals", cmd::givenDecimals, TableKind::MACHINERY),
    table("cmd::decimalLookups", cmd::decimalLookups, TableKind::SCRATCH),
    table("cmd::givenPlaces", cmd::givenPlaces, TableKind::MACHINERY),
    // About 115 MB; no use of a work array reads what an earlier one left.
    table("cmd::entryArrays", cmd::entryArrays, TableKind::SCRATCH),
    // numeric
    table("CHEBCT", CHEBCT),
    table("CHEBQT", CHEBQT),
    table("CHEBFT", CHEBFT),
    table("CHEBDONE", CHEBDONE),
    table("DILOGTAB", DILOGTAB),
    table("nm::chebScratch", nm::chebScratch, TableKind::SCRATCH),
    table("nm::dense", nm::dense),
    table("nm::denseBlock", nm::denseBlock, TableKind::SCRATCH),
    table("nm::chebFit", nm::chebFit),
    table("nm::qrScratch", nm::qrScratch, TableKind::SCRATCH),
    table("nm::newton", nm::newton),
    // aquifer and polygons
    table("AQLAYERS", AQLAYERS),
    table("AQZONES", AQZONES),
    table("AQPOINTS", AQPOINTS),
    table("RFTABLE", RFTABLE),
    table("GVDATA", GVDATA),
    table("MHEADS", MHEADS),
    table("AQCOMMAND", AQCOMMAND),
    table("GRIDELEVSET", GRIDELEVSET),
    table("aqPlotter", aqPlotter),
    table("BNSTORE", BNSTORE),
    table("BNSIDES", BNSIDES),
    table("aq::isect", aq::isect),
    // well-area elements and Bessel wells
    table("VATABLE", VATABLE),
    table("VARELSET", VARELSET),
    table("VAMODULE", VAMODULE),
    table("VAPUTABATCH", VAPUTABATCH),
    table("VAFIT", VAFIT),
    table("VARELPAIRCOEF", VARELPAIRCOEF),
    table("VARELCOEF", VARELCOEF),
    // Never restored: it owns the heap blocks VARELPAIRCOEF points at.
    table("VACOEFHEAP", VACOEFHEAP, TableKind::SCRATCH),
    table("WARELTAB", WARELTAB),
    table("WAMODULE", WAMODULE),
    table("WACOEFSTORE", WACOEFSTORE),
    table("WACURSIDE", WACURSIDE, TableKind::SCRATCH),
    table("WASIDEWORK", WASIDEWORK),
    table("WAEIGWK", WAEIGWK),
    table("BWTAB", BWTAB),
    table("CKWAREL", CKWAREL),
    table("CKVAREL", CKVAREL),
    table("STRIPDATA", STRIPDATA),
    table("VAEXAM", VAEXAM),
    // wells
    table("WLTABLE", WLTABLE),
    table("wells::lineState", wells::lineState),
    // line-sinks and superblocks
    table("LSTABLE", LSTABLE),
    table("ls::midpoints", ls::midpoints),
    table("SBTABLE", SBTABLE),
    // double-roots and doublets
    table("DRTABLE", DRTABLE),
    table("DRSET", DRSET),
    table("DRCHECKSTATE", DRCHECKSTATE),
    table("DBTABLE", DBTABLE),
    table("DBENTRY", DBENTRY),
    table("DBEQ", DBEQ),
    table("DBCHECKSTATE", DBCHECKSTATE),
    // geometry strings
    table("STTABLES", STTABLES),
    table("STSETTINGS", STSETTINGS),
    table("STRCHECKRANGE", STRCHECKRANGE),
    // curvilinear strings
    table("CUTABLES", CUTABLES),
    table("CUSETTINGS", CUSETTINGS),
    table("CUSTATE", CUSTATE),
    table("cu::equationRows", cu::equationRows),
    table("cu::checkRange", cu::checkRange),
    // solver
    table("SVSTATE", SVSTATE),
    table("SVCOINC", SVCOINC),
    table("sv::iter", sv::iter),
    table("sv::permutation", sv::permutation),
    table("sv::wellRows", sv::wellRows),
    table("sv::lineSinkRow", sv::lineSinkRow, TableKind::SCRATCH),
    // aquitards
    table("ATDATA", ATDATA),
    table("ATSTATE", ATSTATE),
    table("ATCHECKSTATE", ATCHECKSTATE),
    table("ATWORK", ATWORK, TableKind::SCRATCH),
    // variable density
    table("VDDATA", VDDATA),
    table("VDCOMMAND", VDCOMMAND),
    table("VDCHECKSTATE", VDCHECKSTATE),
    table("vd::staging", vd::staging, TableKind::SCRATCH),
    table("vd::jump", vd::jump, TableKind::SCRATCH),
    // check
    table("CKSTATE", CKSTATE),
    // output: drawing, grids and contours, maps, records
    table("PLOTMODE", PLOTMODE),
    table("PLPENS", PLPENS),
    table("PLCOLOUR", PLCOLOUR),
    table("DEVSTATE", DEVSTATE),
    table("DVSETUP", DVSETUP),
    table("FPSTREAM", FPSTREAM, TableKind::MACHINERY),
    table("PLOTSTATE", PLOTSTATE),
    table("PLWINDOWS", PLWINDOWS),
    table("GRIDTABLE", GRIDTABLE),
    table("CTSTATE", CTSTATE),
    table("CTMARKS", CTMARKS),
    table("MPREAD", MPREAD),
    table("MAPSTORE", MAPSTORE),
    table("BUFFERBLOCK", BUFFERBLOCK, TableKind::MACHINERY),
    table("RSSTATE", RSSTATE),
    // area elements
    table("ARTABLE", ARTABLE),
    table("ARBOXES", ARBOXES),
    // tracing and sections
    table("TRACESETTINGS", TRACESETTINGS),
    table("TRWINSLOTS", TRWINSLOTS),
    table("TRTRANSPORTSTATE", TRTRANSPORTSTATE),
    table("TRPOINTTAB", TRPOINTTAB),
    table("TRLINETAB", TRLINETAB),
    table("TRCURVETAB", TRCURVETAB),
    table("TRCORE", TRCORE),
    table("TRBINS", TRBINS),
    table("TRCOMMAND", TRCOMMAND),
    table("TRRECORDING", TRRECORDING),
    table("TRREADING", TRREADING),
    table("TRCHECKPOINT", TRCHECKPOINT),
    table("SCSETTINGS", SCSETTINGS),
    table("SCCOMMAND", SCCOMMAND),
    table("TRSECTSTATE", TRSECTSTATE),
};

// The header declares kTables without a bound, so other files cannot take its size; the count has
// to be worked out here, after the array is complete. It follows the list by itself when a line is
// added or removed. With 8-byte pointers and sizes and a 4-byte kind, padding makes an entry 32
// bytes, so ten entries would give 320 / 32 = 10. The value is a compile-time constant here and is
// ready before any start-up code runs, but other files see only a declaration and cannot use it as
// an array bound.
const std::size_t kTableCount = sizeof kTables / sizeof kTables[0];

// A per-thread object has a different address in each thread, which no constant can hold, so an
// entry carries a small function instead of a pointer. The function must be called on the thread
// whose instance is wanted: the address it returns belongs to the calling thread and must not be
// used after that thread has ended. The size is taken from the declared type of the object named
// in the macro. The kind is optional as in the table above, so bwScratch, which passes none,
// counts as STATE, while nm::dilogScratch is marked SCRATCH.
constexpr ThreadTableEntry kThreadTables[] = {
    NV_THREAD_TABLE("nv::workerState", workerState),
    NV_THREAD_TABLE("aq::caches", aq::caches),
    NV_THREAD_TABLE("BNCACHE", BNCACHE),
    NV_THREAD_TABLE("VAFIELDCACHE", VAFIELDCACHE),
    NV_THREAD_TABLE("VACURCOEF", VACURCOEF),
    NV_THREAD_TABLE("bwScratch", bwScratch),
    NV_THREAD_TABLE("nm::dilogScratch", nm::dilogScratch, TableKind::SCRATCH),
    NV_THREAD_TABLE("ls::phiCache", ls::phiCache),
    NV_THREAD_TABLE("wells::phiCache", wells::phiCache),
};

// Counts the second list alone, nine entries as it stands. A walk over kTables never meets these
// objects, so code that saves or restores the whole state has to go through both lists, each with
// its own count. The two entry types differ as well: here the address comes from a call, and
// copying from the address member itself would read the function, not the table. As with the first
// count, the division must stay in this file, where the length of the array is known.
const std::size_t kThreadTableCount = sizeof kThreadTables / sizeof kThreadTables[0];

}  // namespace nv

}  // namespace nuvek
