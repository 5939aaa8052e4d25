# Writes the service worker of one site folder:
#   cmake -DKALVORA_VERSION=2.0 -DSITE=<folder> -P publish.cmake
# The worker's cache is named by the version and a digest of the contents of the files
# it keeps, so that any changed file, whatever the version says, makes a new cache that
# replaces the old one on a returning player's next visit, and an unchanged rebuild
# keeps the cache (and the worker's bytes) as they were. The web build runs it whenever
# a file of the site changes.
if(NOT KALVORA_VERSION OR NOT SITE)
  message(FATAL_ERROR "publish.cmake needs KALVORA_VERSION and SITE")
endif()

set(files index.html index.js index.wasm index.data manifest.webmanifest
          icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
# The report page's files: in the digest like every other, but kept only once the
# report page is used, so that a visit to the game fetches none of them.
set(report_files jelentes.html jelentes.js jelentes.wasm)

# The linker names the data package by a random id at every link; the id is only read
# by a package cache the page does not use. Naming it by the data's own digest makes an
# unchanged rebuild byte for byte the same.
file(READ ${SITE}/index.js program)
string(REGEX MATCH "\"package_uuid\":\"[^\"]*\"" random_id "${program}")
if(random_id)
  file(SHA256 ${SITE}/index.data data_digest)
  string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
         data_id "${data_digest}")
  string(REPLACE "${random_id}" "\"package_uuid\":\"${data_id}\"" fixed "${program}")
  if(NOT fixed STREQUAL program)
    file(WRITE ${SITE}/index.js "${fixed}")
  endif()
endif()

# One line per file, its name and the digest of its bytes; the cache is named by the
# digest of those lines.
set(lines "")
set(quoted "")
set(report_quoted "")
foreach(f ${files} ${report_files})
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "publish.cmake: ${SITE}/${f} missing")
  endif()
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND lines "${digest}  ${f}\n")
  list(FIND report_files ${f} at)
  if(at EQUAL -1)
    list(APPEND quoted "'${f}'")
  else()
    list(APPEND report_quoted "'${f}'")
  endif()
endforeach()
string(SHA256 site_digest "${lines}")
string(SUBSTRING "${site_digest}" 0 16 site_digest)
set(KALVORA_CACHE "kalvora2-${KALVORA_VERSION}-${site_digest}")
list(JOIN quoted ", " KALVORA_FILES)
list(JOIN report_quoted ", " KALVORA_REPORT_FILES)
# The worker as the site serves it: its comments stay in sw.js.in, every visit fetches
# the code alone.
file(READ ${CMAKE_CURRENT_LIST_DIR}/sw.js.in worker)
string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" worker "${worker}")
file(CONFIGURE OUTPUT ${SITE}/sw.js CONTENT "${worker}" @ONLY)
