/*
 * Runs log quieting and type registration only on the first call.
 */
#include "app/Registration.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

void SetUpGame() {
  static bool done = false;
  if (done) return;
  done = true;
  QuietLogs();
  RegisterAllTypes();
}

}  // namespace fuzz
