#pragma once
// Carries out a parsed registrar script.
//
// Registration writes every key with its values, depth first in script order; a ForceRemove key
// is first deleted with its subtree. It stops at the first failure and returns it.
// Unregistration deletes every listed key with its subtree, except NoRemove keys, which stay
// while the keys and values listed below them go. It carries on past failures and returns the
// first one.
#include "platform/component/RegistryAccess.h"
#include "platform/component/RegistryScript.h"

HRESULT RegisterScript(const RegistryScript& script, RegistryAccess& registry);
HRESULT UnregisterScript(const RegistryScript& script, RegistryAccess& registry);
