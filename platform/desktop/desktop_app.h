// The desktop shell: a resizable window (or a memory frame when headless),
// the frame loop at the director's animation interval, the mouse as one
// finger, minimising as going to the background, and the --script driver.
#pragma once

#include "platform/desktop/options.h"

namespace pelmora::desktop {

// Runs the program; the exit status (0, or non-zero after a message on stderr).
int runDesktop(const Options& options);

}  // namespace pelmora::desktop
