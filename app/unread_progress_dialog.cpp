#include "app/unread_progress_dialog.h"

#include "storage/sqlite_db.h"
#include "text/localized_string.h"
#include "widgets/screen_parts.h"

AlertBox* addUnreadProgressDialog(engine::Node* host, AlertBoxDelegate* delegate) {
  if (!host || !sqliteDB::Share()->isUnreadable()) return nullptr;
  // The player's progress is still in the file, which this run leaves alone.
  AlertBox* box = AlertBox::create(textOf("DLG_progress_title"), textOf("DLG_progress_msg"), kTagUnreadProgress,
                                   delegate, AlertTypeOk, engine::TextHAlign::Left);
  if (box) host->addChild(box, kDialogZ, kTagUnreadProgress);
  return box;
}
