// The hint store against a stand-in shell: the rows it offers, prices,
// purchases that succeed or fail, a second touch while one is under way,
// hints that arrive after the store was closed, and a run that cannot save.
#include "widgets/store_scene.h"

#include <functional>
#include <memory>

#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "game/game_scene.h"
#include "screens/quest_scene.h"
#include "storage/sqlite_db.h"
#include "tests/common/child_process.h"
#include "tests/screens/front_fixture.h"
#include "tests/storage/store_fixture.h"
#include "widgets/hint_credits.h"

namespace {

using engine::Director;

class StoreTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    shell.products = 5;
    // The number in an identifier is not the pack's size: pelmora_30_hints is the row that reads
    // "20 hints" and adds 20.
    shell.prices = {{"pelmora_30_hints", "$0.99"}, {"pelmora_70_hints", "$1.99"}, {"pelmora_120_hints", "$2.99"},
                    {"pelmora_170_hints", "$3.99"}, {"pelmora_220_hints", "$4.99"}};
  }
  // A store over a level selection, slid in.
  StoreScene* open() {
    // The shell must be set up before this call, because the tests read the rows as soon as the
    // store has slid in.
    show(QuestScene::scene(0));
    host = screen<QuestScene>();
    StoreScene* store = StoreScene::create();
    host->addChild(store, 10);
    run(0.6f);
    return store;
  }
  engine::TableViewCell* row(StoreScene* store, int idx) { return store->getTableView()->cellAtIndex(idx); }
  static int hints() { return PuzzleBase::getInstance()->getTotalHint(); }
  // The same tag is looked up twice, first for the overlay in the store and then for the node
  // inside it. A visible overlay is not enough: that node must also have an action running.
  static bool spinning(StoreScene* store) {
    engine::Node* overlay = store->getChildByTag(StoreScene::kTagLoading);
    return overlay && overlay->isVisible() && overlay->getChildByTag(StoreScene::kTagLoading)->getNumberOfRunningActions() > 0;
  }
  // Null when the store has no result box, since a dynamic_cast of null gives null.
  AlertBox* result(StoreScene* store) { return dynamic_cast<AlertBox*>(store->getChildByTag(StoreScene::kTagResult)); }
  // The store has left its parent when this returns, so callers must not use the pointer again.
  void close(StoreScene* store) {
    press(item(store, StoreScene::kTagClose));
    run(0.6f);
  }

  QuestScene* host = nullptr;
};

// What keeps the store's writes from being kept while it lives.
using SaveFailure = std::shared_ptr<void>;

// Another instance of the game holding the store's write lock past the busy
// timeout, made short for the rest of the process.
SaveFailure heldWriteLock() {
  struct Holder {
    sqliteDB::Owned other = sqliteDB::Open(sqliteDB::sharedPath());
    sqliteDB::Transaction holding{other.get(), sqliteDB::Transaction::Immediate};
  };
  sqliteDB::setBusyTimeout(50);
  sqliteDB::Destroy();
  sqliteDB::Share();
  return std::make_shared<Holder>();
}

TEST_F(StoreTest, RowsFollowTheProductsTheShellKnowsAndAReadyVideo) {
  // The packs come as a full set or not at all: four known products give no rows, and with a video
  // just the video's one. Five and a video give six.
  const struct {
    int products;
    bool video;
    int rows;
  } cases[] = {{5, false, 5}, {5, true, 6}, {0, true, 1}, {4, false, 0}, {4, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.products << " products, video " << c.video);
    shell.products = c.products;
    shell.videoReady = c.video;
    StoreScene* store = open();
    EXPECT_EQ(store->getTableView()->numberOfCells(), c.rows);
    if (c.video) {
      // The video row comes last, after any packs, and shows no price.
      engine::TableViewCell* video = row(store, c.rows - 1);
      EXPECT_EQ(video->getTag(), StoreScene::kTagVideoRow);
      EXPECT_FALSE(video->getChildByTag(StoreScene::kTagPrice)->isVisible());
      EXPECT_NE(text(video, StoreScene::kTagName), "product_Watch_video");
    }
    // Drops this case's screens so that the next open() starts afresh; store and host must not be
    // used past here.
    Director::shared().reset();
  }
}

// A phone's shell may not have reported its products yet: its store waits
// with no rows. A shell that sells none offers none, whatever it reports,
// and says where hint packs are sold.
TEST_F(StoreTest, AShellThatSellsNoHintPacksSaysWhereTheyAreSold) {
  for (const bool sells : {true, false}) {
    SCOPED_TRACE(sells ? "phone" : "desktop");
    shell.products = sells ? 0 : 5;
    shell.sells = sells;
    StoreScene* store = open();
    EXPECT_EQ(store->getTableView()->numberOfCells(), 0);
    auto* note = find<engine::Label>(store, StoreScene::kTagNoProducts);
    EXPECT_EQ(note != nullptr, !sells);
    if (note) {
      EXPECT_EQ(note->getString(), "Hint packs are sold in the phone version.");
      EXPECT_TRUE(note->isVisible());
    }
    Director::shared().reset();
  }
}

