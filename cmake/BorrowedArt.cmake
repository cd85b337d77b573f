# -DPOMRA_ART_FROM=<build folder>: this build uses that build's generated art
# and sound instead of compiling and running the generators itself. The
# sanitizer build borrows the debug build's art (scripts/build Asan): the
# generators are build tools, not code under test, and the libraries the
# tests use (modelgen_lib, texgen_lib) are still built here. Its generated/
# is then a link to the other build's folder, so the game, the tests and the
# fuzz targets find the art where they always look.
set(POMRA_ART_FROM "" CACHE PATH "A build folder whose generated art this build uses (empty: generate it here)")

if(POMRA_ART_FROM)
  get_filename_component(_art_from "${POMRA_ART_FROM}" ABSOLUTE)
  if(_art_from STREQUAL PROJECT_BINARY_DIR)
    message(FATAL_ERROR "POMRA_ART_FROM names this build folder itself (${_art_from})")
  endif()
  set(_art_link ${PROJECT_BINARY_DIR}/generated)
  if(IS_DIRECTORY ${_art_link} AND NOT IS_SYMLINK ${_art_link})
    # Art this folder once generated itself; the borrowed folder replaces it.
    file(REMOVE_RECURSE ${_art_link})
  endif()
  file(MAKE_DIRECTORY ${_art_from}/generated)
  file(CREATE_LINK ${_art_from}/generated ${_art_link} SYMBOLIC)
endif()

# pomra_borrowed_art(TARGET STAMP)
# Stands in for a generator's target: fails the build, naming what to build,
# while the borrowed folder lacks that generator's output (its stamp file).
function(pomra_borrowed_art target stamp)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -DSTAMP=${stamp} -DFROM=${_art_from}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckBorrowedArt.cmake
    VERBATIM)
endfunction()
