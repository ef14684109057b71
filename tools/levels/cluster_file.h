// The file of clusters the enumeration leaves for the catalogue: a first line
// saying what it holds, then one cluster a line, hardest first:
//
//   pelmora-clusters side=6 complete-from=24 sample=2000
//   51<TAB>size<TAB>hardest board text<TAB>key
//
// Every cluster with H >= complete-from is in it; below that, from H 2,
// `sample` a hardness (or all there are, if fewer): the smallest of those in
// which every block of the hardest member moves in a shortest solution.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levels/enumerate.h"

struct ClusterFile {
  int side = 0;
  int completeFrom = 0;
  int sample = 0;
  std::vector<ClusterRecord> clusters;
};

std::string clusterFileText(const ClusterFile& file);

struct ClusterFileRead {
  ClusterFile file;
  std::string error;  // with the line at fault; empty when the text was read whole
};

ClusterFileRead readClusterFile(const std::string& text);