// A run whose saved progress could not be read saves nothing: its store
// offers no pack and no video, whose hints would be gone when the game
// closes, and says why in their place.
TEST_F(StoreTest, InARunThatCannotSaveTheStoreOffersNothingAndSaysWhy) {
  shell.videoReady = true;
  makeStoreUnreadable();
  StoreScene* store = open();
  EXPECT_EQ(store->getTableView()->numberOfCells(), 0);
  auto* note = find<engine::Label>(store, StoreScene::kTagNoProducts);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getString(), "Hints cannot be bought while the saved progress cannot be read.");
  EXPECT_TRUE(note->isVisible());
  press(store->getTableView());
  run(1.1f);
  EXPECT_TRUE(shell.bought.empty());
  EXPECT_EQ(shell.rewardsShown, 0);
}

TEST_F(StoreTest, ProductRowsShowTheirNamesAndPricesUnknownPricesEmpty) {
  shell.prices.erase("pelmora_170_hints");
  StoreScene* store = open();
  EXPECT_EQ(text(row(store, 0), StoreScene::kTagName), "20 hints");
  EXPECT_EQ(text(row(store, 0), StoreScene::kTagPrice), "$0.99");
  EXPECT_EQ(text(row(store, 4), StoreScene::kTagName), "120 hints");
  EXPECT_EQ(text(row(store, 4), StoreScene::kTagPrice), "$4.99");
  // A missing price leaves the label empty, and the row itself stays in its place.
  EXPECT_EQ(text(row(store, 3), StoreScene::kTagPrice), "");
  EXPECT_EQ(row(store, 3)->getTag(), 3);
}

