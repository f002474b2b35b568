#pragma once
// Root of the class library's objects: a virtual destructor and a serialization hook.
// Classes that need run-time class information add it themselves (CRuntimeClass.h).

class CArchive;

class CObject {
 public:
  virtual ~CObject() = default;

  // Writes the object when the archive is storing, reads it when loading.
  virtual void Serialize(CArchive& archive) { (void)archive; }

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
