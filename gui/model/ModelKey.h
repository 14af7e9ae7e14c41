// The model library's key to the raw steps of its objects: the steps that
// its own roads take after they asked the engine (an element taken onto a
// polygon by its family's add, the read-back's fresh object). A raw step
// takes a key, and only the library's sources can make one: this header is
// included by the library's .cpp files alone (and the tests), never by a
// header, a tool or a dialog (the include check says so), so that elsewhere
// the key is a declared class no code can make.
#pragma once

namespace aem {

class ModelKey {
 public:
  constexpr ModelKey() = default;
};

}  // namespace aem
