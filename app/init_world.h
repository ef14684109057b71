// The splash: the maker's logo fades in on a dark background, stays a second,
// and the main menu replaces it with a cross-fade. The catalogue and the
// progress load meanwhile (startup_load.h); the menu waits for them. Its
// images are decoded meanwhile too, on a thread of their own, and kept one a
// frame, and its font opened, so that no frame of the start-up is long.
// When the saved progress could not be read, a dialog says so before the
// menu comes, and the menu comes with OK.
#pragma once

#include <future>
#include <optional>
#include <vector>

#include "app/unread_progress_dialog.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "widgets/alert_box.h"

class InitWorld : public engine::Layer, public AlertBoxDelegate {
 public:
  static constexpr int kTagBackground = 0;
  static constexpr int kTagLogo = 1;
  static constexpr int kTagProgressUnread = kTagUnreadProgress;  // the dialog: progress not read, kept unchanged
  static constexpr float kFadeIn = 0.3f;
  static constexpr float kHold = 1.0f;
  static constexpr float kCrossFade = 0.5f;

  static engine::Scene* scene();
  static InitWorld* create();
  bool init() override;
  void LoadMenu();
  // Leaves the splash: once the catalogue and the progress are loaded,
  // replaces the scene with the main menu (the splash stays until then).
  void menuCallbackNext(engine::Node* sender);
  void onAlertOk(AlertBox* alert) override;
  void cleanup() override;
  const char* typeName() const override { return "InitWorld"; }

 private:
  // Takes the load over, then says that the progress was not read, or opens the menu.
  void showMenu();
  void openMenu();
  // One step a frame: start the load, read the menu's images and start their
  // decoding, keep each decoded image once it is ready, open the font.
  void prepareMenu();

  size_t prepared_ = 0;
  std::future<std::vector<std::optional<engine::Image>>> decoding_;
  std::vector<std::optional<engine::Image>> decoded_;
};
