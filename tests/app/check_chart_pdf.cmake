# Script mode: "orvex chart ... --pdf/--svg" write a one-page PDF and an SVG drawing and still print
# the JSON; a target in a missing folder is refused with one Russian line, status 2 and no file.
# ORVEX: the program; OUT: a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
find_program(PDFINFO pdfinfo REQUIRED)
find_program(PDFTOTEXT pdftotext REQUIRED)

set(chart --config-dir ${OUT}/config --name "Анна Петрова" --date 1985-06-14 --time 9:30 --zone 4
    --lat 55.75 --lon 37.62 --place "Москва")

execute_process(COMMAND ${ORVEX} chart ${chart} --pdf ${OUT}/page.pdf --paper letter --landscape --svg ${OUT}/wheel.svg
                RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT json MATCHES "^{.*\"charts\"")
  message(FATAL_ERROR "pdf and svg: status ${rc}: ${err}")
endif()
execute_process(COMMAND ${PDFINFO} ${OUT}/page.pdf OUTPUT_VARIABLE info)
if(NOT info MATCHES "Pages: +1\n" OR NOT info MATCHES "792 x 612 pts")
  message(FATAL_ERROR "not one landscape Letter page:\n${info}")
endif()
execute_process(COMMAND ${PDFTOTEXT} ${OUT}/page.pdf - OUTPUT_VARIABLE text)
foreach(expected "Анна Петрова" "14.06.1985" "09:30:00" "Москва" "55°45' с.ш.")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the PDF text lacks '${expected}':\n${text}")
  endif()
endforeach()
file(READ ${OUT}/wheel.svg svg LIMIT 4000)
if(NOT svg MATCHES "<svg" OR NOT svg MATCHES "viewBox=\"0 0 800 800\"")
  message(FATAL_ERROR "wheel.svg is not an 800-point SVG drawing")
endif()

# A folder that does not exist: one Russian line, status 2, nothing written, for each kind.
foreach(kind png svg pdf)
  execute_process(COMMAND ${ORVEX} chart ${chart} --${kind} ${OUT}/missing/chart.${kind}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT rc EQUAL 2 OR NOT n EQUAL 1 OR NOT err MATCHES "Не удалось записать файл.*папки" OR EXISTS ${OUT}/missing)
    message(FATAL_ERROR "--${kind} into a missing folder: status ${rc}, message '${err}'")
  endif()
endforeach()

# Paper options belong to a PDF.
execute_process(COMMAND ${ORVEX} chart ${chart} --paper A4 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--pdf")
  message(FATAL_ERROR "--paper without --pdf: status ${rc}, message '${err}'")
endif()
execute_process(COMMAND ${ORVEX} chart ${chart} --pdf ${OUT}/x.pdf --paper A5 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "A4 или Letter" OR EXISTS ${OUT}/x.pdf)
  message(FATAL_ERROR "--paper A5: status ${rc}, message '${err}'")
endif()
