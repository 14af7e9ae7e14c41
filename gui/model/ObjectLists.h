// The container's fixed lists of objects: a count and a fixed number of
// slots; slots at and beyond the count are null. The lists do not grow:
// the families check their limits before they add.
#pragma once

#include <algorithm>
#include <vector>

#include "gui/model/Point2d.h"

namespace aem {

template <class T, int N>
class FixedList {
 public:
  static constexpr int kSlots = N;

  int Count() const { return m_count; }
  T* operator[](int i) const { return i >= 0 && i < m_count ? m_slots[i] : nullptr; }
  // Slot i, also at or beyond the count (null there).
  T*& Slot(int i) { return m_slots[i]; }
  void PutCount(int count) { m_count = count; }
  bool Append(T* object) {
    if (m_count >= N) return false;
    m_slots[m_count++] = object;
    return true;
  }
  int IndexOf(const T* object) const {
    for (int i = 0; i < m_count; ++i)
      if (m_slots[i] == object) return i;
    return -1;
  }
  bool Contains(const T* object) const { return IndexOf(object) >= 0; }
  // Takes the object out, closing the gap and keeping the order.
  bool Remove(const T* object) {
    const int i = IndexOf(object);
    if (i < 0) return false;
    for (int k = i; k + 1 < m_count; ++k) m_slots[k] = m_slots[k + 1];
    m_slots[--m_count] = nullptr;
    return true;
  }
  void Clear() {
    for (int i = 0; i < m_count; ++i) m_slots[i] = nullptr;
    m_count = 0;
  }

 private:
  int m_count = 0;
  T* m_slots[N] = {};
};

// A growable list of objects in the container's order (engine order after
// a read-back, new objects appended). The family that holds it owns the
// objects.
template <class T>
class ObjectArray {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }
  T* operator[](int i) const { return i >= 0 && i < Count() ? m_items[static_cast<std::size_t>(i)] : nullptr; }
  void Append(T* object) { m_items.push_back(object); }
  int IndexOf(const T* object) const {
    for (int i = 0; i < Count(); ++i)
      if ((*this)[i] == object) return i;
    return -1;
  }
  // Takes every occurrence out, later entries moving down.
  bool Remove(const T* object) {
    const std::size_t before = m_items.size();
    m_items.erase(std::remove(m_items.begin(), m_items.end(), object), m_items.end());
    return m_items.size() != before;
  }
  // Takes the last object out and returns it.
  T* PopLast() {
    T* last = m_items.back();
    m_items.pop_back();
    return last;
  }
  // Deletes the objects from the index on, the last one first.
  void DeleteFrom(int index) {
    while (Count() > index && index >= 0) delete PopLast();
  }

 private:
  std::vector<T*> m_items;
};

// The operations every family of an ObjectArray runs over its objects.
template <class T>
int CountHighlighted(const ObjectArray<T>& list) {
  int n = 0;
  for (int i = 0; i < list.Count(); ++i) n += list[i]->IsHighlighted() != 0 ? 1 : 0;
  return n;
}

template <class T>
void UnhighlightAll(const ObjectArray<T>& list) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsHighlighted() != 0) list[i]->ToggleHighlight();
}

// From the last object to the first, each highlighted one is taken out and
// deleted.
template <class T>
void DeleteHighlighted(ObjectArray<T>& list) {
  for (int i = list.Count() - 1; i >= 0; --i) {
    if (list[i]->IsHighlighted() == 0) continue;
    T* object = list[i];
    list.Remove(object);
    delete object;
  }
}

// Every object of the layer in its selection state's pen.
template <class T>
void DrawOnLayer(const ObjectArray<T>& list, int layer) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsOnLayer(layer, 1)) list[i]->DrawSelectionState();
}

// Every highlighted object with the current pen.
template <class T>
void DrawHighlighted(const ObjectArray<T>& list) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsHighlighted() != 0) list[i]->Draw();
}

// Every object of the layer near the point, appended to out.
template <class T, class Out>
void AppendNear(const ObjectArray<T>& list, int layer, const Point2d& point, double tolerance, Out& out) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Layer() == layer && list[i]->IsNear(point, tolerance)) out.push_back(list[i]);
}

// The edit tool's passes over a list of objects that each lie on one
// layer: pass 5 opens the first highlighted object of the layer near the
// point and stops the pick; pass 10 opens every object of the layer near
// the point.
template <class T, class Out>
bool PickOnLayer(const ObjectArray<T>& list, int layer, int pass, const Point2d& point, double tolerance,
                 Out& opened) {
  if (pass == 10) AppendNear(list, layer, point, tolerance, opened);
  if (pass != 5) return false;
  for (int i = 0; i < list.Count(); ++i) {
    T* object = list[i];
    if (object->IsHighlighted() == 0 || object->Layer() != layer || !object->IsNear(point, tolerance)) continue;
    opened.push_back(object);
    return true;
  }
  return false;
}

}  // namespace aem
