# Builds a small program with settings that hold every character a C++ literal
# or CMake treats specially, and checks that it holds exactly their bytes.
#   cmake -DPELMORA_CMAKE_DIR=<cmake folder> -DWORK=<folder> -P settings_literal_test.cmake
string(ASCII 59 semicolon)
set(password "a\"b\\c${semicolon}d\${x}?")  # 12 characters: a " b \ c ; d $ { x } ?
set(passphrase "p\t@Q@\"\\${semicolon}ZYX")  # 11 characters, a tab among them
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/project -B ${WORK} -G Ninja
                        -DPELMORA_CMAKE_DIR=${PELMORA_CMAKE_DIR}
                        "-DPELMORA_ARCHIVE_PASSWORD=${password}" "-DPELMORA_DB_PASSPHRASE=${passphrase}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "configuring the probe failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "building the probe failed:\n${log}")
endif()
execute_process(COMMAND ${WORK}/settings_probe OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
string(HEX "${password}" password_hex)
string(HEX "${passphrase}" passphrase_hex)
if(failed OR NOT printed STREQUAL "${password_hex}\n${passphrase_hex}\n")
  message(FATAL_ERROR "the program holds other bytes:\n${printed}expected:\n${password_hex}\n${passphrase_hex}")
endif()
