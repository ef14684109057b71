// The file format of "UserData.db", pinned to the one the store has always
// written: SQLCipher 3's defaults. sqlite3_key alone takes the linked
// library's defaults, and SQLCipher 4 changed them, so a store built against
// SQLCipher 4 (the usual choice on Android) would read every existing file as
// not a database and the player's progress would be gone. See README.md.
#pragma once

#include <string_view>

struct sqlite3;

enum class FormatPin {
  Unneeded,  // SQLCipher 3: its defaults are the format
  Pinned,    // SQLCipher 4 or later, switched to the version 3 settings
  Failed,    // no cipher version to ask, an older one, or the library refused the settings
};

// Call right after sqlite3_key, before the first statement reads the file.
FormatPin pinFileFormat(sqlite3* db);

// The major version of a `PRAGMA cipher_version` text ("3.4.1", "4.5.5
// community"); 0 when the text does not start with a number.
int cipherMajorVersion(std::string_view version);
