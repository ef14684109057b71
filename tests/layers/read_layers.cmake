# Reads a list of layers given as ENTRIES (joined by "|") the way the checks read cmake/Layers.cmake.
#   cmake -DLAYERS=<cmake/Layers.cmake> -DENTRIES=<entry|entry|...> -P read_layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})
string(REPLACE "|" ";" PELMORA_LAYERS "${ENTRIES}")
pelmora_read_layers()
