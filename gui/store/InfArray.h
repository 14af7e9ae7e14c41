// The shell's growable array: touching slot i makes slot i exist. New slots
// take the array's default value; a failed growth goes to the shell's fatal
// stop and leaves the error flag set, after which an access falls back on the
// default-value member.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace aem {

// The shell's fatal stop: shows the message and ends the program. Every
// shell (the windowed one and the console-only one) defines it.
void eDumpModelAndStop(const char* message);

template <typename T>
class InfArray {
 public:
  InfArray() = default;
  InfArray(int increment, const T& defaultValue) : m_default(defaultValue), m_increment(increment) {}
  InfArray(const InfArray& other) { *this = other; }
  virtual ~InfArray() { Release(); }

  InfArray& operator=(const InfArray& other) {
    if (this == &other) return *this;
    m_error = other.m_error;
    m_increment = other.m_increment;
    m_default = other.m_default;
    // Slots this array holds beyond the source's used ones are given up.
    while (m_used > other.m_used) m_data[--m_used].~T();
    // The used slots are copied, and the copy gets the source's capacity:
    // both grow by the same steps from the same increment.
    for (int k = 0; k < other.m_used; ++k) {
      At(k) = other.m_data[k];
      if (m_error != 0) {
        eDumpModelAndStop("Memory error in InfArray operator=.");
        return *this;
      }
    }
    while (m_capacity < other.m_capacity) {
      if (!Grow()) {
        eDumpModelAndStop("Memory error in InfArray operator=.");
        return *this;
      }
    }
    return *this;
  }

  // Makes slot i exist; false after a failed growth.
  bool EnsureIndex(int i) {
    if (i < 0) return false;
    while (i >= m_capacity) {
      if (!Grow()) return false;
    }
    while (m_used <= i) new (m_data + m_used++) T(m_default);
    return true;
  }

  // One growth step. The step is the increment or half the capacity,
  // whichever is larger: filling an array to n slots then copies O(n)
  // values in all, not O(n^2 / increment). The new block is raw storage:
  // a slot is made (with the default) only when it comes into use, so a
  // growth touches no more memory than the used slots it moves.
  bool Grow() {
    const int half = m_capacity / 2;
    const int step = m_increment > half ? m_increment : half;
    const int capacity = m_capacity + (step > 0 ? step : 1);
    const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(capacity);
    T* data = nullptr;
    if constexpr (kPlain) {
      // Plain values move with their block: the system can hand a large
      // block on without copying it or touching its pages again.
      data = static_cast<T*>(std::realloc(m_data, bytes));
    } else {
      data = static_cast<T*>(::operator new(bytes, std::nothrow));
    }
    if (data == nullptr) {
      eDumpModelAndStop("No memory available to complete action.");
      m_error = 1;
      return false;
    }
    m_error = 0;
    if constexpr (!kPlain) {
      for (int k = 0; k < m_used; ++k) {
        new (data + k) T(static_cast<T&&>(m_data[k]));
        m_data[k].~T();
      }
      ::operator delete(m_data);
    }
    m_data = data;
    m_capacity = capacity;
    return true;
  }

  // Slot i, made to exist; the default-value member after a failed growth.
  T& At(int i) { return EnsureIndex(i) ? m_data[i] : m_default; }
  // Slot i when it exists, else null; never grows the array, so that
  // threads may read it side by side.
  const T* Peek(int i) const { return i >= 0 && i < m_used ? m_data + i : nullptr; }

  int Used() const { return m_used; }
  int Capacity() const { return m_capacity; }
  int Error() const { return m_error; }
  int Increment() const { return m_increment; }
  void SetIncrement(int increment) { m_increment = increment; }
  const T& Default() const { return m_default; }

 private:
  T* m_data = nullptr;
  T m_default{};
  int m_used = 0;
  int m_capacity = 0;
  int m_error = 0;
  int m_increment = 10;

  // Values that are copied byte for byte live in a block of the C library,
  // which can grow in place; others in one of operator new.
  static constexpr bool kPlain = std::is_trivially_copyable<T>::value;

  void Release() {
    while (m_used > 0) m_data[--m_used].~T();
    if constexpr (kPlain) {
      std::free(m_data);
    } else {
      ::operator delete(m_data);
    }
    m_data = nullptr;
    m_capacity = 0;
  }
};

}  // namespace aem
