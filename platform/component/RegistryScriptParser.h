#pragma once
// Reads the registrar's script language:
//
//   HKCR
//   {
//     NoRemove CLSID
//     {
//       ForceRemove {6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53} = s 'zelctl Class'
//       {
//         InprocServer32 = s '%MODULE%'
//         {
//           val ThreadingModel = s 'Apartment'
//         }
//       }
//     }
//   }
//
// Names are bare words, identifiers in braces or quoted; quoted text uses '' for a quote;
// %NAME% is replaced by the variable NAME and %% by a percent sign. Only string values (s)
// exist. Anything else is refused with the line where it stands.
#include <map>
#include <string>
#include <string_view>

#include "platform/component/RegistryScript.h"

struct RegistryScriptParseResult {
  bool ok = false;
  RegistryScript script;
  int line = 0;       // where parsing stopped, from 1, when !ok
  std::string error;  // why, when !ok
};

RegistryScriptParseResult ParseRegistryScript(std::string_view text,
                                              const std::map<std::string, std::string>& variables);
