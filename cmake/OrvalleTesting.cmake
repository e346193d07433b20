# orvalle_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [TIMEOUT <s>] [DISPLAY])
# Every test gets a timeout, so a modal window that nobody closes fails instead of hanging.
# Window tests run on Qt's offscreen platform.
function(orvalle_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.multimedia*=false")
endfunction()

# The Python scripts of the end-to-end and sound tests import their shared package (tests/harness)
# from here; no byte code is written into the source tree.
get_filename_component(ORVALLE_TEST_PYTHONPATH "${CMAKE_CURRENT_LIST_DIR}/../tests" ABSOLUTE)
set(ORVALLE_PYTHON_ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${ORVALLE_TEST_PYTHONPATH}")

# orvalle_add_e2e(<name> <script> <timeout> <args...>)
# An end-to-end run: a Python script in the calling folder, given <args...> and then the folder
# for its pictures and logs (artifacts/<name> in the build folder). Label "e2e".
function(orvalle_add_e2e name script timeout)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN}
            ${CMAKE_CURRENT_BINARY_DIR}/artifacts/${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS e2e
    ENVIRONMENT "${ORVALLE_PYTHON_ENVIRONMENT}")
endfunction()

# orvalle_add_sound_test(<name> <script> <args...>)
# A run on a real sound server: a Python script in the calling folder, given <args...> with the
# word ARTIFACTS standing for its folder of recordings and logs. Label "sound". Each runs alone:
# a sound server here has no real-time scheduling, and one starved of the CPU by tests running
# beside it (sanitized builds above all) leaves gaps in what it plays.
function(orvalle_add_sound_test name script)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(args ${ARGN})
  list(TRANSFORM args REPLACE "^ARTIFACTS$" "${CMAKE_CURRENT_BINARY_DIR}/artifacts/${name}")
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${args}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 180 LABELS sound RUN_SERIAL TRUE
    ENVIRONMENT "${ORVALLE_PYTHON_ENVIRONMENT}")
endfunction()

# orvalle_fuzz_target(<name> <source> <libraries...>)
# A libFuzzer target, built by the orvalle_fuzz target (configure with -DORVALLE_FUZZ=ON).
function(orvalle_fuzz_target name source)
  add_executable(${name} ${source} fuzz_check.h)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_dependencies(orvalle_fuzz ${name})
endfunction()
