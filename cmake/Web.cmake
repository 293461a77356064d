# The browser build (emscripten): the libraries that scripts/build-web.sh built into
# COMMANDO_WEB_DEPS, under the target names the desktop build gets from find_package, and the
# flags every target of the game shares there.
if(NOT COMMANDO_WEB_DEPS OR NOT EXISTS ${COMMANDO_WEB_DEPS}/lib/libbullet.a)
  message(FATAL_ERROR "COMMANDO_WEB_DEPS must name the web libraries (scripts/build-web.sh builds "
    "them); got '${COMMANDO_WEB_DEPS}'")
endif()
option(COMMANDO_WEB_THREADS "Browser build with a pool of worker threads (cross-origin-isolated pages)" OFF)
set(COMMANDO_WEB_POOL 4 CACHE STRING "Worker threads a page starts with")

set(web_include ${COMMANDO_WEB_INCLUDE})
set(web_compat ${PROJECT_SOURCE_DIR}/web/compat)
# Same numbers as the desktop: no fused multiply-adds; exceptions as wasm's own (CLI11 and JSON
# parsing throw); the libc++ gaps filled ahead of every source.
add_compile_options(-ffp-contract=off -fwasm-exceptions
  "SHELL:-include ${web_compat}/commando_compat.h" "SHELL:-idirafter ${web_compat}")
add_link_options(-fwasm-exceptions)
if(COMMANDO_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

add_library(Threads::Threads INTERFACE IMPORTED)
function(web_imported name lib)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${COMMANDO_WEB_DEPS}/lib/${lib})
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
web_imported(SQLite::SQLite3 libsqlite3.a ${COMMANDO_WEB_DEPS}/include)
web_imported(stb libstb.a ${web_include})
web_imported(ZLIB::ZLIB libz.a ${COMMANDO_WEB_DEPS}/include)
web_imported(PNG::PNG libpng.a ${COMMANDO_WEB_DEPS}/include)
target_link_libraries(PNG::PNG INTERFACE ZLIB::ZLIB)
web_imported(JPEG::JPEG libjpeg.a ${COMMANDO_WEB_DEPS}/include)
web_imported(commando_bullet libbullet.a ${COMMANDO_WEB_DEPS}/include/bullet)
web_imported(commando_recast librecast.a ${COMMANDO_WEB_DEPS}/include/recastnavigation)
foreach(t nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm)
  add_library(${t} INTERFACE IMPORTED)
  target_include_directories(${t} SYSTEM INTERFACE ${web_include})
endforeach()
# The page has no libcurl: the browser's fetch serves the web client (engine/platform/browser).
add_library(CURL::libcurl INTERFACE IMPORTED)
