# Helpers shared by every folder of the project.

# kurvo_unity(<target>)
# Compiles the target's files in batches of eight: each batch is one
# translation unit, which is much faster than its files one by one. The files
# of a batch share one scope, so their file-local names must differ; a file
# that cannot share one is kept out with the source property
# SKIP_UNITY_BUILD_INCLUSION.
function(kurvo_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# kurvo_program(<name> [OSKA] SOURCES ... LIBS ...)
# A deliverable program, laid out in the installation folder (or its OSKA/
# subfolder) and installed there.
function(kurvo_program name)
  cmake_parse_arguments(P "OSKA" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  set_property(GLOBAL APPEND PROPERTY KURVO_PROGRAMS ${name})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_OSKA)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KURVO_OSKA_DIR}")
    install(TARGETS ${name} RUNTIME DESTINATION OSKA)
  else()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KURVO_BIN_DIR}")
    install(TARGETS ${name} RUNTIME DESTINATION .)
  endif()
endfunction()

# kurvo_data_files(<target> [OSKA] FILES ...)
# Data files that ship with the programs: copied into the installation
# folder (or its OSKA/ subfolder) at build time by the target <target>, and
# installed there. `make install` installs these files and the programs, and
# nothing else that lies in the folder (the settings that Kurvomnu writes
# there, a drawing a transfer wrote, a user's own files).
function(kurvo_data_files target)
  cmake_parse_arguments(D "OSKA" "" "FILES" ${ARGN})
  set(folder "${KURVO_BIN_DIR}")
  set(destination ".")
  if(D_OSKA)
    set(folder "${KURVO_OSKA_DIR}")
    set(destination "OSKA")
  endif()
  set(copies "")
  foreach(src ${D_FILES})
    get_filename_component(data_name "${src}" NAME)
    add_custom_command(OUTPUT "${folder}/${data_name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}" "${folder}/${data_name}"
      DEPENDS "${src}" VERBATIM)
    list(APPEND copies "${folder}/${data_name}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
  install(FILES ${D_FILES} DESTINATION "${destination}")
endfunction()

# kurvo_test(<name> SOURCES ... LIBS ... [UNITY] [DISPLAY] [RELEASE] [TIMEOUT seconds] [ENVIRONMENT VAR=value ...])
# A GoogleTest binary; every test in it becomes its own CTest case, run in the
# binary's own folder so that tests which use the current folder stay apart.
# UNITY compiles the test files in batches of eight, which is much faster.
# DISPLAY puts the cases in the `display` group: they run on the X server that
# DISPLAY names (Qt's xcb platform, never offscreen), one at a time, and link
# the support of tests/display/x_display.hpp; `make test` runs the group under
# xvfb-run. RELEASE puts the cases in the `release` group, which `make test`
# also runs in the optimised build (build/release), built by the target
# `release_tests`: the tests of what must come out byte for byte the same in
# the build that ships. TIMEOUT limits each case (a display test states it) and is
# passed to the case as KURVO_TEST_TIMEOUT, so that its own waits give up
# in time to say what they waited for (platform/tests/time_left.hpp);
# ENVIRONMENT adds to the sanitizers' settings.
function(kurvo_test name)
  if(NOT KURVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "UNITY;DISPLAY;RELEASE" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(T_DISPLAY AND NOT T_TIMEOUT)
    message(FATAL_ERROR "kurvo_test(${name} ... DISPLAY): a display test states its TIMEOUT")
  endif()
  if(T_DISPLAY AND T_RELEASE)
    message(FATAL_ERROR "kurvo_test(${name} ... DISPLAY RELEASE): the release group runs without a display")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The program starts once for every test it holds. Linked at a fixed
  # address, it starts without relocating its data (megabytes of sanitizer
  # records), which makes each start about a sixth cheaper.
  target_link_options(${name} PRIVATE -no-pie)
  if(T_UNITY)
    # The files of a batch share one parse and one set of GoogleTest
    # instantiations; their file-local names must then differ.
    kurvo_unity(${name})
  endif()
  # Pictures, PDFs and other results a person should look at go to
  # build/artifacts/<source folder>/.
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    KURVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KURVO_BIN_DIR="${KURVO_BIN_DIR}"
    KURVO_ARTIFACTS_DIR="${CMAKE_SOURCE_DIR}/build/artifacts/${rel}")
  set(limits)
  if(T_TIMEOUT)
    set(limits TIMEOUT ${T_TIMEOUT})
    list(APPEND T_ENVIRONMENT KURVO_TEST_TIMEOUT=${T_TIMEOUT})
  endif()
  if(T_DISPLAY)
    target_link_libraries(${name} PRIVATE display_testing)
    # One X server for the group: windows of two tests at once would cover
    # each other and take each other's input.
    list(APPEND limits LABELS display RESOURCE_LOCK x_display)
    list(APPEND T_ENVIRONMENT QT_QPA_PLATFORM=xcb)
  endif()
  if(T_RELEASE)
    list(APPEND limits LABELS release)
    set_property(GLOBAL APPEND PROPERTY KURVO_RELEASE_TESTS ${name})
  endif()
  # The discovered tests' properties pass through three more list expansions
  # (the discovery's arguments, its script, its property list) before they
  # are set; unescaped, every entry after the first would be lost on the way.
  set(environment "ASAN_OPTIONS=detect_leaks=1" "UBSAN_OPTIONS=print_stacktrace=1" ${T_ENVIRONMENT})
  string(REPEAT "\\" 7 escape)
  list(JOIN environment "${escape};" environment)
  # The tests are listed when ctest starts, every program at once: a
  # sanitized program on a busy machine may take far longer than the
  # default five seconds to list them. The limit only guards a hang.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ${limits} ENVIRONMENT "${environment}")
endfunction()

# The umasks the tests of how files are made run under, one table for all:
# the usual one, and that of a user who keeps every file private (0600).
# Tests state the modes they need; these runs show that nothing else
# depends on the umask of whoever runs them.
set(KURVO_UMASKS 022 077)

# kurvo_umask_tests(<name> <target> [FILTER <gtest filter>] [TIMEOUT <s>] [ENVIRONMENT <var=value>...])
# The target's tests that the filter names, run once under each umask of
# KURVO_UMASKS as one test each: <name>_umask_<mask>, labelled umask.
function(kurvo_umask_tests name target)
  if(NOT KURVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(U "" "FILTER;TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT U_FILTER)
    set(U_FILTER "*")
  endif()
  foreach(mask ${KURVO_UMASKS})
    add_test(NAME ${name}_umask_${mask}
      COMMAND sh -c "umask ${mask} && exec \"$@\"" umask $<TARGET_FILE:${target}> "--gtest_filter=${U_FILTER}")
    set_tests_properties(${name}_umask_${mask} PROPERTIES
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" LABELS umask
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;${U_ENVIRONMENT}")
    if(U_TIMEOUT)
      set_tests_properties(${name}_umask_${mask} PROPERTIES TIMEOUT ${U_TIMEOUT})
      set_property(TEST ${name}_umask_${mask} APPEND PROPERTY ENVIRONMENT KURVO_TEST_TIMEOUT=${U_TIMEOUT})
    endif()
  endforeach()
endfunction()

# kurvo_umask_script(<name> TIMEOUT <s> COMMAND <script> <argument>...)
# A test script run by bash once under each umask of KURVO_UMASKS, as
# <name>_umask_<mask>; exit code 77 skips it (a script that needs root).
function(kurvo_umask_script name)
  cmake_parse_arguments(U "" "TIMEOUT" "COMMAND" ${ARGN})
  foreach(mask ${KURVO_UMASKS})
    add_test(NAME ${name}_umask_${mask} COMMAND sh -c "umask ${mask} && exec bash \"$@\"" umask ${U_COMMAND})
    set_tests_properties(${name}_umask_${mask} PROPERTIES TIMEOUT ${U_TIMEOUT} SKIP_RETURN_CODE 77 LABELS umask)
  endforeach()
endfunction()

# kurvo_target_group(<group> <target>...)
# A target that builds those of the named targets this build has.
function(kurvo_target_group group)
  add_custom_target(${group})
  foreach(target ${ARGN})
    if(TARGET ${target})
      add_dependencies(${group} ${target})
    endif()
  endforeach()
endfunction()
