include(GoogleTest)

# The environment every test runs in: no display, the build tree's registry and data, and a
# settings folder of its own so that no test touches the user's settings.
set(ORVEX_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "ORVEX_REGISTRY=${ORVEX_BUILD_REGISTRY}"
  "ORVEX_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config"
  "ORVEX_DATA_DIR=${ORVEX_BUILD_DATA_DIR}"
  "ORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

# orvex_add_gtest(NAME SOURCES ... LIBS ... [LABELS quick|slow ...])
# One GoogleTest executable; each of its cases becomes a CTest test carrying the labels.
function(orvex_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS quick)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_dependencies(${name} orvex_data)
  # The discovered tests take their properties as one flat list, which would split a list of
  # environment entries; the environment is therefore set by running each case through
  # "cmake -E env".
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ORVEX_TEST_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT 600)
endfunction()
