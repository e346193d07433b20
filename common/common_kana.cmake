# The clickable label and the clip player used by pelomi.
target_sources(orvalle_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clickable_label.cpp ${CMAKE_CURRENT_LIST_DIR}/clickable_label.h
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp ${CMAKE_CURRENT_LIST_DIR}/sound_player.h
)
target_link_libraries(orvalle_common PUBLIC Qt6::Multimedia)
