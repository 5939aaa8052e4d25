# Makes the learning platform's package (SCORM 1.2) from a built site folder:
#   cmake -DKALVORA_VERSION=2.0 -DSITE=<site> -DPACKAGE=<folder> -P scorm.cmake
# The package is the game's page, program, data and licences with imsmanifest.xml at its
# root, listing every file. The platform serves it under paths of its own for as long as
# the course lasts: its page links no app manifest, so that it installs as no app and
# registers no service worker (page/worker.js), and it runs the platform's report
# (page/scorm.js) before the game.
if(NOT KALVORA_VERSION OR NOT SITE OR NOT PACKAGE)
  message(FATAL_ERROR "scorm.cmake needs KALVORA_VERSION, SITE and PACKAGE")
endif()
set(here ${CMAKE_CURRENT_LIST_DIR})

file(REMOVE_RECURSE ${PACKAGE})
file(MAKE_DIRECTORY ${PACKAGE})
foreach(f index.js index.wasm index.data LICENSE MYFONT-LICENSE.txt HERSHEY-LICENSE.txt)
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "scorm.cmake: ${SITE}/${f} missing")
  endif()
  file(COPY ${SITE}/${f} DESTINATION ${PACKAGE})
endforeach()
file(COPY ${here}/page/scorm.js DESTINATION ${PACKAGE})

# The site's page with two changes, each of which must find its place.
file(READ ${SITE}/index.html page)
set(manifest_link "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n")
set(program "<script async type=\"text/javascript\" src=\"index.js\"></script>")
foreach(part manifest_link program)
  string(FIND "${page}" "${${part}}" at)
  if(at LESS 0)
    message(FATAL_ERROR "scorm.cmake: the site's index.html has no ${${part}}")
  endif()
endforeach()
string(REPLACE "${manifest_link}" "" page "${page}")
string(REPLACE "${program}" "<script src=\"scorm.js\"></script>\n${program}" page "${page}")
file(WRITE ${PACKAGE}/index.html "${page}")

# Every file of the package, in one order, in its one resource.
file(GLOB files RELATIVE ${PACKAGE} ${PACKAGE}/*)
list(SORT files)
set(lines "")
foreach(f ${files})
  list(APPEND lines "      <file href=\"${f}\"/>")
endforeach()
list(JOIN lines "\n" KALVORA_SCORM_FILES)
configure_file(${here}/imsmanifest.xml.in ${PACKAGE}/imsmanifest.xml @ONLY)
