# Shared build settings and helpers for the project's targets.

set(POMRA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter -Wno-missing-field-initializers)
# g++ 12 reports standard-library internals at -O2/-O3 as out-of-bounds
# (known false positives of its string and array checks).
list(APPEND POMRA_WARNINGS -Wno-stringop-overread -Wno-stringop-overflow -Wno-array-bounds -Wno-restrict)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang serves the sanitizer and fuzz build; the g++ builds hold the
  # warning gate, so clang's own set and spelling are not made errors.
  list(TRANSFORM POMRA_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")
  list(APPEND POMRA_WARNINGS -Wno-unknown-warning-option)
elseif(POMRA_WERROR)
  list(APPEND POMRA_WARNINGS -Werror)
endif()

# CI reads no variables in a debugger: line tables keep its backtraces and
# save a fifth of a debug build's compile time (.ci/run turns this on).
option(POMRA_DEBUG_LINES_ONLY "Debug builds carry line tables only" OFF)
if(POMRA_DEBUG_LINES_ONLY)
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
  set(CMAKE_C_FLAGS_DEBUG "-g1")
endif()

# Address + undefined-behaviour sanitizer build: -DCMAKE_BUILD_TYPE=Asan
# With clang it also carries the fuzzer's coverage hooks, so the same build
# runs the test suite and the fuzz targets (tests/fuzz).
set(POMRA_SANITIZE "-fsanitize=address,undefined")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang 14 cannot assemble its indirect-call type check (-fsanitize=function)
  # together with the coverage hooks in coroutine code ("Cannot represent a
  # difference across sections"); the rest of the undefined-behaviour set stays.
  set(POMRA_SANITIZE "${POMRA_SANITIZE} -fno-sanitize=function -fsanitize=fuzzer-no-link")
endif()
# A sanitizer report needs function names and lines only, not variables:
# line tables alone make its files a good part quicker to compile.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(POMRA_ASAN_DEBUG_INFO -gline-tables-only)
else()
  set(POMRA_ASAN_DEBUG_INFO -g1)
endif()
set(CMAKE_CXX_FLAGS_ASAN "-O1 ${POMRA_ASAN_DEBUG_INFO} ${POMRA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all"
    CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_ASAN "${CMAKE_CXX_FLAGS_ASAN}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "" FORCE)

# The tests' own files (fixtures, tables of cases, assertions) are compiled
# unoptimised under the sanitizers: optimising them took half the sanitizer
# build's time, while the code under test keeps -O1 and all its checks.
set(POMRA_TEST_COMPILE_OPTIONS)
if(CMAKE_BUILD_TYPE STREQUAL "Asan")
  set(POMRA_TEST_COMPILE_OPTIONS -O0)
endif()

# libFuzzer executables: clang's sanitizer build only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_BUILD_TYPE STREQUAL "Asan")
  set(POMRA_FUZZERS ON)
else()
  set(POMRA_FUZZERS OFF)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Without this sloppiness ccache declines every file built with a
  # precompiled header (cmake/PrecompiledHeaders.cmake) and compiles it anew.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

# gold (lld for clang, where installed: gold warns at every sanitizer link)
# links our executables in half the time of the default linker: about forty
# of them, each with the whole engine and its debug info.
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(POMRA_FAST_LINKER -fuse-ld=lld)
else()
  set(POMRA_FAST_LINKER -fuse-ld=gold)
endif()
check_linker_flag(CXX ${POMRA_FAST_LINKER} POMRA_HAS_FAST_LINKER)
if(POMRA_HAS_FAST_LINKER)
  add_link_options(${POMRA_FAST_LINKER})
endif()

# No fused multiply-add contraction: the same run must give the same floats
# whatever instructions the compiler picks.
add_compile_options(-ffp-contract=off)

function(pomra_warnings target)
  target_compile_options(${target} PRIVATE ${POMRA_WARNINGS})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BorrowedArt.cmake)

# pomra_library(NAME [PUBLIC deps...] [PRIVATE deps...])
# A static library made of every .cpp below the calling folder.
function(pomra_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A module with headers only (or not written yet) still links.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  pomra_warnings(${name})
  pomra_use_pch(${name} std)
endfunction()

# pomra_test(NAME deps...)
# A GoogleTest executable of every .cpp below the calling folder, each test a ctest case.
include(GoogleTest)
function(pomra_test name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  pomra_warnings(${name})
  target_compile_options(${name} PRIVATE ${POMRA_TEST_COMPILE_OPTIONS})
  pomra_use_pch(${name} test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    # Two properties of one value each: a list here would not survive the
    # discovery script's own list handling.
    PROPERTIES ENVIRONMENT "POMRA_ASSETS=${PROJECT_SOURCE_DIR}/assets"
               ENVIRONMENT_MODIFICATION "POMRA_BUILD=set:${PROJECT_BINARY_DIR}")
endfunction()

# pomra_bench(NAME deps...)
function(pomra_bench name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # pomra_folders: benchmarks find the assets and generated art as the game does.
  target_link_libraries(${name} PRIVATE ${ARGN} pomra_folders pomra_bench_common benchmark::benchmark
                                        benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  pomra_warnings(${name})
  pomra_use_pch(${name} std)
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt,
# so modules can be added side by side without touching a shared list.
macro(pomra_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
