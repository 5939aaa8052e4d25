# The Windows program: a windowed exe (no console window of its own), linked
# statically with SDL2 and the C++ runtime so that it runs from an unzipped folder.
# Its icon comes from KALVORA_HOST_ICONS, the icons folder of a native build (the
# icon tool runs on the build machine).
set(KALVORA_HOST_ICONS "" CACHE PATH "Icons folder of a native build (holds kalvora2.ico)")
set_target_properties(kalvora2 PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(kalvora2 PRIVATE -static -static-libgcc -static-libstdc++)
if(KALVORA_HOST_ICONS)
  string(REGEX MATCH "^[0-9]+\\.([0-9]+)" _ ${PROJECT_VERSION})
  set(KALVORA_VERSION_MINOR ${CMAKE_MATCH_1})
  set(KALVORA_VERSION_PATCH 0)
  if(PROJECT_VERSION_PATCH)
    set(KALVORA_VERSION_PATCH ${PROJECT_VERSION_PATCH})
  endif()
  set(KALVORA_ICO ${KALVORA_HOST_ICONS}/kalvora2.ico)
  configure_file(${PROJECT_SOURCE_DIR}/src/devices/desktop/kalvora2_win32.rc.in
                 ${CMAKE_BINARY_DIR}/kalvora2.rc @ONLY)
  target_sources(kalvora2 PRIVATE ${CMAKE_BINARY_DIR}/kalvora2.rc)
else()
  message(WARNING "KALVORA_HOST_ICONS not set: the exe has no icon or version resource")
endif()
target_link_libraries(kalvora_platform PUBLIC shell32)
# The C runtime's <cmath> gives M_PI only when asked.
target_compile_definitions(kalvora_platform PRIVATE _USE_MATH_DEFINES)
