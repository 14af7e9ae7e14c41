// The registry of the engine's tables, their start values, and the restore
// of the start state before every test.
#include "engine/command/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/check/check.h"
#include "engine/command/cmdfile.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/mainmenu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/elements/wells.h"
#include "engine/solver/solver.h"
#include "tests/support/start_state.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

std::vector<unsigned char> bytesOf(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::vector<unsigned char>(b, b + n);
}

bool allBlank(const char* text, std::size_t n) {
  return std::all_of(text, text + n, [](char c) { return c == ' '; });
}

template <typename T, std::size_t N>
bool allEqual(const T (&a)[N], const T& v) {
  return std::all_of(a, a + N, [&](const T& x) { return x == v; });
}

// ---------------------------------------------------------------------------
// The list itself
// ---------------------------------------------------------------------------

TEST(Registry, EntriesAreNamedOnceAndNeverOverlap) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < nv::kThreadTableCount; ++i)
    EXPECT_TRUE(names.insert(nv::kThreadTables[i].name).second) << nv::kThreadTables[i].name << " is listed twice";
  std::vector<std::pair<const char*, const char*>> ranges;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    EXPECT_TRUE(names.insert(e.name).second) << e.name << " is listed twice";
    EXPECT_GT(e.size, 0u) << e.name;
    const char* p = static_cast<const char*>(e.address);
    ranges.emplace_back(p, p + e.size);
  }
  std::sort(ranges.begin(), ranges.end());
  for (std::size_t i = 1; i < ranges.size(); ++i) EXPECT_LE(ranges[i - 1].second, ranges[i].first);
}

#ifndef NUVEK_SANITIZE
// The symbol table of the engine library: one (section, name) per object or
// function symbol.
struct Symbol {
  std::string section, name;
};

