# The sounds, synthesised in one run of our script into stage/Data/media.
# Included by data/CMakeLists.txt.
set(sounds click.wav cart.wav solved.mp3 coin_sound.mp3 main_theme.mp3)
list(TRANSFORM sounds PREPEND ${stage}/Data/media/ OUTPUT_VARIABLE sound_files)
add_custom_command(OUTPUT ${sound_files}
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh ${stage}/Data/media
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh
  COMMENT "Synthesising the sounds")
list(TRANSFORM sounds PREPEND Data/media/)
list(APPEND entries ${sounds})

