/*
 * Writes three small floor files into a temporary folder and checks them against the master tables
 * from the assets. One file is good, one is played by no stage row and one does not parse, so all
 * three are counted but only two errors come back, in file-name order.
 */
#include "game/stage/FloorCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/data/MasterTables.h"
#include "tests/TestTempDir.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

TEST(FloorCheck, RefusesAFloorNoStageRowPlaysAndReportsParseErrors) {
  // Asserted, as a null path must not reach the loader below.
  const char* assets = std::getenv("POMRA_ASSETS");
  ASSERT_NE(assets, nullptr);
  MasterTables tables;
  std::vector<std::string> loadErrors;
  ASSERT_TRUE(tables.Load(MasterFileLoader(assets), loadErrors));

  const fs::path root = pomra::testing::TestTempPath("pomra_floorcheck");
  // Files left by a broken-off run would change the count of 3.
  fs::remove_all(root);
  fs::create_directories(root / "Floors");
  const std::string grid = "size 3 3\nlayout\n|#G#|\n|#P#|\n|###|\n";
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the check reads them.
  std::ofstream(root / "Floors" / "a.floor") << "floor 0 1 1\n" << grid;   // played by the tutorial
  std::ofstream(root / "Floors" / "b.floor") << "floor 0 1 77\n" << grid;  // played by no row
  std::ofstream(root / "Floors" / "c.floor") << "floor 0 1 2\n" << grid << "at 2 2 EnemyNobody\n";

  std::vector<std::string> errors;
  EXPECT_EQ(CheckFloorFiles(root.string(), tables, errors), 3);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Floors/b.floor: no row of"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("stg000_001_077"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Floors/c.floor:7:8: unknown kind 'EnemyNobody'"), std::string::npos) << errors[1];
  fs::remove_all(root);
}

}  // namespace
}  // namespace pomra
