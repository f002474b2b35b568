#pragma once
// One class of the server's object table: its identifier, its registrar script (a "REGISTRY"
// resource of the module), how to create it and, once made, its class factory.
#include <windows.h>
#include <unknwn.h>

// Creates the object, aggregated when outer is given, and asks it for iid.
typedef HRESULT (*ObjectCreateFunction)(IUnknown* outer, REFIID iid, void** object);

struct ObjectEntry {
  const CLSID* clsid;
  UINT registryScript;
  ObjectCreateFunction create;
  IClassFactory* factory;  // null until first requested; kept until the module detaches
};
