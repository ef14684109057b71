// The file of clusters the enumeration leaves for the catalogue: a first line
// saying what it holds, then one cluster a line, hardest first:
//
//   pelmora-clusters side=6 complete-from=36 sample=2000
//   51<TAB>size<TAB>hardest board text<TAB>key
//
// Every cluster with H >= complete-from is in it; below that, `sample` a
// hardness (or all there are, if fewer), drawn by a fixed hash.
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
