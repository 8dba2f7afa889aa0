# Where `cmake --install build --prefix P` (and the Debian package, from the same rules) puts the
# show: the three programs in P/bin, the data in P/share/tharnovelle (the show finds it there
# relative to its own executable, app/data_folder.h), the menu entry and its icons, the man pages,
# the licence and a short README. Everything comes from the source tree or is made by the build;
# nothing installed refers to the build tree.
# The programs are installed stripped, as `cmake --install --strip` would: their debugging
# information names the source and build folders. (CMAKE_INSTALL_DO_STRIP=0 given to the install
# script keeps it.)
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
install(TARGETS tharnovelle tharnovelle-capture tharnovelle-forge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(THARNOVELLE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tharnovelle)
install(FILES ${SHOW_DIR}/data.gm ${SHOW_DIR}/music00.mp3 ${SHOW_DIR}/music01.mp3
        DESTINATION ${THARNOVELLE_INSTALL_DATADIR})
install(DIRECTORY ${SHOW_DIR}/images DESTINATION ${THARNOVELLE_INSTALL_DATADIR})

# The share folder as the show sees it from its bin folder ("../share/tharnovelle").
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative to the prefix, "
                      "so that an installation can be moved")
endif()
file(RELATIVE_PATH DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${THARNOVELLE_INSTALL_DATADIR})
set_property(SOURCE app/data_folder.cpp APPEND PROPERTY COMPILE_DEFINITIONS THARNOVELLE_DATA_FROM_BIN="${DATA_FROM_BIN}")
set_property(SOURCE app/command_line.cpp APPEND PROPERTY COMPILE_DEFINITIONS THARNOVELLE_VERSION="${PROJECT_VERSION}")

install(FILES packaging/tharnovelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tharnovelle.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Man pages and the changelog, compressed as Debian keeps them (man reads them either way).
function(compress_for_install source compressed)
  get_filename_component(folder ${compressed} DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "gzip -9 -n -c \"$1\" >\"$2\"" sh ${source} ${compressed}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(COMPRESSED_FILES)
foreach(page tharnovelle.6 tharnovelle-capture.1 tharnovelle-forge.1)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  compress_for_install(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
  list(APPEND COMPRESSED_FILES ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
compress_for_install(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
list(APPEND COMPRESSED_FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${COMPRESSED_FILES})

# The licence under the name Debian gives it, the changelog, and a README for the one who
# installed the show.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz packaging/README DESTINATION ${CMAKE_INSTALL_DOCDIR})
