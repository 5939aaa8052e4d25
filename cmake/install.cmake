# Install rules: `cmake --install` puts the program where a system keeps programs, or,
# for Windows, into one folder to unzip. The font always lies where the program looks
# for it: ../share/kalvora2 from the program's folder on Linux, beside the exe on
# Windows.
include(GNUInstallDirs)

set(KALVORA_APP_ID "hu.kalvora2.Kalvora2")
# Where the metainfo's screenshot is published.
set(KALVORA_SCREENSHOT_URL "https://kalvora2.hu/screenshot.png" CACHE STRING
    "Address of the screenshot the AppStream metainfo names")
# The bundled fonts' licences; the game's own licence, LICENSE, goes with them where no
# copyright file of the system names it (the Windows folder, the web site).
set(KALVORA_LICENCES ${PROJECT_SOURCE_DIR}/assets/MYFONT-LICENSE.txt
                     ${PROJECT_SOURCE_DIR}/assets/HERSHEY-LICENSE.txt)

if(WIN32)
  # The Hungarian readme (UTF-8) with Windows line ends.
  file(READ ${PROJECT_SOURCE_DIR}/packaging/OLVASSEL.txt readme)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${CMAKE_BINARY_DIR}/OLVASSEL.txt "${readme}")
  # The second way to start: with speech on. A command file beside the exe, since a
  # shortcut would hold the folder it was made in.
  file(WRITE ${CMAKE_BINARY_DIR}/kalvora2-felolvasassal.cmd
       "@echo off\r\nstart \"\" \"%~dp0kalvora2.exe\" --felolvasas %*\r\n")
  # The teacher's one step for practice in the folder the zip was unpacked to: the
  # program makes gyakorlas.txt there and says so in this window, which stays open
  # until a key. It does not start the game. "%~dp0." keeps the folder's last
  # backslash from quoting the closing quote.
  file(WRITE ${CMAKE_BINARY_DIR}/kalvora2-gyakorlas.cmd
       "@echo off\r\n\"%~dp0kalvora2.exe\" --gyakorlas \"%~dp0.\"\r\npause\r\n")
  # The teacher's two steps for the class log of the folder the zip was unpacked to:
  # turning it on (the window says where the log is and stays open until a key), and
  # the report of the log and the results handed in there, opened once written (the
  # window stays open only when there was nothing to report).
  file(WRITE ${CMAKE_BINARY_DIR}/naplo-bekapcsolasa.cmd
       "@echo off\r\n\"%~dp0kalvora2.exe\" --naplo \"%~dp0.\"\r\npause\r\n")
  file(WRITE ${CMAKE_BINARY_DIR}/jelentes-keszitese.cmd
       "@echo off\r\n\"%~dp0kalvora2.exe\" --jelentes --megnyitas \"%~dp0.\"\r\n"
       "if errorlevel 1 pause\r\n")
  install(TARGETS kalvora2 RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT ${PROJECT_SOURCE_DIR}/LICENSE
                ${KALVORA_LICENCES} ${CMAKE_BINARY_DIR}/OLVASSEL.txt
                ${CMAKE_BINARY_DIR}/kalvora2-felolvasassal.cmd
                ${CMAKE_BINARY_DIR}/kalvora2-gyakorlas.cmd
                ${CMAKE_BINARY_DIR}/naplo-bekapcsolasa.cmd
                ${CMAKE_BINARY_DIR}/jelentes-keszitese.cmd
          DESTINATION .)
  return()
endif()

# Icons drawn by the game's own rasteriser, at build time.
set(KALVORA_ICON_SIZES 16 32 48 64 128 256)
set(KALVORA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(KALVORA_ICON_FILES ${KALVORA_ICON_DIR}/kalvora2.ico)
foreach(size ${KALVORA_ICON_SIZES})
  list(APPEND KALVORA_ICON_FILES ${KALVORA_ICON_DIR}/kalvora2-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${KALVORA_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_ICON_DIR}
  COMMAND make_icons ${KALVORA_ICON_DIR}
  DEPENDS make_icons
  COMMENT "Drawing the icons")
add_custom_target(kalvora_icons ALL DEPENDS ${KALVORA_ICON_FILES})

configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${KALVORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kalvora2.6.in ${CMAKE_BINARY_DIR}/kalvora2.6 @ONLY)

install(TARGETS kalvora2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/MYFONT.DAT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvora2)
install(FILES ${KALVORA_LICENCES} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalvora2.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${KALVORA_APP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/${KALVORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/kalvora2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${KALVORA_ICON_SIZES})
  install(FILES ${KALVORA_ICON_DIR}/kalvora2-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kalvora2.png)
endforeach()
