# The libFuzzer targets of fuzz/ need clang; they are built as a project of their own and each
# runs for a few seconds on its seed corpus as a test. On by default in the sanitizer build.

set(COMMANDO_FUZZ_DEFAULT OFF)
if(COMMANDO_SANITIZE AND COMMANDO_TESTS)
  set(COMMANDO_FUZZ_DEFAULT ON)
endif()
option(COMMANDO_FUZZ "Build the libFuzzer targets with clang and run each briefly as a test"
       ${COMMANDO_FUZZ_DEFAULT})
set(COMMANDO_FUZZ_SECONDS 3 CACHE STRING "Seconds each fuzz target runs as a test")

if(COMMANDO_FUZZ)
  find_program(COMMANDO_CLANGXX NAMES clang++-14 clang++)
  find_program(COMMANDO_CLANG NAMES clang-14 clang)
  if(NOT COMMANDO_CLANGXX OR NOT COMMANDO_CLANG)
    message(FATAL_ERROR "COMMANDO_FUZZ needs clang (scripts/install-deps.sh installs it)")
  endif()
  include(ExternalProject)
  set(fuzz_bin ${CMAKE_BINARY_DIR}/fuzz)
  set(fuzz_targets content scenario nav_cache prefs picture replay)
  set(fuzz_byproducts)
  foreach(t ${fuzz_targets})
    list(APPEND fuzz_byproducts ${fuzz_bin}/fuzz_${t})
  endforeach()
  ExternalProject_Add(commando_fuzz
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_bin}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${COMMANDO_CLANGXX} -DCMAKE_C_COMPILER=${COMMANDO_CLANG}
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    # Two jobs: the outer build counts this step as one.
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_bin} -j 2
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${fuzz_byproducts}
    INSTALL_COMMAND "")
  foreach(t ${fuzz_targets})
    add_test(NAME fuzz/${t}
      COMMAND bash -c "w=$(mktemp -d) && trap 'rm -rf $w' EXIT && \"$0\" -max_total_time=$1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 $w \"$2\""
        ${fuzz_bin}/fuzz_${t} ${COMMANDO_FUZZ_SECONDS} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${t})
    set_tests_properties(fuzz/${t} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