// Names demangled unless asked for as the linker sees them.
std::vector<Symbol> engineSymbols(bool demangle = true) {
  std::vector<Symbol> out;
  const std::string cmd = std::string("objdump -t ") + (demangle ? "-C " : "") + "'" NUVEK_ENGINE_LIB "' 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  // address, seven flag characters, section, size, name
  const std::regex line(R"(^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(.*)$)");
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    std::string s(buf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    std::smatch m;
    if (std::regex_match(s, m, line)) out.push_back({m[2], m[3]});
  }
  pclose(p);
  return out;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Sections of data the program may change (constant tables holding addresses
// go to .data.rel.ro).
bool writableData(const std::string& section) {
  if (startsWith(section, ".data.rel.ro")) return false;
  for (const char* prefix : {".data", ".bss", ".tdata", ".tbss"})
    if (startsWith(section, prefix)) return true;
  return false;
}

// Every writable object of the engine is a table of the registry, so that the
// fixtures, the reset and the restart files see all of the engine's state.
TEST(Registry, ListsEveryWritableObjectOfTheEngine) {
  const std::vector<Symbol> symbols = engineSymbols();
  ASSERT_FALSE(symbols.empty()) << "objdump found no symbols in " NUVEK_ENGINE_LIB;
  std::set<std::string> listed;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) listed.insert(nv::kTables[i].name);
  for (std::size_t i = 0; i < nv::kThreadTableCount; ++i) listed.insert(nv::kThreadTables[i].name);
  // Not a table: the open files of the logical units hold the system's file
  // handles (closed with lu::closeAll).
  const std::regex unlisted(
      R"(^(\(anonymous namespace\)::units\(\)::table|guard variable for \(anonymous namespace\)::units\(\)::table)$)");
  for (const Symbol& s : symbols) {
    if (!writableData(s.section) || startsWith(s.name, "DW.ref.") || startsWith(s.name, ".hidden ")) continue;
    if (s.name.empty() || s.name == s.section) continue;  // section symbols
    // The registry names a table without the engine's namespace.
    const std::string name = std::regex_replace(s.name, std::regex("nuvek::"), "");
    EXPECT_TRUE(listed.count(name) == 1 || std::regex_match(name, unlisted))
        << s.name << " (" << s.section << ") holds engine state but is not in the registry";
  }
}

// The engine's own code lives in namespace nuvek. Outside it stand only the
// flat functions of the shell's varel store that the engine defines (zy...),
// the library code the engine instantiates (std, the store's aem classes) and
// what the compiler makes (switch tables, personality references).
TEST(Registry, EveryFunctionAndObjectOfTheEngineIsInItsNamespace) {
  const std::vector<Symbol> symbols = engineSymbols(false);
  ASSERT_FALSE(symbols.empty());
  const std::regex ours(R"(^_Z(GV|T[VISHWC])?Z*N?K?(5nuvek|S[tabsiod_]|3aem|9__gnu_cxx|[0-9]+zy[A-Z]))");
  const std::regex made(R"(^(DW\.ref\.|CSWTCH\.|\.).*)");
  std::size_t inside = 0;
  for (const Symbol& s : symbols) {
    if (s.name.empty() || s.name == s.section || s.section == "*UND*") continue;
    if (!startsWith(s.section, ".text") && !writableData(s.section) && !startsWith(s.section, ".rodata")) continue;
    if (std::regex_search(s.name, made)) continue;
    if (startsWith(s.name, "_ZN5nuvek")) ++inside;
    EXPECT_TRUE(std::regex_search(s.name, ours)) << s.name << " (" << s.section << ") is outside namespace nuvek";
  }
  EXPECT_GT(inside, 1000u);
}

// No code runs before main to set a table: every start value is set at
// compile time.
TEST(Registry, TheEngineHasNoStaticConstructors) {
  const std::vector<Symbol> symbols = engineSymbols();
  ASSERT_FALSE(symbols.empty());
  for (const Symbol& s : symbols) EXPECT_EQ(s.name.find("_GLOBAL__sub_I"), std::string::npos) << s.name;
}
#endif

// ---------------------------------------------------------------------------
// Start values
// ---------------------------------------------------------------------------

TEST(StartValues, TextsStartBlank) {
  const struct {
    const char* name;
    const char* text;
    std::size_t size;
  } cases[] = {
      {"SWITCHSET.PREFIX", &SWITCHSET.PREFIX[0][0], sizeof SWITCHSET.PREFIX},
      {"SWITCHSTATE.PUSHNAME", SWITCHSTATE.PUSHNAME, sizeof SWITCHSTATE.PUSHNAME},
      {"SWITCHSTATE.LOGNAME", SWITCHSTATE.LOGNAME, sizeof SWITCHSTATE.LOGNAME},
      {"MAINSTATE.STARTUP", MAINSTATE.STARTUP, sizeof MAINSTATE.STARTUP},
      {"MAINSTATE.ENTRYPATH", MAINSTATE.ENTRYPATH, sizeof MAINSTATE.ENTRYPATH},
      {"MODELSTATE.TIMEFILE", MODELSTATE.TIMEFILE, sizeof MODELSTATE.TIMEFILE},
      {"MSGBUF", &MSGBUF[0][0], sizeof MSGBUF},
      {"ERRBOXBUF", ERRBOXBUF, sizeof ERRBOXBUF},
      {"CMDLINE", CMDLINE, sizeof CMDLINE},
      {"STRBUF", STRBUF, sizeof STRBUF},
      {"AQPOINTS.LABEL", &AQPOINTS.LABEL[0][0], sizeof AQPOINTS.LABEL},
      {"MHEADS.LABEL", &MHEADS.LABEL[0][0], sizeof MHEADS.LABEL},
      {"BNSTORE.DICT", BNSTORE.DICT, sizeof BNSTORE.DICT},
      {"WLTABLE.LABEL", &WLTABLE.LABEL[0][0], sizeof WLTABLE.LABEL},
  };
  for (const auto& c : cases) EXPECT_TRUE(allBlank(c.text, c.size)) << c.name;
}

TEST(StartValues, SettingsAndListsHoldTheirProgramStartValues) {
  // The streams on the console units, echo and log off, nesting level 1.
  EXPECT_EQ((std::vector<int>{LUTABLE.LUINPUT, LUTABLE.LUMESSAGES, LUTABLE.LUERROR, LUTABLE.LUOUTPUT}),
            (std::vector<int>{45, 46, 46, 46}));
  EXPECT_EQ(LUTABLE.NESTLEVEL, 1);
  EXPECT_TRUE(allEqual(LUTABLE.ECHOON, LFALSE));
  EXPECT_EQ(LUTABLE.MESSAGESON, LTRUE);
  // Layer 1 active, the model at time 0.
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(MODELSTATE.TIME, 0.0);
  EXPECT_EQ(MODELSTATE.USA, LTRUE);
  // One layer; the default bases step down by 11 (a layer of 10 and a
  // separating boundary of 1).
  EXPECT_EQ(AQLAYERS.NLAYERS, 1);
  for (int i = 0; i < AQMAXLAY; ++i) {
    EXPECT_EQ(AQLAYERS.B[i], -11.0 * i) << i;
    EXPECT_EQ(AQLAYERS.K[i], 1.0);
    EXPECT_EQ(AQLAYERS.H[i], 10.0);
  }
  EXPECT_EQ(AQZONES.CONSTON, LTRUE);
  EXPECT_EQ(AQZONES.TOL, AQZONETOL);
  EXPECT_TRUE(allEqual(AQPOINTS.ZONE, 1));
  EXPECT_EQ(AQPOINTS.CURITEM, -1);
  EXPECT_EQ(RFTABLE.CURITEM, -1);
  EXPECT_TRUE(allEqual(GVDATA.UNIFQU, scomplex(1.0f, 0.0f)));
  EXPECT_EQ(BNSTORE.DICTCAP, BN_DICTLEN);
  EXPECT_EQ(BNSTORE.TNOD, 1.0e-7);
  // Wells: every slot in layer 1, the discharge factor 1, drawing on.
  EXPECT_TRUE(allEqual(WLTABLE.LAYER, 1));
  EXPECT_EQ(WLTABLE.UNIT, static_cast<float>(1.0 / (2.0 * 3.14159265358979323846)));
  EXPECT_EQ(WLTABLE.FACTOR, 1.0f);
  EXPECT_EQ(WLTABLE.DRAW, LTRUE);
  // The check menu on the top face of layer 1.
  EXPECT_EQ(std::string(CKSTATE.FACETEXT, 3), "Top");
  EXPECT_EQ(CKSTATE.BOUNDARY, 1);
  EXPECT_EQ(CKSTATE.WLKIND, CKWLGIVE);
  // No pass limit, the default accuracy, the coincidence check due.
  EXPECT_EQ(SVSTATE.ITERMAX, -1);
  EXPECT_EQ(SVSTATE.ITERACC, 0.05);
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);
}

