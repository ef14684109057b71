// The one-button dialog that says the saved progress could not be read at
// start-up: the file is kept as it was and nothing is saved this run. The
// splash shows it before the menu, a level opened from the command line over
// the game.
#pragma once

#include "engine/scene/node.h"
#include "widgets/alert_box.h"

inline constexpr int kTagUnreadProgress = 2;

// Adds the dialog to `host` at the dialogs' z-order, tagged kTagUnreadProgress,
// when the store is unreadable; null when it is not (or the dialog cannot be made).
AlertBox* addUnreadProgressDialog(engine::Node* host, AlertBoxDelegate* delegate);
