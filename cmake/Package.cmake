# `cpack` in the build folder makes the Debian package of what `cmake
# --install` installs (the program, its resources, the desktop entry, icons
# and metainfo), into /usr, with the libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Verolith")
set(CPACK_PACKAGE_CONTACT "Verolith <games@verolith.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sliding-block puzzle: slide the blocks until the cart can leave the board")
set(CPACK_PACKAGE_DESCRIPTION
    "A sliding-block puzzle on a 6 x 6 board, with 24,384 levels in three packs, hints that play a shortest solution and stars for each solved level.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
