#pragma once
// A growable array of values with dense 0-based indexes.
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/classlib/CObject.h"
#include "platform/classlib/Exceptions.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }

  // New elements are value-initialised (zero for plain structures). The growth step is the
  // vector's own; `growBy` is accepted for the callers that pass one.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    AfxCheckUsage(newSize >= 0, "CArray::SetSize with a negative size");
    Allocating([&] { m_items.resize(static_cast<size_t>(newSize)); });
  }

  const TYPE& GetAt(int index) const { return m_items[Checked(index)]; }
  void SetAt(int index, ARG_TYPE element) { m_items[Checked(index)] = element; }
  TYPE& ElementAt(int index) { return m_items[Checked(index)]; }
  const TYPE& operator[](int index) const { return GetAt(index); }
  TYPE& operator[](int index) { return ElementAt(index); }

  TYPE* GetData() { return m_items.data(); }
  const TYPE* GetData() const { return m_items.data(); }

  int Add(ARG_TYPE element) {
    Allocating([&] { m_items.push_back(element); });
    return GetUpperBound();
  }

  // Inserting at or past the end grows the array up to `index` first.
  void InsertAt(int index, ARG_TYPE element, int count = 1) {
    AfxCheckUsage(index >= 0 && count >= 0, "CArray::InsertAt with a negative index or count");
    if (count == 0) return;
    const TYPE copy(element);  // `element` may refer into the array itself
    Allocating([&] {
      if (static_cast<size_t>(index) >= m_items.size()) m_items.resize(static_cast<size_t>(index));
      m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
    });
  }

  void InsertAt(int startIndex, const CArray* newArray) {
    AfxCheckUsage(startIndex >= 0 && newArray, "CArray::InsertAt with a negative index");
    if (newArray->IsEmpty()) return;
    const std::vector<TYPE> copy(newArray->m_items);
    Allocating([&] {
      if (static_cast<size_t>(startIndex) >= m_items.size())
        m_items.resize(static_cast<size_t>(startIndex));
      m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
    });
  }

  void RemoveAt(int index, int count = 1) {
    AfxCheckUsage(index >= 0 && count >= 0 && count <= GetSize() - index,
                  "CArray::RemoveAt outside the array");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

  void RemoveAll() { m_items.clear(); }

  // Appends a copy of `source` (which may be this array); answers the index of its first element.
  int Append(const CArray& source) {
    const int first = GetSize();
    Allocating([&] {
      if (&source == this) {
        const std::vector<TYPE> copy(m_items);
        m_items.insert(m_items.end(), copy.begin(), copy.end());
      } else {
        m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
      }
    });
    return first;
  }

  void Copy(const CArray& source) {
    if (&source != this) Allocating([&] { m_items = source.m_items; });
  }

 private:
  size_t Checked(int index) const {
    AfxCheckUsage(index >= 0 && index < GetSize(), "CArray index outside the array");
    return static_cast<size_t>(index);
  }

  template <class Operation>
  static void Allocating(Operation operation) {
    try {
      operation();
    } catch (const std::bad_alloc&) {
      throw CMemoryException();
    } catch (const std::length_error&) {
      throw CMemoryException();
    }
  }

  std::vector<TYPE> m_items;
};
