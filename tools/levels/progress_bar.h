// A one-line progress bar on a terminal stream, redrawn in place.
#pragma once

#include <iosfwd>
#include <string>

void drawProgress(std::ostream& out, int done, int total, const std::string& note);
