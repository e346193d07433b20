# The clickable label and the clip players used by pelomi.
include(GNUInstallDirs)
target_sources(orvalle_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clickable_label.cpp ${CMAKE_CURRENT_LIST_DIR}/clickable_label.h
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp ${CMAKE_CURRENT_LIST_DIR}/sound_player.h
  ${CMAKE_CURRENT_LIST_DIR}/clip_index.cpp
)

# The real player lives in a module of its own, loaded at run time from the private library
# directory beside the program's bin directory. In the build tree it is put at the same place
# relative to the programs' folders (kana/, bench/), so they find it as installed ones do.
set(ORVALLE_SOUND_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/orvalle")
file(RELATIVE_PATH ORVALLE_SOUND_MODULE_RELATIVE_DIR
  "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${ORVALLE_SOUND_MODULE_DIR}")
target_compile_definitions(orvalle_common PRIVATE
  ORV_SOUND_MODULE_RELATIVE_DIR="${ORVALLE_SOUND_MODULE_RELATIVE_DIR}")

add_library(orvalle_sound MODULE
  ${CMAKE_CURRENT_LIST_DIR}/sound_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_sound_player.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_sound_player.h
  # Compiled in again: the module links none of the static libraries.
  ${CMAKE_CURRENT_LIST_DIR}/clip_index.cpp
)
target_include_directories(orvalle_sound PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvalle_sound PRIVATE Qt6::Core Qt6::Multimedia)
set_target_properties(orvalle_sound PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${ORVALLE_SOUND_MODULE_DIR}")
install(TARGETS orvalle_sound LIBRARY DESTINATION "${ORVALLE_SOUND_MODULE_DIR}")

# The same player linked in directly, for tests and benchmarks.
add_library(orvalle_effect_player STATIC
  ${CMAKE_CURRENT_LIST_DIR}/effect_sound_player.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_sound_player.h)
target_link_libraries(orvalle_effect_player PUBLIC orvalle_common Qt6::Multimedia)
