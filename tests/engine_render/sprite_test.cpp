// Sprites, sprite frames and their cache, and frame animation.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/animation.h"
#include "engine/scene/actions.h"
#include "node_fixture.h"
#include "text/log.h"

namespace engine::testing {
namespace {

using SpriteTest = NodePixelTest;

// Shared by the whole file because the sink is a plain function with no state of its own. A test
// that counts lines has to clear it first.
std::vector<std::string> logged;
void keepLog(const char*, const std::string& message) { logged.push_back(message); }

// Ignores the pixel position; it serves tests in which only the size or identity of an image
// matters.
Color4B gray(int, int) { return {128, 128, 128, 255}; }

TEST_F(SpriteTest, MissingOrBrokenImagesGiveNoSpriteAndALogLine) {
  // This file exists but cannot be decoded, so it covers a failure after opening, while the
  // missing path covers a failure to open.
  const std::string notImage = ::testing::TempDir() + "not_an_image.png";
  std::FILE* f = std::fopen(notImage.c_str(), "wb");
  std::fputs("plain text", f);
  std::fclose(f);
  logged.clear();
  setLogSink(keepLog);
  EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
  EXPECT_EQ(Sprite::create(notImage), nullptr);
  // The sink is taken out before the assertions: a failing ASSERT returns from the test at once
  // and would leave keepLog installed for the tests that follow.
  setLogSink(nullptr);
  // One line is expected for each failed create. The check also guards the index into logged
  // below.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("File not found"), std::string::npos);
  EXPECT_EQ(TextureCache::shared().count(), 0u);  // failures are not cached
}

TEST_F(SpriteTest, EmptySpriteIsAContainerWithASetSize) {
  Sprite* box = Sprite::create();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getTexture(), nullptr);
  EXPECT_EQ(box->getSpriteFrame(), nullptr);
  box->setContentSize({80, 80});
  // With the anchor in the corner the bounding box starts at the node's own position, here the
  // origin, and its size is just the content size.
  box->setAnchorPoint({0, 0});
  EXPECT_EQ(box->getBoundingBox(), Rect(0, 0, 80, 80));
  drawTree(box);  // draws nothing, and must not fail
  finish();
  EXPECT_TRUE(near(at(40, 40), {0, 0, 0, 255}, 0));
}

// Builds a child first, then loads its own image, as the game's block sprites do.
class ChildFirstSprite : public Sprite {
 public:
  std::string file;
  // The child is added before the image is known to load, so it is present even when init() fails.
  // The result of initWithFile() is passed on, which lets the caller see a bad file.
  bool init() override {
    addChild(Node::create());
    return initWithFile(file);
  }
};

TEST_F(SpriteTest, SubclassesLoadTheirImageAfterBuildingThemselves) {
  // Made with new rather than a create function, so the test calls init() itself and must balance
  // the object with release(), also when init() has failed.
  ChildFirstSprite* good = new ChildFirstSprite();
  good->file = writeImage("child_first.png", 5, 7, gray);
  ASSERT_TRUE(good->init());
  EXPECT_EQ(good->getContentSize(), Size(5, 7));
  // Loading the image must not discard children added before it.
  EXPECT_EQ(good->getChildrenCount(), 1u);
  good->release();

  ChildFirstSprite* missing = new ChildFirstSprite();
  missing->file = "no/such/block.png";
  EXPECT_FALSE(missing->init());
  missing->release();
}

TEST_F(SpriteTest, SpritesNeedNoBackEndUntilTheyAreDrawn) {
  TextureCache::shared().setRenderer(nullptr);  // images stay in memory until drawn
  const std::string file = writeImage("later.png", 8, 8, [](int, int) { return Color4B{0, 200, 0, 255}; });
  RefPtr<Sprite> sprite = Sprite::create(file);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
  // The size is already known from the image in memory, yet no texture has been uploaded; that
  // waits for the first draw.
  EXPECT_EQ(renderer->textureBytes(), 0u);
  sprite->setAnchorPoint({0, 0});
  drawTree(sprite.get());
  finish();
  EXPECT_TRUE(near(at(4, 4), {0, 200, 0, 255}, 0));

  // A new back end (the old one gone) draws the same sprite again.
  renderer.reset();
  pool::drain();
  renderer = SdlRenderer::createHeadless(kSide, kSide);
  // The transform and the opening of the frame are done by hand for the replacement renderer; the
  // first half of the test draws without doing either itself.
  renderer->setViewTransform(pixelViewTransform({kSide, kSide}, 1, {0, 0}));
  renderer->beginFrame({0, 0, 0, 255});
  drawTree(sprite.get());
  finish();
  EXPECT_TRUE(near(at(4, 4), {0, 200, 0, 255}, 0));
}

// A lost GL context takes every SDL texture with it: the same frame must come
// back from the images kept in memory, with SDL's own copies made anew.
TEST_F(SpriteTest, AfterADeviceResetEveryImageIsUploadedAgain) {
  const std::string file = writeImage("reset.png", 8, 8, [](int x, int) { return Color4B{uint8_t(x * 30), 90, 0, 255}; });
  RefPtr<Node> root = Node::create();
  Sprite* upright = Sprite::create(file);
  Sprite* turned = Sprite::create(file);  // drawn through SDL's triangles, so it has an SDL copy
  ASSERT_TRUE(upright && turned);
  upright->setPosition(10, 10);
  turned->setPosition(40, 40);
  turned->setRotation(30);
  root->addChild(upright);
  root->addChild(turned);
  drawTree(root.get());
  finish();
  const std::vector<uint8_t> before = frame;
  const size_t bytesBefore = renderer->textureBytes();

  renderer->deviceReset();
  EXPECT_EQ(renderer->textureBytes(), 0u);
  TextureCache::shared().uploadAll();
  EXPECT_GT(renderer->textureBytes(), 0u);
  renderer->beginFrame({0, 0, 0, 255});
  drawTree(root.get());
  finish();
  EXPECT_EQ(frame, before);
  EXPECT_EQ(renderer->textureBytes(), bytesBefore);
}

TEST_F(SpriteTest, TheTextureCacheSharesOneTexturePerImage) {
  const std::string file = writeImage("shared.png", 4, 4, gray);
  Sprite* a = Sprite::create(file);
  Sprite* b = Sprite::create(file);
  ASSERT_TRUE(a && b);
  // Pointers are compared, not pixels: two sprites from one path must hold the very same texture,
  // which is also the one the cache returns for that path as key.
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(TextureCache::shared().count(), 1u);
  EXPECT_EQ(TextureCache::shared().textureForKey(file), a->getTexture());
}

// A low-memory notice: an image a sprite shows stays, one nothing shows goes
// and is decoded again when next asked for.
TEST_F(SpriteTest, RemoveUnusedKeepsTheImagesSpritesShow) {
  const std::string shown = writeImage("shown.png", 4, 4, gray), unused = writeImage("unused.png", 2, 2, gray);
  RefPtr<Sprite> sprite = Sprite::create(shown);
  ASSERT_TRUE(sprite);
  ASSERT_NE(TextureCache::shared().addImage(unused), nullptr);
  pool::drain();  // the pool lets go of what the factories made
  ASSERT_EQ(TextureCache::shared().count(), 2u);
  EXPECT_EQ(TextureCache::shared().removeUnused(), 1u);
  EXPECT_EQ(TextureCache::shared().textureForKey(shown), sprite->getTexture());
  EXPECT_EQ(TextureCache::shared().textureForKey(unused), nullptr);
  EXPECT_NE(TextureCache::shared().addImage(unused), nullptr);
  EXPECT_EQ(TextureCache::shared().removeUnused(), 0u);  // the new one is still in the pool's hands
}

TEST_F(SpriteTest, FrameCacheAnswersNoneWhenAbsentAndTheFrameWhenAdded) {
  const std::string file = writeImage("strip.png", 30, 10, gray);
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("gold0001.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("gold0001.png"), nullptr);

  // The rectangle is the middle third of the 30 × 10 strip. The sprite made from it must take its
  // size from the frame, 10 × 10, and not from the whole texture.
  SpriteFrame* frame = SpriteFrame::create(file, {10, 0, 10, 10});
  ASSERT_NE(frame, nullptr);
  SpriteFrameCache::shared().addSpriteFrame(frame, "gold0001.png");
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("gold0001.png"), frame);
  Sprite* sprite = Sprite::createWithSpriteFrameName("gold0001.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
  EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10));
  EXPECT_EQ(sprite->getSpriteFrame(), frame);

