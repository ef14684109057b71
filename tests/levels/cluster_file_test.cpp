// The cluster file between the enumeration and the catalogue: what it writes
// reads back, and a damaged record stops the read at its line.
#include "tools/levels/cluster_file.h"

#include <gtest/gtest.h>

namespace {

const char* kHeader = "pelmora-clusters side=6 complete-from=24 sample=2\n";

TEST(ClusterFile, WhatItWritesReadsBack) {
  ClusterFile file{6, 24, 2, {{51, 24, "0,2,1,1,2 3,0,0,0,3", "00"}, {3, 7, "0,2,1,1,2", "1"}}};
  const ClusterFileRead read = readClusterFile(clusterFileText(file));
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(clusterFileText(read.file), clusterFileText(file));
  EXPECT_EQ(read.file.clusters.at(1).size, 7u);
}

TEST(ClusterFile, ADamagedRecordStopsTheReadAtItsLine) {
  const struct {
    const char* record;
    const char* says;
  } cases[] = {
      {"0\t5\t0,2,0,1,2\t1", "H \"0\" is not a whole number from 1 to 255"},
      {"256\t5\t0,2,0,1,2\t1", "H \"256\" is not a whole number from 1 to 255"},
      {"1000000000\t5\t0,2,0,1,2\t1", "H \"1000000000\""},
      {"3\t0\t0,2,0,1,2\t1", "size \"0\""},
      {"3\t5\t0,2,1,1,2", "needs four tab-separated fields"},
      {"3\t5\t0,2,1,1,2\t12", "the key needs one digit a block"},
      {"3\t5\t0,2,1,1,2\t7", "the key holds offsets 0-5 only"},
      {"3\t5\t0,2,9,1,2\t1", "board: "},
      // Shapes no position of the enumeration has, refused before a search could start on them.
      {"3\t5\t0,2,1,1,2 0,0,0,0,1 1,0,0,0,1\t000", "board: entry 2, field 5 (length): a block must be 2 or 3 long"},
      {"3\t5\t0,2,0,1,2\t1", "board: entry 1, field 3 (direction): the cart must be horizontal"},
  };
  for (const auto& c : cases) {
    const ClusterFileRead read = readClusterFile(std::string(kHeader) + "3\t5\t0,2,1,1,2\t1\n" + c.record + "\n");
    EXPECT_EQ(read.error.rfind("line 3: ", 0), 0u) << c.record << ": " << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.record << ": " << read.error;
  }
}

}  // namespace
