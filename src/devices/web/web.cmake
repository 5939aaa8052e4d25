# The browser build: the same game linked with the web device into index.html,
# index.js, index.wasm and index.data in <build>/site, a folder of static files, with
# the app manifest, its icons (drawn by the game's rasteriser at build time) and the
# service worker that keeps them all for offline play. The target kalvora2_web_site
# makes the whole folder; kalvora2_scorm the learning platform's package beside it.
set(KALVORA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/devices/web)
set(KALVORA_WEB_SITE ${CMAKE_BINARY_DIR}/site)
# The page's own script, one file per concern, put in this order at the head of index.js
# (after the data package's loader): the page makes no request for it, and the linker
# minifies it with the rest.
set(KALVORA_WEB_PAGE_SCRIPTS page live storage classlog worker layout tones keys pointer namefield)
list(TRANSFORM KALVORA_WEB_PAGE_SCRIPTS PREPEND ${KALVORA_WEB_DIR}/page/)
list(TRANSFORM KALVORA_WEB_PAGE_SCRIPTS APPEND .js)

# Small code first: the whole download should stay well under 100 KB gzipped.
foreach(target kalvora_gfx kalvora_files kalvora_platform kalvora_cardmodel kalvora_game)
  target_compile_options(${target} PRIVATE -Oz)
endforeach()

# What every program of the site's pages shares: small code, warnings (as errors where
# asked), and a runtime for the browser without checks, exit or minified HTML.
function(kalvora_web_program target)
  target_compile_options(${target} PRIVATE -Oz -Wall -Wextra -Wpedantic)
  if(KALVORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_link_options(${target} PRIVATE
    -Oz
    -sENVIRONMENT=web
    -sASSERTIONS=0
    -sTEXTDECODER=2
    -sEXIT_RUNTIME=0
    # Debian's emcc would hand the page to an htmlmin it cannot start.
    -sMINIFY_HTML=0
  )
endfunction()

add_executable(kalvora2_web ${KALVORA_WEB_DIR}/web_main.cpp ${KALVORA_WEB_DIR}/web_device.cpp)
target_link_libraries(kalvora2_web PRIVATE kalvora_game)
kalvora_web_program(kalvora2_web)

# The imports that sleep: Asyncify unwinds the game's stack through them.
set(KALVORA_WEB_ASYNC_IMPORTS
    "kalvora_sleep,kalvora_halt,kalvora_mount_storage,kalvora_sync_storage,kalvora_lock_storage")

# Asyncify takes every call through a pointer for one that may sleep, so every function
# that allocates (operator new calls its handler through one), formats or tells a
# watcher would carry the code that unwinds and rewinds its frame. These never sleep:
# the standard library's strings and vectors, the random generator, the
# narrator (it hands sentences to the page's live region and returns), the catalogue,
# and the watchers' events other than Ended (a watcher is told and returns; only
# Ended writes a file, which in the browser waits for the stored folder's lock).
set(KALVORA_WEB_NEVER_SLEEP
    "std::__2::basic_string*" "std::__2::vector*" "std::__2::__split_buffer*"
    "std::__2::allocator*" "std::__2::__libcpp_allocate*" "std::__2::to_string*"
    "*std::__2::__str_find*" "std::__2::__throw*" "std::__2::__vector_base*"
    "std::__2::_MetaBase*" "std::logic_error*" "operator new*" "__cxxabiv1::*"
    "__dynamic_cast"
    "RandomInt*" "RandomReal*"
    "Narrator::*" "byn$mgfn-shared$Narrator::*" "(anonymous namespace)::SpeakUtterance*"
    "std::__2::__function::__value_func<void (Utterance const&)>*"
    "std::__2::__function::__func<void (*)(Utterance const&)*>*"
    "CatalogueExpression*" "MixBoard*" "(anonymous namespace)::Coefficient*"
    "(anonymous namespace)::Square*" "DrawPairNumbers*" "BuildBoardTexts*"
    "ObserverList::BoardDealt*" "ObserverList::PracticeDealt*" "ObserverList::Picked*"
    "ObserverList::ExtendedKey*" "ObserverList::NameKey*" "ObserverList::ListShown*"
    "ObserverList::HintShown*" "ObserverList::ResultShown*")
list(JOIN KALVORA_WEB_NEVER_SLEEP "\n" KALVORA_WEB_NEVER_SLEEP_LINES)
# Written only when the list changes, so that only a changed list links again.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/asyncify-never-sleep.txt
     CONTENT "${KALVORA_WEB_NEVER_SLEEP_LINES}\n")
set_property(TARGET kalvora2_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_BINARY_DIR}/asyncify-never-sleep.txt)

target_link_options(kalvora2_web PRIVATE
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=[${KALVORA_WEB_ASYNC_IMPORTS}]"
  "-sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify-never-sleep.txt"
  # Room for the unwound stack of the deepest wait (a name typed on the result panel).
  -sASYNCIFY_STACK_SIZE=32768
  -sMALLOC=emmalloc
  -lidbfs.js
  "--js-library=${KALVORA_WEB_DIR}/library_kalvora.js"
  "--shell-file=${KALVORA_WEB_DIR}/shell.html"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT@/rom/MYFONT.DAT"
)
foreach(script ${KALVORA_WEB_PAGE_SCRIPTS})
  target_link_options(kalvora2_web PRIVATE "--pre-js=${script}")
endforeach()
# The icons: a tool built with the same rasteriser, run under node.
add_executable(make_web_icons ${PROJECT_SOURCE_DIR}/tools/make_web_icons.cpp
                              ${PROJECT_SOURCE_DIR}/tools/icon_art.cpp)
