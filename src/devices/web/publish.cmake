# Writes the service worker of one version into a site folder:
#   cmake -DKALVORA_VERSION=2.0 -DSITE=<folder> -P publish.cmake
# The web build runs it after every link; a new version is a new cache.
if(NOT KALVORA_VERSION OR NOT SITE)
  message(FATAL_ERROR "publish.cmake needs KALVORA_VERSION and SITE")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${SITE}/sw.js @ONLY)
