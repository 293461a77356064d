# Writes the build's version (git describe of the source tree) into OUT, touching the file only
# when the version changed, so a build at another commit rebuilds one small file.
execute_process(COMMAND git -C ${SRC} describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR version STREQUAL "")
  set(version "unknown")
endif()
file(WRITE ${OUT}.new "// Written by cmake/build_version.cmake at build time.\n"
  "#include \"app/build_version.h\"\n"
  "const char* app::buildVersion() { return \"${version}\"; }\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
