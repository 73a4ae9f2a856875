cmake_minimum_required(VERSION 3.25)
# Script mode: failures of the headless commands as a user meets them. Each gets its exit status
# as the command's help names it and exactly one line on standard error, in Russian, with no
# English text of a library before it; a result that cannot be written out is a failure.
# ORVEX: the program; DATA: the build's data folder; OUT: a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/nodb)
# Registries: one without the databases' key, one whose databases' folder has no city.dbm.
file(WRITE ${OUT}/no_base_key.ini "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\OrvexVudir\\5.0]\nNameDirectory=${DATA}/\n")
file(WRITE ${OUT}/no_city.ini
  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\Base]\nNameDirectory=${OUT}/nodb/\n"
  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\OrvexVudir\\5.0]\nNameDirectory=${DATA}/\n")
set(moscow "--config-dir ${OUT}/config --date 1990-05-01 --place Москва")
set(coords "--config-dir ${OUT}/config --date 1990-05-01 --zone 3 --lat 55 --lon 37")

# name|registry (- as the tests' own)|stdout (- as captured)|status|message pattern|arguments
set(rows
  "chart_no_registry|${OUT}/missing.ini|-|2|^Некорректная работа\\. Требуется повторная установка|chart ${coords}"
  "chart_no_base_key|${OUT}/no_base_key.ini|-|2|^Отсутсвует указатель на базы данных|chart ${moscow}"
  "chart_no_city_dbm|${OUT}/no_city.ini|-|2|^Отсутствует база городов!$|chart ${moscow}"
  "place_no_base_key|${OUT}/no_base_key.ini|-|4|^Отсутсвует указатель на базы данных|place Москва"
  "place_no_city_dbm|${OUT}/no_city.ini|-|4|^Отсутствует база городов!$|place Москва"
  "base_add_no_city_dbm|${OUT}/no_city.ini|-|2|^Отсутствует база городов!$|base --file ${OUT}/k.sqlite add ${moscow}"
  "chart_full_disk|-|/dev/full|2|^Не удалось вывести результат|chart ${coords}"
  "chart_help_full_disk|-|/dev/full|2|^Не удалось вывести результат|chart --help"
  "place_full_disk|-|/dev/full|5|^Не удалось вывести результат|place Москва"
  "base_add_full_disk|-|/dev/full|2|^Не удалось вывести результат|base --file ${OUT}/k.sqlite add ${coords}"
  "program_help_full_disk|-|/dev/full|2|^Не удалось вывести результат|--help"
  "png_full_disk|-|-|2|^Не удалось записать файл /dev/full: не хватило места на диске|chart ${coords} --png /dev/full"
  "png_no_value|-|-|2|^После --png нужно значение$|chart ${coords} --png"
  "step_no_value|-|-|2|^После --count нужно значение$|chart ${coords} --step 1d --count")

foreach(row IN LISTS rows)
  string(REPLACE "|" ";" f "${row}")
  list(GET f 0 name)
  list(GET f 1 registry)
  list(GET f 2 stdout)
  list(GET f 3 expected)
  list(GET f 4 pattern)
  list(GET f 5 arguments)
  separate_arguments(command UNIX_COMMAND "${arguments}")
  set(env)
  if(NOT registry STREQUAL "-")
    set(env ORVEX_REGISTRY=${registry})
  endif()
  set(output OUTPUT_VARIABLE out)
  if(NOT stdout STREQUAL "-")
    set(output OUTPUT_FILE ${stdout})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${ORVEX} ${command}
                  RESULT_VARIABLE rc ${output} ERROR_VARIABLE err)
  string(REGEX REPLACE "\n$" "" message "${err}")
  if(NOT rc EQUAL expected OR message MATCHES "\n" OR NOT message MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: status ${rc} (expected ${expected}), standard error:\n${err}")
  endif()
endforeach()

# A folder name whose bytes are not UTF-8 is refused, not replaced by another name.
execute_process(COMMAND sh -c "\"$0\" chart --config-dir \"$1/$(printf 'x\\377y')\" --date 2000-01-01 --zone 3 --lat 1 --lon 1"
                        ${ORVEX} ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB made LIST_DIRECTORIES true ${OUT}/x*)
string(REGEX REPLACE "\n$" "" message "${err}")
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR made OR message MATCHES "\n" OR NOT message MATCHES "не в кодировке UTF-8")
  message(FATAL_ERROR "non-UTF-8 folder: status ${rc}, folders made: ${made}, standard error:\n${err}")
endif()
