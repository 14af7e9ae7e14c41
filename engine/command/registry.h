// The registry of the engine's tables: every piece of static state the
// engine keeps, listed once with its name, address and size.
//
// The engine's state is nothing but fixed-size tables of plain data, each
// one static instance whose program-start values are its default member
// initializers (engine/command/start.h). A table is copied byte for byte,
// so the whole engine state can be saved by copying each entry and brought
// back by copying it in again. The test fixtures do exactly that: one copy
// at start, restored before every test. The model reset, the restart files
// and the shell's read-back of the engine's state are to use the same list,
// so that nothing is forgotten by one of them.
//
// Every module adds its tables to kTables (registry.cpp) when it lands, its
// own state structs (caches, the state a routine keeps between calls,
// scratch) included: no mutable engine state lives outside a listed table.
// The only exception is the open files of the logical units
// (engine/command/units.h), which hold the system's file handles;
// lu::closeAll closes them.
//
// Scratch entries hold what a routine writes before it reads it within one
// call (work arrays, conversion buffers, factorisations); nothing carries
// over from one command to the next in them, so the fixtures skip them,
// which keeps a restore cheap when they are large. An owner of heap blocks
// that other tables point at is listed as scratch too, so that no restore
// drops the blocks (or brings back blocks already freed).
#pragma once

#include <cstddef>
#include <type_traits>

namespace nuvek {

namespace nv {

enum class TableKind {
  STATE,  // model, settings, caches and whatever is kept between calls
  // The command machinery (units, parser, console buffers, the main menu's
  // own state, the record stream): every command changes it as it runs, and
  // it is no part of the model, so a reset of the model and a failed read
  // leave it as it stands. Restored before every test like STATE.
  MACHINERY,
  SCRATCH,  // written before it is read within one call
};

struct TableEntry {
  const char* name;
  void* address;
  std::size_t size;
  TableKind kind;
};

// An entry for a table; only plain data can be copied byte for byte.
template <typename T>
constexpr TableEntry table(const char* name, T& t, TableKind kind = TableKind::STATE) {
  static_assert(std::is_trivially_copyable<T>::value, "a table is saved and restored byte for byte");
  static_assert(!std::is_const<T>::value, "constant tables have no state");
  return {name, &t, sizeof(T), kind};
}

// The registry: kTableCount entries, in the order of the modules.
extern const TableEntry kTables[];
extern const std::size_t kTableCount;

// Per-thread tables: the one-entry caches and counters of field evaluation,
// of which every thread that evaluates the field keeps its own (workers.h).
// address() gives the calling thread's instance. The engine thread's is the
// one the fixtures restore; a worker starts from a copy of it. Which thread
// evaluates a part of the field depends on the number of processors, so a
// scratch entry may be left written on the engine thread or not.
struct ThreadTableEntry {
  const char* name;
  void* (*address)();
  std::size_t size;
  TableKind kind;
};

template <typename T>
constexpr ThreadTableEntry threadTable(const char* name, void* (*address)(), TableKind kind = TableKind::STATE) {
  static_assert(std::is_trivially_copyable<T>::value, "a table is saved and restored byte for byte");
  return {name, address, sizeof(T), kind};
}

#define NV_THREAD_TABLE(name, object, ...) \
  ::nuvek::nv::threadTable<decltype(object)>(name, []() -> void* { return &(object); }, ##__VA_ARGS__)

extern const ThreadTableEntry kThreadTables[];
extern const std::size_t kThreadTableCount;

}  // namespace nv

}  // namespace nuvek
