# The art: every image rendered from our SVG sources into stage/Data, and the
# contact sheet. Included by data/CMakeLists.txt, whose variables it uses and fills.

# Renders one SVG to stage/Data/<name>.png at its own pixel size.
function(pelmora_image name svg)
  set(png ${stage}/Data/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/Data
    COMMAND ${PELMORA_RSVG} --format=png -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rendering ${name}.png")
  set(entries ${entries} Data/${name}.png PARENT_SCOPE)
endfunction()

# Fills a template with the caller's variables and renders it.
macro(pelmora_templated_image name template)
  configure_file(${art}/templates/${template} ${generated}/${name}.svg @ONLY)
  pelmora_image(${name} ${generated}/${name}.svg)
endmacro()

# Hand-written images.
foreach(name game_bg main_bg game_bg2 box_bound vr_slider_bg vr_slider msg_bound msg_box
             star1 star2 particle focus_point hand_point icon_locker spinner icon_hint
             hintguide_right bar_empty bar_full verolith_logo game_logo pelmora)
  pelmora_image(${name} ${art}/${name}.svg)
endforeach()

# Blocks: 100 px per cell along the axis, 100 across.
foreach(block horizzontal_2 horizzontal_3 vertical_2 vertical_3)
  string(REGEX MATCH "[23]$" CELLS ${block})
  math(EXPR LONG "${CELLS} * 100")
  math(EXPR LONG_INNER "${LONG} - 8")
  math(EXPR LONG_EDGE "${LONG} - 8")
  math(EXPR BAND2 "${LONG} - 30")
  math(EXPR RIVET2 "${LONG} - 23")
  if(block MATCHES "^vertical")
    set(W 100)
    set(H ${LONG})
    set(TURN "translate(100 0) rotate(90)")
  else()
    set(W ${LONG})
    set(H 100)
    set(TURN "")
  endif()
  math(EXPR W_INNER "${W} - 8")
  math(EXPR H_INNER "${H} - 8")
  math(EXPR W_HL "${W} - 18")
  math(EXPR H_HL "${H} - 18")
  pelmora_templated_image(${block} block.svg.in)
endforeach()

# The cart's gold load, 15 frames: a band of light sweeps left to right across the heap
# while three glints flare one after another.
foreach(frame RANGE 15 29)
  math(EXPR step "${frame} - 15")
  math(EXPR SWEEP_X "${step} * 11 - 20")
  set(FRAME ${frame})
  foreach(glint 1 2 3)
    math(EXPR phase "(${step} + ${glint} * 5) % 15")   # each glint lives 5 of the 15 frames
    if(phase LESS 5)
      math(EXPR peak "(2 - ${phase}) * (2 - ${phase})")  # 4 1 0 1 4
      math(EXPR tenths "10 - ${peak} * 2")
      set(GLINT${glint} "0.${tenths}")
      if(tenths EQUAL 10)
        set(GLINT${glint} "1")
      endif()
    else()
      set(GLINT${glint} "0.01")  # rsvg refuses a zero scale
    endif()
  endforeach()
  pelmora_templated_image(gold00${frame} gold.svg.in)
endforeach()

# Round buttons share one face; each has its own icon. Restart and sound stand 90 apart
# in the game's top-right group, so they are 88 across.
file(READ ${art}/icons/speaker.frag SPEAKER)
foreach(button hint:110 undo:100 restart:88 exit:80 sfx_on:88 sfx_off:88 moregame:110)
  string(REPLACE ":" ";" parts ${button})
  list(GET parts 0 icon)
  list(GET parts 1 SIZE)
  file(READ ${art}/icons/${icon}.frag ICON)
  string(CONFIGURE "${ICON}" ICON @ONLY)
  pelmora_templated_image(btn_${icon} round_button.svg.in)
endforeach()

# The play buttons: the big one of the main menu and the small one of pages and dialogs.
foreach(button btn_play:220:100 but_play_small:180:80)
  string(REPLACE ":" ";" parts ${button})
  list(GET parts 0 name)
  list(GET parts 1 W)
  list(GET parts 2 H)
  math(EXPR W_IN "${W} - 6")
  math(EXPR H_IN "${H} - 10")
  math(EXPR H_FACE "${H} - 16")
  math(EXPR R "${H_IN} / 2")
  math(EXPR HL_X "${R} / 2 + 3")
  math(EXPR HL_W "${W} - ${R} - 6")
  math(EXPR HL_H "${H} / 5")
  math(EXPR HL_R "${HL_H} / 2")
  math(EXPR CX "${W} / 2 + 4")
  math(EXPR CY "(${H} - 10) / 2 + 1")
  math(EXPR K10 "${H} * 10 / 110")
  set(K "${K10}")
  string(REGEX REPLACE "([0-9])$" ".\\1" K "${K10}")
  pelmora_templated_image(${name} pill_button.svg.in)
endforeach()

# Page arrows: one drawing, mirrored for the right one.
set(MIRROR "")
pelmora_templated_image(btn_navleft nav_arrow.svg.in)
set(MIRROR "translate(80 0) scale(-1 1)")
pelmora_templated_image(btn_navright nav_arrow.svg.in)

# The miner: big on the main menu (with his pickaxe), and one per difficulty in dialogs and pages.
file(READ ${art}/templates/pickaxe.frag EXTRA)
set(W 300)
set(H 375)
set(MOOD "cheerful")
set(HAT "#c98a00")
set(HAT_LIGHT "#ffe27a")
set(BROWS "M68 96 Q80 90 92 96 M108 96 Q120 90 132 96")
set(MOUTH "M86 140 Q100 158 114 140 Z")
pelmora_templated_image(main_char miner.svg.in)
set(EXTRA "")
# Anchored (0.8, 0) at the right edge of a 660-wide dialog, the miner of 160 x 200 keeps
# within a 700-wide window and clear of the dialog's buttons and their captions.
set(W 160)
set(H 200)
foreach(mood "easy:#14b32b:#7ee08c:cheerful" "normal:#c98a00:#ffe27a:keen" "hard:#e0120f:#ff7a6e:determined")
  string(REPLACE ":" ";" parts ${mood})
  list(GET parts 0 level)
  list(GET parts 1 HAT)
  list(GET parts 2 HAT_LIGHT)
  list(GET parts 3 MOOD)
  if(level STREQUAL "easy")
    set(BROWS "M68 96 Q80 90 92 96 M108 96 Q120 90 132 96")
    set(MOUTH "M84 140 Q100 160 116 140 Z")
  elseif(level STREQUAL "normal")
    set(BROWS "M68 98 L92 95 M108 95 L132 98")
    set(MOUTH "M88 142 Q100 152 112 142 Z")
  else()
    set(BROWS "M68 92 L92 100 M108 100 L132 92")
    set(MOUTH "M88 146 Q100 140 112 146 Q100 150 88 146 Z")
  endif()
  pelmora_templated_image(msg_char_${level} miner.svg.in)
endforeach()


# A review sheet of every image: `pelmora_contact_sheet` writes contact_sheet.png.
set(images ${entries})
list(SORT images)
list(TRANSFORM images PREPEND ${stage}/ OUTPUT_VARIABLE image_files)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/contact_sheet.sh ${stage} ${CMAKE_BINARY_DIR}/contact_sheet.png ${images}
  DEPENDS ${image_files} ${CMAKE_CURRENT_SOURCE_DIR}/contact_sheet.sh
  COMMENT "Drawing the contact sheet")
add_custom_target(pelmora_contact_sheet DEPENDS ${CMAKE_BINARY_DIR}/contact_sheet.png)