// The resets that bring a table back to its start values agree with them:
// on a fresh model they change nothing.
TEST(StartValues, AResetOfAFreshTableChangesNothing) {
  const struct {
    const char* name;
    void (*reset)();
    const void* table;
    std::size_t size;
  } cases[] = {
      {"GVRESET", GVRESET, &GVDATA, sizeof GVDATA},
      {"aq::resetMultiHead", aq::resetMultiHead, &MHEADS, sizeof MHEADS},
      {"ResetRf", ResetRf, &RFTABLE, sizeof RFTABLE},
      {"AQRESETTABLES (points)", AQRESETTABLES, &AQPOINTS, sizeof AQPOINTS},
      {"AQRESETTABLES (layers)", AQRESETTABLES, &AQLAYERS, sizeof AQLAYERS},
  };
  for (const auto& c : cases) {
    const std::vector<unsigned char> before = bytesOf(c.table, c.size);
    c.reset();
    EXPECT_TRUE(bytesOf(c.table, c.size) == before) << c.name;
  }
}

// ---------------------------------------------------------------------------
// The restore before every test
// ---------------------------------------------------------------------------

class StartState : public nuvek_test::EngineTest {
 protected:
  // What every test of this suite first checks and then leaves behind: a
  // changed setting in several tables and a unit open on a file.
  void expectStartThenLeaveChanges() {
    EXPECT_EQ(LUTABLE.LUINPUT, 45);
    EXPECT_EQ(MODELSTATE.LAYER, 1);
    EXPECT_EQ(WLTABLE.N, 0);
    EXPECT_EQ(AQLAYERS.NLAYERS, 1);
    EXPECT_FALSE(lu::isOpen(8));
    LUTABLE.LUINPUT = 8;
    MODELSTATE.LAYER = 3;
    WLTABLE.N = 7;
    AQLAYERS.NLAYERS = 4;
    dir_.write("left.dat", "a line\n");
    ASSERT_EQ(lu::openUnit(8, "left.dat", LuStatus::OLD, LuForm::FORMATTED), 0);
  }
};

// Whichever of the two runs second finds the start values again.
TEST_F(StartState, FirstFindsTheStartValuesAndLeavesChanges) { expectStartThenLeaveChanges(); }
TEST_F(StartState, SecondFindsTheStartValuesAndLeavesChanges) { expectStartThenLeaveChanges(); }

TEST(StartStateRestore, BringsBackEveryByteOfEveryTableButScratch) {
  // A program that runs this test alone has copied nothing yet; the tables
  // still hold their start values.
  nuvek_test::keepStartState();
  ASSERT_TRUE(nuvek_test::startStateKept());
  std::vector<std::vector<unsigned char>> start(nv::kTableCount);
  std::size_t restored = 0;
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind == nv::TableKind::SCRATCH) continue;
    start[i] = bytesOf(e.address, e.size);
    restored += e.size;
    std::memset(e.address, 0xA5, e.size);
  }
  nuvek_test::restoreStartState();
  for (std::size_t i = 0; i < nv::kTableCount; ++i) {
    const nv::TableEntry& e = nv::kTables[i];
    if (e.kind != nv::TableKind::SCRATCH) {
      EXPECT_TRUE(bytesOf(e.address, e.size) == start[i]) << e.name;
    }
  }
  EXPECT_EQ(nuvek_test::startStateBytes(), restored);
}

}  // namespace