target_link_libraries(make_web_icons PRIVATE kalvora_game)
# Compiled at once from the file: node's own fetch cannot read a local path.
target_link_options(make_web_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0)
set(KALVORA_WEB_ICONS ${KALVORA_WEB_SITE}/icon-192.png ${KALVORA_WEB_SITE}/icon-512.png
    ${KALVORA_WEB_SITE}/icon-maskable-192.png ${KALVORA_WEB_SITE}/icon-maskable-512.png)
find_program(KALVORA_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${KALVORA_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_WEB_SITE}
  COMMAND ${KALVORA_NODE} $<TARGET_FILE:make_web_icons> ${KALVORA_WEB_SITE}
  DEPENDS make_web_icons
  COMMENT "Drawing the web icons")

# The manifest as it is, and the service worker named by the version and the digest of
# every file it keeps: written again whenever one of them changes.
add_custom_command(OUTPUT ${KALVORA_WEB_SITE}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${KALVORA_WEB_DIR}/manifest.webmanifest ${KALVORA_WEB_SITE}/
  DEPENDS ${KALVORA_WEB_DIR}/manifest.webmanifest)
add_custom_command(OUTPUT ${KALVORA_WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DKALVORA_VERSION=${PROJECT_VERSION} -DSITE=${KALVORA_WEB_SITE}
          -P ${KALVORA_WEB_DIR}/publish.cmake
  # An unchanged worker keeps its bytes; its time says it has been checked.
  COMMAND ${CMAKE_COMMAND} -E touch ${KALVORA_WEB_SITE}/sw.js
  DEPENDS kalvora2_web ${KALVORA_WEB_ICONS} ${KALVORA_WEB_SITE}/manifest.webmanifest
          ${KALVORA_WEB_DIR}/sw.js.in ${KALVORA_WEB_DIR}/publish.cmake
  COMMENT "Naming the offline cache by the site's contents")
# The game's licence and the fonts' licences travel with the site (the worker keeps
# none of them: the game does not read them).
set(KALVORA_WEB_LICENCES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/MYFONT-LICENSE.txt
                         ${PROJECT_SOURCE_DIR}/assets/HERSHEY-LICENSE.txt)
set(KALVORA_WEB_SITE_LICENCES ${KALVORA_WEB_SITE}/LICENSE ${KALVORA_WEB_SITE}/MYFONT-LICENSE.txt
                              ${KALVORA_WEB_SITE}/HERSHEY-LICENSE.txt)
add_custom_command(OUTPUT ${KALVORA_WEB_SITE_LICENCES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KALVORA_WEB_LICENCES} ${KALVORA_WEB_SITE}/
  DEPENDS ${KALVORA_WEB_LICENCES})
add_custom_target(kalvora2_web_site ALL DEPENDS ${KALVORA_WEB_SITE}/sw.js ${KALVORA_WEB_SITE_LICENCES})

# The learning platform's package (SCORM 1.2) in <build>/scorm: the site's page without
# its app manifest and offline copy, with the platform's report, and imsmanifest.xml.
set(KALVORA_WEB_PACKAGE ${CMAKE_BINARY_DIR}/scorm)
add_custom_command(OUTPUT ${KALVORA_WEB_PACKAGE}/imsmanifest.xml
  COMMAND ${CMAKE_COMMAND} -DKALVORA_VERSION=${PROJECT_VERSION} -DSITE=${KALVORA_WEB_SITE}
          -DPACKAGE=${KALVORA_WEB_PACKAGE} -P ${KALVORA_WEB_DIR}/scorm.cmake
  DEPENDS ${KALVORA_WEB_SITE}/sw.js ${KALVORA_WEB_SITE_LICENCES} ${KALVORA_WEB_DIR}/page/scorm.js
          ${KALVORA_WEB_DIR}/scorm.cmake ${KALVORA_WEB_DIR}/imsmanifest.xml.in
  COMMENT "Making the learning platform's package")
add_custom_target(kalvora2_scorm ALL DEPENDS ${KALVORA_WEB_PACKAGE}/imsmanifest.xml)

set_target_properties(kalvora2_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${KALVORA_WEB_SITE}
  LINK_DEPENDS "${KALVORA_WEB_DIR}/library_kalvora.js;${KALVORA_WEB_DIR}/shell.html;${KALVORA_WEB_PAGE_SCRIPTS};${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT"
)

# The report page: jelentes.html with its own program, jelentes.js and jelentes.wasm,
# the class log's report compiled alone (the game's index.wasm carries none of it),
# written into the site beside the game. The worker keeps them once the page is used.
add_executable(kalvora2_report_web ${KALVORA_WEB_DIR}/report_main.cpp)
target_link_libraries(kalvora2_report_web PRIVATE kalvora_classreport)
target_compile_options(kalvora_classreport PRIVATE -Oz)
kalvora_web_program(kalvora2_report_web)
target_link_options(kalvora2_report_web PRIVATE
  --no-entry
  -sMODULARIZE=1
  -sEXPORT_NAME=KalvoraReport
  -sALLOW_MEMORY_GROWTH=1
)
set_target_properties(kalvora2_report_web PROPERTIES
  OUTPUT_NAME jelentes
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${KALVORA_WEB_SITE}
)
add_custom_command(OUTPUT ${KALVORA_WEB_SITE}/jelentes.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KALVORA_WEB_DIR}/jelentes.html ${KALVORA_WEB_SITE}/
  DEPENDS ${KALVORA_WEB_DIR}/jelentes.html)
add_custom_command(OUTPUT ${KALVORA_WEB_SITE}/sw.js APPEND
  DEPENDS kalvora2_report_web ${KALVORA_WEB_SITE}/jelentes.html)