  SpriteFrameCache::shared().removeSpriteFrameByName("gold0001.png");
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("gold0001.png"), nullptr);
}

TEST_F(SpriteTest, FramesMustLieInsideTheirTexture) {
  const std::string file = writeImage("small.png", 8, 8, gray);
  // 0 + 9 exceeds the width of 8. A frame ending exactly on the edge, 0 + 8, is accepted below,
  // and a negative origin is refused even though its size would fit.
  EXPECT_EQ(SpriteFrame::create(file, {0, 0, 9, 8}), nullptr);
  EXPECT_EQ(SpriteFrame::create(file, {-1, 0, 4, 4}), nullptr);
  EXPECT_NE(SpriteFrame::create(file, {0, 0, 8, 8}), nullptr);
  EXPECT_EQ(SpriteFrame::create(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST_F(SpriteTest, CurrentFrameFollowsSetTextureRect) {
  const std::string file = writeImage("frames.png", 20, 10, gray);
  Sprite* sprite = Sprite::create(file);
  ASSERT_NE(sprite, nullptr);
  sprite->setTextureRect({10, 0, 10, 10});
  // The sprite came from a file and was never given a frame, so the answer has to be made from its
  // present texture and rectangle.
  SpriteFrame* frame = sprite->getSpriteFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getRect(), Rect(10, 0, 10, 10));
  EXPECT_EQ(frame->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayInOnePass) {
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 15; ++i) {
    frames.push_back(SpriteFrame::create(writeImage("gold" + std::to_string(i) + ".png", 4 + i, 4, gray)));
    ASSERT_NE(frames.back(), nullptr);
  }
  // 15 frames of 0.2 s make 3 s, which is 180 steps of 1/60 s.
  Animation* animation = Animation::create(frames, 0.2f);
  EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
  Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
  Animate* animate = Animate::create(animation);
  ASSERT_NE(animate, nullptr);
  animate->startWithTarget(sprite);
  // Frame widths tell which frame shows: frame i is 4 + i pixels wide.
  for (int frame = 1; frame <= 180; ++frame) {
    animate->step(1.0f / 60);
    // Step 12 gives 12 / 12 = 1, so the second image shows as soon as its time is reached. Step
    // 180 would give 15, one past the last index, hence the limit of 14.
    const int expected = std::min(14, frame / 12);  // 12 frames of 1/60 s per 0.2 s
    ASSERT_EQ(sprite->getContentSize().width, float(4 + expected)) << "after frame " << frame;
  }
  EXPECT_TRUE(animate->isDone());

  // Repeated for ever, the passes follow one another without drift.
  RepeatForever* loop = RepeatForever::create(Animate::create(animation));
  loop->startWithTarget(sprite);
  // Three full passes and 30 steps more. The remainder restarts the count in each pass: step 181
  // gives 1 / 12 = 0, width 4, and the final step 570 gives 30 / 12 = 2, width 6.
  for (int frame = 1; frame <= 3 * 180 + 30; ++frame) {
    loop->step(1.0f / 60);
    // The formula would give width 4 here, the first frame of the next pass, while the sprite is
    // still 18 wide.
    if (frame % 180 == 0) continue;  // the end of a pass still shows the last frame
    ASSERT_EQ(sprite->getContentSize().width, float(4 + (frame % 180) / 12)) << "after frame " << frame;
  }
  // The loop was started directly and not through a node, so the test also has to end it.
  loop->stop();
}

// The frame loop may sleep until the next picture: stepping by less than
// the time an animation gives shows the same picture, stepping to it shows
// the next one, through the passes of a repeat.
TEST_F(SpriteTest, AnimateSaysWhenItsNextPictureComes) {
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(SpriteFrame::create(writeImage("gold" + std::to_string(i) + ".png", 4 + i, 4, gray)));
  Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
  RepeatForever* loop = RepeatForever::create(Animate::create(Animation::create(frames, 0.2f)));
  loop->startWithTarget(sprite);
  loop->step(0.05f);
  for (int change = 1; change <= 12; ++change) {
    const float width = sprite->getContentSize().width;
    const double quiet = loop->timeToNextChange();
    EXPECT_NEAR(quiet, change == 1 ? 0.15 : 0.2, 1e-3) << change;
    loop->step(float(quiet * 0.9));
    ASSERT_EQ(sprite->getContentSize().width, width) << change;
    loop->step(float(quiet * 0.1) + 1e-4f);
    ASSERT_NE(sprite->getContentSize().width, width) << change;
  }
  loop->stop();
}

TEST_F(SpriteTest, AnimateNeedsFrames) {
  EXPECT_EQ(Animate::create(nullptr), nullptr);
  EXPECT_EQ(Animate::create(Animation::create({}, 0.2f)), nullptr);
  Animation* animation = Animation::create({}, 0.1f);
  // A file that cannot be loaded is reported as false and must leave the list of frames as it was,
  // here empty.
  EXPECT_FALSE(animation->addSpriteFrameWithFile("no/such/frame.png"));
  EXPECT_TRUE(animation->getFrames().empty());
}

}  // namespace
}  // namespace engine::testing
