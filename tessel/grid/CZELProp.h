#pragma once
// The grid's property page object. It is created by its class factory and answers IUnknown;
// the page itself (IPropertyPage) arrives with the grid's window.
#include <windows.h>
#include <unknwn.h>

class CZELProp : public IUnknown {
 public:
  using PrimaryInterface = IUnknown;
  static constexpr const char* kTraceName = "CZELProp";

  virtual ~CZELProp() = default;

  HRESULT QueryTable(REFIID iid, void** object);
};
