# The show's folder in the build tree, show/: the data the forge makes (data.gm, images/,
# music00.mp3, music01.mp3), which the tests, ./run and the install rules use, and the menu icons
# the forge makes from one of its pictures. The forge writes the same bytes on every run; it runs
# again only when it has changed. scripts/make_show.sh keeps the same stamp.
set(SHOW_DIR ${CMAKE_BINARY_DIR}/show)
set(SHOW_DATA_STAMP ${SHOW_DIR}/.forge-stamp)
add_custom_command(OUTPUT ${SHOW_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SHOW_DIR}
  COMMAND tharnovelle-forge build ${SHOW_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${SHOW_DATA_STAMP}
  DEPENDS tharnovelle-forge
  COMMENT "Making the show's data in show/ (data.gm, images/, music00.mp3, music01.mp3)"
  VERBATIM)

# The icon: the mountain lake at sunset (Picture00, the first of the gallery's paintings), its
# centred square at the sizes the hicolor theme's menus ask for most.
set(ICON_SIZES 48 64 128 256)
set(ICON_PICTURE ${SHOW_DIR}/images/Picture00.jpg)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tharnovelle.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND tharnovelle-forge icon ${ICON_PICTURE} ${size} ${icon}
    DEPENDS tharnovelle-forge ${SHOW_DATA_STAMP}
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND ICON_FILES ${icon})
endforeach()

add_custom_target(show_data ALL DEPENDS ${SHOW_DATA_STAMP} ${ICON_FILES})

# The show program beside its data, so that show/ is a folder it can be started in (the
# end-to-end tests copy it whole); scripts/make_show.sh makes the same copy.
add_custom_command(TARGET tharnovelle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SHOW_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tharnovelle> ${SHOW_DIR}/
  VERBATIM)
