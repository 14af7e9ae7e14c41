// The frame that every command menu of the engine shares: the start of a
// pass (entry path, the refusal of the line before, the flags cleared), the
// banner, reading and tokenizing a line, matching word 1 against the menu's
// keywords, and a line kept to be matched again after an entry mode ended on
// a command word.
//
// A menu reads:
//
//   for (menu::Loop loop(kFrame);;) {
//     loop.read([&] { banner(layer); });
//     int key = 0;
//     if (!menu::match(KEYWORDS, key)) continue;
//     switch (static_cast<Key>(key)) { ... }
//   }
#pragma once

#include <string_view>

#include "engine/command/common.h"

namespace nuvek {

namespace menu {

// What sets one menu's frame apart.
struct Frame {
  const char* path;     // entry path registered at each pass, e.g. "aqui#" ("" for the main menu, nullptr for none)
  const char* illegal;  // the menu's illegal-command line
  const char* missing;  // the menu's illegal-or-missing-parameters line
};

// The refusal of the line before: the missing line when the missing flag is
// set, else the illegal line when the illegal flag is.
void reportFlags(const Frame& frame);
// The start of a pass: registers the entry path (unless the console is
// replaying one), reports the line before and clears the flags.
void passStart(const Frame& frame);
// Reads one line from the INPUT stream into CMDLINE, as it was typed.
void readRaw();
// Tokenizes CMDLINE.
void tokenize();
// Reads one line and tokenizes it.
void readLine();

// Matches word 1 against a keyword list; key is the entry's position (1..).
// False when the line has no command (blank, a comment, a function key) or
// the word is none of the list: the flags then tell the next pass.
bool match(const char* keywords, int& key);
// Matches word 1 against n lists in turn (the flags cleared before each);
// key counts on from one list to the next, so that the first entry of the
// second list follows the last entry of the first. results[k], when given,
// receives each tried list's own result.
bool match(const char* const* lists, int n, int& key, int* results = nullptr);

// The number of entries of a keyword list ("LAYE RETU $" has two).
constexpr int keywordCount(std::string_view list) {
  int n = 0;
  std::size_t i = 0;
  while (i < list.size() && list[i] != '$') {
    if (list[i] == ' ') {
      ++i;
      continue;
    }
    ++n;
    while (i < list.size() && list[i] != ' ' && list[i] != '$') ++i;
  }
  return n;
}

// Entry k (1..) of a keyword list; empty past its end.
constexpr std::string_view keywordAt(std::string_view list, int k) {
  std::size_t i = 0;
  for (int n = 1; i < list.size() && list[i] != '$'; ++n) {
    while (i < list.size() && list[i] == ' ') ++i;
    std::size_t end = i;
    while (end < list.size() && list[end] != ' ' && list[end] != '$') ++end;
    if (n == k) return list.substr(i, end - i);
    i = end;
  }
  return {};
}

// True when the list has `last` entries and entry `last` is `word`: the
// check that ties a keyword enum, whose final enumerator is `last`, to the
// order of its list.
constexpr bool ends(std::string_view list, int last, std::string_view word) {
  return keywordCount(list) == last && keywordAt(list, last) == word;
}

// The loop of one menu.
class Loop {
 public:
  explicit Loop(const Frame& frame) : frame_(frame) {}

  // Unless a line is kept: the start of a pass, the banner, and a new line.
  // afterRead runs between reading the line and tokenizing it; when it
  // answers false, the line is left as read and read answers false.
  template <class Banner, class AfterRead>
  bool read(Banner&& banner, AfterRead&& afterRead) {
    if (kept_) {
      kept_ = false;
      return true;
    }
    passStart(frame_);
    banner();
    readRaw();
    if (!afterRead()) return false;
    tokenize();
    return true;
  }
  template <class Banner>
  void read(Banner&& banner) {
    read(banner, [] { return true; });
  }

  // The line last read is matched again at the next pass, without a banner
  // or a new line (an entry mode ended on a command word).
  void keep() { kept_ = true; }

 private:
  Frame frame_;
  bool kept_ = false;
};

}  // namespace menu

}  // namespace nuvek
