// Another program that owns the display's clipboard, run by a test on a thread of its own
// and on a connection of its own to the display (DISPLAY): it hands its text over whole, in
// increments (the INCR protocol, as Tk does with a text over 4,000 bytes), or never answers.
#pragma once

#include <memory>
#include <string>

namespace nuvek_test {

class ClipboardOwner {
 public:
  enum class Answer { Whole, InIncrements, Never };
  // Takes the clipboard with the text; Owns() tells whether it could (a display is needed).
  ClipboardOwner(std::string text, Answer answer);
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;
  bool Owns() const;
  // Waits until it has answered n requests for its text to their end (the requestor took the
  // whole text: the last increment too); false when that has not come within half a minute.
  bool Handed(int n) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nuvek_test
