# orvalle_add_program(<name> ID <reverse-DNS id> SOURCES <files...> LIBS <targets...>)
#
# A program as both are built: its executable, a GUI program on Windows and a bundle on macOS,
# its window icon built in from the PNG sizes of the desktop icon in packaging/icons (up to 64
# pixels, as :/icons/<size>/apps/<id>.png), and installed to the binaries' folder.
function(orvalle_add_program name)
  cmake_parse_arguments(P "" "ID" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON MACOSX_BUNDLE ON)
  set(icons ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor)
  set(icon_files)
  foreach(size 16 32 48 64)
    list(APPEND icon_files ${icons}/${size}x${size}/apps/${P_ID}.png)
  endforeach()
  qt_add_resources(${name} ${name}_icon PREFIX /icons BASE ${icons} FILES ${icon_files})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
endfunction()

# orvalle_path_from_programs(<variable> <folder under the install prefix>)
#
# The folder's path relative to the installed programs' folder, which a program adds to its own
# folder at run time: an installed tree can be moved as a whole, and the build's tree stands in
# the same shape.
function(orvalle_path_from_programs variable folder)
  file(RELATIVE_PATH path "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
       "${CMAKE_INSTALL_PREFIX}/${folder}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
