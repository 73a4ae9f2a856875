# End-to-end run of "orvex place" against the fixture database (Windows-1251, CR LF), with a
# registry file of its own. Arguments: -DORVEX=<program> -DFIXTURE=<folder> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/db)
file(COPY ${FIXTURE}/city.dbm DESTINATION ${WORK}/db)
file(WRITE ${WORK}/registry.ini
  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\Base]\nNameDirectory=${WORK}/db/\n"
  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\OrvexVudir\\5.0]\nNameDirectory=${WORK}/db/\n")
set(ENV{ORVEX_REGISTRY} ${WORK}/registry.ini)

function(run expected_rc)
  execute_process(COMMAND ${ORVEX} place ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "orvex place ${ARGN}: exit ${rc}, expected ${expected_rc}\nout: ${out}\nerr: ${err}")
  endif()
  set(OUT "${out}" PARENT_SCOPE)
  set(ERR "${err}" PARENT_SCOPE)
endfunction()

function(expect_json key expected)
  string(JSON actual ERROR_VARIABLE jerr GET "${OUT}" ${key})
  if(jerr OR NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${key}: expected '${expected}', got '${actual}' ${jerr}\n${OUT}")
  endif()
endfunction()

# Numbers are looked at as printed (CMake's JSON reader would reformat them).
function(expect_number key expected)
  string(REGEX MATCH "\"${key}\": ([^,\n]*)" found "${OUT}")
  if(NOT "${CMAKE_MATCH_1}" STREQUAL "${expected}")
    message(FATAL_ERROR "${key}: expected ${expected}, got '${CMAKE_MATCH_1}'\n${OUT}")
  endif()
endfunction()

function(expect_err text)
  string(FIND "${ERR}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${text}': ${ERR}")
  endif()
endfunction()

# A place with its zone before and on the day of a change, found in another letter case.
run(0 МИНСК --date 1930-03-31)
expect_json(name "Минск")
expect_json(latitude "53°54'")
expect_json(longitude "27°34'")
expect_number(latitudeDegrees "53.9")
expect_number(zone "2")
run(0 Минск --date 1930-04-01)
expect_number(zone "3")
# A place that takes its zone from its reference.
run(0 Жуков --date 2000-01-01)
expect_json(reference "Москва")
expect_number(zone "3")
# West longitude.
run(0 Лондон --date 2000-01-01)
expect_number(longitudeDegrees "-0.1275")
expect_number(zone "0")
# Failures.
run(1 Нигде --date 2000-01-01)
expect_err("не найдено")
run(3 Сломано --date 2000-01-01)
expect_number(zone "null")
# Values no place can have make the entry fail as a malformed one does.
run(3 Сотня --date 2000-01-01)
expect_number(zone "null")
run(3 Далеко --date 2000-01-01)
expect_number(latitudeDegrees "null")
expect_number(longitudeDegrees "null")
expect_err("Координаты места")
run(2 Минск --date 2023-02-29)
expect_err("Неверная дата")
run(2)
# Without a registry the program ends with the installation message and a non-zero status.
set(ENV{ORVEX_REGISTRY} ${WORK}/no-registry.ini)
execute_process(COMMAND ${ORVEX} place Минск RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "Отсутсвует указатель на базы данных" at)
if(rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "missing registry: exit ${rc}, err: ${err}")
endif()
