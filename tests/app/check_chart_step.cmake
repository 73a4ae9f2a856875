cmake_minimum_required(VERSION 3.25)
# Script mode: "orvex chart --step": each line equals the chart set of a separate run for that
# moment (stars and all), across Minsk's change to summer time (25 March 2001) and from
# 31 January by months; a run that would leave the ephemeris writes nothing. ORVEX: the
# program; OUT: a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(common --config-dir ${OUT}/config)

function(run out_text)
  execute_process(COMMAND ${ORVEX} chart ${common} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${rc}: ${err}")
  endif()
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# compare(stepped args, separate args before the moment, after it, moments...): the lines of one
# stepped run against one separate run per moment, "DATE TIME" each.
function(compare stepped_args separate_head separate_tail)
  run(lines ${stepped_args})
  string(REGEX REPLACE "\n$" "" lines "${lines}")
  string(REPLACE ";" "\\;" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  list(LENGTH lines n)
  list(LENGTH ARGN expected)
  if(NOT n EQUAL expected)
    message(FATAL_ERROR "${stepped_args}: ${n} lines, expected ${expected}")
  endif()
  set(i 0)
  foreach(moment IN LISTS ARGN)
    string(REPLACE " " ";" dt "${moment}")
    list(GET dt 0 date)
    list(GET dt 1 time)
    list(GET lines ${i} line)
    run(single ${separate_head} --date ${date} --time ${time} ${separate_tail})
    string(JSON same EQUAL "${line}" "${single}")
    if(NOT same)
      message(FATAL_ERROR "${stepped_args}: line ${i} differs from the run for ${moment}")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# Chart 1 by hours across the night summer time began; a transit with a date of its own stays.
compare("--date;2001-03-24;--time;23:30;--place;Минск;--add;2;--date;2020-01-01;--step;1h;--count;3"
        "--place;Минск" "--add;2;--date;2020-01-01"
        "2001-03-24 23:30" "2001-03-25 00:30" "2001-03-25 01:30")
# The transit by months from 31 January.
compare("--date;1990-05-05;--time;10:00;--zone;3;--lat;55.75;--lon;37.62;--add;2;--date;2001-01-31;--time;12:00;--step;1mo;--count;2;--step-chart;2"
        "--date;1990-05-05;--time;10:00;--zone;3;--lat;55.75;--lon;37.62;--add;2" ""
        "2001-01-31 12:00" "2001-02-28 12:00")

# A run that would leave the ephemeris is refused before anything is written.
execute_process(COMMAND ${ORVEX} chart ${common} --date 3000-12-30 --zone 3 --lat 55.75 --lon 37.62 --step 1d --count 3
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT text STREQUAL "" OR NOT err MATCHES "Шаг 2: дата вне диапазона эфемерид")
  message(FATAL_ERROR "beyond the ephemeris: status ${rc}, output '${text}', message '${err}'")
endif()
