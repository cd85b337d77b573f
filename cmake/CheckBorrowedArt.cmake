# cmake -DSTAMP=<file> -DFROM=<build folder> -P CheckBorrowedArt.cmake (see BorrowedArt.cmake)
if(NOT EXISTS "${STAMP}")
  message(FATAL_ERROR "borrowed art is missing: no ${STAMP}; build it first with "
                      "`cmake --build ${FROM} --target generated_art`")
endif()
