// Byte ranges of the registry's tables that a test lets differ from the
// bytes it compares them with, and the comparison that names the others.
#pragma once

#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace nuvek_test {

// A byte range of a table of the registry, named as the registry names it.
struct TableRange {
  const char* table;
  std::size_t offset, size;
};

// The whole table, one member, and the members first to last as they stand
// in the table.
#define NV_TABLE_RANGE(table) \
  ::nuvek_test::TableRange { #table, 0, sizeof(table) }
#define NV_MEMBER_RANGE(table, member) \
  ::nuvek_test::TableRange { #table, offsetof(decltype(table), member), sizeof(table.member) }
#define NV_MEMBERS_RANGE(table, first, last)                                                   \
  ::nuvek_test::TableRange {                                                                   \
    #table, offsetof(decltype(table), first),                                                  \
        offsetof(decltype(table), last) + sizeof(table.last) - offsetof(decltype(table), first) \
  }

using TableRanges = std::vector<TableRange>;

inline bool inRanges(const TableRanges& ranges, const char* table, std::size_t at) {
  for (const TableRange& r : ranges)
    if (std::strcmp(r.table, table) == 0 && at >= r.offset && at < r.offset + r.size) return true;
  return false;
}

// The byte ranges of the table `name` at `address` that differ from `before`
// and lie in none of the ranges `let`, as " offset+length" items (the first
// 40); empty when there are none.
inline std::string changedBytes(const char* name, const void* address, const std::vector<unsigned char>& before,
                                const TableRanges& let) {
  const auto* now = static_cast<const unsigned char*>(address);
  if (std::memcmp(now, before.data(), before.size()) == 0) return {};
  std::ostringstream out;
  int shown = 0;
  for (std::size_t i = 0; i < before.size() && shown < 40;) {
    if (now[i] == before[i] || inRanges(let, name, i)) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < before.size() && now[j] != before[j] && !inRanges(let, name, j)) ++j;
    out << " " << i << "+" << (j - i);
    ++shown;
    i = j;
  }
  return out.str();
}

}  // namespace nuvek_test
