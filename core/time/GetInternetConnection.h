#pragma once
// Whether the device reports any network (carrier or local).
#include "engine/net/Reachability.h"

class GetInternetConnection {
 public:
  static bool CheckInternetConnection() { return eng::Reachability::IsReachable(); }
};
