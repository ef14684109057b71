/*
 * Prepares each front-end test and carries out its input. The base set-up starts the game on a
 * generated catalogue, routes the platform calls to the test's own shell and clears what earlier
 * tests left in shared objects; the parameterised set-up then adds window, language and prices.
 * Helpers look up nodes by tag and turn their centres into touches, running frames so that the
 * screens can react.
 */
#include "tests/screens/front_fixture.h"

#include <fstream>

#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "engine/scene/director.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "text/localized_string.h"
#include "widgets/alert_box.h"
#include "widgets/hint_credits.h"

namespace {

// Every level the smallest board (the cart at column 0 of row 2 and one block),
// level i with a minimum of i % 40 + 1 moves: the figures the tests look for.
MemoryFiles& catalogue() {
  static MemoryFiles files;
  // Filled on the first call only; later tests in the same process reuse the generated text.
  if (files.files.empty()) files.files["Level/puzzles.json"] = catalogueJson(kLevelCount);
  return files;
}

}  // namespace

void FrontTest::SetUp() {
  setUpGame(catalogue());
  SetSfxVol(1);
  SetMusVol(1);
  StopMusic();  // the track a former test started would not start again
  setPlatformCalls(&shell);
  // A purchase a former test left under way ends, uncredited, with the fresh shell.
  HintCredits::shared().check();
  HintCredits::shared().takeResult();
  // Last, so that audio calls recorded during the set-up don't count towards a test's own.
  audio().clearCalls();
}

void FrontTest::show(engine::Scene* scene) {
  ASSERT_NE(scene, nullptr);
  engine::Director::shared().runWithScene(scene);
  run(1.0f / 60);
}

std::string FrontTest::text(engine::Node* root, int tag) {
  auto* label = find<engine::Label>(root, tag);
  // A missing label yields, for tag 7, "<no label 7>", so a failed comparison names the tag.
  return label ? label->getString() : "<no label " + std::to_string(tag) + ">";
}

AlertBox* FrontTest::dialogOf(engine::Node* host, int tag) {
  return host ? dynamic_cast<AlertBox*>(host->getChildByTag(tag)) : nullptr;
}

std::string screenSettingName(const ::testing::TestParamInfo<ScreenSetting>& info) {
  return std::string(info.param.language == 0 ? "English" : "Chinese") + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

void PrintTo(const ScreenSetting& s, std::ostream* out) { *out << s.table << " " << s.width << "x" << s.height; }

engine::Vec2 FrontTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void FrontTest::press(const engine::Node* node) {
  // A null node fails the test but returns only from here; the caller's next lines still run.
  ASSERT_NE(node, nullptr);
  tap(worldCentre(node));
}

void FrontTest::dragBlock(engine::Node* game, int tag, float dx, float dy) {
  ASSERT_NE(game, nullptr);
  engine::Node* block = game->getChildByTag(tag);
  ASSERT_NE(block, nullptr);
  // Taken once, before the block moves: each step is an offset from this start, so dx = 50 gives
  // 5, 10, up to 50.
  const engine::Vec2 from = worldCentre(block);
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  touches.touchBegan(1, from);
  for (int i = 1; i <= 10; ++i) {
    touches.touchMoved(1, {from.x + dx * float(i) / 10, from.y + dy * float(i) / 10});
    run(1.0f / 60);
  }
  touches.touchEnded(1, {from.x + dx, from.y + dy});
  run(0.3f);
}

void FrontTest::complete(int level, int stars, int moves, int seconds, bool hint) {
  PuzzleBase::getInstance()->saveCompletePuzzle(level, stars, moves, seconds, hint);
}

void FrontTest::setCurrentLevel(int level) { PuzzleBase::getInstance()->saveCurrentLevel(level); }

void FrontTest::makeStoreUnreadable() {
  const std::string path = sqliteDB::sharedPath();
  // The open store is dropped before its file is overwritten, so that the next Share() opens the
  // new content.
  sqliteDB::Destroy();
  std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
  testing::internal::CaptureStderr();
  EXPECT_TRUE(sqliteDB::Share()->isUnreadable());
  testing::internal::GetCapturedStderr();
}

void SettingTest::SetUp() {
  FrontTest::SetUp();
  useFrame(GetParam().width, GetParam().height);
  LocalizedString::Create(GetParam().language, GetParam().table);
  shell.products = 5;
  for (const char* id : kProductIdentifiers) shell.prices[id] = "$0.99";
}
