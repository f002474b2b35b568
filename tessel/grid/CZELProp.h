#pragma once
// The grid's property page: Number of Columns and Column Width, typed in and applied to every
// grid the frame gives the page. The fields start empty; an empty field applies as 0.
#include <windows.h>
#include <ocidl.h>

#include "platform/component/PropertyPageBase.h"

class CZELProp : public PropertyPageBase {
 public:
  using PrimaryInterface = IPropertyPage;
  static constexpr const char* kTraceName = "CZELProp";

  CZELProp();

  HRESULT QueryTable(REFIID iid, void** object);

 private:
  void ApplyToObjects() override;
  bool ProcessPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
};
