#pragma once
// A small control object of the test program's own, served from the test's apartment: it
// records what its container does to it (the stream it is loaded from, its site, the rectangle
// of its activation, deactivation and release) and makes a window with an edit box whose Enter
// and Tab it takes through its accelerator translation.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <vector>

// {B5C1E2A0-4F3D-4E6B-9A7C-1D2E3F405162}
extern const CLSID CLSID_RecordingControl;

struct RecordingControlLog {
  int live = 0;  // objects not yet destroyed
  std::vector<uint8_t> loaded;
  bool initialisedNew = false;
  bool clientSiteSet = false;
  bool clientSiteCleared = false;
  bool siteFirstBeforeLoad = false;
  RECT activatedAt = {};
  HWND parent = nullptr;
  HWND window = nullptr;
  HWND edit = nullptr;
  bool deactivated = false;
  bool closed = false;
  std::vector<UINT> keysTaken;  // virtual keys the control took from the container
  bool failActivation = false;
};

RecordingControlLog& ControlLog();

// Serves the class from this thread until the object goes.
class RecordingControlClass {
 public:
  RecordingControlClass();
  ~RecordingControlClass();
  bool Registered() const { return m_cookie != 0; }

 private:
  DWORD m_cookie = 0;
};
