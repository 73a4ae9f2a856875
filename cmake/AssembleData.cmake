# Script mode: copy the installation files of SRC into DST (everything except the generator
# sources under SRC/sources) and link the Swiss Ephemeris files it needs from EPHE.
file(MAKE_DIRECTORY ${DST})
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e IN LISTS entries)
  if(e STREQUAL "sources" OR e STREQUAL "README.md")
    continue()
  endif()
  if(IS_DIRECTORY ${SRC}/${e})
    file(COPY ${SRC}/${e} DESTINATION ${DST})
  else()
    file(COPY ${SRC}/${e} DESTINATION ${DST})
  endif()
endforeach()
# The star catalogue and the asteroid file that Chiron needs (the planets themselves come from
# the analytical ephemeris and need no files).
foreach(f sefstars.txt seas_18.se1)
  if(EXISTS ${EPHE}/${f} AND NOT EXISTS ${DST}/${f})
    file(CREATE_LINK ${EPHE}/${f} ${DST}/${f} SYMBOLIC)
  endif()
endforeach()
