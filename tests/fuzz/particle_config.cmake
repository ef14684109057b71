# Seeds nested deeper than any stack holds, made here rather than kept in the
# tree; the fuzzer may grow inputs to that size, so that a parser that
# recurses is found.
set(deep ${CMAKE_CURRENT_BINARY_DIR}/particle_config_fuzz-deep)
string(REPEAT "[" 200000 arrays)
string(REPEAT "{\"a\":" 40000 objects)
file(WRITE ${deep}/arrays "${arrays}")
file(WRITE ${deep}/in_an_object "{\"life\": ${arrays}")
file(WRITE ${deep}/objects "${objects}")
pelmora_fuzzer(particle_config_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/particle_config_fuzz.cpp LIBS pelmora_engine_render
               MAX_LEN 262144 SEED_DIRS ${deep})
