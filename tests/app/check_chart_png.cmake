# Script mode: "orvex chart ... --png" writes a PNG of the asked size and still prints the JSON;
# a bad size is refused with status 2 and no file. ORVEX: the program; OUT: a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Width and height from the IHDR chunk (bytes 16..23, big-endian).
function(png_size file out_w out_h)
  file(READ ${file} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG (starts with ${signature})")
  endif()
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
endfunction()

function(run_png name expected_w expected_h)
  execute_process(COMMAND ${ORVEX} chart --config-dir ${OUT}/config ${ARGN} --png ${OUT}/${name}.png
                  RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: status ${rc}: ${err}")
  endif()
  if(NOT json MATCHES "^{.*\"charts\"")
    message(FATAL_ERROR "${name}: no chart JSON on standard output")
  endif()
  png_size(${OUT}/${name}.png w h)
  if(NOT w EQUAL expected_w OR NOT h EQUAL expected_h)
    message(FATAL_ERROR "${name}: picture ${w}x${h}, expected ${expected_w}x${expected_h}")
  endif()
endfunction()

run_png(natal 800 800 --date 1985-06-14 --time 9:30 --zone 4 --lat 55.75 --lon 37.62)
run_png(seven 640 480 --date 1985-06-14 --time 9:30 --zone 4 --lat 55.75 --lon 37.62 --lunar-ring
        --add 2 --date 2020-01-01 --add 3 --add 6 --date 2000-05-05 --add 9 --add 13 --date 2010-10-10
        --size 640x480)

# A run that writes the PDF page too reads every installed font; the picture alone is drawn with
# the glyph font's families only. The two pictures must be the same file (the encoder is
# deterministic, so the same bytes are the same pixels).
foreach(name natal seven)
  if(name STREQUAL "natal")
    set(args --date 1985-06-14 --time 9:30 --zone 4 --lat 55.75 --lon 37.62)
  else()
    set(args --date 1985-06-14 --time 9:30 --zone 4 --lat 55.75 --lon 37.62 --lunar-ring --add 2 --date 2020-01-01
        --add 3 --add 6 --date 2000-05-05 --add 9 --add 13 --date 2010-10-10 --size 640x480)
  endif()
  execute_process(COMMAND ${ORVEX} chart --config-dir ${OUT}/config ${args} --png ${OUT}/${name}-all-fonts.png
                          --pdf ${OUT}/${name}.pdf
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} with a PDF: status ${rc}: ${err}")
  endif()
  file(SHA256 ${OUT}/${name}.png glyph_fonts)
  file(SHA256 ${OUT}/${name}-all-fonts.png all_fonts)
  if(NOT glyph_fonts STREQUAL all_fonts)
    message(FATAL_ERROR "${name}: the picture drawn with the glyph fonts alone differs from the one drawn with every font")
  endif()
endforeach()

# Desktop font settings (here a user's fontconfig file turning antialiasing off and asking for
# subpixel colours and full hinting) do not reach the picture: it is drawn the program's one way.
set(natal_args --date 1985-06-14 --time 9:30 --zone 4 --lat 55.75 --lon 37.62)
file(MAKE_DIRECTORY ${OUT}/plain-home ${OUT}/tuned-home/.config/fontconfig)
file(WRITE ${OUT}/tuned-home/.config/fontconfig/fonts.conf [[<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
</fontconfig>
]])
foreach(home plain tuned)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${OUT}/${home}-home XDG_CONFIG_HOME=${OUT}/${home}-home/.config
                          ${ORVEX} chart --config-dir ${OUT}/config ${natal_args} --png ${OUT}/natal-${home}.png
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "natal with the ${home} home folder: status ${rc}: ${err}")
  endif()
  file(SHA256 ${OUT}/natal-${home}.png sum_${home})
endforeach()
if(NOT sum_plain STREQUAL sum_tuned)
  message(FATAL_ERROR "a user's font settings changed the picture")
endif()

execute_process(COMMAND ${ORVEX} chart --config-dir ${OUT}/config --png ${OUT}/bad.png --size 20x20000
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR EXISTS ${OUT}/bad.png OR NOT err MATCHES "размер")
  message(FATAL_ERROR "a bad --size: status ${rc}, message '${err}'")
endif()
