# Shared compile settings and helpers for every target of the project.

add_library(commando_options INTERFACE)
# No fused multiply-adds anywhere: the browser build (which has none) and the desktop build give
# the same numbers, so their traces compare byte for byte.
target_compile_options(commando_options INTERFACE -ffp-contract=off
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(COMMANDO_WERROR)
  target_compile_options(commando_options INTERFACE -Werror)
endif()
if(COMMANDO_SANITIZE)
  target_compile_options(commando_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(commando_options INTERFACE -fsanitize=address,undefined)
endif()

# commando_sees(TARGET FOLDER ...): the folders of the tree the target may include from, and no
# others. Each target gets its own include root in the build tree holding links to just those
# folders, so an include against the layers fails to compile (scripts/check_layers.py says why).
function(commando_sees target)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# Platform edges: sources under a `browser/` folder build only for the browser (emscripten),
# sources listed with commando_desktop_only() only for the desktop.
function(commando_platform_sources out)
  set(srcs ${ARGN})
  if(EMSCRIPTEN)
    foreach(f ${COMMANDO_DESKTOP_ONLY})
      list(FILTER srcs EXCLUDE REGEX "/${f}$")
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "/browser/")
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()
macro(commando_desktop_only)
  list(APPEND COMMANDO_DESKTOP_ONLY ${ARGN})
endmacro()

# commando_library(NAME DIR [LIBS ...]): a static library from every source under DIR.
function(commando_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  commando_platform_sources(srcs ${srcs})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC commando_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE commando_options ${ARGN})
  endif()
endfunction()

# commando_test(NAME DIR [LIBS ...]): one GoogleTest executable from every test source under DIR.
function(commando_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE commando_options GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
    ENVIRONMENT "COMMANDO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# commando_bench(NAME SOURCE [LIBS ...]): one Google Benchmark program.
function(commando_bench name src)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE commando_options benchmark::benchmark ${ARGN})
endfunction()

# Bullet and Recast/Detour ship no CMake targets on Debian; wrap them once here.
function(commando_third_party)
  if(EMSCRIPTEN)
    return()  # cmake/Web.cmake made them from the browser build's own libraries
  endif()
  add_library(commando_bullet INTERFACE)
  target_include_directories(commando_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(commando_bullet INTERFACE ${BULLET_LIBRARIES})
  add_library(commando_recast INTERFACE)
  target_include_directories(commando_recast SYSTEM INTERFACE /usr/include/recastnavigation)
  target_link_libraries(commando_recast INTERFACE Recast Detour DetourCrowd)
endfunction()
