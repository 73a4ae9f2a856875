# Configures and builds the fuzzers with clang. -DSRC=<source tree> -DOUT=<build folder>
# -DCLANGXX=<clang++>
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC}/tests/entry/fuzz -B ${OUT}
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DORVEX_SOURCE_DIR=${SRC}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzzers failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUT} -j2 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzzers failed")
endif()
file(MAKE_DIRECTORY ${OUT}/corpus/CityDbm ${OUT}/corpus/Ini)
