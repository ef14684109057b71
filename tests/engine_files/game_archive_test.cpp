// The game's own resource root and archive, mounted the way start-up does it.
#include <gtest/gtest.h>

#include "engine/files/file_service.h"
#include "game_archive.h"

namespace {

using engine::FileService;

TEST(GameArchiveTest, StartUpFindsImagesSoundsAndTheFont) {
  FileService& files = FileService::shared();
  files.reset();
  files.setResourceRoot(kGameResourceRoot);
  files.addSearchPath("Data");
  ASSERT_TRUE(files.addZipResource("Resources.zip", kGameArchivePassword, true));
  struct Case {
    const char* name;
    std::string resolved;  // an entry name, or the loose file's full path
    std::string magic;     // how the file begins
  };
  const Case cases[] = {
      {"game_bg.png", "Data/game_bg.png", "\x89PNG"},
      {"media/click.wav", "Data/media/click.wav", "RIFF"},
      {"fonts/tc.ttf", files.resourceRoot() + "fonts/tc.ttf", std::string("\0\1\0\0", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files.fullPathForFilename(c.name), c.resolved);
    const std::optional<std::string> contents = files.getContents(c.name);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->substr(0, c.magic.size()), c.magic);
    EXPECT_EQ(files.getFileSize(c.name), static_cast<long>(contents->size()));
  }
  files.reset();
}

}  // namespace
