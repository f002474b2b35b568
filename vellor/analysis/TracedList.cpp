/*
 * Each add writes both deque and set; a repeated point lengthens the deque but leaves the set
 * unchanged.
 */
#include "vellor/analysis/TracedList.h"

void CTracedList::AddTail(POINT point) {
  m_points.push_back(point);
  m_visited.insert(Key(point.x, point.y));
}

void CTracedList::AddHead(POINT point) {
  m_points.push_front(point);
  m_visited.insert(Key(point.x, point.y));
}

void CTracedList::RemoveAll() {
  m_points.clear();
  m_visited.clear();
}

BOOL CTracedList::Contains(LONG x, LONG y) const { return m_visited.count(Key(x, y)) != 0; }
