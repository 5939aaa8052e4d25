# The browser build: the same game linked with the web device into index.html,
# index.js, index.wasm and index.data in <build>/site, a folder of static files.
set(KALVORA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/devices/web)
set(KALVORA_WEB_SITE ${CMAKE_BINARY_DIR}/site)

# Small code first: the whole download should stay well under 100 KB gzipped.
foreach(target kalvora_platform kalvora_game)
  target_compile_options(${target} PRIVATE -Oz)
endforeach()

add_executable(kalvora2_web ${KALVORA_WEB_DIR}/web_main.cpp ${KALVORA_WEB_DIR}/web_device.cpp)
target_link_libraries(kalvora2_web PRIVATE kalvora_game)
target_compile_options(kalvora2_web PRIVATE -Oz -Wall -Wextra -Wpedantic)
if(KALVORA_WERROR)
  target_compile_options(kalvora2_web PRIVATE -Werror)
endif()

# The imports that sleep: Asyncify unwinds the game's stack through them.
set(KALVORA_WEB_ASYNC_IMPORTS
    "kalvora_sleep,kalvora_halt,kalvora_mount_storage,kalvora_sync_storage,kalvora_lock_storage")

target_link_options(kalvora2_web PRIVATE
  -Oz
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[${KALVORA_WEB_ASYNC_IMPORTS}]"
  # Room for the unwound stack of the deepest wait (a name typed on the result panel).
  -sASYNCIFY_STACK_SIZE=32768
  -sASSERTIONS=0
  -sENVIRONMENT=web
  -sMALLOC=emmalloc
  -sEXIT_RUNTIME=0
  -sTEXTDECODER=2
  # Debian's emcc would hand the page to an htmlmin it cannot start.
  -sMINIFY_HTML=0
  -lidbfs.js
  "--js-library=${KALVORA_WEB_DIR}/library_kalvora.js"
  "--shell-file=${KALVORA_WEB_DIR}/shell.html"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT@/rom/MYFONT.DAT"
)
set_target_properties(kalvora2_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${KALVORA_WEB_SITE}
  LINK_DEPENDS "${KALVORA_WEB_DIR}/library_kalvora.js;${KALVORA_WEB_DIR}/shell.html;${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT"
)
