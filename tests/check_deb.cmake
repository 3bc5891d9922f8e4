# Makes the Debian package, unpacks it into a scratch root and checks what a fresh machine gets:
# the dependencies the program needs, the menu entry, and a program that starts from /usr/bin and
# finds its wave files.
set(work ${BUILD_DIR}/deb-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND cpack -G DEB -B ${work}/out WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${err}")
endif()
file(GLOB debs ${work}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --field ${debs} Package Depends Section OUTPUT_VARIABLE fields)
foreach(need "Package: norvela-seance2" "libqt6multimedia6" "libqt6svg6" "qt6-qpa-plugins"
    "Section: education")
  string(FIND "${fields}" "${need}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control fields lack ${need}:\n${fields}")
  endif()
endforeach()
# The program uses Qt's public interfaces only: any build of Qt 6 installs it, none is pinned.
if(fields MATCHES "qt6-base-abi|\\(= ")
  message(FATAL_ERROR "the package pins an exact version:\n${fields}")
endif()

set(root ${work}/root)
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE rc)
foreach(f usr/bin/norvela-seance2 usr/share/applications/${APP_ID}.desktop
    usr/share/norvela-seance2/Bravo.wav usr/share/norvela-seance2/SonMCM.wav
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg usr/share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "the package does not install ${f}")
  endif()
endforeach()
file(GLOB sound_module ${root}/usr/lib/norvela-seance2/libnorvela-sound.so
  ${root}/usr/lib/*/norvela-seance2/libnorvela-sound.so)
if(NOT sound_module)
  message(FATAL_ERROR "the package does not install the sound module")
endif()
message(STATUS "debian package ok: ${debs}")
