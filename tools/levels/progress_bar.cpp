/*
 * Draws the bar after a carriage return, so each call overwrites the last, and ends the line when
 * done equals total.
 */
#include "tools/levels/progress_bar.h"

#include <ostream>

void drawProgress(std::ostream& out, int done, int total, const std::string& note) {
  constexpr int kWidth = 40;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  out << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done << '/' << total
      << ' ' << note << "   " << std::flush;
  if (done == total) out << '\n';
}
