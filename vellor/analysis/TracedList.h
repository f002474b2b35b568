#pragma once
// The ordered points of one line trace, growing at both ends, with a set of the same points so
// that asking whether a point was visited takes constant time however long the trace grows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_set>

#include "platform/common/Win32Base.h"

class CTracedList {
 public:
  void AddTail(POINT point);
  void AddHead(POINT point);
  void RemoveAll();

  int GetCount() const { return static_cast<int>(m_points.size()); }
  BOOL IsEmpty() const { return m_points.empty(); }
  // Index 0 is the head. Callers keep 0 <= index < GetCount().
  const POINT& operator[](int index) const { return m_points[static_cast<size_t>(index)]; }
  const POINT& GetHead() const { return m_points.front(); }
  const POINT& GetTail() const { return m_points.back(); }

  // Head to tail.
  std::deque<POINT>::const_iterator begin() const { return m_points.begin(); }
  std::deque<POINT>::const_iterator end() const { return m_points.end(); }

  // TRUE when some point of the list has exactly these coordinates.
  BOOL Contains(LONG x, LONG y) const;

 private:
  static uint64_t Key(LONG x, LONG y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }

  std::deque<POINT> m_points;
  std::unordered_set<uint64_t> m_visited;
};
