# Copies the data files (*.LOT, *.WWO) of SRC into DST where DST does not hold them yet, so the user's own
# changes to the sample files in the run folder are never overwritten.
file(MAKE_DIRECTORY "${DST}")
file(GLOB files RELATIVE "${SRC}" "${SRC}/*.LOT" "${SRC}/*.WWO")
foreach(f IN LISTS files)
  if(NOT IS_DIRECTORY "${SRC}/${f}" AND NOT EXISTS "${DST}/${f}")
    file(COPY "${SRC}/${f}" DESTINATION "${DST}")
  endif()
endforeach()
