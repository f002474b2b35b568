#pragma once
// The control objects of one dialog template: the items that name a control by class
// identifier are created in process and loaded from the template's initialisation records,
// the rest of the template is left to the system's dialog manager, and once the dialog window
// exists the objects are activated in place at their items' rectangles, in the items' tab
// order. Hosting is off until the program turns it on at start-up.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/classlib/DialogTemplate.h"

class COleControlSite;

// Start-up: lets dialogs host control objects (and prepares the thread for them).
void AfxEnableControlContainer();
BOOL IsControlContainerEnabled();

class CControlContainer {
 public:
  CControlContainer() = default;
  ~CControlContainer();
  CControlContainer(const CControlContainer&) = delete;
  CControlContainer& operator=(const CControlContainer&) = delete;

  // Whether dialog template `id` of `module` names a control object.
  static BOOL TemplateNamesControls(HINSTANCE module, UINT id);

  // Reads the template and its records and creates every control object; FALSE, with nothing
  // left behind, when the template cannot be read or an object cannot be created or loaded.
  BOOL Load(HINSTANCE module, UINT id);
  // The template for the dialog manager: the one read, without the control objects.
  const DLGTEMPLATE* WindowTemplate() const {
    return reinterpret_cast<const DLGTEMPLATE*>(m_windowTemplate.data());
  }
  // Activates the objects in `dialog`; FALSE when one cannot be activated.
  BOOL Activate(HWND dialog);
  // A key typed while the focus is in one of the objects' windows goes to that object first;
  // TRUE when the object took it.
  BOOL PreTranslateMessage(MSG* msg);
  // Deactivates and releases every object; the windows of ours bound to them are let go.
  void Close();

  // The site of the object whose window is `window`, among all open containers; null if none.
  static COleControlSite* SiteOfWindow(HWND window);

 private:
  struct Hosted {
    DialogTemplateItem item;
    size_t index;  // among all items of the template
    COleControlSite* site;
  };

  std::vector<uint8_t> m_windowTemplate;
  std::vector<Hosted> m_controls;
  HWND m_dialog = nullptr;
};
