// The program-start values of the engine's tables.
//
// Every table gets its start values at compile time: they are the default
// member initializers of its struct (or, where a text must start blank in a
// table too large for a written list, the result of a constexpr start
// function), and no code runs before main to set them. NV_CONSTINIT on a
// table's definition makes the compiler refuse anything else.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <tuple>
#include <type_traits>

namespace nuvek {

#if defined(__clang__)
#define NV_CONSTINIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__)
#define NV_CONSTINIT __constinit
#else
#define NV_CONSTINIT
#endif

// Lists of blanks for brace initializers. An initializer shorter than its
// array would leave the rest zero, so each use checks the array's length.
#define NV_BLANK8 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '
#define NV_BLANK16 NV_BLANK8, NV_BLANK8
#define NV_BLANK40 NV_BLANK8, NV_BLANK8, NV_BLANK8, NV_BLANK8, NV_BLANK8
#define NV_BLANK80 NV_BLANK40, NV_BLANK40
#define NV_BLANK200 NV_BLANK40, NV_BLANK40, NV_BLANK40, NV_BLANK40, NV_BLANK40
#define NV_BLANK256 NV_BLANK80, NV_BLANK80, NV_BLANK80, NV_BLANK16
#define NV_BLANK1000 NV_BLANK200, NV_BLANK200, NV_BLANK200, NV_BLANK200, NV_BLANK200

namespace nv {

// Fills a text, or every row of a table of texts, with blanks.
template <std::size_t N>
constexpr void blankFill(char (&text)[N]) {
  for (char& c : text) c = ' ';
}
template <std::size_t N, std::size_t M>
constexpr void blankFill(char (&rows)[N][M]) {
  for (auto& row : rows) blankFill(row);
}

// Sets every entry of an array to one value.
template <typename T, std::size_t N>
constexpr void fillAll(T (&a)[N], const T& value) {
  for (T& x : a) x = value;
}

// Brings a table back to its program-start values, its default member
// initializers, in place: a table of megabytes never passes through the
// stack. The resets start from it, so that a reset leaves nothing of the
// model behind and agrees with the start values by construction.
template <typename T>
void restart(T& table) {
  static_assert(std::is_class<T>::value && std::is_trivially_copyable<T>::value &&
                    std::is_trivially_destructible<T>::value,
                "a table is a struct of plain data");
  ::new (static_cast<void*>(&table)) T();
}

// The same, completed by the function that completes the start values.
template <typename T, typename Complete>
void restart(T& table, Complete complete) {
  restart(table);
  complete(table);
}

// The start values of a table whose default member initializers a
// constexpr function completes (slot values too many to write as a list,
// such as blank labels): NV_CONSTINIT WlTable WLTABLE =
// nv::startValues<WlTable>(slotsAtStart). The reset completes its restart
// with the same function.
template <typename T, typename Complete>
constexpr T startValues(Complete complete) {
  T table{};
  complete(table);
  return table;
}

// The same, but the members named (the user's settings a reset keeps) keep
// their values: restartKeeping(BNSTORE, &PolygonStore::TNOD, ...).
template <typename V>
struct Held {
  V value;
};

template <typename T, typename... V>
void restartKeeping(T& table, V T::*... kept) {
  std::tuple<Held<V>...> held;
  std::apply([&](Held<V>&... h) { (std::memcpy(&h.value, &(table.*kept), sizeof(V)), ...); }, held);
  restart(table);
  std::apply([&](Held<V>&... h) { (std::memcpy(&(table.*kept), &h.value, sizeof(V)), ...); }, held);
}

}  // namespace nv

}  // namespace nuvek
