# What a Linux desktop needs to list and start the installed game: the
# .desktop entry, the AppStream metainfo, and icons in the hicolor theme
# rendered from the cart of our art. Installed with the program and the
# resource root (cmake/Package.cmake makes the Debian package of it all).
set(PELMORA_APP_ID com.verolith.pelmora)
set(desktop ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

# The cart is twice as wide as high: centred on a square page.
set(icon_files "")
foreach(side 32 48 64 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}/${PELMORA_APP_ID}.png)
  math(EXPR top "${side} / 4")
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}
    COMMAND ${PELMORA_RSVG} -w ${side} -a --page-width ${side} --page-height ${side} --top ${top}
            ${art}/pelmora.svg -o ${icon}
    DEPENDS ${art}/pelmora.svg
    COMMENT "Rendering the ${side}x${side} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${side}x${side}/apps)
endforeach()
add_custom_target(pelmora_desktop_icons ALL DEPENDS ${icon_files})

set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${PELMORA_APP_ID}.metainfo.xml)
configure_file(${desktop}/${PELMORA_APP_ID}.metainfo.xml ${metainfo} @ONLY)

install(FILES ${desktop}/${PELMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${metainfo} DESTINATION share/metainfo)
# The resource root, where the installed program looks for it (app/device.cpp).
install(FILES ${PELMORA_RESOURCES}/Resources.zip DESTINATION share/pelmora)
install(FILES ${PELMORA_RESOURCES}/fonts/tc.ttf ${PELMORA_RESOURCES}/fonts/tc.ttf.copyright
        DESTINATION share/pelmora/fonts)
