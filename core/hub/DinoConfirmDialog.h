#pragma once
// A yes/no question about one dino (butcher it? evolve it?), as the
// simulation sees the dialog the panel hub returns (core/hub/PanelHub.h):
// the asker subscribes to its answer. The UI's dialog (ui/UIConfirmDino.h)
// is one.
#include <memory>

#include "engine/runtime/Runtime.h"

// The dino asked about; the hub only hands it on to the dialog.
class OwnedDino;
using OwnedDinoPtr = std::shared_ptr<OwnedDino>;

class DinoConfirmDialog : public eng::Component {
 public:
  eng::Event<bool> OnConfirmAccepted;  // true = accepted
};
