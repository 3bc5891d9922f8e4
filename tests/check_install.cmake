# Installs the build into a scratch prefix and checks that every file lands where it is looked for.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f
    bin/norvela-seance2
    bin/norvela-resultats
    share/applications/example.norvela.Resultats.desktop
    share/norvela-seance2/Bravo.wav
    share/norvela-seance2/SonMCM.wav
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The sound module, in the library folder the program looks in from its own (bin/../lib...).
file(GLOB sound_module ${prefix}/lib/norvela-seance2/libnorvela-sound.so
  ${prefix}/lib/*/norvela-seance2/libnorvela-sound.so)
if(NOT sound_module)
  message(FATAL_ERROR "not installed: the sound module lib/norvela-seance2/libnorvela-sound.so")
endif()
file(READ ${prefix}/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "Exec=norvela-seance2" OR NOT entry MATCHES "Icon=${APP_ID}")
  message(FATAL_ERROR "the menu entry does not start the installed program with its icon")
endif()
file(READ ${prefix}/share/applications/example.norvela.Resultats.desktop entry)
if(NOT entry MATCHES "Exec=norvela-resultats")
  message(FATAL_ERROR "the teacher's menu entry does not start the installed teacher's view")
endif()
file(READ ${prefix}/share/metainfo/${APP_ID}.metainfo.xml meta)
if(meta MATCHES "@PROJECT_VERSION@")
  message(FATAL_ERROR "the AppStream file was installed unconfigured")
endif()
message(STATUS "install layout ok")
