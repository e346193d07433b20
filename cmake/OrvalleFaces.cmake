# orvalle_embed_faces(<target> FACES <face>... [TEXTS <file>...] [SOURCES <file>...])
#
# Cuts each face from the installed font it comes from down to the characters a program draws
# (tools/fonts/subset_face.py) and builds the results into <target> as the resources
# :/orvalle/faces/<face>.otf, which orv::fonts registers. The characters kept: every character
# of the TEXTS files, every character in a string literal of the SOURCES, printable ASCII and
# the ideographs on which FreeType's autohinter measures a face.
# Faces: Mincho, MinchoBold, Song, SongBold, Sans, SansBold (Noto CJK: Mincho is the Japanese
# serif, Song the Simplified Chinese serif, Sans the Simplified Chinese sans), Kai and
# StrokeOrder (KanjiStrokeOrders: each kana drawn with its strokes numbered).
# Needs python3 with fontTools (python3-fonttools) and the font packages (scripts/deps.sh).

function(_orvalle_find_fonttools_python result candidate)
  execute_process(COMMAND "${candidate}" -c "import fontTools.subset"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Debian's python3 before any other on the path: that is where python3-fonttools installs.
find_program(ORVALLE_FONTTOOLS_PYTHON NAMES python3
             HINTS /usr/bin
             VALIDATOR _orvalle_find_fonttools_python
             DOC "A python3 that can import fontTools (Debian: python3-fonttools)")
if(NOT ORVALLE_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "No python3 with fontTools found: install python3-fonttools "
                      "(bash scripts/deps.sh) or set ORVALLE_FONTTOOLS_PYTHON")
endif()

set(_orvalle_font_dirs /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/arphic
                       /usr/local/share/fonts)
foreach(file NotoSerifCJK-Regular.ttc NotoSerifCJK-Bold.ttc NotoSansCJK-Regular.ttc
             NotoSansCJK-Bold.ttc ukai.ttc)
  string(MAKE_C_IDENTIFIER "ORVALLE_FONT_${file}" var)
  string(TOUPPER "${var}" var)
  find_file(${var} ${file} PATHS ${_orvalle_font_dirs} NO_DEFAULT_PATH
            DOC "Installed font the embedded faces are cut from")
endforeach()

# Its file name carries its version.
file(GLOB _orvalle_stroke_order_fonts
     /usr/share/fonts/truetype/kanjistrokeorders/KanjiStrokeOrders_v*.ttf
     /usr/local/share/fonts/KanjiStrokeOrders_v*.ttf)
list(SORT _orvalle_stroke_order_fonts)
if(_orvalle_stroke_order_fonts)
  list(GET _orvalle_stroke_order_fonts -1 _orvalle_stroke_order_font)
  set(ORVALLE_FONT_KANJISTROKEORDERS "${_orvalle_stroke_order_font}"
      CACHE FILEPATH "Installed font the stroke-order face is cut from")
endif()

# face: installed file, the face in it, the family the cut face is given
set(_orvalle_face_Mincho ORVALLE_FONT_NOTOSERIFCJK_REGULAR_TTC "Noto Serif CJK JP" "Orvalle Mincho")
set(_orvalle_face_MinchoBold ORVALLE_FONT_NOTOSERIFCJK_BOLD_TTC "Noto Serif CJK JP" "Orvalle Mincho")
set(_orvalle_face_Song ORVALLE_FONT_NOTOSERIFCJK_REGULAR_TTC "Noto Serif CJK SC" "Orvalle Song")
set(_orvalle_face_SongBold ORVALLE_FONT_NOTOSERIFCJK_BOLD_TTC "Noto Serif CJK SC" "Orvalle Song")
set(_orvalle_face_Sans ORVALLE_FONT_NOTOSANSCJK_REGULAR_TTC "Noto Sans CJK SC" "Orvalle Sans")
set(_orvalle_face_SansBold ORVALLE_FONT_NOTOSANSCJK_BOLD_TTC "Noto Sans CJK SC" "Orvalle Sans")
set(_orvalle_face_Kai ORVALLE_FONT_UKAI_TTC "AR PL UKai CN" "Orvalle Kai")
set(_orvalle_face_StrokeOrder ORVALLE_FONT_KANJISTROKEORDERS "KanjiStrokeOrders"
    "Orvalle Stroke Order")

set(ORVALLE_SUBSET_FACE ${CMAKE_CURRENT_LIST_DIR}/../tools/fonts/subset_face.py)

function(orvalle_embed_faces target)
  cmake_parse_arguments(F "" "" "FACES;TEXTS;SOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/faces/${target})
  # Make, unlike Ninja, does not make an output's folder.
  file(MAKE_DIRECTORY ${dir})
  set(outputs "")
  foreach(face IN LISTS F_FACES)
    if(NOT DEFINED _orvalle_face_${face})
      message(FATAL_ERROR "orvalle_embed_faces: no face ${face}")
    endif()
    list(GET _orvalle_face_${face} 0 font_var)
    list(GET _orvalle_face_${face} 1 installed)
    list(GET _orvalle_face_${face} 2 family)
    set(font "${${font_var}}")
    if(NOT font)
      message(FATAL_ERROR "orvalle_embed_faces: the font of ${face} (${installed}) is not "
                          "installed: bash scripts/deps.sh installs fonts-noto-cjk, "
                          "fonts-arphic-ukai and fonts-kanjistrokeorders")
    endif()
    set(output ${dir}/${face}.otf)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${ORVALLE_FONTTOOLS_PYTHON} ${ORVALLE_SUBSET_FACE} --font ${font}
              --face ${installed} --family ${family} --output ${output}
              --text ${F_TEXTS} --sources ${F_SOURCES}
      DEPENDS ${ORVALLE_SUBSET_FACE} ${F_TEXTS} ${F_SOURCES}
      COMMENT "Cutting ${installed} to what ${target} draws"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  string(JOIN _ resource ${target}_faces ${F_FACES})
  qt_add_resources(${target} ${resource}
    PREFIX /orvalle/faces
    BASE ${dir}
    FILES ${outputs}
    # Stored as they are, so that FreeType reads them straight from the program's image.
    OPTIONS -no-compress)
endfunction()
