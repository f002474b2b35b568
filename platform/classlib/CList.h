#pragma once
// A doubly linked list whose positions stay valid until their own element is removed, and the
// list of untyped pointers that owner lists derive from.
#include <new>
#include <utility>

#include "platform/classlib/CObject.h"
#include "platform/classlib/Exceptions.h"

// An element's place in a list; null before the head and past the tail.
typedef struct __POSITION* POSITION;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  CList() = default;
  CList(const CList& other) : CObject() { AppendAll(other); }
  CList& operator=(const CList& other) {
    if (&other != this) {
      CList copy(other);
      Swap(copy);
    }
    return *this;
  }
  ~CList() override { RemoveAll(); }

  int GetCount() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return NonEmpty(m_head)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
  TYPE& GetTail() { return NonEmpty(m_tail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

  POSITION AddHead(ARG_TYPE element) { return InsertBetween(nullptr, m_head, element); }
  POSITION AddTail(ARG_TYPE element) { return InsertBetween(m_tail, nullptr, element); }

  TYPE RemoveHead() {
    Node* node = NonEmpty(m_head);
    TYPE element(node->data);
    Unlink(node);
    return element;
  }
  TYPE RemoveTail() {
    Node* node = NonEmpty(m_tail);
    TYPE element(node->data);
    Unlink(node);
    return element;
  }

  void RemoveAll() {
    while (m_head) Unlink(m_head);
  }

  POSITION GetHeadPosition() const { return ToPosition(m_head); }
  POSITION GetTailPosition() const { return ToPosition(m_tail); }

  // The element at `position`, which then moves to the next (or previous) one.
  TYPE& GetNext(POSITION& position) {
    Node* node = FromPosition(position);
    position = ToPosition(node->next);
    return node->data;
  }
  const TYPE& GetNext(POSITION& position) const {
    Node* node = FromPosition(position);
    position = ToPosition(node->next);
    return node->data;
  }
  TYPE& GetPrev(POSITION& position) {
    Node* node = FromPosition(position);
    position = ToPosition(node->prev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& position) const {
    Node* node = FromPosition(position);
    position = ToPosition(node->prev);
    return node->data;
  }

  TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
  void SetAt(POSITION position, ARG_TYPE element) { FromPosition(position)->data = element; }
  void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

  // A null position inserts at the head (before) or at the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE element) {
    if (!position) return AddHead(element);
    Node* node = FromPosition(position);
    return InsertBetween(node->prev, node, element);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE element) {
    if (!position) return AddTail(element);
    Node* node = FromPosition(position);
    return InsertBetween(node, node->next, element);
  }

  // The first element equal to `value`, searching from the head or after `startAfter`.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    Node* node = startAfter ? FromPosition(startAfter)->next : m_head;
    for (; node; node = node->next) {
      if (node->data == value) return ToPosition(node);
    }
    return nullptr;
  }

  // The position of the element at 0-based `index`; null outside the list.
  POSITION FindIndex(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* node = m_head;
    while (index-- > 0) node = node->next;
    return ToPosition(node);
  }

 private:
  struct Node {
    explicit Node(ARG_TYPE element) : data(element) {}
    Node* prev = nullptr;
    Node* next = nullptr;
    TYPE data;
  };

  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* FromPosition(POSITION position) {
    AfxCheckUsage(position != nullptr, "CList used with a null position");
    return reinterpret_cast<Node*>(position);
  }
  static Node* NonEmpty(Node* node) {
    AfxCheckUsage(node != nullptr, "CList head or tail of an empty list");
    return node;
  }

  POSITION InsertBetween(Node* prev, Node* next, ARG_TYPE element) {
    Node* node = nullptr;
    try {
      node = new Node(element);
    } catch (const std::bad_alloc&) {
      throw CMemoryException();
    }
    node->prev = prev;
    node->next = next;
    (prev ? prev->next : m_head) = node;
    (next ? next->prev : m_tail) = node;
    ++m_count;
    return ToPosition(node);
  }

  void Unlink(Node* node) {
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    --m_count;
    delete node;
  }

  void AppendAll(const CList& other) {
    try {
      for (Node* node = other.m_head; node; node = node->next) AddTail(node->data);
    } catch (...) {
      RemoveAll();
      throw;
    }
  }

  void Swap(CList& other) {
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_count, other.m_count);
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int m_count = 0;
};

// Untyped pointers. The list never owns what they point to: its destructor only removes the
// entries, so a derived owner list deletes its objects itself. Not copyable, so that an owner
// list is never duplicated by accident.
class CPtrList : public CList<void*, void*> {
 public:
  CPtrList() = default;
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;
};
