# The browser build's programs (included from app/CMakeLists.txt under emscripten):
# - with COMMANDO_WEB_THREADS: commando.js/.wasm/.worker.js/.data, the page's game with a pool
#   of COMMANDO_WEB_POOL workers (only a cross-origin-isolated page has shared memory);
# - without: commando-st.js/.wasm/.data, the same game on one thread, and commando-node.js, the
#   headless game for Node (real files, the same options as the desktop's --headless).
# Target commando_web_outputs builds the ones of this configuration.
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# The web client's JavaScript (engine/platform/browser) hands strings and bodies over with these.
set(web_common_flags "SHELL:-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/glue/engine_library.js")
set(web_page_flags ${web_common_flags} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${web_font}@${web_font}"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/glue/page_pre.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/glue/page_library.js")

if(COMMANDO_WEB_THREADS)
  # Shared memory that grows makes every JavaScript access to it (the WebGL calls) check its
  # size; a fixed 256 MB is ten times what a whole campaign needs on the desktop.
  target_link_options(commando PRIVATE ${web_page_flags} -sINITIAL_MEMORY=268435456 -sUSE_PTHREADS=1
    -sPTHREAD_POOL_SIZE=${COMMANDO_WEB_POOL} -sPTHREAD_POOL_SIZE_STRICT=2)
  set_target_properties(commando PROPERTIES SUFFIX .js)
  add_custom_target(commando_web_outputs DEPENDS commando)
else()
  target_link_options(commando PRIVATE ${web_page_flags} -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864)
  set_target_properties(commando PROPERTIES OUTPUT_NAME commando-st SUFFIX .js)
  # Headless only: no window code, so runWindow falls back to the headless loop.
  get_target_property(node_srcs commando SOURCES)
  list(FILTER node_srcs EXCLUDE REGEX "browser/")
  add_executable(commando_node ${node_srcs})
  target_link_libraries(commando_node PRIVATE commando_autoplay commando_replay commando_version
    commando_options commando_game commando_kits commando_engine CLI11::CLI11)
  commando_sees(commando_node engine kits game app)
  target_link_options(commando_node PRIVATE ${web_common_flags} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/glue/node_pre.js")
  set_target_properties(commando_node PROPERTIES OUTPUT_NAME commando-node SUFFIX .js)
  add_custom_target(commando_web_outputs DEPENDS commando commando_node)
endif()
# The links read these scripts; a change to one links again.
set_property(TARGET commando APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/glue/engine_library.js ${PROJECT_SOURCE_DIR}/web/glue/page_pre.js ${PROJECT_SOURCE_DIR}/web/glue/page_library.js)
if(TARGET commando_node)
  set_property(TARGET commando_node APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/glue/engine_library.js ${PROJECT_SOURCE_DIR}/web/glue/node_pre.js)
endif()