TEST_F(StoreTest, ASuccessfulPurchaseAddsThatPacksHintsOnce) {
  const struct {
    int row;
    int added;
  } cases[] = {{0, 20}, {1, 70}, {4, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    StoreScene* store = open();
    const int before = hints();
    press(row(store, c.row));
    ASSERT_EQ(shell.bought.size(), 1u);
    EXPECT_EQ(shell.bought[0], kProductIdentifiers[c.row]);
    EXPECT_TRUE(spinning(store));
    run(2.0f);  // the shell is still at it
    EXPECT_EQ(hints(), before);
    shell.state = 2;
    run(1.1f);
    EXPECT_EQ(hints(), before + c.added);
    EXPECT_FALSE(spinning(store));
    ASSERT_NE(result(store), nullptr);
    EXPECT_EQ(result(store)->getMessage(), "Thank you!\nYour hints are added.");
    run(3.0f);
    EXPECT_EQ(hints(), before + c.added);
    shell.bought.clear();
    shell.state = 0;
    Director::shared().reset();
  }
}

TEST_F(StoreTest, AFailedPurchaseShowsTheShellsErrorAndAddsNothing) {
  StoreScene* store = open();
  const int before = hints();
  press(row(store, 2));
  shell.state = 3;
  shell.error = "card declined";
  run(1.1f);
  EXPECT_EQ(hints(), before);
  ASSERT_NE(result(store), nullptr);
  EXPECT_EQ(result(store)->getMessage(), "Not bought:\ncard declined");
  EXPECT_EQ(result(store)->getType(), AlertTypeOk);
  EXPECT_FALSE(store->isWaiting());
}

// All three presses reach their rows, hence three clicks, but the two made during the first
// purchase start no other.
TEST_F(StoreTest, ASecondTouchWhileTheSpinnerTurnsBuysNothing) {
  StoreScene* store = open();
  press(row(store, 0));
  press(row(store, 1));
  press(row(store, 0));
  EXPECT_EQ(shell.bought, (std::vector<std::string>{"pelmora_30_hints"}));
  EXPECT_EQ(effectsPlayed("click.wav"), 3);
}

TEST_F(StoreTest, AWatchedVideoAddsOneHintWithinASecond) {
  shell.videoReady = true;
  for (bool uneven : {false, true}) {
    SCOPED_TRACE(uneven ? "uneven frames" : "exact frames");
    if (uneven) useUnevenFrames();
    StoreScene* store = open();
    const int before = hints();
    press(row(store, 5));
    shell.rewardEarned = true;
    run(1.1f);
    EXPECT_EQ(hints(), before + 1);
    run(3.0f);
    EXPECT_EQ(hints(), before + 1) << "once";
    close(store);
  }
  EXPECT_EQ(shell.rewardsShown, 2);
}

TEST_F(StoreTest, HintsEarnedOrBoughtAfterTheStoreClosedStillCountOnce) {
  shell.videoReady = true;
  StoreScene* store = open();
  const int before = hints();
  press(row(store, 1));  // 70 hints, under way
  close(store);
  for (engine::Node* child : host->getChildren()) EXPECT_EQ(dynamic_cast<StoreScene*>(child), nullptr);

  // Both results arrive with no store on the screen, so collecting them cannot depend on one: 70
  // for the pack and 1 for the video make 71.
  shell.state = 2;
  shell.rewardEarned = true;
  run(1.1f);
  EXPECT_EQ(hints(), before + 70 + 1);
  run(3.0f);
  EXPECT_EQ(hints(), before + 70 + 1);
  // The level selection's own counter must follow the new total too.
  EXPECT_EQ(host->getHintCount()->getString(), std::to_string(before + 71));

  // Rewards keep arriving on screens without a store, through scene changes.
  Director::shared().pushScene(QuestScene::scene(0));
  // Raised again on a newly pushed scene, this gives one more hint, 72 in all.
  shell.rewardEarned = true;
  run(1.1f);
  EXPECT_EQ(hints(), before + 72);
}

// A purchase that ends when its hints can no longer be saved is not said to
// be kept: the player is told that they last until the game closes, and has
// them for the run, as the screen shows. A lock let go of lets the next
// credit save them too. Each case runs in a child process: the hints it
// holds are this run's.
TEST_F(StoreTest, APurchaseWhoseHintsCannotBeSavedSaysSoAndKeepsThemForTheRun) {
  const struct {
    const char* what;
    std::function<SaveFailure()> fail;
    bool savedOnceLetGo;
  } cases[] = {{"another instance holds the write lock", heldWriteLock, true},
               {"the store could not be read", [] {
                  makeStoreUnreadable();
                  return SaveFailure();
                }, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inChildProcess([&] {
      shell.videoReady = true;
      StoreScene* store = open();
      press(row(store, 1));  // 70 hints, under way
      SaveFailure failure = c.fail();
      const int before = hints();  // a new player's in a run that cannot read its store
      shell.state = 2;
      testing::internal::CaptureStderr();
      run(1.1f);
      const std::string logged = testing::internal::GetCapturedStderr();
      EXPECT_NE(logged.find("cannot save \"hint\""), std::string::npos) << logged;
      ASSERT_NE(result(store), nullptr);
      EXPECT_EQ(result(store)->getMessage(),
                "Hints added, not saved: they last until you quit.");
      EXPECT_EQ(hints(), before + 70);
      EXPECT_EQ(host->getHintCount()->getString(), std::to_string(before + 70));

      failure.reset();
      shell.rewardEarned = true;  // a video that ended late
      testing::internal::CaptureStderr();
      run(1.1f);
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(hints(), before + 71);
      sqliteDB::Owned file = sqliteDB::Open(sqliteDB::sharedPath());
      EXPECT_EQ(file->getIntegerForKey("hint", -1), c.savedOnceLetGo ? before + 71 : -1);
    });
  }
}

// The second store shows the spinner without any press of its own, refuses a new purchase, and is
// the one to show how the first store's purchase ended.
TEST_F(StoreTest, AStoreOpenedWhileAPurchaseRunsWaitsForIt) {
  StoreScene* first = open();
  press(row(first, 3));
  close(first);
  StoreScene* second = StoreScene::create();
  host->addChild(second, 10);
  run(0.6f);
  EXPECT_TRUE(spinning(second));
  press(row(second, 0));
  EXPECT_EQ(shell.bought.size(), 1u);
  shell.state = 3;
  run(1.1f);
  EXPECT_NE(result(second), nullptr);
}

TEST_F(StoreTest, ClosingOverTheGameLeavesTheGameAsItWas) {
  ASSERT_NE(GameScene::createScene(0), nullptr);
  show(GameScene::createScene(0));
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  // Counted before the store is added, so anything it leaves behind in the game makes the count
  // differ after closing.
  const size_t children = game->getChildrenCount();
  StoreScene* store = StoreScene::create();
  game->addChild(store, 10);
  run(0.6f);
  EXPECT_EQ(store->getPositionY(), 0);
  close(store);
  EXPECT_EQ(game->getChildrenCount(), children);
  EXPECT_EQ(screen<GameScene>(), game);
}

TEST_F(StoreTest, SwallowsTouchesMeantForTheScreenBelow) {
  StoreScene* store = open();
  (void)store;
  // The press lands where the exit item lies; had it got through, there would be a click and
  // another screen.
  engine::MenuItem* exit = item(host, QuestScene::kTagExit);  // under the store's dimming
  press(exit);
  run(0.1f);
  EXPECT_EQ(screen<QuestScene>(), host);
  EXPECT_EQ(effectsPlayed("click.wav"), 0);
}

}  // namespace
