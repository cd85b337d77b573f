# Precompiled headers: most of a cold build is spent parsing the same
# standard-library and test-framework headers again in every file (a test
# file spends about half its compile time in them). Each is parsed once per
# build instead, in one of two shared headers:
#   pomra_pch_std  - the standard headers the sources use most (libraries, tools, benches)
#   pomra_pch_test - the same and GoogleTest/GoogleMock (test executables)
# Only standard and third-party headers go in: a project header there would
# hide a missing include. Targets with compile flags of their own (an -O level,
# a sanitizer) must not reuse them; clang refuses such a header outright.
# -DPOMRA_PCH=OFF builds without them, which also checks that every file
# includes what it uses.
option(POMRA_PCH "Share precompiled standard and test-framework headers" ON)

set(POMRA_PCH_STD_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream> <string>
  <string_view> <utility> <vector>)

if(POMRA_PCH)
  set(_pch_source ${PROJECT_BINARY_DIR}/pch/pch.cpp)
  file(CONFIGURE OUTPUT ${_pch_source} CONTENT "// The shared precompiled headers are built with this file.\n")
  add_library(pomra_pch_std OBJECT ${_pch_source})
  target_precompile_headers(pomra_pch_std PRIVATE ${POMRA_PCH_STD_HEADERS})
  add_library(pomra_pch_test OBJECT ${_pch_source})
  target_link_libraries(pomra_pch_test PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(pomra_pch_test PRIVATE ${POMRA_PCH_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_options(pomra_pch_test PRIVATE ${POMRA_TEST_COMPILE_OPTIONS})
  foreach(_pch pomra_pch_std pomra_pch_test)
    target_compile_options(${_pch} PRIVATE ${POMRA_WARNINGS})
  endforeach()
endif()

# pomra_use_pch(TARGET std|test)
function(pomra_use_pch target kind)
  if(POMRA_PCH)
    target_precompile_headers(${target} REUSE_FROM pomra_pch_${kind})
  endif()
endfunction()
