# velmar_unity(<target> <sources>...): the target's files compiled eight to a unit (a test
# program's sixteen, see velmar_tests), so that their headers are parsed and their inline code
# emitted once per unit instead of once per file. A file whose file-local names clash with
# another's of its unit is listed in cmake/unity_apart.txt (written by scripts/unity-apart) and
# compiled on its own.
function(velmar_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_apart.txt apart REGEX "^[^#]")
  foreach(src IN LISTS ARGN)
    get_filename_component(full ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${full})
    if(rel IN_LIST apart)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# velmar_library(<name> SOURCES ... [DEPS ...])
# One static library per folder; every target sees the source root as include root.
function(velmar_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(VELMAR_UNITY)
    velmar_unity(${name} ${ARG_SOURCES})
  endif()
endfunction()

# velmar_test_program(<executable>): the compile settings every test program shares: the test
# compile options, the test framework's headers precompiled once for all of them
# (VELMAR_TEST_PCH; the header is made by an object library of an empty file) and the files
# sixteen to a unit (VELMAR_TEST_UNITY). With VELMAR_TEST_COMPILER the test programs' own files
# are compiled by that compiler (CI's clang: at -O0 it emits the test framework's code in two
# thirds of gcc's time) and the header is not precompiled. Called by velmar_tests and after each
# test program made with add_executable.
set(VELMAR_TEST_COMPILER "" CACHE STRING
    "A compiler for the test programs' own files, other than the build's (empty: the build's)")
function(velmar_test_program exe)
  target_compile_options(${exe} PRIVATE ${VELMAR_TEST_COMPILE_OPTIONS})
  if(VELMAR_TEST_COMPILER)
    set(ccache -)
    if(CCACHE_PROGRAM)
      set(ccache ${CCACHE_PROGRAM})
    endif()
    set_target_properties(${exe} PROPERTIES CXX_COMPILER_LAUNCHER
      "${PROJECT_SOURCE_DIR}/cmake/test_compiler_launcher;${ccache};${VELMAR_TEST_COMPILER}")
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O2 warns of out-of-bounds, overflowing and over-reading copies inside
    # std::string's own operator+ and copies (its bugs 105329 and 105651), which the tests'
    # string literals set off; later GCC does not.
    target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
  # Position-independent like the Qt programs must be, so that all share one header.
  target_compile_options(${exe} PRIVATE -fPIC)
  if(VELMAR_TEST_PCH AND NOT VELMAR_TEST_COMPILER)
    if(NOT TARGET velmar_test_pch)
      add_library(velmar_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/test_pch.cc)
      target_link_libraries(velmar_test_pch PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(velmar_test_pch PRIVATE ${VELMAR_TEST_COMPILE_OPTIONS} -fPIC)
      target_precompile_headers(velmar_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${exe} REUSE_FROM velmar_test_pch)
  endif()
  if(VELMAR_TEST_UNITY)
    get_target_property(sources ${exe} SOURCES)
    velmar_unity(${exe} ${sources})
    # Sixteen: a test unit's time goes mostly into emitting the test framework's templates, once
    # per unit.
    set_target_properties(${exe} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# velmar_tests(<library> SOURCES ... [DEPS ...] [LOCK <resource>])
# One GoogleTest executable per library, named <library>_tests. Tests of executables that name the
# same LOCK (an outside program they start, such as rigctld) never run side by side.
function(velmar_tests lib)
  if(NOT VELMAR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS" ${ARGN})
  set(exe ${lib}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${exe} PRIVATE VELMAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmar_test_program(${exe})
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${lock})
endfunction()

# velmar_folder_library(<name> [SUBFOLDERS ...] [DEPS ...]): the library of the current folder
# from its *.cc files and those of each subfolder named, and <name>_tests from the tests/*.cc of
# the folder and of those subfolders.
function(velmar_folder_library name)
  cmake_parse_arguments(ARG "" "TEST_LOCK" "SUBFOLDERS;DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cc)
  foreach(sub IN LISTS ARG_SUBFOLDERS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cc)
    file(GLOB sub_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests/*.cc)
    list(APPEND sources ${sub_sources})
    list(APPEND tests ${sub_tests})
  endforeach()
  velmar_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  if(tests)
    velmar_tests(${name} SOURCES ${tests} DEPS ${ARG_TEST_DEPS} LOCK ${ARG_TEST_LOCK})
  endif()
endfunction()
